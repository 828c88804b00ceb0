#include "app/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A finite number, all of the word: "nan", "inf" and values past the type's range are not.
template <typename T>
bool ParseNumber(const std::string& word, T* out) {
  const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
  const char* end = word.data() + word.size();
  if (begin != word.data() && *begin == '-') return false;
  T value{};
  auto [at, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || at != end || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// A malformed line is quoted in the message, shortened and with control bytes shown as '?', so
// a binary file gives a readable line.
std::string Quote(const std::string& raw) {
  constexpr size_t kLongest = 60;
  std::string shown = raw.substr(0, kLongest);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (raw.size() > kLongest) shown += "...";
  return "\"" + shown + "\"";
}

}  // namespace

std::optional<std::vector<ScriptPlayer::Event>> ScriptPlayer::Parse(const std::string& text,
                                                                    std::string* error) {
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why + " (" + Quote(raw) + ")";
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++number;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    Event e;
    e.line = number;
    std::string timeText;
    if (!(in >> timeText)) continue;  // blank or comment
    // A time that is not a finite number would sort anywhere and hold back every later event.
    if (!ParseNumber(timeText, &e.time) || e.time < 0)
      return fail("the time must be a finite number of seconds, 0 or more");
    if (!(in >> e.action)) return fail("an action must follow the time");
    e.action = Lower(e.action);
    auto number2 = [&](float& out) {
      std::string word;
      return in >> word && ParseNumber(word, &out);
    };
    if (e.action == "stick") {
      if (!number2(e.x) || !number2(e.y)) return fail("stick needs X and Y");
      if (std::abs(e.x) > 1 || std::abs(e.y) > 1) return fail("stick values lie in -1..1");
    } else if (e.action == "key") {
      if (!(in >> e.verb >> e.name)) return fail("key needs down, up or tap and a key name");
      e.verb = Lower(e.verb);
      if (e.verb != "down" && e.verb != "up" && e.verb != "tap")
        return fail("key takes down, up or tap");
      if (platform::KeyFromName(e.name) == platform::KeyCode::kNone)
        return fail("unknown key \"" + e.name + "\"");
    } else if (e.action == "press" || e.action == "release" || e.action == "click") {
      if (!(in >> e.name)) return fail(e.action + " needs a button name");
    } else if (e.action == "touch") {
      if (!(in >> e.verb >> e.id)) return fail("touch needs down, move or up and a finger number");
      e.verb = Lower(e.verb);
      if (e.verb == "down" || e.verb == "move") {
        if (!number2(e.x) || !number2(e.y)) return fail("touch " + e.verb + " needs X and Y");
      } else if (e.verb != "up") {
        return fail("touch takes down, move or up");
      }
    } else if (e.action == "mouse") {
      if (!(in >> e.verb)) return fail("mouse needs down, up or move");
      e.verb = Lower(e.verb);
      if (e.verb == "move") {
        if (!number2(e.x) || !number2(e.y)) return fail("mouse move needs X and Y");
      } else if (e.verb == "down" || e.verb == "up") {
        if (!(in >> e.id) || e.id < 0 || e.id > 2) return fail("mouse buttons are 0, 1 or 2");
      } else {
        return fail("mouse takes down, up or move");
      }
    } else if (e.action != "quit") {
      return fail("unknown action \"" + e.action + "\"");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected \"" + extra + "\"");
    events.push_back(std::move(e));
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return events;
}

std::optional<std::vector<ScriptPlayer::Event>> ScriptPlayer::Load(const std::string& path,
                                                                   std::string* error) {
  // Only a regular file is opened: a device or a pipe could block or never end.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    *error = path + (ec && ec != std::errc::no_such_file_or_directory
                         ? ": cannot be read (" + ec.message() + ")"
                         : ": no such file");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    *error = path + ": not a regular file; give a text file of timed input";
    return std::nullopt;
  }
  auto tooLong = [&] {
    *error = path + ": longer than " + std::to_string(kMaxBytes) +
             " bytes; a script is a short text file";
    return std::nullopt;
  };
  if (std::filesystem::file_size(path, ec) > kMaxBytes && !ec) return tooLong();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  // Some files tell no size (those under /proc) or grow while read: read one byte past the
  // limit, no more.
  std::string text(kMaxBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad()) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxBytes) return tooLong();
  auto events = Parse(text, error);
  if (!events) *error = path + ": " + *error;
  return events;
}

void ScriptPlayer::SetEvents(std::vector<Event> events) {
  events_ = std::move(events);
  next_ = 0;
}

void ScriptPlayer::BeginFrame() {
  // Taps release one frame after they pressed.
  for (platform::KeyCode k : tapped_) platform::Input::PostKey(k, false);
  tapped_.clear();
  const double now = platform::World::Current().realtimeSinceStartup();
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) Apply(events_[next_++]);
}

void ScriptPlayer::Apply(const Event& e) {
  using platform::Input;
  if (e.action == "stick") {
    Input::PostGamepadStick({e.x, e.y});
  } else if (e.action == "key") {
    platform::KeyCode k = platform::KeyFromName(e.name);
    if (e.verb == "up") {
      Input::PostKey(k, false);
    } else {
      Input::PostKey(k, true);
      if (e.verb == "tap") tapped_.push_back(k);
    }
  } else if (e.action == "press" || e.action == "release" || e.action == "click") {
    auto* button = platform::FindWidget<platform::Button>(e.name);
    if (!button) {
      platform::Log::Line("Script line " + std::to_string(e.line) + ": no button named \"" +
                          e.name + "\" is in the scene now; skipped.");
      return;
    }
    if (e.action == "press") button->Press();
    if (e.action == "release") button->Release();
    if (e.action == "click") button->Click();
  } else if (e.action == "touch") {
    platform::TouchPhase phase = e.verb == "down"   ? platform::TouchPhase::kBegan
                                 : e.verb == "move" ? platform::TouchPhase::kMoved
                                                    : platform::TouchPhase::kEnded;
    platform::Vector2 at = e.verb == "up" ? fingers_[e.id] : platform::Vector2(e.x, e.y);
    fingers_[e.id] = at;
    Input::PostTouch(e.id, at, phase);
  } else if (e.action == "mouse") {
    if (e.verb == "move") {
      platform::Vector2 to{e.x, e.y};
      Input::PostMouseMotion(to, to - mouse_);
      mouse_ = to;
    } else {
      Input::PostMouseButton(e.id, e.verb == "down");
    }
  } else if (e.action == "quit") {
    platform::Application::Quit();
  }
}
