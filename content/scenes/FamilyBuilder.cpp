/*
 * Builds the family twice over: as bodies in the world and as flat figures on a screen panel.
 * BuildFamily walks the placements, makes a walking member for each through BuildFamilyMember, and
 * gives it a separate home marker to head for. BuildFamilyPanel draws two mates with their eggs
 * and young out of plain coloured shapes, fills the FamilyPanel's fields with them, and leaves the
 * panel closed under the control of a FamilyPanelSwitch. Both halves take their colours from
 * FamilyModels by member number, so a mate looks alike in the world and on the panel.
 */
#include "content/scenes/FamilyBuilder.h"

#include <string>

#include "content/animators/FamilyClips.h"
#include "content/models/FamilyModels.h"
#include "content/models/MoonpixyModel.h"
#include "content/sounds/SoundLibrary.h"
#include "family/FamilyMember.h"
#include "family/FamilyPanel.h"
#include "family/FamilyPanelSwitch.h"
#include "family/PanelFigure.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/VisibilityGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
namespace math = platform::math;

namespace {

constexpr float kMass = 10.0f;
// 8 units a second at the 0.02 s physics step: a little quicker than the colony walks.
constexpr float kSpeed = 400.0f;
// How high the model rides as the member hurries home: flying low, as the creature does.
constexpr float kFlyingY = 0.8f;
// Its voice carries this far over the ground.
constexpr float kVoiceReach = 35.0f;

}  // namespace

// Sets up the family's layer and turns off its collisions with the layers of living and dead
// enemies. A negative number is treated as no layer: that pair is skipped, and a negative family
// layer goes back to the caller to check. BuildFamilyMember calls this for each member, so it has
// to stay harmless when repeated.
int DefineFamilyLayer() {
  const int family = platform::Layers::Define(kFamilyLayer);
  for (const char* other : {"Enemy", "EnemyDead"}) {
    const int layer = platform::Layers::Define(other);
    if (family >= 0 && layer >= 0) platform::Physics::IgnoreLayerCollision(family, layer);
  }
  return family;
}

// Expects a root without these components yet. It leaves homeTransform unset, so a caller that
// wants the member to have a home must assign one afterwards, as BuildFamily does.
FamilyMember* BuildFamilyMember(GameObject* root, int number, const FamilyMemberOptions& options) {
  const float size = FamilyModels::Size(number);
  const int layer = DefineFamilyLayer();
  // Without a valid layer the root stays on the one it already has, and then the enemy collision
  // rule does not cover it.
  if (layer >= 0) root->SetLayer(layer);

  auto* body = root->AddComponent<platform::Rigidbody>();
  body->SetMass(kMass);
  body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);

  // The model and its clips come before the member, which finds them when it wakes.
  GameObject* model = GameObject::Create("model", root);
  FamilyModels::Build(number, model);
  FamilyClips::AttachMember(model);
  // The model is built to the member's own size, so the radius, length and centre are all
  // multiplied by the same factor to keep the capsule fitted to it.
  root->AddComponent<platform::CapsuleCollider>(MoonpixyModel::ColliderRadius() * size,
                                                MoonpixyModel::ColliderLength() * size, 2,
                                                MoonpixyModel::ColliderCenter() * size);
  // Far from every view the whole member is judged as one: a sphere round its model as it flies.
  const float reach = 0.5f * MoonpixyModel::kLength * size + 0.6f * size;
  // The model's height varies between 0 and kFlyingY, so the centre is raised by half of that and
  // the radius widened by all of it. At size 1 the centre lies 0.4 + 0.4 = 0.8 up, and the sphere
  // holds the model both on the ground and in flight. A higher kFlyingY carries through by itself.
  auto* group = root->AddComponent<platform::VisibilityGroup>(
      Vector3(0.0f, 0.4f * size + 0.5f * kFlyingY, -0.1f * size), reach + kFlyingY);
  group->cullDistance = 150.0f;

  // Stays null when the options ask for no voice, and the member is then handed a null
  // speakSource.
  platform::AudioSource* voice = nullptr;
  if (options.voice) {
    voice = root->AddComponent<platform::AudioSource>();
    // The clip is chosen by number: member 3 loads "familyVoiceClip3", so each number used with a
    // voice needs a sound of that name.
    voice->SetClip(LoadSound("familyVoiceClip" + std::to_string(number)));
    voice->SetLoop(true);
    voice->playOnAwake = true;
    // Fully spatial, so the call comes from where the member stands. The linear fade runs from 2
    // units out to kVoiceReach, which lets the player find a member by ear.
    voice->SetSpatialBlend(1.0f);
    voice->SetRolloffMode(platform::AudioRolloffMode::kLinear);
    voice->SetMinDistance(2.0f);
    voice->SetMaxDistance(kVoiceReach);
  }

  auto* member = root->AddComponent<FamilyMember>();
  member->model = model;
  member->speakSource = voice;
  member->familyNumber = number;
  member->speed = kSpeed;
  member->normalModelYPos = 0.0f;
  member->flyingModelYPos = kFlyingY;
  member->mapIcon = "circle";
  member->mapIconColor = FamilyModels::MainColor(number);
  return member;
}

