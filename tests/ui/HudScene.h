#pragma once

// A small gameplay scene with the pieces the controller, the display and the sound manager
// meet through: bars, text lines, context and power buttons, the joystick, the minimap, the
// in-game menu and the game-over buttons, all built as the gameplay scene builds them. The
// creature is there only when a test asks for it.

#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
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

  // The gameplay scene's controller, sound manager and display, from the content's builders,
  // with silent clips and no world; the creature is a bare body that floats.
  void Build() {
    using platform::GameObject;
    platform::World::BuildScope scope(world);

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<platform::Camera>();
    sun = GameObject::Create("Sun")->AddComponent<platform::Light>();

    if (options_.withPlayer) {
      auto* creature = GameObject::Create("Moonpixy");
      creature->SetTag("Player");
      body = creature->AddComponent<platform::Rigidbody>();
      body->SetUseGravity(false);
      player = creature->AddComponent<QuillPlayer>();
    } else {
      player = nullptr;
      body = nullptr;
    }

    sound = BuildSoundManager(GameObject::Create("SoundManager"), {.clips = false});
    sound->levelUpClip = clips.levelUp;
    sound->battleStartClip = clips.battleStart;
    sound->gameOverClip = clips.gameOver;
    sound->lowEnergyClip = clips.lowEnergy;
    sound->drinkClip = clips.drink;
    sound->callClip = clips.call;
    sound->gameWonClip = clips.gameWon;
    gc = BuildGameController(GameObject::Create("GameController"),
                             {.player = player, .soundManager = sound, .sun = sun, .music = false});

    Hud built = BuildHud(gc);
    ui = built.ui;
    gameUI = built.gameUI;
    joystick = built.joystick;
    stick = joystick->GetComponent<platform::VirtualJoystick>();
    miniMap = built.miniMap;
    menu = built.menuUI;
    menu->SetActive(options_.menuOpen);
    health = ui->healthSlider.Get();
    water = ui->waterSlider.Get();
    queen = ui->queenSlider.Get();
    stamina = ui->gameMenuStaminaSlider.Get();
    levelProgress = ui->levelProgressSlider.Get();
    msg = ui->msgText.Get();
    help = ui->helpText.Get();
    instructions = ui->instructionsText.Get();
    currency = ui->currencyText.Get();
    level = ui->levelTextGameplay.Get();
    gameOverItems = ui->gameOverItems.Get();
    drink = ui->drinkButton.Get();
    powers[0] = ui->invincibilityButton.Get();
    powers[1] = ui->healButton.Get();
    powers[2] = ui->fireballButton.Get();
    powers[3] = ui->lighteningButton.Get();
    restart = gc->restartButtonRectTransform.Get();
    resetBosses = gc->resetBossesRectTransform.Get();

    // What the display will have and the content's builder does not make yet: the full map,
    // the more-games button and the group that makes room for the King's bar.
    fullMap = GameObject::Create("FullMap", built.canvas);
    fullMap->SetActive(false);
    gc->fullMiniMap = fullMap;
    gc->moreGamesButtonRectTransform = Widget<platform::RectTransform>("MoreGames", gameOverItems);
    besideQueenBar = GameObject::Create("WaterGroup", gameUI)->transform();
    besideQueenBar->SetLocalPosition({100.0f, 20.0f, 0.0f});
    ui->sliderTransforms = {besideQueenBar};
  }

  Options options_;
};

}  // namespace hud
