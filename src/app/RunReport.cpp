#include "app/RunReport.h"

#include <cmath>
#include <sstream>

#include "app/EnemyCensus.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

namespace {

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
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

// A bar's value, or null where the bar is not in play.
std::string BarValue(const platform::Handle<QuillSlider>& bar) {
  if (!bar || !bar->gameObject()->activeInHierarchy() || !bar->slider) return "null";
  return Number(bar->slider->value());
}

}  // namespace

std::string RunReport(long long frames) {
  platform::World& world = platform::World::Current();
  std::ostringstream j;
  GameController* gc = GameController::SharedController();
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
  j << ",\"stamina\":"
    << (ui && ui->gameMenuStaminaSlider ? Number(ui->gameMenuStaminaSlider->value()) : "null");
  j << ",\"points\":" << Controller::GetCurrency();
  j << ",\"totalPoints\":" << Controller::GetTotalCurrency();
  j << ",\"level\":" << Controller::GetLevel();
  QuillMessageType stage = Controller::GetMessageType();
  j << ",\"questStage\":" << static_cast<int>(stage) << ",\"questStageName\":"
    << Quoted(ToString(stage)) << ",\"questRow\":" << Controller::GetMessageNumber();
  j << ",\"gameWon\":" << (Controller::HasWonGame() ? "true" : "false");
  j << ",\"enemies\":{\"live\":{";
  bool first = true;
  for (const auto& [kind, count] : EnemyCensus::LiveByKind()) {
    j << (first ? "" : ",") << Quoted(ToString(kind)) << ":" << count;
    first = false;
  }
  j << "},\"kills\":" << (gc ? gc->kills : 0) << ",\"killed\":{";
  first = true;
  if (gc) {
    for (const auto& [kind, count] : gc->killsByKind) {
      j << (first ? "" : ",") << Quoted(ToString(kind)) << ":" << count;
      first = false;
    }
  }
  j << "}}}";
  return j.str();
}
