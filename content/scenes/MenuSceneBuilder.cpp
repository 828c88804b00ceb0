/*
 * Builds the main menu: a small lit stage with a chase and posing figures, and over it one canvas
 * with the main screen, its panels and a message box. Menu and MenuClickHandler sit together on
 * the canvas object; buttons call the handler, the handler holds Menu, and Menu holds the panels'
 * rectangles and the labels and sliders that change. Menu has to exist before any panel, because
 * the panels' starting offsets are read from its fields. The code here only creates and wires
 * objects; running the figures and moving the panels is left to the components. The panels and the
 * message box start inactive, so the main screen is what shows first.
 */
#include "content/scenes/MenuSceneBuilder.h"

#include <string>

#include "content/animators/EnemyAnimator.h"
#include "content/animators/FamilyClips.h"
#include "content/models/EnemyModels.h"
#include "content/models/FamilyModels.h"
#include "content/models/MoonpixyModel.h"
#include "content/scenes/BossBuilder.h"
#include "content/scenes/InGameMenuBuilder.h"
#include "content/scenes/WidgetKit.h"
#include "content/sounds/SoundLibrary.h"
#include "menu/LiveSceneHandler.h"
#include "menu/Menu.h"
#include "menu/MenuAvatar.h"
#include "menu/MenuClickHandler.h"
#include "menu/MenuEnemy.h"
#include "menu/MenuPlayer.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "progress/Constants.h"
#include "progress/DesktopSettings.h"
#include "ui/ClanMenu.h"
#include "ui/Popup.h"
#include "ui/QualityButton.h"

using namespace widgets;
using platform::TextAnchor;
using platform::Vector3;

namespace {

constexpr TextAnchor kMid = TextAnchor::kMiddleCenter;
constexpr TextAnchor kLeft = TextAnchor::kMiddleLeft;
constexpr TextAnchor kRight = TextAnchor::kMiddleRight;
// Every panel fits a 4:3 window at the canvas's scale: about 1100 x 830 reference units there.
const Vector2 kPanelSize{1000, 560};

void Stage() {
  using platform::RenderSettings;
  GameObject* sun = GameObject::Create("Sun");
  // The vector is the way the light travels: down, to the left and, with positive z, away from the
  // camera, so the sides of the figures that face the viewer are lit. Its raw length is about
  // 1.007, hence the normalising.
  const Vector3 direction = platform::math::Normalized(Vector3(-0.5f, -0.75f, 0.45f));
  sun->transform()->SetRotation(platform::math::LookRotation(direction));
  auto* light = sun->AddComponent<platform::Light>();
  light->color = Vector4(1.0f, 0.92f, 0.82f, 1.0f);
  light->intensity = 1.1f;
  // The stage is small and the figures few: no shadows, so the menu costs little to draw.
  light->shadows = platform::LightShadows::kNone;
  // RenderSettings is static, so these values outlive this function. The direction and colour are
  // held twice, once by the light and once here: change one without the other and whatever reads
  // the settings no longer agrees with the lamp.
  RenderSettings::sun = light;
  RenderSettings::sunDirection = direction;
  RenderSettings::sunColor = light->color;
  RenderSettings::ambientLight = Vector4(0.50f, 0.50f, 0.62f, 1.0f);
  RenderSettings::fog = false;
  RenderSettings::skyTopColor = Vector4(0.16f, 0.18f, 0.42f, 1.0f);
  RenderSettings::skyHorizonColor = Vector4(0.86f, 0.56f, 0.46f, 1.0f);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0.0f, 1.6f, -7.5f});
  cam->transform()->SetEulerAngles({8.0f, 0.0f, 0.0f});
  auto* lens = cam->AddComponent<platform::Camera>();
  lens->fieldOfView = 50.0f;
  lens->farClipPlane = 200.0f;

  GameObject* ground = GameObject::Create("Ground");
  // The box is 0.1 thick and its centre lies 0.05 below zero, so its top is at y = 0, the height
  // at which the figures are placed. Changing the thickness means moving the centre by half as
  // much.
  ground->transform()->SetPosition({0.0f, -0.05f, 4.0f});
  ground->AddComponent<platform::MeshRenderer>(platform::Primitives::Box({40.0f, 0.1f, 24.0f}),
                                               Vector4(0.30f, 0.48f, 0.26f, 1.0f));
  for (int i = 0; i < 7; ++i) {
    // Grass tufts and stones, so the run reads as a run.
    GameObject* tuft = GameObject::Create("Tuft" + std::to_string(i));
    // The row runs along x from -7.0 to 6.8 in steps of 2.3, while the depth cycles through 2.5,
    // 4.2 and 5.9. For i = 4 the tuft stands at x = 2.2 and z = 4.2.
    tuft->transform()->SetPosition({-7.0f + i * 2.3f, 0.15f, 2.5f + (i % 3) * 1.7f});
    tuft->AddComponent<platform::MeshRenderer>(platform::Primitives::Cone(0.25f, 0.5f),
                                               Vector4(0.22f, 0.56f, 0.22f, 1.0f));
  }
}

