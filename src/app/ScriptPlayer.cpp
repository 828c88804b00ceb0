#include "app/ScriptPlayer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::optional<std::vector<ScriptPlayer::Event>> ScriptPlayer::Parse(const std::string& text,
                                                                     std::string* error) {
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why + " (\"" + raw + "\")";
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
    try {
      size_t used = 0;
      e.time = std::stod(timeText, &used);
      if (used != timeText.size() || e.time < 0) return fail("the time must be seconds, 0 or more");
    } catch (...) {
      return fail("the time must be seconds, 0 or more");
    }
    if (!(in >> e.action)) return fail("an action must follow the time");
    e.action = Lower(e.action);
    auto number2 = [&](float& out) { return static_cast<bool>(in >> out); };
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
  std::ifstream file(path);
  if (!file) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  auto events = Parse(text.str(), error);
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
