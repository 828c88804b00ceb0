#pragma once

// A small gameplay scene with the pieces the controller, the display and the sound manager
// meet through: bars, text lines, context and power buttons, the joystick, the minimap, the
// in-game menu and the game-over buttons. The creature is there only when a test asks for it.

#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/TweenService.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

namespace hud {

struct Options {
  bool menuOpen = false;
  bool withPlayer = false;
};

struct Clips {
  platform::AudioClipPtr levelUp = platform::AudioClip::Silent("levelUp", 1.0f);
  platform::AudioClipPtr battleStart = platform::AudioClip::Silent("battleStart", 2.0f);
  platform::AudioClipPtr gameOver = platform::AudioClip::Silent("gameOver", 2.0f);
  platform::AudioClipPtr lowEnergy = platform::AudioClip::Silent("lowEnergy", 0.5f);
  platform::AudioClipPtr drink = platform::AudioClip::Silent("drink", 1.0f);
  platform::AudioClipPtr call = platform::AudioClip::Silent("call", 1.0f);
  platform::AudioClipPtr gameWon = platform::AudioClip::Silent("gameWon", 1.0f);
};

class HudTest : public ::testing::Test {
 public:
  bool MessageShown() const { return msg && msg->gameObject()->activeSelf(); }
  bool HelpShown() const { return help && help->gameObject()->activeSelf(); }

 protected:
  HudTest() {
    Controller::ResetClassValues();
    world.RegisterScene("GamePlayScene", [this] { Build(); });
  }
  ~HudTest() override { Controller::ResetClassValues(); }

  // Loads the scene now: creation and start entries have run when this returns.
  void Load(Options options = {}) {
    options_ = options;
    world.LoadSceneNow("GamePlayScene");
  }

  // Seconds of game time as the scene lives them, in frames of a sixtieth.
  void Step(double seconds) { tw.Step(seconds); }

  // Sources of the world that hold this clip.
  int CountSources(const platform::AudioClipPtr& clip) {
    int n = 0;
    for (auto& o : world.objects()) {
      for (auto* s : o->GetComponents<platform::AudioSource>()) {
        if (s->IsAlive() && !o->isBeingDestroyed() && s->clip() == clip) ++n;
      }
    }
    return n;
  }

  testing_support::TestWorld tw;
  platform::World& world = tw.world();
  Clips clips;

  GameController* gc = nullptr;
  UIController* ui = nullptr;
  SoundManager* sound = nullptr;
  QuillSlider* health = nullptr;
  QuillSlider* water = nullptr;
  QuillSlider* queen = nullptr;
  platform::Slider* stamina = nullptr;
  platform::Slider* levelProgress = nullptr;
  platform::Text* msg = nullptr;
  platform::Text* help = nullptr;
  platform::Text* instructions = nullptr;
  platform::Text* currency = nullptr;
  platform::Text* level = nullptr;
  platform::GameObject* joystick = nullptr;
  platform::VirtualJoystick* stick = nullptr;
  platform::GameObject* miniMap = nullptr;
  platform::GameObject* fullMap = nullptr;
  platform::GameObject* menu = nullptr;
  platform::GameObject* gameUI = nullptr;
  platform::GameObject* gameOverItems = nullptr;
  platform::Button* drink = nullptr;
  platform::Button* powers[4] = {};  // invincibility, healing, fireball, lightning
  platform::RectTransform* restart = nullptr;
  platform::RectTransform* resetBosses = nullptr;
  platform::Transform* besideQueenBar = nullptr;
  platform::Light* sun = nullptr;
  QuillPlayer* player = nullptr;
  platform::Rigidbody* body = nullptr;

 private:
  template <class T>
  static T* Widget(const std::string& name, platform::GameObject* parent, bool active = true) {
    auto* o = platform::GameObject::Create(name, parent);
    o->SetActive(active);
    return o->AddComponent<T>();
  }

  QuillSlider* Bar(const std::string& name, platform::GameObject* parent) {
    auto* o = platform::GameObject::Create(name, parent);
    o->AddComponent<platform::Slider>();
    return o->AddComponent<QuillSlider>();
  }

