/*
 * Passes each line to a replaceable sink, or to standard error with a newline added while no sink
 * is set.
 */
#include "platform/core/Log.h"

#include <iostream>

namespace platform {
namespace {
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void Log::Line(const std::string& text) {
  if (Sink()) {
    Sink()(text);
  } else {
    std::cerr << text << '\n';
  }
}

void Log::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
}  // namespace platform
