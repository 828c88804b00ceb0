/*
 * Builds the gameplay screen's display on one canvas and connects it in both directions. Buttons
 * send their events to a GameplayClickHandler on the canvas, while the bars, texts and context
 * buttons are stored in the fields of a UIController on the GameUI group, which other code reads
 * to update them. The small helpers at the top make one widget each; BuildHud places them, builds
 * the pause menu through BuildInGameMenu and last hands the main objects to the GameController.
 * What should not show at the start is built like the rest and then set inactive, so its handles
 * and listeners are ready beforehand.
 */
#include "content/scenes/HudBuilder.h"

#include <string>

#include "content/scenes/WidgetKit.h"
#include "content/sounds/SoundLibrary.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/JoystickArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/GameplayClickHandler.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

using platform::GameObject;
using platform::KeyCode;
using platform::Vector2;
using platform::Vector4;

namespace {

// Palette of the display.
const Vector4 kPanel{0.05f, 0.07f, 0.12f, 0.55f};
const Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vector4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
const Vector4 kEnergy{0.95f, 0.35f, 0.35f, 1.0f};
const Vector4 kWater{0.30f, 0.70f, 1.0f, 1.0f};
const Vector4 kKing{0.85f, 0.55f, 1.0f, 1.0f};
const Vector4 kStamina{0.55f, 0.95f, 0.45f, 1.0f};
const Vector4 kButton{0.12f, 0.16f, 0.28f, 0.80f};

// Corners and edges of the screen as anchors.
const Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
const Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kRight{1, 0.5f};

// The display's boxes are placed and grouped as the menus' are.
using widgets::Group;
using widgets::Place;

// `anchor` is the point of the parent that `position` is measured from, and `pivot` the point of
// the box that lands there. With both at the top left, {24, -134} puts the box's top left corner
// 24 right of and 134 below the parent's.
platform::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                      int size, Vector4 color, platform::TextAnchor align, Vector2 anchor,
                      Vector2 pivot, Vector2 position, Vector2 box) {
  auto* o = GameObject::Create(name, parent);
  Place(o, anchor, pivot, position, box);
  auto* t = o->AddComponent<platform::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  // Text takes no pointer hits, so a caption lying on a button does not catch the press meant for
  // the button.
  t->raycastTarget = false;
  return t;
}

platform::Image* Panel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size, Vector4 color = kPanel) {
  auto* o = GameObject::Create(name, parent);
  Place(o, anchor, pivot, position, size);
  auto* image = o->AddComponent<platform::Image>();
  image->color = color;
  // Panels are backdrops and let the pointer through to whatever lies behind them.
  image->raycastTarget = false;
  return image;
}

// A bar the player reads but does not drag: a slider widget drawn as a filled strip.
platform::Slider* Gauge(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                        Vector4 color, float maximum, float value) {
  auto* o = GameObject::Create(name, parent);
  Place(o, kTopLeft, {0, 1}, position, size);
  auto* slider = o->AddComponent<platform::Slider>();
  // Set non-interactable, so that only code moves the value.
  slider->SetInteractable(false);
  // The maximum goes in before the value, so that the value is set against its final range: the
  // magic bar, for one, runs to 10.
  slider->SetMaxValue(maximum);
  slider->SetValue(value);
  auto* fill = o->AddComponent<platform::Image>();
  fill->color = color;
  fill->sprite = "bar";
  fill->raycastTarget = false;
  return slider;
}

// A bar: a slider widget drawn as a filled strip, with its name beside it.
QuillSlider* Bar(const std::string& name, const std::string& caption, GameObject* parent,
                 Vector2 position, Vector4 color) {
  // The bar starts full, at 1 of 1. The QuillSlider is added to the same object as the plain
  // slider, and it is what the caller gets.
  GameObject* o = Gauge(name, parent, position, {240, 20}, color, 1.0f, 1.0f)->gameObject();
  Label(name + "Caption", o, caption, 14, kWhite, platform::TextAnchor::kMiddleLeft, {0, 0.5f},
        {0, 0.5f}, {8, 0}, {200, 20});
  return o->AddComponent<QuillSlider>();
}

