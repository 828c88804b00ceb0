#pragma once
#include <functional>
#include <string>
namespace platform {
// The console log: plain lines, no level, no time stamp.
class Log {
 public:
  static void Line(const std::string& text);
  // Tests capture the console; nullptr restores standard error.
  static void SetSink(std::function<void(const std::string&)> sink);
};
}  // namespace platform