// A Moonpixy figure with the creature's clips.
GameObject* MoonpixyFigure(const std::string& name, GameObject* parent, Vector3 at, float yaw) {
  // The root carries the place and heading, the child "model" the mesh and the clips, so a figure
  // can be put anywhere without touching what the clips animate. With a null parent the local
  // position is the world position.
  GameObject* root = GameObject::Create(name, parent);
  root->transform()->SetLocalPosition(at);
  root->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
  GameObject* model = GameObject::Create("model", root);
  MoonpixyModel::Build(model);
  FamilyClips::AttachMember(model);
  return root;
}

// An enemy figure with its kind's clips, played by name.
GameObject* EnemyFigure(const std::string& name, Constants::EnemyType kind, Vector3 at, float yaw) {
  GameObject* root = GameObject::Create(name);
  root->transform()->SetPosition(at);
  root->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
  GameObject* model = GameObject::Create("model", root);
  // The model is built before the loop below, because the animator's graph is made for this very
  // model.
  EnemyModels::Build(kind, model);
  auto* clips = model->AddComponent<platform::Animation>();
  // The animator's graph serves only as a source of clips here: each state that has one is added
  // to a plain Animation under the state's name. Names given elsewhere, such as the "Run" that
  // Chase hands to MenuEnemy, therefore have to match a state of that kind. States without a clip
  // are skipped.
  for (const auto& state : EnemyAnimator::Graph(kind, *model)->states) {
    if (state.clip) clips->AddClip(state.clip, state.name);
  }
  // Not every kind need have an "Idle" state; without one, nothing is played here.
  if (clips->HasClip("Idle")) clips->Play("Idle");
  return root;
}

void Chase() {
  // Both runners have the same heading, and the spider starts 3 units from the creature along x
  // (4.2 against 1.2) and 0.6 deeper. The spider is made first as a component, since the
  // creature's MenuPlayer needs the pointer to it.
  GameObject* creature = MoonpixyFigure("MenuMoonpixy", nullptr, {1.2f, 0.0f, 1.0f}, -90.0f);
  GameObject* spider = EnemyFigure("MenuSpider", Constants::EnemyType::kEnemySpider,
                                   {4.2f, 0.0f, 1.6f}, -90.0f);
  auto* enemy = spider->AddComponent<MenuEnemy>();
  enemy->runAnimName = "Run";
  enemy->runAnimSpeed = 1.2f;
  auto* player = creature->AddComponent<MenuPlayer>();
  player->enemy = enemy;
  player->runAnimName = "Run";
  player->runSpeed = 1.0f;
}

