#include "app/ScriptPlayer.h"

#include "app/EnemyCensus.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "enemies/EnemyBoss.h"
#include "enemies/EnemyClanBoss.h"
#include "gameplay/GameController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"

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

// The stick's turn: full deflection from this many degrees off the way to the target.
constexpr float kFullTurnDegrees = 45.0f;
// Far off the way, the creature slows to a walk so it turns tightly instead of circling.
constexpr float kSlowTurnDegrees = 30.0f;
constexpr float kTurningForward = 0.2f;
// Near the target it walks, so it does not sail past.
constexpr float kWalkingDistance = 4.0f;
constexpr float kWalkingForward = 0.35f;
// A steer that gets no nearer than this in kStuckSeconds steps aside for kAsideSeconds.
constexpr float kProgress = 0.3f;
constexpr double kStuckSeconds = 1.5;
constexpr double kAsideSeconds = 0.8;
constexpr float kAsideForward = 0.6f;
// With flyover on, every third time it steps aside on a long way it flies instead, holding the fly key this long,
// and glides down on the far side; near the target it only steps aside.
constexpr int kAsidesBeforeFlight = 3;
constexpr double kFlightSeconds = 4.0;
constexpr float kFlyOverDistance = 20.0f;
// Units a second above which a target counts as running away.
constexpr float kRunningTarget = 1.5f;

// How far a point lies from an object along the ground, and the object's point nearest to it:
// the nearest of its colliders and its children's (a tree, the tiles of a lake), else where it
// stands.
float GroundDistance(platform::GameObject* target, const platform::Vector3& from,
                     platform::Vector3* nearest) {
  auto ground = [&](const platform::Vector3& p) {
    return glm::length(platform::Vector2(p.x - from.x, p.z - from.z));
  };
  *nearest = target->transform()->position();
  bool found = false;
  float best = 0;
  for (auto* collider : target->GetComponentsInChildren<platform::Collider>()) {
    if (!collider->enabled()) continue;
    const platform::Bounds b = collider->bounds();
    platform::Vector3 p = glm::clamp(from, b.min(), b.max());
    // A round shape's box reaches past it at the corners: take the shape's own edge, the
    // nearest point of its middle line (a sphere's centre, a capsule's axis) pushed out by its
    // radius.
    platform::Vector3 a = b.center, z = b.center;
    float r = -1;
    if (auto* sphere = dynamic_cast<platform::SphereCollider*>(collider)) {
      r = sphere->worldRadius();
    } else if (auto* capsule = dynamic_cast<platform::CapsuleCollider*>(collider)) {
      const platform::Transform* t = collider->transform();
      const platform::Vector3 scale = glm::abs(t->lossyScale());
      r = capsule->radius() * std::max({scale.x, scale.y, scale.z});
      platform::Vector3 axis(0.0f);
      axis[std::clamp(capsule->direction(), 0, 2)] = 1.0f;
      const float half = std::max(0.0f, capsule->height() * 0.5f - capsule->radius());
      const platform::Vector3 c = t->TransformPoint(capsule->center());
      const platform::Vector3 along = t->TransformDirection(axis) * half *
                                      std::max({scale.x, scale.y, scale.z});
      a = c - along, z = c + along;
    }
    if (r >= 0) {
      const platform::Vector2 fa(from.x - a.x, from.z - a.z), az(z.x - a.x, z.z - a.z);
      const float l2 = glm::dot(az, az);
      const float f = l2 > 0 ? std::clamp(glm::dot(fa, az) / l2, 0.0f, 1.0f) : 0.0f;
      const platform::Vector3 c = a + (z - a) * f;
      const platform::Vector2 out(from.x - c.x, from.z - c.z);
      const float length = glm::length(out);
      p = length > r ? platform::Vector3(c.x + out.x / length * r, p.y, c.z + out.y / length * r)
                     : platform::Vector3(from.x, p.y, from.z);
    }
    const float d = ground(p);
    if (!found || d < best) *nearest = p, best = d, found = true;
  }
  return found ? best : ground(*nearest);
}

// A word, or words in double quotes: an object's name may have spaces ("Boss Spider").
bool ReadName(std::istringstream& in, std::string* out) {
  in >> std::ws;
  if (in.peek() != '"') return static_cast<bool>(in >> *out);
  in.get();
  out->clear();
  for (int c = in.get(); c != '"'; c = in.get()) {
    if (c == std::char_traits<char>::eof()) return false;
    out->push_back(static_cast<char>(c));
  }
  return !out->empty();
}

