/*
 * Builds the pause menu: a row of tabs over six pages, the leave buttons, two popups and the skin
 * editor. BuildInGameMenu lays everything out, stores the changing texts and sliders in the
 * UIController and sends the presses to the GameplayClickHandler; a PageToggleGroup links each tab
 * to its page by index. FinishInGameMenu is a second step, run on the result once the boss
 * placements, the player and the camera are there, and fills the foes' page, the map's target and
 * the editor's preview. Several lookups go by child index or table position, so the order in which
 * things are created matters.
 */
#include "content/scenes/InGameMenuBuilder.h"

#include <string>

#include "content/models/EnemyModels.h"
#include "content/models/MoonpixyModel.h"
#include "content/animators/MoonpixyAnimator.h"
#include "content/scenes/BossBuilder.h"
#include "content/scenes/WidgetKit.h"
#include "content/sounds/SoundLibrary.h"
#include "content/world/BossPlacements.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/kits/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "player/QuillPlayer.h"
#include "progress/DesktopSettings.h"
#include "ui/Avatar.h"
#include "ui/EditPanel.h"
#include "ui/EnableDisableButton.h"
#include "ui/GameplayClickHandler.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/PageToggleGroup.h"
#include "ui/Popup.h"
#include "ui/QualityButton.h"
#include "ui/TwoButtonPopup.h"
#include "ui/UIController.h"

using namespace widgets;
using platform::TextAnchor;