// A round on-screen button with a caption and a key; `icon` names the picture drawn on it.
platform::Button* RoundButton(const std::string& name, GameObject* parent,
                              const std::string& caption, const std::string& icon, Vector2 anchor,
                              Vector2 position, float size, KeyCode key, int pad,
                              const std::string& keyLabel) {
  auto* o = GameObject::Create(name, parent);
  Place(o, anchor, {0.5f, 0.5f}, position, {size, size});
  auto* image = o->AddComponent<platform::Image>();
  image->color = kButton;
  image->sprite = icon;
  auto* button = o->AddComponent<platform::Button>();
  auto* hotkey = o->AddComponent<platform::ButtonKey>();
  hotkey->key = key;
  hotkey->gamepadButton = pad;
  // Joins key and caption, so the attack button's label reads "Space: Bite".
  hotkey->label = keyLabel + ": " + caption;
  // Anchored to the button's bottom centre by its own top edge, the caption hangs 2 units below
  // the round. Its box is 40 units wider than the button, and the larger type starts at size 100:
  // the 130 attack button gets 18, the 96 fly button 14.
  Label(name + "Caption", o, caption, size >= 100 ? 18 : 14, kWhite,
        platform::TextAnchor::kLowerCenter, {0.5f, 0}, {0.5f, 1}, {0, -2}, {size + 40, 22});
  // The key name sits just inside the top right corner of the button's square.
  Label(name + "Key", o, keyLabel, 12, kGold, platform::TextAnchor::kUpperRight, {1, 1}, {1, 1},
        {-4, -4}, {40, 16});
  return button;
}

// Gamepad buttons as SDL numbers them.
constexpr int kPadA = 0, kPadB = 1, kPadX = 2, kPadY = 3, kPadBack = 4, kPadStart = 6,
              kPadLeftShoulder = 9, kPadRightShoulder = 10, kPadDpadUp = 11;

}  // namespace

// Makes the canvas object itself and leaves the rest to the overload below.
Hud BuildHud(GameController* gc) { return BuildHud(GameObject::Create("Canvas"), gc); }