std::string Describe(const ScriptPlayer::Event& e) {
  if (e.action == "drink") return "water";
  return "the " + std::string(e.verb == "name" ? "object named" : e.verb) + " \"" + e.name + "\"";
}

// Why a steer's or a fight's target is wrong, or nothing; the verb is made lower case.
std::optional<std::string> TargetError(ScriptPlayer::Event* e) {
  e->verb = Lower(e->verb);
  if (e->verb != "name" && e->verb != "tag" && e->verb != "kind")
    return e->action + (e->action == "steer" ? " to" : "") + " takes name, tag or kind, not \"" +
           e->verb + "\"";
  if (e->verb == "kind" && !EnemyCensus::IsKindWord(e->name))
    return "no enemy kind \"" + e->name + "\"; kinds are spider, plantmonster, bee, dragonfly, "
           "rhinobeetle, scorpion, ant, clan, moonpixy (or kEnemySpider ...), attacker for any "
           "hunter after the creature, or invader for the raiders of the home";
  return std::nullopt;
}

std::optional<std::string> StageError(const std::string& name) {
  if (FromString<QuillMessageType>(name)) return std::nullopt;
  return "no quest stage \"" + name + "\"; stages are named kFood, kWorkers1, kWorkers2, "
         "kQueenHi, kQueenFollow, kQueenFood1 ... kBosses, kInvasion, kClanBosses, kSuperBosses, "
         "kEnd";
}

// Rows past this are no quest's table.
constexpr double kMaxRow = 999;