namespace {

constexpr TextAnchor kLeft = TextAnchor::kMiddleLeft;
constexpr TextAnchor kMid = TextAnchor::kMiddleCenter;
constexpr TextAnchor kRight = TextAnchor::kMiddleRight;

// The page area, and the pages in the order of their tabs. At most about 1100 units wide, so
// a 4:3 window (1108 x 831 units at the display's scale) holds all of it.
const Vector2 kPageSize{1060, 470};
// With a height of 470 the page area spans from 230 down to -240. The tabs above end at 237 and
// the leave buttons below begin at -270, so the three do not overlap.
const Vector2 kPageCentre{0, -5};

GameObject* Page(const std::string& name, GameObject* area) {
  GameObject* page = Group(name, area);
  return page;
}

void Caption(GameObject* page, const std::string& name, const std::string& text, Vector2 at,
             int size = 20, Vector4 color = kGrey, Vector2 box = {240, 30}) {
  Label(name, page, text, size, color, kLeft, at, box);
}

// A small button for a step down or up of a setting.
platform::Button* Step(const std::string& name, GameObject* page, const std::string& sign,
                       Vector2 at) {
  return BoxButton(name, page, sign, at, {40, 34}, kButton, 22);
}

// The page's values start empty; their labels go into the UIController's fields, through which
// they are filled later.
void BuildProfile(GameObject* page, UIController* ui, GameplayClickHandler* h, GameObject* menu,
                  GameObject* gameUI) {
  Label("ProfileTitle", page, "Your Moonpixy", 30, kGold, kMid, {0, 195}, {600, 40});
  Caption(page, "NameCaption", "Name", {-330, 140});
  auto* nameObject = GameObject::Create("NameField", page);
  Place(nameObject, kCentre, kCentre, {-20, 140}, {360, 40});
  auto* name = nameObject->AddComponent<platform::InputField>();
  name->SetCharacterLimit(20);
  // The listener keeps the bare `ui` pointer, so the UIController has to live as long as the field
  // does.
  name->onEndEdit.AddListener([ui](const std::string& text) { ui->OnEndEditName(text); });
  ui->nameField = name;

  // The captions and the assignments after the loop share one order: values[2] is the row named
  // "Workers", and so on. A row put in the middle shifts the fields after it.
  const char* rows[] = {"Level", "Adventure Points", "Workers", "Soldiers", "Books found"};
  platform::Text* values[5];
  for (int i = 0; i < 5; ++i) {
    // Rows step down by 48 units from 85: 85, 37, -11, -59 and -107, which stays clear of the
    // buttons at -185.
    const float y = 85.0f - i * 48.0f;
    Caption(page, std::string("Profile") + std::to_string(i) + "Caption", rows[i], {-330, y});
    values[i] = Label("Profile" + std::to_string(i) + "Value", page, "", 24, kWhite, kLeft,
                      {100, y}, {600, 34});
  }
  ui->levelText = values[0];
  // A list, not a single field, because the points are shown on more than one page; BuildShop adds
  // its own label to it.
  ui->adventurePointsText.push_back(values[1]);
  ui->workersCountText = values[2];
  ui->solidersCountText = values[3];
  ui->booksText = values[4];
  values[4]->fontSize = 20;

  auto* edit = BoxButton("EditButton", page, "Change skin", {-330, -185}, {240, 50});
  GameObject* menuObject = menu;
  edit->onClick.AddListener([h, menuObject] {
    // The editor takes the screen; the menu comes back when it closes.
    menuObject->SetActive(false);
    h->EditPressed();
  });
  auto* reset = BoxButton("ResetBossesMenuButton", page, "Fight the bosses again", {290, -185},
                          {340, 50}, kDanger);
  // The handler gets the button itself along with the press, so it can act on the very button that
  // was used.
  reset->onClick.AddListener([h, reset] { h->ResetBosses(reset); });
  // Hidden at first; it is stored in the UIController so that it can be shown when there are
  // bosses to fight again.
  reset->gameObject()->SetActive(false);
  ui->meResetBossesButton = reset;
  (void)gameUI;
}

// Both halves of the shop are made from tables whose rows point at the UIController's fields. The
// loops write each new widget through those pointers, so adding an item means adding a row and the
// fields it names.
void BuildShop(GameObject* page, UIController* ui, GameplayClickHandler* h) {
  Label("ShopTitle", page, "Points Shop", 30, kGold, kMid, {0, 195}, {600, 40});
  Label("ShopPointsCaption", page, "Adventure Points", 18, kGold, kRight, {-140, 160}, {260, 30});
  ui->adventurePointsText.push_back(
      Label("ShopPoints", page, "", 22, kWhite, kLeft, {150, 160}, {260, 30}));
  Label("UpgradesCaption", page, "Upgrades", 24, kGold, kLeft, {-305, 110}, {400, 30});
  Label("PowersCaption", page, "Powers", 24, kGold, kLeft, {260, 110}, {400, 30});

  struct Upgrade {
    const char* name;
    const char* caption;
    // The address of the handle in the UIController, not a copy of it, so that the loop's
    // assignment lands in the field.
    platform::Handle<platform::Slider>* slider;
    platform::Handle<platform::Text>* price;
    void (GameplayClickHandler::*buy)();
  };
  const Upgrade upgrades[] = {
      {"Strength", "Strength", &ui->strengthSlider, &ui->strengthUpgradeText,
       &GameplayClickHandler::UpgradeStrength},
      {"Attack", "Attack", &ui->attackSlider, &ui->attackUpgradeText,
       &GameplayClickHandler::UpgradeAttack},
      {"Magic", "Magic", &ui->magicSlider, &ui->magicUpgradeText,
       &GameplayClickHandler::UpgradeMagic},
  };
  // The three rows lie at 55, -15 and -85. Each has a caption, a gauge from 0 to 10 that cannot be
  // dragged and a buy button.
  for (int i = 0; i < 3; ++i) {
    const Upgrade& u = upgrades[i];
    const float y = 55.0f - i * 70.0f;
    Caption(page, std::string(u.name) + "Caption", u.caption, {-420, y}, 22, kWhite, {150, 30});
    *u.slider = Gauge(std::string(u.name) + "Points", page, {-210, y}, {200, 16},
                      {0.5f, 0.8f, 1.0f, 1.0f}, 0.0f, 10.0f, 1.0f, false);
    auto* buy = BoxButton(std::string("Upgrade") + u.name + "Button", page, "", {-20, y}, {150, 46},
                          kBuy);
    buy->onClick.Add(h, u.buy);
    // The button's own caption is empty; "Buy" and the price are two labels laid over it, so the
    // price can change without touching the word.
    Label(std::string("Upgrade") + u.name + "Buy", buy->gameObject(), "Buy", 16, kGold, kLeft,
          {-40, 0}, {60, 30});
    *u.price = Label(std::string("Upgrade") + u.name + "Price", buy->gameObject(), "", 20, kWhite,
                     kRight, {15, 0}, {100, 30});
  }

  struct Power {
    const char* name;
    const char* caption;
    platform::Handle<platform::Text>* price;
    platform::Handle<platform::Text>* stock;
    // Filled with the component that greys the buy button, so the UIController can switch a
    // power's button by its own field.
    platform::Handle<EnableDisableButton>* greyer;
    void (GameplayClickHandler::*buy)();
  };
  const Power powers[] = {
      {"Invincibility", "Shield", &ui->invincibilityButtonText, &ui->currentInvincibilitiesText,
       &ui->menuInvincibilityButton, &GameplayClickHandler::InvincibilityMenuPressed},
      {"Healing", "Healing", &ui->healingButtonText, &ui->currentHealingsText, &ui->menuHealButton,
       &GameplayClickHandler::HealingMenuPressed},
      {"Fireball", "Fireballs x3", &ui->fireballButtonText, &ui->currentFireballsText,
       &ui->menuFireballButton, &GameplayClickHandler::FireballMenuPressed},
      {"Lightening", "Lightning x3", &ui->lighteningButtonText, &ui->currentLighteningBoltsText,
       &ui->menuLighteningButton, &GameplayClickHandler::LighteningMenuPressed},
  };
  // Four rows at 55, -7, -69 and -131; the step is 62 where the upgrades have 70, since there is
  // one row more.
  for (int i = 0; i < 4; ++i) {
    const Power& p = powers[i];
    const float y = 55.0f - i * 62.0f;
    Caption(page, std::string(p.name) + "Caption", p.caption, {260, y}, 22, kWhite, {170, 30});
    auto* buy = BoxButton(std::string("Buy") + p.name + "Button", page, "", {400, y}, {130, 46},
                          kBuy);
    buy->onClick.Add(h, p.buy);
    *p.price = Label(std::string("Buy") + p.name + "Price", buy->gameObject(), "", 20, kWhite, kMid,
                     {0, 0}, {120, 30});
    // Holds the picture, the price and the button together, so the three can change their look as
    // one.
    auto* greyer = buy->gameObject()->AddComponent<EnableDisableButton>();
    greyer->images = {buy->GetComponent<platform::Image>()};
    // Reads the price label back through the handle, so this has to come after the label above has
    // been stored.
    greyer->text = p.price->Get();
    greyer->button = buy;
    *p.greyer = greyer;
    // The stock in hand, on a badge that shows while there is some.
    auto* badge = Panel(std::string(p.name) + "StockBadge", page, {500, y}, {44, 44},
                        {0.85f, 0.55f, 0.15f, 0.95f});
    // The stock's number is a child of the badge, so hiding the badge takes the number away with
    // it.
    badge->sprite = "circle";
    *p.stock = Label(std::string(p.name) + "Stock", badge->gameObject(), "", 20, kWhite, kMid,
                     {0, 0}, {44, 30});
  }
  Label("ShopNote", page, "A statistic at 10 points is at its best: its button goes away.", 16,
        kGrey, kMid, {0, -210}, {900, 24});
}

// Two kinds of setting meet here. Volumes go through the click handler and have to be persisted in
// a step of their own, while the desktop settings are handed to DesktopSettings the moment they
// change.
void BuildSettings(GameObject* page, UIController* ui, GameplayClickHandler* h) {
  Label("SettingsTitle", page, "Settings", 30, kGold, kMid, {0, 195}, {600, 40});
  // The centres of the caption column and of the slider column, shared by the volume and stepper
  // rows so that they line up.
  const float cx = -440, sx = -200;
  // Volumes: the slider moves the sound at once; the steps and leaving the page keep it.
  auto volume = [&](const std::string& name, const std::string& caption, float y,
                    platform::Handle<platform::Slider>* slider, platform::Handle<platform::Text>* text,
                    void (GameplayClickHandler::*changed)()) {
    Caption(page, name + "Caption", caption, {cx, y}, 20, kWhite, {160, 30});
    auto* s = Gauge(name + "Slider", page, {sx, y}, {220, 20}, {0.45f, 0.85f, 0.55f, 1.0f}, 0.0f,
                    1.0f, 1.0f, true);
    // The listener drops the slider's new value and calls the handler's method without arguments.
    // `changed` is captured by value because it is a parameter that is gone once the row is built.
    s->onValueChanged.AddListener([h, changed](float) { (h->*changed)(); });
    *slider = s;
    *text = Label(name + "Percent", page, "", 20, kWhite, kRight, {5, y}, {80, 30});
    // Makes the minus button 140 units left of the slider and the plus button as far to its right.
    for (int d : {-1, 1}) {
      auto* b = Step(name + (d < 0 ? "Down" : "Up"), page, d < 0 ? "-" : "+",
                     {d < 0 ? sx - 140.0f : sx + 140.0f, y});
      // Captures by value: the slider pointer and the direction must still hold when the button is
      // pressed, long after this loop has ended.
      b->onClick.AddListener([s, h, d] {
        // A tenth of the slider's range from 0 to 1, so five steps lead from 0.5 to either end.
        // The value is moved before the sounds are persisted, so that the new one is what is kept.
        s->SetValue(s->value() + 0.1f * static_cast<float>(d));
        h->PersistSoundValues();
      });
    }
  };
  volume("Music", "Music", 140, &ui->musicSlider, &ui->musicText,
         &GameplayClickHandler::MusicValueChanged);
  volume("Effects", "Effects", 90, &ui->sfxSlider, &ui->sfxText,
         &GameplayClickHandler::SFXValueChanged);

  Caption(page, "QualityCaption", "Quality", {cx, 40}, 20, kWhite, {160, 30});
  auto* quality = page->AddComponent<QualityButton>();
  const char* names[] = {"Low", "Medium", "High"};
  platform::Toggle* toggles[3];
  // The three choices stand side by side at -300, -195 and -90, 98 wide with 7 between them. Their
  // order is that of the assignments to the low, medium and high fields below.
  for (int i = 0; i < 3; ++i) {
    toggles[i] = Tab(std::string("Quality") + names[i], page, names[i], {-300.0f + i * 105.0f, 40},
                     {98, 36}, false, 18);
  }
  quality->lowToggle = toggles[0];
  quality->mediumToggle = toggles[1];
  quality->highToggle = toggles[2];
  toggles[0]->onValueChanged.AddListener([quality](bool) { quality->LowPressed(); });
  toggles[1]->onValueChanged.AddListener([quality](bool) { quality->MediumPressed(); });
  toggles[2]->onValueChanged.AddListener([quality](bool) { quality->HighPressed(); });
  ui->qualityButton = quality;

  // The desktop's own: the window, the size of the controls and the camera's drag.
  auto* full = Tab("FullScreenToggle", page, "Full screen", {-300, -10}, {200, 36},
                   DesktopSettings::GetFullScreen(), 18);
  // Needs no controller: the toggle starts from the stored setting and writes back to it directly.
  full->onValueChanged.AddListener([](bool on) { DesktopSettings::SetFullScreen(on); });
  auto stepper = [&](const std::string& name, const std::string& caption, float y, float step,
                     float (*get)(), void (*set)(float)) {
    Caption(page, name + "Caption", caption, {cx, y}, 20, kWhite, {160, 30});
    auto* value = Label(name + "Value", page, "", 20, kWhite, kMid, {sx, y}, {120, 30});
    auto show = [value, get] {
      // Adding a half before the cut to a whole number rounds to the nearest percent: 1.125 gives
      // 112.5, then 113.0, and shows "113 %".
      value->text = std::to_string(static_cast<int>(get() * 100.0f + 0.5f)) + " %";
    };
    // Called once while building, so the label is filled before any button has been pressed.
    show();
    for (int d : {-1, 1}) {
      auto* b = Step(name + (d < 0 ? "Down" : "Up"), page, d < 0 ? "-" : "+",
                     {d < 0 ? sx - 100.0f : sx + 100.0f, y});
      // `show` is copied into the listener with the label and getter it holds, so each button can
      // refresh the text by itself.
      b->onClick.AddListener([get, set, show, step, d] {
        set(get() + step * static_cast<float>(d));
        // Reads the setting again instead of showing the sum just computed, so the label tells
        // what the setting really holds after the call.
        show();
      });
    }
  };
  stepper("UIScale", "Controls size", -60, 0.125f, &DesktopSettings::GetUIScale,
          &DesktopSettings::SetUIScale);
  stepper("Sensitivity", "Camera speed", -110, 0.25f, &DesktopSettings::GetCameraSensitivity,
          &DesktopSettings::SetCameraSensitivity);
  auto* invert = Tab("InvertCameraToggle", page, "Invert camera", {-300, -160}, {200, 36},
                     DesktopSettings::GetCameraInvert(), 18);
  invert->onValueChanged.AddListener([](bool on) { DesktopSettings::SetCameraInvert(on); });

  // Keys, in two columns.
  Label("KeysCaption", page, "Keys", 22, kGold, kLeft, {200, 150}, {200, 30});
  auto* keys = page->AddComponent<KeyBindingsPanel>();
  const auto& actions = DesktopSettings::Actions();
  for (size_t i = 0; i < actions.size(); ++i) {
    // Eight keys to a column, filled from the top: action 9 falls in column 1, row 1, which is x
    // 400 and y 72.
    const int col = static_cast<int>(i) / 8, row = static_cast<int>(i) % 8;
    auto* b = BoxButton("Key_" + actions[i].id, page, "",
                        {165.0f + col * 235.0f, 110.0f - row * 38.0f}, {225, 34}, kButton, 16);
    // A copy of the id goes into the listener, so it does not lean on the list of actions staying
    // as it is.
    const std::string id = actions[i].id;
    b->onClick.AddListener([keys, id] { keys->Begin(id); });
    // The panel gets each action's id with the label on its button, so it knows which text belongs
    // to which action. The buttons are made without a caption, and the text is left to the panel.
    keys->rows.push_back({id, b->GetComponentInChildren<platform::Text>()});
  }
  auto* restore = BoxButton("RestoreKeysButton", page, "Default keys", {420, -195}, {200, 40},
                            kButton, 17);
  restore->onClick.AddListener([keys] { keys->RestoreDefaults(); });
  keys->hint = Label("KeysHint", page, "", 16, kGrey, kLeft, {150, -195}, {340, 30});
}

// The offer has a group of its own, kept as `freeItems`, so it can be hidden while the page's
// title and the desktop note stay.
void BuildFreePoints(GameObject* page, UIController* ui, GameplayClickHandler* h) {
  Label("FreeTitle", page, "Free Adventure Points", 30, kGold, kMid, {0, 195}, {700, 40});
  GameObject* offer = Group("FreeItems", page);
  Place(offer, kCentre, kCentre, {0, 30}, {500, 220});
  Panel("FreeOfferPanel", offer, {0, 0}, {460, 220}, kPanelLight);
  Label("FreeOfferCaption", offer, "Watch a video for", 22, kWhite, kMid, {0, 70}, {440, 30});
  ui->freeVideoBonusPointsText =
      Label("FreeOfferPoints", offer, "", 40, kGold, kMid, {0, 20}, {440, 50});
  auto* watch = BoxButton("WatchVideoButton", offer, "Watch a video", {0, -60}, {240, 52}, kBuy);
  watch->onClick.Add(h, &GameplayClickHandler::ShowRewardedVideo);
  ui->freeItems = offer;
  // Only the note depends on the platform here; the offer itself is built everywhere.
  if (platform::Application::platform() == platform::PlatformKind::kDesktop) {
    Label("FreeDesktopNote", page,
          "Videos are not shown on a computer, so there are no free points here.\n"
          "Points come from hunting, quests and bosses.",
          18, kGrey, kMid, {0, -150}, {900, 60});
  }
}

// Both popups hang from the canvas instead of the menu, so that they can appear while the menu is
// hidden. They are finished first, then switched off and handed to the UIController.
void BuildPopups(GameObject* canvas, UIController* ui) {
  GameObject* box = GameObject::Create("Popup", canvas);
  Place(box, kCentre, kCentre, {0, 0}, {1280, 720});
  // Far larger than the 1280 x 720 box, so the shade covers the window at any shape.
  Panel("PopupShade", box, {0, 0}, {3000, 2000}, {0, 0, 0, 0.45f});
  Panel("PopupPanel", box, {0, 0}, {560, 250}, kPanelLight);
  auto* popup = box->AddComponent<Popup>();
  popup->messageLabel = Label("PopupMessage", box, "", 26, kWhite, kMid, {0, 40}, {520, 110});
  auto* ok = BoxButton("PopupOkButton", box, "OK", {0, -75}, {180, 52});
  ok->onClick.Add(popup, &Popup::OkButtonClicked);
  // Over everything else: Enter takes the OK in focus, Escape answers it too.
  auto* boxKeys = box->AddComponent<platform::FocusScope>();
  boxKeys->backButton = ok;
  // The menu's and the editor's scopes leave `order` at its default; the 10 on both popups is what
  // sets them apart from those.
  boxKeys->order = 10;
  box->SetActive(false);
  ui->popup = popup;

  GameObject* ask = GameObject::Create("TwoButtonPopup", canvas);
  Place(ask, kCentre, kCentre, {0, 0}, {1280, 720});
  Panel("AskShade", ask, {0, 0}, {3000, 2000}, {0, 0, 0, 0.45f});
  Panel("AskPanel", ask, {0, 0}, {600, 250}, kPanelLight);
  auto* question = ask->AddComponent<TwoButtonPopup>();
  question->messageText = Label("AskMessage", ask, "", 26, kWhite, kMid, {0, 40}, {560, 110});
  auto* no = BoxButton("AskNoButton", ask, "", {-110, -75}, {180, 52}, kDanger);
  auto* yes = BoxButton("AskYesButton", ask, "", {110, -75}, {180, 52}, kBuy);
  // The answers have no fixed words. The popup holds the text inside each button, so that it can
  // name them for the question being asked.
  question->negativeButtonText = no->GetComponentInChildren<platform::Text>();
  question->positiveButtonText = yes->GetComponentInChildren<platform::Text>();
  no->onClick.Add(question, &TwoButtonPopup::OnNegativePressed);
  yes->onClick.Add(question, &TwoButtonPopup::OnPositivePressed);
  // Escape says no; the focus starts on no, so a quick Enter changes nothing.
  auto* askKeys = ask->AddComponent<platform::FocusScope>();
  askKeys->backButton = no;
  askKeys->firstSelected = no;
  askKeys->order = 10;
  ask->SetActive(false);
  ui->twoButtonPopup = question;
}

// The editor is a sibling of the menu under the canvas, because the menu is switched off while the
// editor is open. The preview figure is not made here but in FinishInGameMenu, which needs the
// camera.
GameObject* BuildEditUI(GameObject* canvas, GameObject* menu, GameplayClickHandler* h,
                        GameObject* gameUI) {
  GameObject* edit = Group("EditUI", canvas);
  Panel("EditBar", edit, {0, -290}, {1000, 120}, kPanel);
  Label("EditTitle", edit, "Choose a skin", 34, kGold, kMid, {0, 300}, {600, 50});
  auto* panel = edit->AddComponent<EditPanel>();
  // The panel's colours and the swatches come from this one list, so a swatch's index is also the
  // index of its skin.
  panel->catMats = MoonpixySkins();
  auto* keys = edit->AddComponent<platform::FocusScope>();
  // The swatches in a row from the bar's left, with room before Done at its right end.
  for (size_t i = 0; i < panel->catMats.size(); ++i) {
    // Swatches are 105 apart from -420. The seven skins end at 210, with a right edge of 255, and
    // Done begins at 325; one more would reach 360 and run into it.
    auto* b = BoxButton("SkinButton" + std::to_string(i), edit, "",
                        {-420.0f + static_cast<float>(i) * 105.0f, -290}, {90, 80},
                        panel->catMats[i]);
    const int index = static_cast<int>(i);
    b->onClick.AddListener([panel, index] { panel->MatButtonPressed(index); });
    // The first swatch takes the focus when the editor opens, for keys and gamepad.
    if (i == 0) keys->firstSelected = b;
  }
  auto* done = BoxButton("EditBackButton", edit, "Done", {400, -290}, {150, 60}, kBuy);
  keys->backButton = done;
  GameObject* menuObject = menu;
  GameObject* gameObject = gameUI;
  // The two SetActive calls come after EditBackPressed, so they have the last word on which of the
  // two displays is seen.
  done->onClick.AddListener([h, menuObject, gameObject] {
    h->EditBackPressed();
    // Back to the menu the editor was opened from: the game is still paused.
    gameObject->SetActive(false);
    menuObject->SetActive(true);
  });
  edit->SetActive(false);
  return edit;
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. The position
// in the list is a skin's identity, since MatButtonPressed is given the index; reordering the
// colours changes what a given index means.
const std::vector<platform::Vector4>& MoonpixySkins() {
  static const std::vector<platform::Vector4> skins = {
      MoonpixyModel::BodyColor(),        // violet, as it hatched
      {0.16f, 0.42f, 0.86f, 1.0f},       // sky blue
      {0.12f, 0.62f, 0.34f, 1.0f},       // leaf green
      {0.86f, 0.62f, 0.14f, 1.0f},       // amber
      {0.80f, 0.22f, 0.40f, 1.0f},       // rose
      {0.22f, 0.22f, 0.26f, 1.0f},       // night
      {0.92f, 0.92f, 0.96f, 1.0f},       // frost
  };
  return skins;
}

// Widgets are built before the code that looks them up by position. `menu` must be empty on entry,
// because the shade is later found as its first child, and `gc`, `ui` and `h` must not be null.
InGameMenu BuildInGameMenu(GameObject* menu, GameObject* canvas, GameObject* gameUI,
                           GameController* gc, UIController* ui, GameplayClickHandler* h) {
  InGameMenu out;
  // Has to stay the first thing created under `menu`: the map tab's listener finds this shade as
  // child 0.
  Panel("MenuShade", menu, {0, 0}, {3000, 2000}, {0.02f, 0.03f, 0.08f, 0.72f});
  Label("MenuTitle", menu, "Paused", 40, kGold, kMid, {0, 318}, {600, 56});

  // The pages, each below its tab.
  GameObject* area = GameObject::Create("MenuPages", menu);
  Place(area, kCentre, kCentre, kPageCentre, kPageSize);
  area->AddComponent<platform::Image>()->color = kPanel;
  GameObject* tabs = GameObject::Create("MenuTabs", menu);
  Place(tabs, kCentre, kCentre, {0, 262}, {1060, 50});
  auto* group = tabs->AddComponent<PageToggleGroup>();
  // Tabs and pages pair up by index, and the lookups below rely on the same order: 3 is Settings
  // and 5 is Map.
  const char* tabNames[] = {"Profile", "Bosses", "Shop", "Settings", "Free Points", "Map"};
  const char* pageNames[] = {"page_profile", "page_bosses", "page_shop",
                             "page_settings", "page_free", "page_map"};
  for (int i = 0; i < 6; ++i) {
    const std::string tabName = std::string("Tab") + tabNames[i];
    std::string objectName;
    // Leaves the spaces out of the object's name, so "Free Points" becomes "TabFreePoints" while
    // the caption on the tab keeps its space.
    for (char c : tabName) if (c != ' ') objectName += c;
    // Six tabs 168 wide at steps of 176, from -440 to 440; only the first starts on.
    auto* tab = Tab(objectName, tabs, tabNames[i], {-440.0f + i * 176.0f, 0}, {168, 46}, i == 0);
    // A tab that is on stays on: the bar always shows one page.
    platform::Toggle* self = tab;
    // Makes the tabs exclusive. With Profile on and Shop pressed, Shop's listener switches Profile
    // off; Profile's own listener then runs, finds Shop on and leaves things so; last, Shop's
    // listener updates the pages.
    tab->onValueChanged.AddListener([self, group](bool on) {
      if (on) {
        for (const auto& other : group->toggles) {
          // Told, so the page being left can keep what it holds (the volumes).
          if (other && other.Get() != self) other->SetIsOn(false);
        }
        group->UpdatePages();
      } else {
        bool any = false;
        for (const auto& other : group->toggles) any = any || (other && other->isOn());
        // No tab is left on, which means the open one was pressed again. It is put back without
        // notice, because a notice would run this listener once more.
        if (!any) self->SetIsOnWithoutNotify(true);
        group->UpdatePages();
      }
    });
    // Added in the order of the tabs, so that a page has the index of its tab.
    group->pages.push_back(Page(pageNames[i], area));
  }
  // Keys and a gamepad work the menu too: Tab and the shoulders step through the tabs. Escape
  // has no page to go back to here; it is the game's (it quits).
  auto* keys = menu->AddComponent<platform::FocusScope>();
  // Takes the tabs in the order they were created, which is their order from left to right.
  for (platform::Transform* t : tabs->transform()->children())
    keys->tabs.emplace_back(t->gameObject()->GetComponent<platform::Toggle>());
  BuildProfile(group->pages[0].Get(), ui, h, menu, gameUI);
  out.bossesPage = group->pages[1].Get();
  Label("BossesTitle", out.bossesPage, "Defeated foes", 30, kGold, kMid, {0, 195}, {600, 40});
  BuildShop(group->pages[2].Get(), ui, h);
  BuildSettings(group->pages[3].Get(), ui, h);
  BuildFreePoints(group->pages[4].Get(), ui, h);
  // Only the first tab's page shows when the menu first opens, from its very first frame.
  for (size_t i = 1; i < group->pages.size(); ++i) group->pages[i]->SetActive(false);
  Label("MapTitle", group->pages[5].Get(), "Map", 24, kGold, kLeft, {-410, 205}, {200, 30});
  // The full-size map shows with the map page, beside it rather than under it.
  out.fullMap = GameObject::Create("FullMap", area);
  Place(out.fullMap, kCentre, kCentre, {0, -10}, {440, 440});
  auto* map = out.fullMap->AddComponent<platform::MiniMap>();
  // Unlike the small map in the corner, which keeps the widget's defaults, this one is square and
  // is given a world radius of 450.
  map->circular = false;
  map->worldRadius = 450.0f;
  out.fullMap->SetActive(false);
  group->miniFullMap = out.fullMap;
  gc->fullMiniMap = out.fullMap;
  // The map is drawn below the widgets: its page lifts the shades off it.
  auto* mapTab = tabs->transform()->children()[5]->gameObject()->GetComponent<platform::Toggle>();
  auto* pagesImage = area->GetComponent<platform::Image>();
  auto* shade = menu->transform()->children()[0]->gameObject()->GetComponent<platform::Image>();
  // With the map page open, the page's backdrop goes fully clear and the shade drops to 0.15. On
  // leaving, both return to the values they were built with, so the 0.72 here has to match
  // MenuShade above.
  mapTab->onValueChanged.AddListener([pagesImage, shade](bool on) {
    pagesImage->color.a = on ? 0.0f : kPanel.a;
    shade->color.a = on ? 0.15f : 0.72f;
  });
  // The volumes are kept as the settings page closes.
  auto* settingsTab = tabs->transform()->children()[3]->gameObject()->GetComponent<platform::Toggle>();
  // Runs when the tab is switched off, which works because the tab being left is told of it, as in
  // the tabs' listener above.
  settingsTab->onValueChanged.AddListener([h](bool on) {
    if (!on) h->PersistSoundValues();
  });

  // Leaving the menu.
  GameObject* menuObject = menu;
  auto* resume = BoxButton("ResumeButton", menu, "Resume", {-380, -298}, {170, 56}, kBuy, 22);
  // The volumes are persisted first, since the settings page may still be open and its tab is not
  // switched off on this path. Then the displays are exchanged, and only after that is the handler
  // told that the menu has closed and the game goes on.
  resume->onClick.AddListener([h, menuObject, gameUI] {
    h->PersistSoundValues();
    menuObject->SetActive(false);
    gameUI->SetActive(true);
    h->MenuClosePressed();
    h->ResumeClicked();
  });
  auto* resumeKey = resume->gameObject()->AddComponent<platform::ButtonKey>();
  // The same key as the pause button's, so P both opens and closes the menu.
  resumeKey->key = platform::KeyCode::kP;
  resumeKey->label = "P: Resume";
  auto* restart = BoxButton("MenuRestartButton", menu, "Restart", {-190, -298}, {170, 56});
  restart->onClick.Add(h, &GameplayClickHandler::RestartClicked);
  auto* home = BoxButton("HomeButton", menu, "Home", {0, -298}, {170, 56});
  // Persists the volumes before going home, because leaving this way does not switch the settings
  // tab off either; Upgrades and Quit do the same.
  home->onClick.AddListener([h] {
    h->PersistSoundValues();
    h->HomeClicked();
  });
  auto* upgrades = BoxButton("UpgradesButton", menu, "Upgrades", {190, -298}, {170, 56});
  upgrades->onClick.AddListener([h] {
    h->PersistSoundValues();
    h->UpgradesClicked();
  });
  auto* quit = BoxButton("QuitButton", menu, "Quit", {380, -298}, {170, 56}, kDanger, 22);
  quit->onClick.AddListener([h] {
    h->PersistSoundValues();
    h->QuitClicked();
  });
  Label("MenuHint", menu, "Esc again quits the game", 16, kGrey, kMid, {0, -340}, {600, 24});

  // The links of the phone game; a computer opens nothing, so they are not shown there.
  GameObject* links = Group("MenuLinks", menu);
  // Paired by index with the captions below, so the two lists must keep the same order and length.
  const std::pair<const char*, void (GameplayClickHandler::*)()> linkButtons[] = {
      {"RateButton", &GameplayClickHandler::GoToRate},
      {"ShareButton", &GameplayClickHandler::SharePressed},
      {"MoreGamesButton", &GameplayClickHandler::ShowMoreGames},
      {"PrivacyButton", &GameplayClickHandler::ShowPrivacyPolicy},
      {"LikeUsButton", &GameplayClickHandler::LikeUsPressed},
  };
  const char* linkCaptions[] = {"Rate", "Share", "More games", "Privacy", "Like us"};
  for (int i = 0; i < 5; ++i) {
    auto* link = BoxButton(linkButtons[i].first, links, linkCaptions[i],
                           {560, 200.0f - i * 60.0f}, {130, 44}, kButton, 16);
    link->onClick.Add(h, linkButtons[i].second);
  }
  // The links are built on every platform and only their visibility differs.
  links->SetActive(platform::Application::platform() != platform::PlatformKind::kDesktop);

  BuildPopups(canvas, ui);
  out.editUI = BuildEditUI(canvas, menu, h, gameUI);
  gc->editUI = out.editUI;
  return out;
}

// Gives the name of the picture for a kind of foe. A kind without a picture of its own gets the
// plain "circle", so the result is never empty.
std::string FoePicture(Constants::EnemyType kind) {
  using Kind = Constants::EnemyType;
  switch (kind) {
    case Kind::kEnemySpider:
      return "spider";
    case Kind::kEnemyPlantMonster:
      return "plant";
    case Kind::kEnemyBee:
      return "bee";
    case Kind::kEnemyDragonFly:
      return "dragonfly";
    case Kind::kEnemyRhinoBeetle:
      return "beetle";
    case Kind::kEnemyScorpion:
      return "scorpion";
    case Kind::kEnemyAnt:
      return "ant";
    case Kind::kEnemyClan:
      return "warrior";
    case Kind::kEnemyMoonpixy:
      return "moonpixy";
    default:
      return "circle";
  }
}

// Puts "super " before the ordinary name: a spider gives "super spider". The fallback gets it too
// and becomes "super circle".
std::string SuperFoePicture(Constants::EnemyType kind) { return "super " + FoePicture(kind); }

// Clans count from 1; 0 or any number above 4 gives the plain circle.
std::string ClanPicture(int clanNumber) {
  // The sign on each clan's banner, after its name.
  switch (clanNumber) {
    case 1:
      return "rival wing";
    case 2:
      return "rival leaf";
    case 3:
      return "rival flame";
    case 4:
      return "rival frost";
    default:
      return "circle";
  }
}

// Runs after BuildInGameMenu and uses its bossesPage, fullMap and editUI without a check, so they
// must be set. It appends to the UIController's lists, so a second call would enter each foe
// twice. `player` may be null, and then the map gets no target.
void FinishInGameMenu(const InGameMenu& menu, UIController* ui, QuillPlayer* player,
                      const BossPlacements& bosses) {
  // Defeated foes: bosses on the first row, rival clans on the second, super bosses below.
  auto avatar = [&](const std::string& name, const std::string& caption, Vector4 color, Vector2 at) {
    auto* o = GameObject::Create(name, menu.bossesPage);
    Place(o, kCentre, kCentre, at, {150, 100});
    auto* a = o->AddComponent<Avatar>();
    auto* icon = Panel(name + "Icon", o, {0, 18}, {60, 60}, color);
    a->icon = icon;
    a->iconName = Label(name + "Name", o, caption, 16, kWhite, kMid, {0, -32}, {160, 40});
    // Built hidden; the entry in the UIController's lists is what lets it be shown later.
    o->SetActive(false);
    return a;
  };
  auto rowCaption = [&](const std::string& name, const std::string& text, float y) {
    Label(name, menu.bossesPage, text, 20, kGold, kLeft, {-420, y}, {200, 30});
  };
  // Centres a row of n avatars 150 apart, then moves it 60 to the right to make room for the row's
  // caption. Four of them stand at -165, -15, 135 and 285. The casts come before the subtraction
  // because unsigned numbers would wrap below zero.
  auto xAt = [](size_t i, size_t n) {
    return (static_cast<float>(i) - (static_cast<float>(n) - 1.0f) * 0.5f) * 150.0f + 60.0f;
  };
  auto kindName = [](Constants::EnemyBossType type) {
    std::string n = EnemyModels::Name(BossPlacements::KindOf(type));
    // An empty name is left alone, as it has no first letter. The cast to unsigned char is needed
    // because toupper is undefined for negative values, which a plain char may hold.
    if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
  };
  rowCaption("BossesRow", "Bosses", 120);
  for (size_t i = 0; i < bosses.bosses.size(); ++i) {
    const auto type = bosses.bosses[i].type;
    const auto kind = BossPlacements::KindOf(type);
    const std::string name = kindName(type) + " Boss";
    auto* a = avatar("BossAvatar" + std::to_string(i), name, EnemyModels::MainColor(kind),
                     {xAt(i, bosses.bosses.size()), 120});
    // One record ties together what is needed to show this boss: the caption, the type, the
    // picture's name and the avatar to switch on.
    ui->bossData.push_back({name, type, FoePicture(kind), a});
  }
  rowCaption("ClansRow", "Rival clans", 0);
  for (size_t i = 0; i < bosses.clans.size(); ++i) {
    // The list counts from 0 and the clans from 1, so the object "ClanAvatar0" belongs to clan 1.
    const int clan = static_cast<int>(i) + 1;
    auto* a = avatar("ClanAvatar" + std::to_string(i), ClanBossName(clan), ClanColor(clan),
                     {xAt(i, bosses.clans.size()), 0});
    ui->enemyClanData.push_back({ClanBossName(clan), ClanPicture(clan), a});
  }
  rowCaption("SuperBossesRow", "Super bosses", -120);
  for (size_t i = 0; i < bosses.superBosses.size(); ++i) {
    const auto type = bosses.superBosses[i].type;
    const auto kind = BossPlacements::KindOf(type);
    const std::string name = "Super " + kindName(type);
    auto* a = avatar("SuperBossAvatar" + std::to_string(i), name, EnemyModels::MainColor(kind),
                     {xAt(i, bosses.superBosses.size()), -120});
    // Differs from the boss row in the "Super" before the name and in the picture; the colour is
    // that of the same kind.
    ui->superBossData.push_back({name, type, SuperFoePicture(kind), a});
  }
  Label("BossesNote", menu.bossesPage, "Each foe shows here once it is defeated.", 16, kGrey, kMid,
        {0, -205}, {800, 24});

  if (player) {
    if (auto* map = menu.fullMap->GetComponent<platform::MiniMap>()) map->target = player->transform();
  }

  // The skin editor's preview: a Moonpixy standing before the camera, shown with the editor.
  auto* panel = menu.editUI->GetComponent<EditPanel>();
  platform::Camera* camera = platform::Camera::main();
  // Without a main camera there is nothing to hang the preview on. The foes' page and the map are
  // already done by then, so only the preview is left out.
  if (!panel || !camera) return;
  // A child of the camera, so the figure keeps its place on the screen however the camera moves.
  GameObject* preview = GameObject::Create("SkinPreview", camera->gameObject());
  // 3.2 units in front of the camera and 0.45 below its centre line, clear of the swatches at the
  // bottom of the screen.
  preview->transform()->SetLocalPosition({0.0f, -0.45f, 3.2f});
  preview->transform()->SetLocalEulerAngles({8.0f, 150.0f, 0.0f});
  GameObject* model = GameObject::Create("model", preview);
  MoonpixyModel::Parts parts = MoonpixyModel::Build(model);
  // The model's parts must exist before the animator is attached, so this follows Build.
  panel->modelAnimator = MoonpixyAnimator::Attach(model);
  // Body and head carry the skin; the abdomen keeps its teal.
  for (size_t i = 0; i < parts.skin.size() && i < 2; ++i) panel->avatarRenderer.push_back(parts.skin[i]);
  panel->preview = preview;
  // Switched off once the panel has the preview, its animator and its renderers, so that it does
  // not stand before the camera during play.
  preview->SetActive(false);
}
