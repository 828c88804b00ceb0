/*
 * Makes a uniquely named folder with mkdtemp, which fills in the pattern in place, and deletes the
 * tree without throwing from the destructor.
 */
#include "tests/platform/store/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace platform::storetest {

ScratchFolder::ScratchFolder() {
  char pattern[] = "/tmp/moonpixy-store-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform::storetest