// A fight closes to this share of the creature's bite reach and bites this often.
constexpr float kBiteReachShare = 0.5f;
constexpr float kBiteTryShare = 0.9f;
constexpr double kBiteInterval = 0.25;
// Looking for water to drink: the sheets searched, the grid, how far all round must be water,
// and how deep the bed must lie below the face.
constexpr size_t kSheetsSearched = 4;
constexpr float kWetStep = 2.5f;
constexpr float kWetMargin = 3.0f;
constexpr float kWadeDepth = 0.3f;
// Defending bites back at a hunter biting within this share of the creature's bite reach: a
// hunter's own reach can be longer, and the creature steps in to answer it.
constexpr float kDefendReachShare = 2.0f;

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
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
    e.relative = timeText.size() > 1 && timeText[0] == '+';
    if (e.relative) timeText.erase(0, 1);
    if (!ParseNumber(timeText, &e.time) || e.time < 0)
      return fail("the time must be a finite number of seconds, 0 or more, or +seconds");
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
    } else if (e.action == "steer") {
      std::string to, word;
      const char* usage = "steer needs: to name|tag|kind WORD within DISTANCE [timeout SECONDS]";
      if (!(in >> to >> e.verb) || Lower(to) != "to" || !ReadName(in, &e.name) || !(in >> word))
        return fail(usage);
      if (auto why = TargetError(&e)) return fail(*why);
      if (Lower(word) != "within") return fail(usage);
      if (!number2(e.within) || e.within < 0)
        return fail("steer within needs a distance, a finite number 0 or more");
      e.timeout = kDefaultSteerTimeout;
      if (std::string more; in >> more) {
        if (Lower(more) != "timeout") return fail("unexpected \"" + more + "\"; " + usage);
        std::string seconds;
        if (!(in >> seconds) || !ParseNumber(seconds, &e.timeout) || e.timeout <= 0)
          return fail("steer timeout needs a finite number of seconds above 0");
      }
    } else if (e.action == "stage" || e.action == "fight") {
      const bool fight = e.action == "fight";
      const char* usage =
          fight ? "fight needs: name|tag|kind WORD [until STAGE [row N]] [timeout SECONDS]"
                : "stage needs a quest stage's name (kFood, kWorkers1 ...) [row N] [timeout SECONDS]";
      if (fight) {
        if (!(in >> e.verb) || !ReadName(in, &e.name)) return fail(usage);
        if (auto why = TargetError(&e)) return fail(*why);
      } else {
        if (!(in >> e.name)) return fail(usage);
        if (auto why = StageError(e.name)) return fail(*why);
      }
      e.timeout = kDefaultSteerTimeout;
      // The options, each once: a row belongs to the stage named before it.
      bool timed = false;
      for (std::string more; in >> more;) {
        more = Lower(more);
        std::string value;
        const bool hasStage = !fight || !e.until.empty();
        int* row = fight ? &e.untilRow : &e.row;
        if (more == "timeout" && !timed) {
          if (!(in >> value) || !ParseNumber(value, &e.timeout) || e.timeout <= 0)
            return fail(e.action + " timeout needs a finite number of seconds above 0");
          timed = true;
        } else if (more == "until" && fight && e.until.empty()) {
          if (!(in >> e.until)) return fail(usage);
          if (auto why = StageError(e.until)) return fail(*why);
        } else if (more == "row" && hasStage && *row < 0) {
          double n = 0;
          if (!(in >> value) || !ParseNumber(value, &n) || n != std::floor(n) || n > kMaxRow)
            return fail("row needs a whole number of the quest's table, 0 or more");
          *row = static_cast<int>(n);
        } else {
          return fail("unexpected \"" + more + "\"; " + usage);
        }
      }
    } else if (e.action == "await") {
      const char* usage = "await needs: name|tag|kind WORD [timeout SECONDS]";
      if (!(in >> e.verb) || !ReadName(in, &e.name)) return fail(usage);
      if (auto why = TargetError(&e)) return fail(*why);
      e.timeout = kDefaultSteerTimeout;
      if (std::string more; in >> more) {
        std::string seconds;
        if (Lower(more) != "timeout" || !(in >> seconds) || !ParseNumber(seconds, &e.timeout) ||
            e.timeout <= 0)
          return fail(usage);
      }
    } else if (e.action == "drink") {
      const char* usage = "drink needs SECONDS, a finite number above 0 [timeout SECONDS]";
      std::string seconds;
      double held = 0;
      if (!(in >> seconds) || !ParseNumber(seconds, &held) || held <= 0) return fail(usage);
      e.within = static_cast<float>(held);
      e.timeout = kDefaultSteerTimeout;
      if (std::string more; in >> more) {
        if (Lower(more) != "timeout" || !(in >> seconds) || !ParseNumber(seconds, &e.timeout) ||
            e.timeout <= 0)
          return fail(usage);
      }
    } else if (e.action == "defend" || e.action == "flyover") {
      if (!(in >> e.verb)) return fail(e.action + " needs on or off");
      e.verb = Lower(e.verb);
      if (e.verb != "on" && e.verb != "off") return fail(e.action + " takes on or off");
    } else if (e.action != "quit" && e.action != "kill") {
      return fail("unknown action \"" + e.action + "\"");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected \"" + extra + "\"");
    events.push_back(std::move(e));
  }
  // Lines after the one before them keep the file's order; a script of plain times plays in the
  // order of its times.
  const bool anyRelative =
      std::any_of(events.begin(), events.end(), [](const Event& e) { return e.relative; });
  if (!anyRelative) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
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
  while (next_ < events_.size()) {
    if (StageWaitStep(now)) break;
    const Event& e = events_[next_];
    // A line timed after the one before it waits for a steer to end, then counts from there.
    if (e.relative && steer_) break;
    const double due = e.relative ? lastDone_ + e.time : e.time;
    if (due > now + 1e-9) break;
    if (e.action == "stage" && !resumeChecked_) {
      ResumeAtStoredStage();
      continue;
    }
    ++next_;
    Apply(e);
    if (e.action != "steer" && e.action != "fight" && e.action != "drink" &&
        e.action != "await" && e.action != "stage")
      lastDone_ = now;
  }
  if (steer_) SteerStep();
}

void ScriptPlayer::Apply(const Event& e) {
  using platform::Input;
  if (e.action == "stick") {
    // The script's own stick takes over from a steer in progress.
    if (steer_) EndSteer("the stick line " + std::to_string(e.line) + " took over");
    Input::PostGamepadStick({e.x, e.y});
  } else if (e.action == "steer" || e.action == "fight" || e.action == "drink" ||
             e.action == "await") {
    if (steer_) EndSteer("the " + e.action + " on line " + std::to_string(e.line) + " took over");
    Steer s;
    s.event = e;
    s.giveUpAt = platform::World::Current().realtimeSinceStartup() + e.timeout;
    steer_ = std::move(s);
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
  } else if (e.action == "defend") {
    defend_ = e.verb == "on";
  } else if (e.action == "flyover") {
    flyOver_ = e.verb == "on";
  } else if (e.action == "stage") {
    stageWait_ = StageWait{e, platform::World::Current().realtimeSinceStartup() + e.timeout};
  } else if (e.action == "kill") {
    // What the game has saved is on disk first, as a crash a moment later would find it: the
    // store writes behind the frame, and a kill in the very next frame would race that write.
    platform::PlayerPrefs::Flush();
    platform::Log::Line("Script line " + std::to_string(e.line) + ": the process is killed.");
    std::fflush(nullptr);
    std::raise(SIGKILL);
  } else if (e.action == "quit") {
    platform::Application::Quit();
  }
}

