/*
 * Builds the run's report by appending JSON text to a string stream, with no JSON library behind
 * it. The helpers each return one complete JSON value, so RunReport only has to place keys, commas
 * and braces around them. Nothing is kept between calls: the values are read afresh from the
 * current world, the shared game controller and the stored progress and settings. When the
 * controller, the player or the UI is absent, the keys that depend on it are still written, with
 * null, zero or an empty object.
 */
#include "app/RunReport.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/EnemyCensus.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "progress/DesktopSettings.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

namespace {

// JSON has no NaN or infinity, so those become null. Six significant digits are kept, and large
// values turn to exponent form, which JSON also accepts: 1234567 is written as 1.23457e+06.
std::string Number(double v) {
  if (!std::isfinite(v)) return "null";
  std::ostringstream out;
  out.precision(6);
  out << v;
  return out.str();
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // Control bytes are dropped, not escaped, because JSON forbids them raw inside a string. The
    // cast matters where char is signed: without it, the bytes of UTF-8 letters would compare as
    // negative and be dropped too.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

// A bar's value, or null where the bar is not in play.
std::string BarValue(const platform::Handle<QuillSlider>& bar) {
  // The order counts: the handle must be set before its object is asked for, and the inner slider
  // is tested before its value is read below.
  if (!bar || !bar->gameObject()->activeInHierarchy() || !bar->slider) return "null";
  return Number(bar->slider->value());
}

// Each member waiting to be found, found, or lost (found and killed), and how many are found.
std::string Family() {
  std::ostringstream j;
  int found = 0;
  for (int n = 1; n <= 6; ++n) {
    const bool unlocked = Controller::IsFamilyMemberUnlocked(n);
    // A lost member still counts as found: with three unlocked and one of those killed, the total
    // is 3.
    found += unlocked ? 1 : 0;
    const char* state = !unlocked                             ? "waiting"
                        : Controller::IsFamilyMemberKilled(n) ? "lost"
                                                              : "found";
    j << (n == 1 ? "{" : ",") << "\"member" << n << "\":" << Quoted(state);
  }
  j << ",\"found\":" << found << "}";
  return j.str();
}

// Each egg: "none" (not laid), "counting", "due" (its time is up; the family panel hatches it
// when it next opens) or "hatched"; the seconds left while it counts, and its stored lay and
// hatch times.
std::string Eggs() {
  std::ostringstream j;
  // Read once, so all four eggs are judged against the same moment.
  const int64_t now = Controller::GetCurrentTimeLong();
  for (int e = 1; e <= 4; ++e) {
    const int64_t hatch = Controller::GetEggHatchTimeLong(e);
    const int64_t left = hatch == 0 ? 0 : hatch - now;
    // The first match wins, so a hatch time of 0 gives "none" whatever the hatched flag says. With
    // a hatch time of 1000, an unhatched egg is "counting" with 60 left at 940, and "due" from
    // 1000 on.
    const char* state = hatch == 0                     ? "none"
                        : Controller::GetEggHatched(e) ? "hatched"
                        : left > 0                     ? "counting"
                                                       : "due";
    // Holds the key's opening quote only; each suffix below brings the closing one.
    const std::string egg = "\"egg" + std::to_string(e);
    j << (e == 1 ? "{" : ",") << egg << "\":" << Quoted(state) << "," << egg
      << "Left\":" << (std::string(state) == "counting" ? left : 0) << "," << egg
      << "Laid\":" << Controller::GetEggLayTime(e) << "," << egg
      << "Hatches\":" << Controller::GetEggHatchTime(e);
  }
  j << "}";
  return j.str();
}

// The logs of the player and of mates 1 to 4 touched so far, and whether that is all twenty.
std::string HomeBase() {
  int logs = 0;
  for (int n = 1; n <= 4; ++n) {
    // The player's own logs pass -1 as the mate. Four of these and four for each of four mates
    // make the twenty.
    logs += Controller::IsLogTouched(Constants::LogOwner::kOwnerPlayer, n, -1) ? 1 : 0;
    for (int mate = 1; mate <= 4; ++mate)
      logs += Controller::IsLogTouched(Constants::LogOwner::kOwnerPlayerMate, n, mate) ? 1 : 0;
  }
  return "{\"logs\":" + std::to_string(logs) +
         ",\"complete\":" + (Controller::AreAllLogsTouched() ? "true" : "false") + "}";
}

}  // namespace

std::string RunReport(long long frames) {
  platform::World& world = platform::World::Current();
  std::ostringstream j;
  GameController* gc = GameController::SharedController();
  // The brace opened here closes at the very end. Later members bring their own leading comma, so
  // a new one must do the same.
  j << "{\"scene\":" << Quoted(world.activeSceneName());
  j << ",\"frames\":" << frames;
  j << ",\"gameTime\":" << Number(world.time());
  j << ",\"runState\":" << (gc ? Quoted(ToString(gc->state)) : "null");
  j << ",\"timeScale\":" << Number(world.timeScale());
  QuillPlayer* player = gc ? gc->player.Get() : nullptr;
  if (player) {
    platform::Vector3 p = player->transform()->position();
    j << ",\"creature\":{\"position\":[" << Number(p.x) << "," << Number(p.y) << ","
      << Number(p.z) << "],\"state\":" << Quoted(ToString(player->State()))
      << ",\"highFlying\":" << (player->isHighFlying ? "true" : "false")
      << ",\"inAir\":" << (player->isInAir ? "true" : "false") << "}";
  } else {
    j << ",\"creature\":null";
  }
  UIController* ui = gc ? gc->uiController.Get() : nullptr;
  j << ",\"energy\":" << (ui ? BarValue(ui->healthSlider) : "null");
  j << ",\"water\":" << (ui ? BarValue(ui->waterSlider) : "null");
  j << ",\"king\":" << (ui ? BarValue(ui->queenSlider) : "null");
  // Unlike the bars above, stamina is reported even while its slider is inactive.
  j << ",\"stamina\":"
    << (ui && ui->gameMenuStaminaSlider ? Number(ui->gameMenuStaminaSlider->value()) : "null");
  j << ",\"points\":" << Controller::GetCurrency();
  j << ",\"totalPoints\":" << Controller::GetTotalCurrency();
  j << ",\"level\":" << Controller::GetLevel();
  QuillMessageType stage = Controller::GetMessageType();
  j << ",\"questStage\":" << static_cast<int>(stage) << ",\"questStageName\":"
    << Quoted(ToString(stage)) << ",\"questRow\":" << Controller::GetMessageNumber();
  j << ",\"settings\":{\"quality\":" << static_cast<int>(Controller::GetQuality())
    << ",\"music\":" << Number(Controller::GetMusicValue())
    << ",\"effects\":" << Number(Controller::GetSFXValue())
    << ",\"fullScreen\":" << (DesktopSettings::GetFullScreen() ? "true" : "false")
    << ",\"uiScale\":" << Number(DesktopSettings::GetUIScale())
    << ",\"cameraSensitivity\":" << Number(DesktopSettings::GetCameraSensitivity())
    << ",\"cameraInvert\":" << (DesktopSettings::GetCameraInvert() ? "true" : "false")
    << ",\"attackKey\":" << Quoted(platform::KeyName(DesktopSettings::GetKey("attack"))) << "}";
  j << ",\"stocks\":{\"invincibilities\":" << Controller::GetInvincibilites()
    << ",\"healings\":" << Controller::GetHealings() << ",\"fireballs\":" << Controller::GetFireballs()
    << ",\"lightnings\":" << Controller::GetLightenings()
    << "},\"strengthPoints\":" << Controller::GetStrengthPoints();
  j << ",\"gameWon\":" << (Controller::HasWonGame() ? "true" : "false");
  j << ",\"family\":" << Family() << ",\"eggs\":" << Eggs() << ",\"homeBase\":" << HomeBase();
  j << ",\"enemies\":{\"live\":{";
  bool first = true;
  for (const auto& [kind, count] : EnemyCensus::LiveByKind()) {
    j << (first ? "" : ",") << Quoted(ToString(kind)) << ":" << count;
    first = false;
  }
  j << "},\"kills\":" << (gc ? gc->kills : 0) << ",\"killed\":{";
  // Reset for the second list, or its first entry would start with a comma.
  first = true;
  if (gc) {
    for (const auto& [kind, count] : gc->killsByKind) {
      j << (first ? "" : ",") << Quoted(ToString(kind)) << ":" << count;
      first = false;
    }
  }
  // Closes the killed list, the enemies object and the whole report.
  j << "}}}";
  return j.str();
}