// Two arrangements of the creature's kin showing their moves; each load shows the other.
void Avatars() {
  auto* handler = GameObject::Create("LiveScene")->AddComponent<LiveSceneHandler>();
  // Indexed by arrangement, then by figure. The arrangement objects are never moved from where
  // they are created, so these local spots also serve as places on the stage.
  const Vector3 spots[2][2] = {{{-3.2f, 0.0f, 3.0f}, {-5.2f, 0.0f, 5.0f}},
                               {{-4.4f, 0.0f, 2.2f}, {-2.2f, 0.0f, 5.4f}}};
  for (int a = 0; a < 2; ++a) {
    GameObject* arrangement = GameObject::Create("Arrangement" + std::to_string(a));
    for (int f = 0; f < 2; ++f) {
      GameObject* figure = MoonpixyFigure("Avatar" + std::to_string(a) + "_" + std::to_string(f),
                                          arrangement, spots[a][f], 150.0f + f * 40.0f);
      auto* avatar = figure->AddComponent<MenuAvatar>();
      // The Animation sits on the "model" child, not on the figure itself, so it has to be looked
      // up among the children.
      avatar->myAnimation = figure->GetComponentInChildren<platform::Animation>(true);
      // The names pair up entry by entry with animTimes: the first figure has Idle 3, Attack 1,
      // Idle 2, Fly 2, the second Fly 3, Idle 2, Attack 1. Keep both lists the same length when
      // changing either.
      avatar->anims = f == 0 ? std::vector<std::string>{"Idle", "Attack", "Idle", "Fly"}
                             : std::vector<std::string>{"Fly", "Idle", "Attack"};
      avatar->animTimes = f == 0 ? std::vector<int>{3, 1, 2, 2} : std::vector<int>{3, 2, 1};
    }
    // Both arrangements are left off, so neither is seen until the handler turns one on. This
    // comes after the figures are complete, with their Animation already found.
    arrangement->SetActive(false);
    handler->liveCombinations.push_back(arrangement);
  }
}

// The offset also decides the starting state: a panel placed away from the centre is switched off,
// one at exactly zero stays on. The callers pass Menu's own offsets, so setting one of those to
// zero would leave its panel open over the main screen from the start.
platform::RectTransform* MenuPanel(const std::string& name, GameObject* canvas, Vector2 at,
                                   const std::string& title) {
  GameObject* o = GameObject::Create(name, canvas);
  auto* rect = Place(o, kCentre, kCentre, at, kPanelSize);
  o->AddComponent<platform::Image>()->color = kPanel;
  Label(name + "Title", o, title, 40, kGold, kMid, {0, 235}, {800, 56});
  if (at != Vector2(0.0f)) o->SetActive(false);
  return rect;
}

// The upgrades screen's rows: the statistic, its points, and the buy button carrying the price.
void UpgradeRows(GameObject* panel, Menu* menu, MenuClickHandler* h) {
  // One row ties a statistic's name to the two Menu fields to fill and the handler method to call.
  // The fields are held by address, so the loop below writes the new slider and price label
  // straight into Menu.
  struct Row {
    const char* name;
    platform::Handle<platform::Slider>* slider;
    platform::Handle<platform::Text>* price;
    void (MenuClickHandler::*buy)();
  };
  const Row rows[] = {
      {"Strength", &menu->strengthSlider, &menu->strengthUpgradeText,
       &MenuClickHandler::UpgradeStrength},
      {"Attack", &menu->attackSlider, &menu->attackUpgradeText, &MenuClickHandler::UpgradeAttack},
      {"Magic", &menu->magicSlider, &menu->magicUpgradeText, &MenuClickHandler::UpgradeMagic},
  };
  for (int i = 0; i < 3; ++i) {
    // The rows come out at y = 110, 25 and -60. A fourth would land at -145, still above the
    // buttons at -220, but the loop's count is fixed at 3 and has to grow with the table.
    const float y = 110.0f - i * 85.0f;
    Label(std::string("Menu") + rows[i].name + "Caption", panel, rows[i].name, 26, kWhite, kLeft,
          {-330, y}, {200, 36});
    *rows[i].slider = Gauge(std::string("Menu") + rows[i].name + "Points", panel, {-40, y},
                            {260, 20}, {0.5f, 0.8f, 1.0f, 1.0f}, 0.0f, 10.0f, 1.0f, false);
    // The button's own caption is empty because two labels are laid on it instead: a fixed "Buy"
    // on the left and the price on the right, which is stored in Menu so that it can change alone.
    auto* buy = BoxButton(std::string("MenuUpgrade") + rows[i].name + "Button", panel, "",
                          {260, y}, {180, 54}, kBuy);
    buy->onClick.Add(h, rows[i].buy);
    Label(std::string("MenuUpgrade") + rows[i].name + "Buy", buy->gameObject(), "Buy", 18, kGold,
          kLeft, {-50, 0}, {70, 30});
    *rows[i].price = Label(std::string("MenuUpgrade") + rows[i].name + "Price", buy->gameObject(),
                           "", 22, kWhite, kRight, {20, 0}, {110, 30});
  }
}

}  // namespace