bool ScriptPlayer::QuestStandsAt(const std::string& stage, int row) {
  return ToString(Controller::GetMessageType()) == stage &&
         (row < 0 || Controller::GetMessageNumber() == row);
}

namespace {
std::string StoredStage() {
  return ToString(Controller::GetMessageType()) + " (row " +
         std::to_string(Controller::GetMessageNumber()) + ")";
}
std::string StageText(const std::string& stage, int row) {
  return row < 0 ? stage : stage + " (row " + std::to_string(row) + ")";
}
}  // namespace

void ScriptPlayer::ResumeAtStoredStage() {
  resumeChecked_ = true;
  for (size_t i = next_; i < events_.size(); ++i) {
    const Event& e = events_[i];
    if (e.action != "stage" || !QuestStandsAt(e.name, e.row)) continue;
    if (i != next_) {
      platform::Log::Line("Script line " + std::to_string(e.line) + ": the save stands at " +
                          StoredStage() + "; carrying on from here.");
    }
    // The lines passed over that set how the creature plays (defend, flyover) still hold from
    // here: the player of the first run had them on at this point too.
    for (size_t j = next_; j < i; ++j)
      if (events_[j].action == "defend" || events_[j].action == "flyover") Apply(events_[j]);
    next_ = i;
    return;
  }
}

bool ScriptPlayer::StageWaitStep(double now) {
  if (!stageWait_) return false;
  const Event& e = stageWait_->event;
  const bool there = QuestStandsAt(e.name, e.row);
  if (there || now >= stageWait_->giveUpAt) {
    platform::Log::Line("Script line " + std::to_string(e.line) + ": " +
                        (there ? "the quest stands at " + StageText(e.name, e.row)
                               : "gave up waiting for " + StageText(e.name, e.row) + " after " +
                                     Fixed(e.timeout) + " s; the quest stands at " +
                                     StoredStage()) +
                        ".");
    stageWait_.reset();
    lastDone_ = now;
    return false;
  }
  return true;
}

platform::GameObject* ScriptPlayer::FindTarget(const platform::Vector3& from) const {
  const Event& e = steer_->event;
  if (e.verb == "name") return platform::GameObject::Find(e.name);
  if (e.verb == "kind") return kindFinder_ ? kindFinder_(e.name, from) : nullptr;
  platform::GameObject* best = nullptr;
  float bestDistance = 0;
  for (platform::GameObject* o : platform::GameObject::FindGameObjectsWithTag(e.name)) {
    platform::Vector3 unused;
    const float d = GroundDistance(o, from, &unused);
    if (!best || d < bestDistance) best = o, bestDistance = d;
  }
  return best;
}

void ScriptPlayer::EndSteer(const std::string& why) {
  const std::string what = steer_->event.action == "steer" ? "steering to " : steer_->event.action + "ing ";
  platform::Log::Line("Script line " + std::to_string(steer_->event.line) + ": " + what +
                      Describe(steer_->event) + " ended: " + why+ ".");
  // Only a steer that moved the stick hands it back to the centre.
  if (steer_->begun) platform::Input::PostGamepadStick(platform::Vector2(0.0f));
  if (steer_->flyUntil > 0) platform::Input::PostKey(platform::KeyCode::kE, false);
  steer_.reset();
  lastDone_ = platform::World::Current().realtimeSinceStartup();
}

namespace {

// Whether the object of that name, out or not, is a boss or a clan boss whose defeat is stored:
// a player knows what it has beaten, and a beaten one never comes out again.
bool BeatenBefore(const std::string& name) {
  for (const auto& slot : platform::World::Current().objects()) {
    if (slot->name() != name) continue;
    if (const auto* boss = slot->GetComponent<EnemyBoss>()) {
      return boss->bossCategory == Constants::BossCategory::kBossNormal
                 ? Controller::IsBossKilled(boss->bossType)
                 : Controller::IsSuperBossKilled(boss->bossType);
    }
    if (const auto* clan = slot->GetComponent<EnemyClanBoss>())
      return Controller::IsEnemyClanKilled(clan->enemyClanNumber);
  }
  return false;
}

}  // namespace

