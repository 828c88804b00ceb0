#pragma once

namespace platform {

// The display's own libraries (the session bus, the GL driver) keep a little memory until the
// process ends. While one of these is alive, the leak checker of sanitizer builds looks away;
// the window and the renderer hold one while they start and stop those libraries.
class SystemLibraryAllocations {
 public:
  SystemLibraryAllocations();
  ~SystemLibraryAllocations();
  SystemLibraryAllocations(const SystemLibraryAllocations&) = delete;
  SystemLibraryAllocations& operator=(const SystemLibraryAllocations&) = delete;
};

}  // namespace platform