void BuildMenuScene() {
  Stage();
  Chase();
  Avatars();

  GameObject* canvasObject = GameObject::Create("MenuCanvas");
  auto* canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->referenceResolution = {1280, 720};
  // Half way between matching width and height means the geometric mean of the two ratios. A 1024
  // x 768 window has ratios 0.8 and 1.067, mean 0.924, so it measures about 1108 x 831 units,
  // which is what the panel size above counts on.
  canvas->matchWidthOrHeight = 0.5f;
  auto* menu = canvasObject->AddComponent<Menu>();
  menu->SetEnabled(true);
  auto* h = canvasObject->AddComponent<MenuClickHandler>();
  h->menu = menu;
  // The upgrade's ring.
  canvasObject->AddComponent<platform::AudioSource>()->SetClip(LoadSound("partCompleteClip"));

  // Main: the title over the stage, the points and the ways on.
  GameObject* main = GameObject::Create("MainMenu", canvasObject);
  // Placed directly rather than through MenuPanel, so it has no backing panel and the stage shows
  // behind it.
  menu->mainMenuTransform = Place(main, kCentre, kCentre, {0, 0}, {1280, 720});
  Label("MenuGameTitle", main, "Moonpixy", 72, kGold, kMid, {0, 270}, {900, 90});
  Panel("MenuPointsBadge", main, {0, 200}, {360, 44}, kPanel);
  menu->adventurePointsText =
      Label("MenuPointsText", main, "0", 24, kWhite, kRight, {60, 200}, {160, 36});
  Label("MenuPointsCaption", main, "Adventure Points", 18, kGold, kLeft, {-70, 200}, {200, 36});
  // Play has to stay first: the loop gives entry 0 its own colour and the first focus. The count
  // of 6 and the spacing below are written out, so a new entry needs both changed.
  const std::pair<const char*, void (MenuClickHandler::*)()> mainButtons[] = {
      {"Play", &MenuClickHandler::StartGame},
      {"Upgrades", &MenuClickHandler::ShowUpgradesMenu},
      {"Points", &MenuClickHandler::ShowAdventurePointsFromMainMenu},
      {"My Clan", &MenuClickHandler::ShowMyClan},
      {"Rival Clan", &MenuClickHandler::ShowEnemyClan},
      {"Settings", &MenuClickHandler::ShowSettings},
  };
  for (int i = 0; i < 6; ++i) {
    std::string name = "Menu";
    // The object's name is the caption without its spaces: "My Clan" gives "MenuMyClanButton",
    // while the button still shows the space.
    for (const char* c = mainButtons[i].first; *c; ++c) if (*c != ' ') name += *c;
    // The centres run from -425 to 425 in steps of 170, with 10 units between buttons. The row is
    // 1010 wide in all and so still fits the 1100 or so units of a 4:3 window.
    auto* b = BoxButton(name + "Button", main, mainButtons[i].first,
                        {-425.0f + i * 170.0f, -280}, {160, 60}, i == 0 ? kBuy : kButton, 22);
    b->onClick.Add(h, mainButtons[i].second);
    // The keys start on Play; Escape on the main screen quits, as the menu has it.
    if (i == 0) main->AddComponent<platform::FocusScope>()->firstSelected = b;
  }

  // Upgrades.
  menu->upgradesMenuTransform = MenuPanel("UpgradesMenu", canvasObject, {0, menu->YNegValue}, "Upgrades");
  GameObject* upgrades = menu->upgradesMenuTransform->gameObject();
  UpgradeRows(upgrades, menu, h);
  // The points panel has two ways in, from the main screen and from here, each with its own
  // handler method, but its Back button has just the one, HideAdventurePoints.
  BoxButton("UpgradesPointsButton", upgrades, "Points", {-120, -220}, {200, 56})
      ->onClick.Add(h, &MenuClickHandler::ShowAdventurePointsFromUpgradesMenu);
  auto* upgradesBack =
      BoxButton("UpgradesBackButton", upgrades, "Back", {120, -220}, {200, 56});
  upgradesBack->onClick.Add(h, &MenuClickHandler::HideUpgradesMenu);
  upgrades->AddComponent<platform::FocusScope>()->backButton = upgradesBack;

  // Points: the offers of a phone; a computer shows no videos.
  menu->adventurePointsMenuTransform =
      MenuPanel("PointsMenu", canvasObject, {0, menu->YNegValue}, "Adventure Points");
  GameObject* points = menu->adventurePointsMenuTransform->gameObject();
  Label("PointsNote", points,
        "Points come from hunting, quests and bosses.\nSpend them on upgrades and powers.", 24,
        kWhite, kMid, {0, 40}, {900, 100});
  auto* pointsBack =
      BoxButton("PointsBackButton", points, "Back", {0, -220}, {200, 56});
  pointsBack->onClick.Add(h, &MenuClickHandler::HideAdventurePoints);
  points->AddComponent<platform::FocusScope>()->backButton = pointsBack;

  // Loading, on the way into the game.
  menu->loadingMenuTransform = MenuPanel("LoadingMenu", canvasObject, {0, menu->YNegValue}, "");
  // This panel gets no button and no FocusScope, unlike the others: it offers no way back.
  Label("LoadingText", menu->loadingMenuTransform->gameObject(), "Loading...", 48, kGold, kMid,
        {0, 0}, {800, 80});

  // Settings.
  menu->settingsMenuTransform =
      MenuPanel("SettingsMenu", canvasObject, {menu->XNegValue, 0}, "Settings");
  GameObject* settings = menu->settingsMenuTransform->gameObject();
  Label("MenuQualityCaption", settings, "Quality", 26, kWhite, kLeft, {-330, 100}, {200, 36});
  auto* quality = settings->AddComponent<QualityButton>();
  const char* names[] = {"Low", "Medium", "High"};
  platform::Toggle* toggles[3];
  // The order low, medium, high is shared by the names, the array and the three fields below. All
  // three toggles start off, so the current quality is not marked here, while the full screen
  // toggle below takes its state from the settings.
  for (int i = 0; i < 3; ++i)
    toggles[i] = Tab(std::string("MenuQuality") + names[i], settings, names[i],
                     {-60.0f + i * 140.0f, 100}, {130, 46}, false);
  quality->lowToggle = toggles[0];
  quality->mediumToggle = toggles[1];
  quality->highToggle = toggles[2];
  // The listeners drop the new value, so each method is called on any change of its toggle,
  // whether on or off. The pointer is captured by value because the local is gone by the time a
  // toggle is pressed; the component sits on the same panel as the toggles.
  toggles[0]->onValueChanged.AddListener([quality](bool) { quality->LowPressed(); });
  toggles[1]->onValueChanged.AddListener([quality](bool) { quality->MediumPressed(); });
  toggles[2]->onValueChanged.AddListener([quality](bool) { quality->HighPressed(); });
  menu->qualityButton = quality;
  auto* full = Tab("MenuFullScreenToggle", settings, "Full screen", {-60, 20}, {270, 46},
                   DesktopSettings::GetFullScreen());
  // Added after the toggle has received its starting state, so building the menu does not itself
  // set the screen mode.
  full->onValueChanged.AddListener([](bool on) { DesktopSettings::SetFullScreen(on); });
  Label("MenuSettingsNote", settings,
        "Volumes, the camera and the keys are on the game's pause menu.", 18, kGrey, kMid,
        {0, -80}, {900, 30});
  auto* settingsBack =
      BoxButton("SettingsBackButton", settings, "Back", {0, -220}, {200, 56});
  settingsBack->onClick.Add(h, &MenuClickHandler::HideSettings);
  settings->AddComponent<platform::FocusScope>()->backButton = settingsBack;

  // The player's own clan: the family found so far.
  menu->myClanMenuTransform = MenuPanel("MyClanMenu", canvasObject, {menu->XPosValue, 0}, "My Clan");
  GameObject* mine = menu->myClanMenuTransform->gameObject();
  auto* myClan = mine->AddComponent<ClanMenu>();
  // The first two places are mates, in their own colour, and the other four are family in the
  // creature's body colour. The numbering runs on across both, so the third place reads "Family
  // 3", not "Family 1".
  for (int i = 0; i < 6; ++i) {
    GameObject* member = GameObject::Create("ClanMember" + std::to_string(i + 1), mine);
    Place(member, kCentre, kCentre, {-375.0f + i * 150.0f, 40}, {130, 150});
    auto* face = Panel("ClanMemberFace" + std::to_string(i + 1), member, {0, 20}, {90, 90},
                       i < 2 ? Vector4(0.85f, 0.45f, 0.85f, 1.0f) : MoonpixyModel::BodyColor());
    face->sprite = "circle";
    Label("ClanMemberName" + std::to_string(i + 1), member, i < 2 ? "Mate " + std::to_string(i + 1)
                                                                  : "Family " + std::to_string(i + 1),
          18, kWhite, kMid, {0, -50}, {140, 30});
    // The order matters: index i in the list is the object "ClanMember" i + 1.
    myClan->clanMembers.push_back(member);
  }
  Label("MyClanNote", mine, "Family members show here once found.", 18, kGrey, kMid, {0, -110},
        {900, 30});
  auto* myClanBack =
      BoxButton("MyClanBackButton", mine, "Back", {0, -220}, {200, 56});
  myClanBack->onClick.Add(h, &MenuClickHandler::HideMyClan);
  mine->AddComponent<platform::FocusScope>()->backButton = myClanBack;
  menu->myClanMenu = myClan;

  // The rival clans and their bosses.
  menu->enemyClanMenuTransform =
      MenuPanel("EnemyClanMenu", canvasObject, {menu->XPosValue, 0}, "Rival Clans");
  GameObject* rivals = menu->enemyClanMenuTransform->gameObject();
  auto* enemyClan = rivals->AddComponent<ClanMenu>();
  // The same component type serves both clan panels; this flag is what sets the rivals' one apart.
  enemyClan->isEnemyClan = true;
  // Clan numbers start at 1, and the colour, picture and name are all asked for by that number,
  // while the list below starts at 0: clan 3 stands at x = 110 and has index 2.
  for (int c = 1; c <= 4; ++c) {
    GameObject* member = GameObject::Create("RivalClan" + std::to_string(c), rivals);
    Place(member, kCentre, kCentre, {-330.0f + (c - 1) * 220.0f, 40}, {200, 170});
    auto* face = Panel("RivalClanFace" + std::to_string(c), member, {0, 25}, {100, 100},
                       ClanColor(c));
    face->sprite = ClanPicture(c);  // the same head and banner as on the bosses page
    Label("RivalClanName" + std::to_string(c), member, ClanBossName(c), 18, kWhite, kMid,
          {0, -55}, {200, 30});
    enemyClan->clanMembers.push_back(member);
  }
  auto* enemyClanBack =
      BoxButton("EnemyClanBackButton", rivals, "Back", {0, -220}, {200, 56});
  enemyClanBack->onClick.Add(h, &MenuClickHandler::HideEnemyClan);
  rivals->AddComponent<platform::FocusScope>()->backButton = enemyClanBack;
  menu->enemyClanMenu = enemyClan;

  // The message box, over every panel.
  GameObject* box = GameObject::Create("MenuPopup", canvasObject);
  Place(box, kCentre, kCentre, {0, 0}, {1280, 720});
  // Far larger than the 1280 x 720 box, so the shade still reaches the edges of a window much
  // wider or taller than the reference shape. It is made before the box's panel, so that it lies
  // behind it.
  Panel("MenuPopupShade", box, {0, 0}, {3000, 2000}, {0, 0, 0, 0.45f});
  Panel("MenuPopupPanel", box, {0, 0}, {560, 250}, kPanelLight);
  auto* popup = box->AddComponent<Popup>();
  popup->messageLabel = Label("MenuPopupMessage", box, "", 26, kWhite, kMid, {0, 40}, {520, 110});
  auto* ok = BoxButton("MenuPopupOkButton", box, "OK", {0, -75}, {180, 52});
  ok->onClick.Add(popup, &Popup::OkButtonClicked);
  auto* boxKeys = box->AddComponent<platform::FocusScope>();
  // OK is the box's only button, so it also serves as the back button.
  boxKeys->backButton = ok;
  // A panel's scope can still be active beneath the box, so the box's scope gets an order of its
  // own, while the others keep the default.
  boxKeys->order = 10;
  box->SetActive(false);
  menu->popup = popup;
}
