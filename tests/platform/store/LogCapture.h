#pragma once

#include <string>
#include <vector>

namespace platform::storetest {

// Collects the console lines written while it lives; standard error again afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines, one per row, for failure output.
  std::string Text() const;
  bool Has(const std::string& part) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace platform::storetest