void ScriptPlayer::SteerStep() {
  const Event& e = steer_->event;
  const double now = platform::World::Current().realtimeSinceStartup();
  GameController* gc = GameController::SharedController();
  QuillPlayer* creature = gc ? gc->player.Get() : nullptr;
  if (now >= steer_->giveUpAt) {
    EndSteer("gave up after " + Fixed(e.timeout) + " s, " +
             (steer_->begun ? Fixed(steer_->distance) + " away" : "waiting for the creature"));
    return;
  }
  // Before the gameplay scene is up there is nothing to steer; wait for it.
  if (!creature) return;
  if (creature->State() == Constants::PlayerState::kPlayerDead) {
    EndSteer("the creature is dead");
    return;
  }
  if (DefendStep(gc, creature, now)) return;
  if (e.action == "fight") {
    FightStep(gc, creature, now);
    return;
  }
  if (e.action == "drink") {
    DrinkStep(gc, creature, now);
    return;
  }
  const platform::Vector3 at = creature->transform()->position();
  if (e.action == "await") {
    // What comes out on a timer: the creature stands where it is until it is there.
    if (platform::GameObject* found = FindTarget(at); found && found->activeInHierarchy()) {
      EndSteer("it is in the scene after " + Fixed(now - (steer_->giveUpAt - e.timeout)) + " s");
      return;
    }
    // Once: what is beaten stays beaten while it is awaited.
    const bool checked = steer_->beatenChecked;
    steer_->beatenChecked = true;
    if (!checked && e.verb == "name" && BeatenBefore(e.name)) {
      EndSteer("it was beaten before");
    } else if (steer_->begun) {
      Stand(now);
    }
    return;
  }
  platform::GameObject* target = steer_->target.Get();
  // The nearest live one of a kind changes as enemies die and move: ask again every frame.
  if (!target || !target->activeInHierarchy() || e.verb == "kind") {
    target = FindTarget(at);
    if (!target) {
      EndSteer("no such target is in the scene now");
      return;
    }
    steer_->target = target;
  }
  steer_->begun = true;
  platform::Vector3 nearest;
  const float distance = GroundDistance(target, at, &nearest);
  steer_->distance = distance;
  if (distance <= e.within) {
    EndSteer("the creature is within " + Fixed(e.within) + " of it (" + Fixed(distance) +
             " away, its nearest point at " + Fixed(nearest.x) + " " + Fixed(nearest.y) + " " +
             Fixed(nearest.z) + ") after " + Fixed(now - (steer_->giveUpAt - e.timeout)) + " s");
    return;
  }
  DriveToward(gc, creature, nearest, distance, e.within, now);
}