// `gc` must not be null, since its fields are written without a check. The click handler and the
// UIController are added before any widget, because the buttons bind to the first and the bars are
// stored in the second.
Hud BuildHud(GameObject* root, GameController* gc) {
  Hud hud;
  hud.canvas = root;
  auto* canvas = hud.canvas->AddComponent<platform::Canvas>();
  canvas->referenceResolution = {1280, 720};
  // Halfway between following the window's width and following its height, so neither a wide nor a
  // tall window alone sets the scale.
  canvas->matchWidthOrHeight = 0.5f;
  hud.clicks = hud.canvas->AddComponent<GameplayClickHandler>();
  GameplayClickHandler* h = hud.clicks;

  hud.gameUI = Group("GameUI", hud.canvas);
  GameObject* game = hud.gameUI;
  auto* ui = game->AddComponent<UIController>();
  hud.ui = ui;

  // Top left: the bars, the level and the points line.
  Panel("BarsPanel", game, kTopLeft, {0, 1}, {12, -12}, {356, 150});
  // The three captioned bars step down by 28 units (-24, -52, -80); being 20 high, they leave 8
  // between them. The thin stamina strip follows at -106, inside the 150-high panel.
  ui->healthSlider = Bar("EnergyBar", "Energy", game, {24, -24}, kEnergy);
  ui->waterSlider = Bar("WaterBar", "Water", game, {24, -52}, kWater);
  QuillSlider* king = Bar("KingBar", "King", game, {24, -80}, kKing);
  ui->queenSlider = king;
  ui->gameMenuStaminaSlider = Gauge("StaminaBar", game, {24, -106}, {240, 8}, kStamina, 1.0f, 1.0f);

  auto* levelBadge = Panel("LevelBadge", game, kTopLeft, {0, 1}, {284, -24}, {72, 72},
                           Vector4(0.35f, 0.22f, 0.55f, 0.9f));
  levelBadge->sprite = "circle";
  Label("LevelCaption", levelBadge->gameObject(), "LEVEL", 12, kGold,
        platform::TextAnchor::kUpperCenter, {0.5f, 1}, {0.5f, 1}, {0, -6}, {72, 16});
  // The "1" and the "0/1000" of the points line are starting texts; both labels are kept in the
  // UIController so they can be rewritten.
  ui->levelTextGameplay =
      Label("LevelText", levelBadge->gameObject(), "1", 30, kWhite,
            platform::TextAnchor::kMiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {72, 40});
  ui->levelProgressSlider = Gauge("LevelProgress", game, {24, -122}, {240, 10}, kGold, 1.0f, 0.0f);
  ui->currencyText =
      Label("PointsText", game, "0/1000", 16, kGold, platform::TextAnchor::kMiddleLeft, kTopLeft,
            {0, 1}, {24, -134}, {240, 22});

  // Top right: the minimap and the small buttons beside it.
  hud.miniMap = GameObject::Create("MiniMap", game);
  // Anchor and pivot are both the top right corner, so the negative offsets leave a 16-unit margin
  // to the screen's edges.
  Place(hud.miniMap, kTopRight, {1, 1}, {-16, -16}, {200, 200});
  hud.miniMap->AddComponent<platform::MiniMap>();
  hud.miniMap->SetActive(false);  // the controller shows it once the scene has loaded

  auto* cameraButton = RoundButton("CameraButton", game, "View", "camera", kTopRight, {-250, -50},
                                   64, KeyCode::kC, kPadBack, "C");
  cameraButton->onClick.Add(h, &GameplayClickHandler::CameraClicked);
  auto* pauseButton = RoundButton("PauseButton", game, "Pause", "pause", kTopRight, {-250, -140},
                                  64, KeyCode::kP, kPadStart, "P");
  pauseButton->onClick.Add(h, &GameplayClickHandler::MenuPressed);
  ui->upgradeSource = pauseButton->gameObject()->AddComponent<platform::AudioSource>();
  // A purchase rings like a finished part of a task.
  ui->upgradeSource->SetClip(LoadSound("partCompleteClip"));
  // The family: mates, eggs and young, over the game.
  hud.familyButton = RoundButton("FamilyButton", game, "Family", "family", kTopRight, {-250, -230},
                                 64, KeyCode::kH, -1, "H");

  // Bottom left: the stick.
  hud.joystick = GameObject::Create("Joystick", game);
  Place(hud.joystick, kBottomLeft, {0, 0}, {40, 40}, {240, 240});
  auto* stickImage = hud.joystick->AddComponent<platform::Image>();
  stickImage->color = Vector4(1, 1, 1, 0.18f);
  stickImage->sprite = "joystick";
  // The faint picture takes no pointer hits itself; the stick and its touch area are separate
  // components on the same object.
  stickImage->raycastTarget = false;
  auto* stick = hud.joystick->AddComponent<platform::VirtualJoystick>();
  // Full deflection: 60 degrees a second of turn and 10 units a second of flight; walking
  // below 40 % forward.
  stick->speed = {60.0f, 10.0f};
  hud.joystick->AddComponent<platform::JoystickArea>();
  hud.joystick->SetActive(false);  // shown 1 s into the scene

  // Bottom right: attack, fly, double run.
  auto* attack = RoundButton("AttackButton", game, "Bite", "attack", kBottomRight, {-110, 110}, 130,
                             KeyCode::kSpace, kPadA, "Space");
  attack->onClick.Add(h, &GameplayClickHandler::AttackClicked);
  auto* fly = RoundButton("FlyButton", game, "Fly", "fly", kBottomRight, {-265, 75}, 96,
                          KeyCode::kE, kPadY, "E");
  // Flying and dashing last as long as the button is held, so they bind press and release, where
  // the buttons for a single act bind onClick.
  fly->onPress.Add(h, &GameplayClickHandler::FlyPressed);
  fly->onRelease.Add(h, &GameplayClickHandler::FlyReleased);
  auto* run = RoundButton("RunButton", game, "Dash", "run", kBottomRight, {-110, 265}, 90,
                          KeyCode::kLeftShift, kPadRightShoulder, "Shift");
  run->onPress.Add(h, &GameplayClickHandler::DoubleRunPressed);
  run->onRelease.Add(h, &GameplayClickHandler::DoubleRunReleased);
  // Kept in the UIController as well, so the dash button can be reached after the build.
  ui->runButton = run;

  // The colony's orders, above the dash: call the soldiers against the nearest enemy, and the
  // follow toggle, whose picture shows the order it gives.
  auto* call = RoundButton("CallButton", game, "Call", "call", kBottomRight, {-60, 392}, 72,
                           KeyCode::kF, kPadLeftShoulder, "F");
  call->onClick.Add(h, &GameplayClickHandler::CallClicked);
  auto* follow = RoundButton("FollowButton", game, "Follow", h->unFollowSprite, kBottomRight,
                             {-180, 392}, 72, KeyCode::kG, kPadDpadUp, "G");
  // Captured by the listener below because the handler takes the image as an argument, which
  // binding the method directly could not supply. The button starts with the handler's own
  // `unFollowSprite`, so picture and handler agree from the start.
  auto* followImage = follow->GetComponent<platform::Image>();
  follow->onClick.AddListener([h, followImage] { h->FollowUnfollowPressed(followImage); });

  // Context buttons, shown when there is something to eat, carry or drink.
  auto* eat = RoundButton("EatButton", game, "Eat", "eat", kBottomRight, {-400, 90}, 84,
                          KeyCode::kQ, kPadX, "Q");
  eat->onClick.Add(h, &GameplayClickHandler::EatPressed);
  auto* pickUp = RoundButton("PickUpButton", game, "Carry", "pickup", kBottomRight, {-400, 200}, 84,
                             KeyCode::kT, kPadB, "T");
  pickUp->onClick.Add(h, &GameplayClickHandler::PickUpPressed);
  // Drop has exactly the place, key T and pad button of PickUpButton, so the two work as one
  // button whose meaning changes, and can be told apart only while one of them is shown at a time.
  auto* drop = RoundButton("DropButton", game, "Drop", "drop", kBottomRight, {-400, 200}, 84,
                           KeyCode::kT, kPadB, "T");
  drop->onClick.Add(h, &GameplayClickHandler::DropDownPressed);
  // Drinking goes on while the button is held, so it too binds press and release. It shares pad X
  // with Eat, while the keyboard keys differ, Q and R.
  auto* drink = RoundButton("DrinkButton", game, "Drink", "drink", kBottomRight, {-250, 215}, 84,
                            KeyCode::kR, kPadX, "R");
  drink->onPress.Add(h, &GameplayClickHandler::DrinkButtonPressed);
  drink->onRelease.Add(h, &GameplayClickHandler::DrinkButtonReleased);
  ui->eatButton = eat;
  ui->pickUpButton = pickUp;
  ui->dropButton = drop;
  ui->drinkButton = drink;

  // Powers, a column at the left edge above the stick; each shows while its stock lasts.
  struct Power {
    // One row of the table below. The loop turns each row into a button, so a further power needs
    // a row, a larger array and count, and a field to be stored in.
    const char* name;
    const char* caption;
    const char* icon;
    KeyCode key;
    const char* keyLabel;
    // A pointer to the handler's method, which lets one loop bind a different action to each
    // button.
    void (GameplayClickHandler::*press)();
  };
  // The order counts twice: it sets the place in the column from the top down, and the four
  // assignments after the loop pick the buttons out by index.
  const Power powers[] = {
      {"InvincibilityButton", "Shield", "shield", KeyCode::k1, "1",
       &GameplayClickHandler::InvincibilityPressed},
      {"HealButton", "Heal", "heal", KeyCode::k2, "2", &GameplayClickHandler::HealingPressed},
      {"FireballButton", "Fireball", "fireball", KeyCode::k3, "3",
       &GameplayClickHandler::FireballPressed},
      {"LighteningButton", "Lightning", "lightning", KeyCode::k4, "4",
       &GameplayClickHandler::LighteningPressed},
  };
  platform::Button* powerButtons[4];
  for (int i = 0; i < 4; ++i) {
    // The column steps down by 68 units from 140: 140, 72, 4 and -64 from the middle of the left
    // edge. With rounds of 52, that leaves 16 between neighbours for the caption below each. The
    // -1 stands in for a pad number, as these have no pad button.
    powerButtons[i] =
        RoundButton(powers[i].name, game, powers[i].caption, powers[i].icon, {0, 0.5f},
                    {52, 140 - i * 68.0f}, 52, powers[i].key, -1, powers[i].keyLabel);
    powerButtons[i]->onClick.Add(h, powers[i].press);
    powerButtons[i]->gameObject()->SetActive(false);  // shown once the stock has some
  }
  ui->invincibilityButton = powerButtons[0];
  ui->healButton = powerButtons[1];
  ui->fireballButton = powerButtons[2];
  ui->lighteningButton = powerButtons[3];
  // Runs from 0 to 10 and starts empty, unlike the bars on the left, which run to 1 and start
  // full.
  ui->gameMenuMagicSlider =
      Gauge("MagicBar", game, {284, -104}, {72, 6}, Vector4(0.5f, 0.6f, 1.0f, 1.0f), 10.0f, 0.0f);
  Label("MagicCaption", game, "MAGIC", 11, kGold, platform::TextAnchor::kMiddleCenter, kTopLeft,
        {0, 1}, {284, -112}, {72, 16});

  // Text lines.
  ui->msgText = Label("MessageText", game, "", 34, kGold, platform::TextAnchor::kMiddleCenter, kTop,
                      {0.5f, 1}, {0, -150}, {900, 90});
  ui->helpText = Label("HelpText", game, "", 24, kWhite, platform::TextAnchor::kMiddleCenter, kTop,
                       {0.5f, 1}, {0, -240}, {800, 40});
  // This line stays active with an empty text, while the loop below switches the other three off.
  ui->instructionsText =
      Label("InstructionsText", game, "", 22, kWhite, platform::TextAnchor::kMiddleCenter, kBottom,
            {0.5f, 0}, {0, 24}, {760, 60});
  ui->adShowText = Label("AdText", game, "", 16, kWhite, platform::TextAnchor::kMiddleCenter,
                         kBottom, {0.5f, 0}, {0, 90}, {600, 24});
  for (auto* t : {ui->msgText.Get(), ui->helpText.Get(), ui->adShowText.Get()})
    t->gameObject()->SetActive(false);

  // Game over: the message and the buttons, which slide up into view.
  auto* over = Group("GameOverItems", hud.canvas);
  // Larger than the 1280 x 720 reference, so the dark still reaches the edges when the window has
  // another shape.
  Panel("GameOverShade", over, kCentre, {0.5f, 0.5f}, {0, 0}, {2000, 1200},
        Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  ui->gameOverMessageText =
      Label("GameOverText", over, "Game Over", 64, kEnergy, platform::TextAnchor::kMiddleCenter,
            kCentre, {0.5f, 0.5f}, {0, 90}, {800, 100});
  auto* restart = RoundButton("RestartButton", over, "Restart", "restart", kCentre, {0, -113 - 60},
                              120, KeyCode::kReturn, kPadA, "Enter");
  restart->onClick.Add(h, &GameplayClickHandler::RestartClicked);
  auto* resetBosses = RoundButton("ResetBossesButton", over, "Reset Bosses", "reset", kCentre,
                                  {180, -113 - 60}, 90, KeyCode::kB, -1, "B");
  over->SetActive(false);
  ui->gameOverItems = over;
  // The controller gets the rect transforms, which are what it needs to move the two buttons; both
  // start 173 units below the centre (-113 - 60).
  gc->restartButtonRectTransform = restart->GetComponent<platform::RectTransform>();
  gc->resetBossesRectTransform = resetBosses->GetComponent<platform::RectTransform>();

  // The pause menu; the controller opens it and pauses the game.
  hud.menuUI = Group("MenuUI", hud.canvas);
  GameObject* menu = hud.menuUI;
  // The menu is built after the game's widgets because it needs `ui`, `h` and `game`. It also
  // writes gc->fullMiniMap and gc->editUI, which is why those two are missing from the assignments
  // below.
  hud.inGameMenu = BuildInGameMenu(menu, hud.canvas, game, gc, ui, h);
  menu->SetActive(false);

  // From here the controller can reach the display. gameUI and defaultUI start as the same object.
  gc->uiController = ui;
  gc->joystick = hud.joystick;
  gc->miniMap = hud.miniMap;
  gc->menuUITransform = menu->transform();
  gc->menuUI = menu;
  gc->gameUI = game;
  gc->defaultUI = game;
  return hud;
}