// The members come out in the order of the placements. Nothing here sorts them, so the list must
// already run from 1 to 6 for the result to do so.
BuiltFamily BuildFamily(const HomeBasePlacements& placements) {
  BuiltFamily out;
  GameObject* root = GameObject::Create("Family");
  out.root = root;
  GameObject* homes = GameObject::Create("FamilyHomes", root);
  for (const HomeBasePlacements::Member& m : placements.members) {
    GameObject* go = GameObject::Create(m.name, root);
    // The root is placed before BuildFamilyMember adds the body and collider, so physics first
    // meets them at the waiting spot and not at the origin. The start is lifted by 0.05 to begin
    // just clear of the ground.
    go->transform()->SetPositionAndRotation(m.start + Vector3(0.0f, 0.05f, 0.0f),
                                            math::Euler(0.0f, m.startYaw, 0.0f));
    FamilyMember* member = BuildFamilyMember(go, m.number);
    // The home hangs under "FamilyHomes" and not under the member: as a child it would move along
    // with the member, which could then never reach it.
    GameObject* home = GameObject::Create("Home." + m.name, homes);
    home->transform()->SetPosition(m.home);
    member->homeTransform = home->transform();
    out.members.emplace_back(member);
  }
  return out;
}

// ---- The panel -----------------------------------------------------------------------------

namespace {

const Vector4 kPanelColor{0.07f, 0.05f, 0.11f, 0.9f};
const Vector4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
const Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vector4 kButton{0.12f, 0.16f, 0.28f, 0.8f};
const Vector4 kShell{1.0f, 0.95f, 0.84f, 1.0f};
const Vector4 kFleck{0.95f, 0.62f, 0.72f, 1.0f};
const Vector2 kMiddle{0.5f, 0.5f};

// Lays an object out by its centre: the position runs from the anchor point in the parent to the
// middle of the object. Because both anchors are the same point, sizeDelta is the plain width and
// height. An existing RectTransform is reused, so an object never gets a second one from here.
platform::RectTransform* Place(GameObject* o, Vector2 position, Vector2 size,
                               Vector2 anchor = kMiddle) {
  auto* r = o->GetComponent<platform::RectTransform>();
  if (!r) r = o->AddComponent<platform::RectTransform>();
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = kMiddle;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

GameObject* Group(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, position, size);
  return o;
}

// A round (sprite "circle") or a rounded strip of colour.
platform::Image* Shape(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                       const Vector4& color, bool round = true) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, position, size);
  auto* image = o->AddComponent<platform::Image>();
  image->color = color;
  image->sprite = round ? "circle" : "";
  // Shapes and labels are only decoration and let the pointer through. Otherwise a caption lying
  // over the close button could catch the click meant for it.
  image->raycastTarget = false;
  return image;
}

platform::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                      int fontSize, const Vector4& color, Vector2 position, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, position, size);
  auto* t = o->AddComponent<platform::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = platform::TextAnchor::kMiddleCenter;
  t->raycastTarget = false;
  return t;
}