namespace {

// Whether the lake bed lies below the water's face here: the creature would stand in the water.
bool Wet(float x, float z, float waterLevel) {
  static const int terrain = platform::Layers::GetMask({"Terrain"});
  platform::RaycastHit hit;
  const platform::Vector3 above(x, waterLevel + 200.0f, z);
  return platform::Physics::Raycast(above, platform::Vector3(0, -1, 0), &hit, 400.0f, terrain) &&
         hit.point.y < waterLevel - kWadeDepth;
}

// The nearest point of the nearest sheets of water with water all round it for a few strides,
// so the creature stands in the water and not on the shore the sheet reaches over.
std::optional<platform::Vector3> NearestWetPoint(const platform::Vector3& from) {
  std::vector<std::pair<float, platform::GameObject*>> sheets;
  for (platform::GameObject* o : platform::GameObject::FindGameObjectsWithTag("Water")) {
    platform::Vector3 unused;
    sheets.emplace_back(GroundDistance(o, from, &unused), o);
  }
  std::sort(sheets.begin(), sheets.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::optional<platform::Vector3> best;
  float bestDistance = 0;
  for (size_t i = 0; i < sheets.size() && i < kSheetsSearched; ++i) {
    if (best && sheets[i].first > bestDistance) break;
    auto* box = sheets[i].second->GetComponent<platform::Collider>();
    if (!box) continue;
    const platform::Bounds b = box->bounds();
    const float level = sheets[i].second->transform()->position().y;
    for (float z = b.min().z; z <= b.max().z; z += kWetStep) {
      for (float x = b.min().x; x <= b.max().x; x += kWetStep) {
        const float d = glm::length(platform::Vector2(x - from.x, z - from.z));
        if (best && d >= bestDistance) continue;
        if (!Wet(x, z, level) || !Wet(x + kWetMargin, z, level) ||
            !Wet(x - kWetMargin, z, level) || !Wet(x, z + kWetMargin, level) ||
            !Wet(x, z - kWetMargin, level))
          continue;
        best = platform::Vector3(x, level, z);
        bestDistance = d;
      }
    }
  }
  return best;
}

}  // namespace

void ScriptPlayer::DrinkStep(GameController* gc, QuillPlayer* creature, double now) {
  const Event& e = steer_->event;
  steer_->begun = true;
  if (steer_->drinkUntil >= 0) {
    if (now >= steer_->drinkUntil) {
      platform::Input::PostKey(platform::KeyCode::kR, false);
      EndSteer("drank for " + Fixed(e.within) + " s");
      return;
    }
    platform::Input::PostGamepadStick(platform::Vector2(0.0f));
    return;
  }
  if (creature->isOnWater) {
    platform::Input::PostGamepadStick(platform::Vector2(0.0f));
    platform::Input::PostKey(platform::KeyCode::kR, true);
    steer_->drinkUntil = now + e.within;
    return;
  }
  const platform::Vector3 at = creature->transform()->position();
  if (!steer_->wetPoint) {
    steer_->wetPoint = NearestWetPoint(at);
    if (!steer_->wetPoint) {
      EndSteer("no water is in the scene now");
      return;
    }
  }
  const platform::Vector3 to = *steer_->wetPoint;
  const float distance = glm::length(platform::Vector2(to.x - at.x, to.z - at.z));
  steer_->distance = distance;
  DriveToward(gc, creature, to, distance, 0.0f, now);
}

void ScriptPlayer::FightStep(GameController* gc, QuillPlayer* creature, double now) {
  const Event& e = steer_->event;
  if (!e.until.empty() && QuestStandsAt(e.until, e.untilRow)) {
    EndSteer("the quest stands at " + StageText(e.until, e.untilRow) + " after " +
             std::to_string(steer_->bites) + " bites");
    return;
  }
  const platform::Vector3 at = creature->transform()->position();
  platform::GameObject* target = steer_->target.Get();
  // A named enemy is fought until it is down; a kind, one after another.
  if (!target || !EnemyCensus::IsLive(target) || e.verb == "kind") {
    target = nullptr;
    if (e.verb == "kind") {
      target = kindFinder_ ? kindFinder_(e.name, at) : nullptr;
    } else if (!steer_->target.Get() || e.verb == "tag") {
      platform::GameObject* found = FindTarget(at);
      if (found && EnemyCensus::IsLive(found)) target = found;
    }
    steer_->target = target;
  }
  if (!target) {
    if (e.until.empty()) {
      EndSteer(steer_->bites > 0 ? "it is down after " + std::to_string(steer_->bites) + " bites"
                                 : "no such enemy is in play now");
      return;
    }
    // The next of them is on its way: wait for it where the creature stands.
    if (steer_->begun) platform::Input::PostGamepadStick(platform::Vector2(0.0f));
    return;
  }
  CloseInAndBite(gc, creature, target, now);
}

void ScriptPlayer::CloseInAndBite(GameController* gc, QuillPlayer* creature,
                                  platform::GameObject* target, double now) {
  steer_->begun = true;
  platform::Vector3 nearest;
  const float distance = GroundDistance(target, creature->transform()->position(), &nearest);
  steer_->distance = distance;
  // Bites land on whatever the creature's bite sphere touches: bite as soon as the target may
  // be inside it, and keep closing in until it surely is.
  const float reach = kBiteReachShare * creature->attackRadius;
  if (distance > reach) {
    DriveToward(gc, creature, nearest, distance, reach, now);
  } else {
    Stand(now);
  }
  if (distance <= kBiteTryShare * creature->attackRadius) Bite(now);
}

bool ScriptPlayer::DefendStep(GameController* gc, QuillPlayer* creature, double now) {
  if (!defend_) return false;
  platform::GameObject* biter = EnemyCensus::NearestBiting(
      creature->transform()->position(), kDefendReachShare * creature->attackRadius);
  if (!biter) {
    steer_->biter = nullptr;
    return false;
  }
  if (biter != steer_->biter.Get()) {
    platform::Log::Line("Script line " + std::to_string(steer_->event.line) +
                        ": biting back at \"" + biter->name() + "\".");
    steer_->biter = biter;
  }
  // Whatever bites the creature is near enough to be bitten back at once.
  CloseInAndBite(gc, creature, biter, now);
  Bite(now);
  return true;
}

void ScriptPlayer::Stand(double now) {
  platform::Input::PostGamepadStick(platform::Vector2(0.0f));
  // Standing still is no sign of being stuck.
  steer_->hasLastPoint = false;
  steer_->bestAt = now;
}

void ScriptPlayer::Bite(double now) {
  if (now < steer_->nextBiteAt) return;
  platform::Input::PostKey(platform::KeyCode::kSpace, true);
  tapped_.push_back(platform::KeyCode::kSpace);
  steer_->nextBiteAt = now + kBiteInterval;
  ++steer_->bites;
}

void ScriptPlayer::DriveToward(GameController* gc, QuillPlayer* creature,
                               const platform::Vector3& nearest, float distance, float within,
                               double now) {
  const platform::Vector3 at = creature->transform()->position();
  if (!steer_->hasLastPoint || distance < steer_->bestDistance - kProgress) {
    steer_->bestDistance = distance;
    steer_->bestAt = now;
  } else if (now - steer_->bestAt > kStuckSeconds && now >= steer_->asideUntil &&
             steer_->flyUntil <= 0) {
    // Stepping aside one way and the other did not get round it: fly over it.
    if (flyOver_ && ++steer_->asides % kAsidesBeforeFlight == 0 &&
        distance - within > kFlyOverDistance) {
      steer_->flyUntil = now + kFlightSeconds;
      steer_->bestAt = steer_->flyUntil;
      platform::Input::PostKey(platform::KeyCode::kE, true);
    } else {
      steer_->asideUntil = now + kAsideSeconds;
      steer_->asideTurn = -steer_->asideTurn;
      steer_->bestAt = steer_->asideUntil;
    }
    steer_->bestDistance = distance;
  }
  if (steer_->flyUntil > 0 && now >= steer_->flyUntil) {
    platform::Input::PostKey(platform::KeyCode::kE, false);
    steer_->flyUntil = 0;
  }
  if (now < steer_->asideUntil) {
    steer_->lastPoint = nearest;
    PostStick(gc, platform::Vector2(steer_->asideTurn, kAsideForward));
    return;
  }

  // Turn toward the target by how far off the creature's heading it lies, and go forward.
  const platform::Vector3 f = creature->transform()->forward();
  const float heading = glm::degrees(std::atan2(f.x, f.z));
  const float bearing = glm::degrees(std::atan2(nearest.x - at.x, nearest.z - at.z));
  const float off = platform::math::DeltaAngle(heading, bearing);
  platform::Vector2 axis(std::clamp(off / kFullTurnDegrees, -1.0f, 1.0f), 1.0f);
  // A target on the run is chased at full pace; only one at rest is walked up to.
  const float dt = platform::World::Current().unscaledDeltaTime();
  const bool running = steer_->hasLastPoint && dt > 0 &&
                       platform::math::Distance(nearest, steer_->lastPoint) > kRunningTarget * dt;
  steer_->lastPoint = nearest;
  steer_->hasLastPoint = true;
  if (std::abs(off) > kSlowTurnDegrees) {
    axis.y = kTurningForward;
  } else if (!running && distance - within < kWalkingDistance) {
    axis.y = kWalkingForward;
  }
  PostStick(gc, axis);
}

void ScriptPlayer::PostStick(GameController* gc, platform::Vector2 axis) {
  const float length = glm::length(axis);
  if (length > 1.0f) axis /= length;
  // The stick reads a gamepad through its dead zone; push past it so the creature gets this axis.
  float deadZone = 0;
  if (gc->joystick) {
    if (auto* stick = gc->joystick->GetComponentInChildren<platform::VirtualJoystick>(true))
      deadZone = std::clamp(stick->gamepadDeadZone, 0.0f, 0.99f);
  }
  const float m = glm::length(axis);
  platform::Input::PostGamepadStick(axis / m * (deadZone + m * (1.0f - deadZone)));
}
