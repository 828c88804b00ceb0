/*
 * Under AddressSanitizer, each object's lifetime suspends leak tracking on its thread, and
 * lifetimes may nest; in other builds it does nothing.
 */
#include "platform/desktop/SystemLibraryAllocations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
SystemLibraryAllocations::SystemLibraryAllocations() { __lsan_disable(); }
SystemLibraryAllocations::~SystemLibraryAllocations() { __lsan_enable(); }
#else
SystemLibraryAllocations::SystemLibraryAllocations() = default;
SystemLibraryAllocations::~SystemLibraryAllocations() = default;
#endif

}  // namespace platform