  void Build() {
    using platform::GameObject;
    platform::World::BuildScope scope(world);

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<platform::Camera>();
    sun = GameObject::Create("Sun")->AddComponent<platform::Light>();

    auto* controllerObject = GameObject::Create("GameController");
    gc = controllerObject->AddComponent<GameController>();
    sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sound->levelUpClip = clips.levelUp;
    sound->battleStartClip = clips.battleStart;
    sound->gameOverClip = clips.gameOver;
    sound->lowEnergyClip = clips.lowEnergy;
    sound->drinkClip = clips.drink;
    sound->callClip = clips.call;
    sound->gameWonClip = clips.gameWon;

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto* hudRoot = GameObject::Create("GameUI", canvas);
    gameUI = hudRoot;
    ui = hudRoot->AddComponent<UIController>();
    health = Bar("EnergyBar", hudRoot);
    water = Bar("WaterBar", hudRoot);
    queen = Bar("KingBar", hudRoot);
    stamina = Widget<platform::Slider>("Stamina", hudRoot);
    levelProgress = Widget<platform::Slider>("LevelProgress", hudRoot);
    msg = Widget<platform::Text>("Message", hudRoot, false);
    help = Widget<platform::Text>("Help", hudRoot, false);
    instructions = Widget<platform::Text>("Instructions", hudRoot, false);
    currency = Widget<platform::Text>("Points", hudRoot);
    level = Widget<platform::Text>("Level", hudRoot);
    drink = Widget<platform::Button>("Drink", hudRoot);
    const char* powerNames[4] = {"Invincibility", "Healing", "Fireball", "Lightning"};
    for (int i = 0; i < 4; ++i) powers[i] = Widget<platform::Button>(powerNames[i], hudRoot);
    besideQueenBar = GameObject::Create("WaterGroup", hudRoot)->transform();
    besideQueenBar->SetLocalPosition({100.0f, 20.0f, 0.0f});

    gameOverItems = GameObject::Create("GameOver", canvas);
    gameOverItems->SetActive(false);
    auto* gameOverMessage = Widget<platform::Text>("GameOverMessage", canvas, false);
    restart = Widget<platform::RectTransform>("Restart", gameOverItems);
    auto* moreGames = Widget<platform::RectTransform>("MoreGames", gameOverItems);
    resetBosses = Widget<platform::RectTransform>("ResetBosses", gameOverItems);

    menu = GameObject::Create("Menu", canvas);
    menu->SetActive(options_.menuOpen);
    joystick = GameObject::Create("Joystick", canvas);
    joystick->SetActive(false);
    stick = joystick->AddComponent<platform::VirtualJoystick>();
    miniMap = GameObject::Create("MiniMap", canvas);
    miniMap->SetActive(false);
    fullMap = GameObject::Create("FullMap", canvas);
    fullMap->SetActive(false);

    ui->healthSlider = health;
    ui->waterSlider = water;
    ui->queenSlider = queen;
    ui->gameMenuStaminaSlider = stamina;
    ui->levelProgressSlider = levelProgress;
    ui->msgText = msg;
    ui->helpText = help;
    ui->instructionsText = instructions;
    ui->currencyText = currency;
    ui->levelTextGameplay = level;
    ui->gameOverMessageText = gameOverMessage;
    ui->gameOverItems = gameOverItems;
    ui->drinkButton = drink;
    ui->invincibilityButton = powers[0];
    ui->healButton = powers[1];
    ui->fireballButton = powers[2];
    ui->lighteningButton = powers[3];
    ui->sliderTransforms = {besideQueenBar};

    if (options_.withPlayer) {
      auto* creature = GameObject::Create("Moonpixy");
      creature->SetTag("Player");
      body = creature->AddComponent<platform::Rigidbody>();
      body->SetUseGravity(false);
      player = creature->AddComponent<QuillPlayer>();
      gc->player = player;
    } else {
      player = nullptr;
      body = nullptr;
    }

    gc->uiController = ui;
    gc->soundManager = sound;
    gc->joystick = joystick;
    gc->miniMap = miniMap;
    gc->fullMiniMap = fullMap;
    gc->menuUITransform = menu->transform();
    gc->menuUI = menu;
    gc->gameUI = gameUI;
    gc->shadowsLight = sun;
    gc->restartButtonRectTransform = restart;
    gc->moreGamesButtonRectTransform = moreGames;
    gc->resetBossesRectTransform = resetBosses;
  }

  Options options_;
};

}  // namespace hud
