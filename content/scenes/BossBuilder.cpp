/*
 * Turns boss placements into ready but inactive groups under one root, and links them so that one
 * fall can lead to the next fight. BuildBoss and BuildClanBoss start from an ordinary enemy made
 * by BuildEnemy, then recolour its model, crown it and add the boss component. BuildBosses first
 * registers the invader templates, then builds bosses, clans and super bosses, keeping them in
 * local lists. The unlocker's tables come last, because they point at groups from all three
 * passes.
 */
#include "content/scenes/BossBuilder.h"

#include <algorithm>
#include <functional>

#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/text/InstructionTable.h"
#include "enemies/BossGroup.h"
#include "enemies/ClanGroup.h"
#include "enemies/DependentUnlocker.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyClanBoss.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

using platform::GameObject;
using platform::Vector3;
using platform::Vector4;
using BossType = Constants::EnemyBossType;
using Category = Constants::BossCategory;
using Kind = Constants::EnemyType;

namespace {

const Vector4 kBossTint{0.42f, 0.10f, 0.58f, 1.0f};  // royal purple
const Vector4 kSuperTint{1.0f, 0.74f, 0.16f, 1.0f};  // gold
const Vector4 kHornGold{1.0f, 0.82f, 0.25f, 1.0f};
const Vector4 kCrownCrimson{0.95f, 0.12f, 0.16f, 1.0f};
const Vector4 kBossMarker{0.78f, 0.35f, 1.0f, 1.0f};
const Vector4 kSuperMarker{1.0f, 0.82f, 0.2f, 1.0f};

// How much of the tint a boss's parts take: enough that the colour reads from afar, not so
// much that the kind's own markings vanish.
constexpr float kTintShare = 0.55f;

// Hunters that bite back: the prey kinds flee, but a boss or an invader comes for the creature.
void MakeHunter(Enemy* enemy) {
  enemy->canAttack = true;
  enemy->graphicPrefab = "triangle";
}

// Searches depth first and returns the first match, so a child's whole branch is tried before its
// next sibling. The starting object itself is not tested, and null means no part has the name.
GameObject* FindPart(GameObject* under, const std::string& name) {
  for (platform::Transform* child : under->transform()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (GameObject* found = FindPart(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// Mixes the tint into each part's own colour and keeps its alpha. With a share of 0.55, a red of
// 1.0 under a tint of 0.42 becomes 0.45 + 0.231 = 0.681. It has to run before Crown, or the horns
// would be tinted too.
void Tint(GameObject* model, const Vector4& tint, float share) {
  for (platform::MeshRenderer* r : model->GetComponentsInChildren<platform::MeshRenderer>(true)) {
    const Vector3 own(r->color);
    r->color = Vector4(glm::mix(own, Vector3(tint), share), r->color.a);
  }
}

GameObject* Spike(GameObject* parent, const char* name, const Vector3& at, const Vector3& euler,
                  float radius, float height, const Vector4& color) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalRotation(platform::math::Euler(euler));
  go->AddComponent<platform::MeshRenderer>(platform::Primitives::Cone(radius, height), color);
  return go;
}

// Two horns sweeping out of the head and a crest along it; a super boss wears a crown of five.
void Crown(GameObject* model, Kind kind, bool super) {
  GameObject* head = FindPart(model, "head");
  if (!head) head = FindPart(model, "body");
  if (!head) return;
  // This guess from the kind's length serves only when the part has no mesh; otherwise half the
  // mesh's height is used, but at least 0.05 so that the spikes keep some size.
  float half = 0.15f * EnemyModels::Length(kind);
  if (auto* r = head->GetComponent<platform::MeshRenderer>(); r && r->mesh)
    half = std::max(0.05f, r->mesh->bounds().extents.y);
  const float length = EnemyModels::Length(kind);
  // The larger of the two measures wins, so a small head on a long body still gets visible horns.
  // For a length of 1 and a half height of 0.2, the horn is 0.6 long and its radius 0.1.
  const float horn = std::max(0.3f * length, 3.0f * half);
  const float radius = std::max(0.05f * length, 0.5f * half);
  const Vector4 hornColor = super ? kCrownCrimson : kHornGold;
  const Vector3 top(0.0f, half * 0.8f + horn * 0.4f, 0.0f);
  Spike(head, "hornL", top + Vector3(-half * 0.7f, 0.0f, 0.0f), {0.0f, 0.0f, 30.0f}, radius,
        horn, hornColor);
  Spike(head, "hornR", top + Vector3(half * 0.7f, 0.0f, 0.0f), {0.0f, 0.0f, -30.0f}, radius,
        horn, hornColor);
  const int crest = super ? 5 : 3;
  for (int i = 0; i < crest; ++i) {
    // Centres the row on the head along Z. Five spikes with a radius of 0.1 stand at -0.32, -0.16,
    // 0, 0.16 and 0.32; three stand at -0.16, 0 and 0.16.
    const float along = (i - (crest - 1) * 0.5f) * radius * 1.6f;
    Spike(head, "crest", Vector3(0.0f, half * 0.9f + horn * 0.25f, along), {0.0f, 0.0f, 0.0f},
          radius * 0.6f, horn * 0.6f, super ? kHornGold : kCrownCrimson);
  }
}

GameObject* Group(GameObject* parent, const std::string& name, const BossPlacements::Spot& spot) {
  GameObject* group = GameObject::Create(name, parent);
  group->transform()->SetPosition(spot.centre);
  return group;
}

// The position and yaw are set in world space, unlike the local ones in Spike, so the placements'
// coordinates go in unchanged although the object hangs under its group.
GameObject* Member(GameObject* group, const std::string& name, const Vector3& at, float yaw) {
  GameObject* go = GameObject::Create(name, group);
  go->transform()->SetPosition(at);
  go->transform()->SetRotation(platform::math::Euler({0.0f, yaw, 0.0f}));
  return go;
}

std::string BossName(BossType type) {
  std::string name = ToString(type);
  // Searching backwards from position 0 can match only at the very start, so this strips a leading
  // "kBoss" and leaves other names whole.
  if (name.rfind("kBoss", 0) == 0) name = name.substr(5);
  return name;
}

}  // namespace

Vector4 ClanColor(int clanNumber) {
  switch (clanNumber) {
    case 1:
      return {0.15f, 0.45f, 0.95f, 1.0f};  // sky blue
    case 2:
      return {0.2f, 0.75f, 0.3f, 1.0f};  // leaf green
    case 3:
      return {0.95f, 0.55f, 0.1f, 1.0f};  // ember orange
    case 4:
      return {0.85f, 0.85f, 0.9f, 1.0f};  // frost white
    default:
      return {0.5f, 0.5f, 0.5f, 1.0f};
  }
}

std::string ClanBossName(int clanNumber) {
  switch (clanNumber) {
    case 1:
      return "Skywing";
    case 2:
      return "Leafshade";
    case 3:
      return "Emberclaw";
    case 4:
      return "Frostfang";
    default:
      return "Rogue";
  }
}

Enemy* BuildBoss(GameObject* root, BossType type, Category category) {
  const Kind kind = BossPlacements::KindOf(type);
  const bool super = category == Category::kBossSuper;
  EnemyOptions options;
  options.size = super ? kSuperBossSize : kBossSize;
  Enemy* enemy = BuildEnemy(root, kind, options);
  MakeHunter(enemy);
  // Must follow MakeHunter, which has just set the triangle marker; swapping the two would leave a
  // boss with a hunter's marker.
  enemy->graphicPrefab = "star";
  enemy->icon = super ? kSuperMarker : kBossMarker;
  Tint(enemy->model.Get(), super ? kSuperTint : kBossTint, kTintShare);
  Crown(enemy->model.Get(), kind, super);
  // Crown has added new objects since the enemy was built, so the root's layer is spread once more
  // to take in the horns and crest.
  root->SetLayerRecursively(root->layer());
  auto* boss = root->AddComponent<EnemyBoss>();
  boss->bossType = type;
  boss->bossCategory = category;
  return enemy;
}

Enemy* BuildClanBoss(GameObject* root, int clanNumber) {
  EnemyOptions options;
  options.size = kClanBossSize;
  Enemy* enemy = BuildEnemy(root, Kind::kEnemyMoonpixy, options);
  // MakeHunter is not used here: the marker is replaced, but canAttack stays as BuildEnemy left
  // it.
  enemy->graphicPrefab = "star";
  enemy->icon = ClanColor(clanNumber);
  // The rogue's crimson and black give way to the clan's colour.
  Tint(enemy->model.Get(), ClanColor(clanNumber), 0.7f);
  Crown(enemy->model.Get(), Kind::kEnemyMoonpixy, false);
  root->SetLayerRecursively(root->layer());
  auto* boss = root->AddComponent<EnemyClanBoss>();
  boss->enemyClanNumber = clanNumber;
  return enemy;
}

std::vector<Kind> InvaderKinds() {
  std::vector<Kind> kinds;
  for (const MessageData& row : InstructionTable()) {
    // Invasions with a clan number of 1 or more are passed over, because clan invaders have
    // templates of their own.
    if (row.type != QuillMessageType::kInvasion || row.invadingClanNumber >= 1) continue;
    if (std::find(kinds.begin(), kinds.end(), row.enemyType) == kinds.end())
      kinds.push_back(row.enemyType);
  }
  return kinds;
}

std::string InvaderTemplateName(Kind kind) { return "Invader." + ToString(kind); }
std::string ClanInvaderTemplateName(int clanNumber) {
  return "Clan Invader " + std::to_string(clanNumber);
}

BuiltBosses BuildBosses(const BossPlacements& placements) {
  BuiltBosses out;
  platform::World& world = platform::World::Current();
  GameObject* root = GameObject::Create("Bosses");
  out.root = root;

  // Invaders: the kind as it is, but every one comes for the home, so every one bites.
  for (Kind kind : InvaderKinds()) {
    const std::string name = InvaderTemplateName(kind);
    // The kind is captured by value, so each template keeps its own after the loop has moved on.
    // The name comes from the same helper that callers use, which keeps registration and lookup in
    // step.
    world.RegisterTemplate(name, [kind](GameObject& r) {
      EnemyOptions options;
      options.selfStarting = false;
      MakeHunter(BuildEnemy(&r, kind, options));
    });
    out.invaderTemplates.emplace_back(name);
    // Pushed together with the template above, so the same index in both lists means the same
    // kind.
    out.invaderKinds.push_back(kind);
  }
  for (int clan = 1; clan <= 4; ++clan) {
    const std::string name = ClanInvaderTemplateName(clan);
    world.RegisterTemplate(name, [clan, name](GameObject& r) {
      r.SetName(name);
      EnemyOptions options;
      options.selfStarting = false;
      options.clanColor = ClanColor(clan);
      BuildEnemy(&r, Kind::kEnemyClan, options);
    });
    out.clanInvaderTemplates.emplace_back(name);
  }

  auto* unlocker = GameObject::Create("DependentUnlocker", root)->AddComponent<DependentUnlocker>();
  unlocker->scheduleTimeInMinutes = 10.0f;
  out.unlocker = unlocker;

  std::vector<DependentBossObject> bossItems;
  for (const BossPlacements::Boss& b : placements.bosses) {
    GameObject* group = Group(root, "BossGroup " + BossName(b.type), b.spot);
    GameObject* bossObject = Member(group, "Boss " + BossName(b.type), b.spot.centre, b.spot.yaw);
    BuildBoss(bossObject, b.type, Category::kBossNormal);
    bossObject->GetComponent<EnemyBoss>()->myCompleteGroup = group;
    for (size_t i = 0; i < b.spot.escorts.size(); ++i) {
      EnemyOptions options;
      options.size = kEscortSize;
      Enemy* escort = BuildEnemy(Member(group, "Escort", b.spot.escorts[i], b.spot.yaw), b.kind,
                                 options);
      MakeHunter(escort);
    }
    out.bossGroups.push_back(group->AddComponent<BossGroup>());
    group->SetActive(false);
    DependentBossObject item;
    item.myBossType = b.type;
    item.myGroup = group;
    item.myMapItem = bossObject;
    bossItems.push_back(item);
  }

  // Five slots let the clan number be the index. Slot 0 stays null, as does the slot of a clan
  // without a placement, and the linking loops below test for that.
  std::vector<GameObject*> clanBosses(5, nullptr);
  std::vector<GameObject*> clanGroups(5, nullptr);
  for (const BossPlacements::Clan& c : placements.clans) {
    GameObject* group = Group(root, "ClanGroup " + std::to_string(c.number), c.spot);
    GameObject* bossObject = Member(
        group, "Clan " + std::to_string(c.number) + " Boss " + ClanBossName(c.number),
        c.spot.centre, c.spot.yaw);
    BuildClanBoss(bossObject, c.number);
    bossObject->GetComponent<EnemyClanBoss>()->myCompleteGroup = group;
    for (const Vector3& at : c.spot.escorts) {
      EnemyOptions options;
      options.size = 1.1f;
      options.clanColor = ClanColor(c.number);
      BuildEnemy(Member(group, "Clan Member", at, c.spot.yaw), Kind::kEnemyClan, options);
    }
    out.clanGroups.push_back(group->AddComponent<ClanGroup>());
    group->SetActive(false);
    // Guards the arrays against a number outside 1 to 4. Such a clan is still built and listed in
    // the result, but the unlocker gets no entry for it.
    if (c.number >= 1 && c.number <= 4) {
      clanBosses[c.number] = bossObject;
      clanGroups[c.number] = group;
    }
  }

  std::vector<SuperBossData> supers;
  for (const BossPlacements::Boss& b : placements.superBosses) {
    GameObject* group = Group(root, "SuperBossGroup " + BossName(b.type), b.spot);
    GameObject* bossObject =
        Member(group, "Super Boss " + BossName(b.type), b.spot.centre, b.spot.yaw);
    BuildBoss(bossObject, b.type, Category::kBossSuper);
    bossObject->GetComponent<EnemyBoss>()->myCompleteGroup = group;
    for (const Vector3& at : b.spot.escorts) {
      EnemyOptions options;
      options.size = kSuperEscortSize;
      MakeHunter(BuildEnemy(Member(group, "Escort", at, b.spot.yaw), b.kind, options));
    }
    // The order of the placements is kept here and in supers, and it decides which clan wakes
    // which super boss.
    out.superBossesGroups.push_back(group);
    group->SetActive(false);
    SuperBossData data;
    data.mainGroup = group;
    data.mapItem = bossObject;
    data.dependentType = b.type;
    supers.push_back(data);
  }

  // Each of the first four bosses calls out a clan, in the clans' order; the last two bosses'
  // falls lead on through the chain itself. Every clan is called out by some boss, so at the
  // clans' chapter all four camps stand open and no order of fights leaves one hidden.
  for (size_t i = 0; i < bossItems.size(); ++i) {
    const int clan = i < 4 ? static_cast<int>(i) + 1 : 0;
    // A boss that calls out no clan, or whose clan was not placed, gets no entry in the unlocker's
    // table.
    if (clan == 0 || !clanGroups[clan]) continue;
    bossItems[i].unlockEnemyClanNumber = clan;
    bossItems[i].unlockGroup = clanGroups[clan];
    bossItems[i].unlockMapItem = clanBosses[clan];
    // The push copies the item, so the three unlock fields have to be filled in before it.
    unlocker->dependentBossItems.push_back(bossItems[i]);
  }
  // The clans wake the super bosses: two each for the first two, one each for the last two.
  const int supersOfClan[] = {0, 2, 2, 1, 1};
  // Runs on across the clans, so no super boss is given out twice. With all four clans and six
  // supers, clan 1 takes indices 0 and 1, clan 2 takes 2 and 3, clan 3 takes 4 and clan 4 takes 5.
  size_t nextSuper = 0;
  for (int clan = 1; clan <= 4; ++clan) {
    if (!clanGroups[clan]) continue;
    DependentEnemyClanObject item;
    item.myClanNumber = clan;
    item.myGroup = clanGroups[clan];
    item.myMapItem = clanBosses[clan];
    // Stops early when the supers run out; the clan is still entered, with a shorter or empty
    // list.
    for (int k = 0; k < supersOfClan[clan] && nextSuper < supers.size(); ++k)
      item.superBossData.push_back(supers[nextSuper++]);
    unlocker->dependentEnemyClanItems.push_back(item);
  }
  return out;
}
