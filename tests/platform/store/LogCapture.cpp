/*
 * Replaces the log's sink with one that appends to lines_ until destruction. The sink holds
 * `this`, so the destructor must remove it before the object goes away.
 */
#include "tests/platform/store/LogCapture.h"

#include "platform/core/Log.h"

namespace platform::storetest {

LogCapture::LogCapture() {
  Log::SetSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(nullptr); }

std::string LogCapture::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

bool LogCapture::Has(const std::string& part) const {
  for (const std::string& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform::storetest
