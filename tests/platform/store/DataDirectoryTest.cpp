/*
 * Checks the path DefaultDataDirectory builds from the environment. A table of XDG_DATA_HOME and
 * HOME values is run case by case, then both variables are removed to reach the fallback to the
 * account's home folder. ScopedEnvironment changes the process-wide environment for one scope and
 * puts it back, so no case leaks into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/DataDirectory.h"

namespace platform::storetest {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied into a string because the pointer from getenv may go stale once the variable is
    // changed.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was unset, which the destructor tells apart from one set to "".
  std::optional<std::string> saved_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // A trailing slash is not doubled, and a relative or empty XDG_DATA_HOME counts as unset:
  // "relative/share" gives the path under HOME.
  const Case cases[] = {
      {"/data/share", "/home/quill", "/data/share/moonpixy"},
      {"/data/share/", "/home/quill", "/data/share/moonpixy"},
      {"/", "/home/quill", "/moonpixy"},
      {"relative/share", "/home/quill", "/home/quill/.local/share/moonpixy"},
      {"", "/home/quill", "/home/quill/.local/share/moonpixy"},
      {nullptr, "/home/quill/", "/home/quill/.local/share/moonpixy"},
      {nullptr, "/home/a dir; with@odd#chars", "/home/a dir; with@odd#chars/.local/share/moonpixy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                 " HOME=" + c.home);
    ScopedEnvironment data("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(DefaultDataDirectory(), c.expected);
  }
}

TEST(DataDirectoryTest, WithoutHomeVariableUsesTheAccountsHomeFolder) {
  ScopedEnvironment data("XDG_DATA_HOME", nullptr);
  ScopedEnvironment home("HOME", nullptr);
  const std::string folder = DefaultDataDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(folder.ends_with("/.local/share/moonpixy")) << folder;
}

}  // namespace
}  // namespace platform::storetest