// Moves each colour channel the fraction k of the way to white and keeps alpha. With k = 0.35 a
// channel of 0.4 becomes 0.4 + 0.6 * 0.35 = 0.61; with k = 0 the colour is unchanged.
Vector4 Lighter(const Vector4& c, float k) {
  return {math::Lerp(c.r, 1.0f, k), math::Lerp(c.g, 1.0f, k), math::Lerp(c.b, 1.0f, k), c.a};
}

// A mate seen from above, in its own colours: wings out to the sides, head, thorax and abdomen
// down the middle, golden eyes and its flower crown. `scale` shrinks it for the young.
GameObject* Figure(const std::string& name, GameObject* parent, int mate, Vector2 position,
                   float scale, bool young) {
  GameObject* figure = Group(name, parent, position, Vector2(170.0f, 150.0f) * scale);
  // Offsets and sizes go through the same scale, so the parts keep their fit. At 0.5 the right
  // wing sits at (22, 8) and measures 39 by 15.
  auto at = [scale](float x, float y) { return Vector2(x, y) * scale; };
  auto size = [scale](float w, float h) { return Vector2(w, h) * scale; };
  // Only abdomen, body and head are paled for the young; wings, eyes and crown keep the grown
  // mate's colours.
  const float k = young ? 0.35f : 0.0f;
  const Vector4 wing = FamilyModels::WingColor();
  // The parts are made from back to front, wings first and crown last, so the order of these calls
  // decides what covers what.
  Shape("wingL", figure, at(-44, 16), size(78, 30), wing, false);
  Shape("wingR", figure, at(44, 16), size(78, 30), wing, false);
  Shape("abdomen", figure, at(0, -34), size(56, 56), Lighter(FamilyModels::AbdomenColor(mate), k));
  Shape("body", figure, at(0, 8), size(44, 44), Lighter(FamilyModels::MainColor(mate), k));
  Shape("head", figure, at(0, 40), size(36, 36), Lighter(FamilyModels::HeadColor(mate), k));
  Shape("eyeL", figure, at(-9, 46), size(11, 11), FamilyModels::EyeColor());
  Shape("eyeR", figure, at(9, 46), size(11, 11), FamilyModels::EyeColor());
  Shape("crown", figure, at(0, 62), size(18, 18), FamilyModels::PetalColor(mate));
  figure->AddComponent<PanelFigure>();
  return figure;
}

// An egg standing up: a round bottom under a smaller round top, flecked with pink.
GameObject* Egg(const std::string& name, GameObject* parent, Vector2 position) {
  // The bottom circle spans -34 to 18 and the top one -8 to 32, so they overlap into one outline
  // 66 high, inside the group's 70.
  GameObject* egg = Group(name, parent, position, Vector2(56.0f, 70.0f));
  Shape("bottom", egg, {0, -8}, {52, 52}, kShell);
  Shape("top", egg, {0, 12}, {40, 40}, kShell);
  Shape("fleck1", egg, {-10, 4}, {8, 8}, kFleck);
  Shape("fleck2", egg, {9, -12}, {10, 10}, kFleck);
  Shape("fleck3", egg, {4, 20}, {7, 7}, kFleck);
  return egg;
}

// Makes the button and its H key but no click handler: BuildFamilyPanel adds that once the switch
// exists.
platform::Button* CloseButton(GameObject* parent, Vector2 position) {
  GameObject* o = GameObject::Create("FamilyCloseButton", parent);
  Place(o, position, {56, 56});
  auto* image = o->AddComponent<platform::Image>();
  image->color = kButton;
  image->sprite = "close";
  auto* button = o->AddComponent<platform::Button>();
  auto* key = o->AddComponent<platform::ButtonKey>();
  key->key = platform::KeyCode::kH;
  key->label = "H: Close the family";
  // The button reaches 28 below its centre and the caption starts at -29, so the word sits just
  // under it.
  Label("FamilyCloseCaption", o, "Close", 14, kWhite, {0, -40}, {90, 22});
  Label("FamilyCloseKey", o, "H", 12, kGold, {20, 20}, {20, 16});
  return button;
}

}  // namespace

BuiltFamilyPanel BuildFamilyPanel(GameObject* parent, GameObject* switchHost) {
  BuiltFamilyPanel out;
  GameObject* object = GameObject::Create("FamilyPanel", parent);
  auto* rect = object->AddComponent<platform::RectTransform>();
  // Anchored to the parent's opposite corners with no extra size, the panel root always covers its
  // whole parent, and the contents are placed from its middle.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  out.object = object;

  // Narrow enough to leave the display's right-hand buttons clear.
  Shape("FamilyBackground", object, {0, 0}, {700, 500}, kPanelColor, false);
  Label("FamilyTitle", object, "Your Family", 34, kGold, {0, 212}, {600, 50});
  Label("FamilyHint", object, "Eggs hatch in real time, even while the game is closed.", 16, kWhite,
        {0, -222}, {680, 26});
  out.closeButton = CloseButton(object, {302, 206});

  auto* panel = object->AddComponent<FamilyPanel>();
  out.panel = panel;
  panel->normalAnim = "Idle";
  panel->deathAnim = "Dead";
  for (int mate = 1; mate <= 2; ++mate) {
    // Columns 330 wide at -170 and 170 span -335 to -5 and 5 to 335: a gap of 10 between them, and
    // both within the 700 wide background.
    const float x = mate == 1 ? -170.0f : 170.0f;
    const std::string m = "Mate" + std::to_string(mate);
    GameObject* column = Group(m + "Column", object, {x, 0}, {330, 440});
    Label(m + "Name", column, "Mate " + std::to_string(mate), 24, kWhite, {0, 158}, {300, 32});
    GameObject* missing =
        Label(m + "Missing", column, "Not found yet:\nsearch the world for your mate", 18,
              Vector4(0.8f, 0.8f, 0.85f, 1.0f), {0, 40}, {330, 60})
            ->gameObject();
    // The figure shares its place with the "not found" text, so the two are meant to take turns.
    // The panel receives both.
    GameObject* figure = Figure(m + "Figure", column, mate, {0, 62}, 1.0f, false);
    FamilyClips::AttachFigure(figure);

    FamilyPanel::Pair eggs, young;
    FamilyPanel::Labels labels;
    for (int i = 0; i < 2; ++i) {
      // Eggs are numbered across both mates: mate 1 has 1 and 2, mate 2 has 3 and 4. Within a
      // mate, index i ties together one egg, its young and its time label.
      const int egg = (mate == 1 ? 1 : 3) + i;
      const float ex = i == 0 ? -80.0f : 80.0f;
      const std::string e = "Egg" + std::to_string(egg);
      eggs[i] = Egg(e, column, {ex, -92});
      // The young one lies exactly where its egg does, at half size, so showing both at once would
      // draw one over the other.
      young[i] = Figure("Young" + std::to_string(egg), column, mate, {ex, -92}, 0.5f, true);
      labels[i] = Label(e + "Time", column, "", 22, kGold, {ex, -148}, {120, 28});
    }
    // The panel keeps separate fields for each mate, so a new item per mate must be assigned in
    // both branches.
    if (mate == 1) {
      panel->familyMember1 = figure;
      panel->family1Eggs = eggs;
      panel->family1Babbies = young;
      panel->family1TimeLabels = labels;
      panel->family1Missing = missing;
    } else {
      panel->familyMember2 = figure;
      panel->family2Eggs = eggs;
      panel->family2Babbies = young;
      panel->family2TimeLabels = labels;
      panel->family2Missing = missing;
    }
  }

  // The switch lives outside the panel object, so it is still active to open the panel after the
  // panel has been switched off.
  auto* panelSwitch = switchHost->AddComponent<FamilyPanelSwitch>();
  panelSwitch->panel = panel;
  panelSwitch->panelObject = object;
  out.panelSwitch = panelSwitch;
  out.closeButton->onClick.Add(panelSwitch, &FamilyPanelSwitch::Close);
  // Closing comes last, when the contents are built and wired.
  object->SetActive(false);
  return out;
}
