/*
 * Turns the placement table into live scene objects. Templates and the alarm layer come first,
 * then the group objects, then the enemies with their throw ranges, and last the alarm spheres and
 * the generator. Groups and enemies refer to each other by index into the table, so the work takes
 * two passes: the enemies need their group's object as parent, and a group's component needs the
 * finished enemies. The enemy and group lists returned keep the table's order, while the thrower
 * list holds just the placements that throw something.
 */
#include "content/scenes/PopulationBuilder.h"

#include <string>

#include "audio/ThrownEffectTrigger.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/scenes/ThrownEffectBuilder.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCreatorPlace.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTrigger.h"
#include "enemies/ThrownEffectEnemy.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

using platform::GameObject;
using Thrown = EnemyPlacements::Thrown;
using TriggerType = Constants::EnemyTriggerType;
namespace math = platform::math;

namespace {

// Maps the placement's choice to the name of a thrown-effect template. kNone gives an empty name,
// but BuildPopulation calls MakeThrower just for the other values.
std::string ThrownEffectTemplate(Thrown thrown) {
  switch (thrown) {
    case Thrown::kSting:
      return ThrownEffectTemplateName(ThrownEffectKind::kSting);
    case Thrown::kSpit:
      return ThrownEffectTemplateName(ThrownEffectKind::kSpit);
    case Thrown::kSpear:
      return ThrownEffectTemplateName(ThrownEffectKind::kClanSpear);
    case Thrown::kNone:
      break;
  }
  return std::string();
}

std::string NameOf(const EnemyPlacements::Placement& p) {
  std::string name = EnemyModels::Name(p.kind);
  if (p.big) name += " (big)";
  return name;
}

Enemy* Place(const EnemyPlacements::Placement& p, GameObject* parent) {
  GameObject* go = GameObject::Create(NameOf(p), parent);
  // The table's position is used unchanged for lone and grouped enemies alike, although a group's
  // object sits at its own centre: positions are world positions, not offsets from the group.
  go->transform()->SetPositionAndRotation(p.position, math::Euler(0.0f, p.yaw, 0.0f));
  EnemyOptions o;
  o.size = p.size;
  o.clanColor = p.clanColor;
  o.selfStarting = true;
  o.provokedByVolume = p.provokedByVolume;
  return BuildEnemy(go, p.kind, o);
}

// The alarms and the throwers' ranges listen for the creature alone, so their layer meets the
// creature's and nothing else: enemies stand inside them by the dozen, and every such pair would
// cost the physics a depth test each step.
void DefineAlarmLayer() {
  const int layer = platform::Layers::Define(kAlarmLayer);
  const int player = platform::Layers::Define("Player");
  // The loop also covers the alarm layer itself, so overlapping alarms and ranges do not pair up
  // with each other. A negative layer skips it altogether.
  for (int other = 0; other < platform::Layers::kCount && layer >= 0; ++other)
    platform::Physics::IgnoreLayerCollision(layer, other, other != player);
}

// A sphere that only reports the creature entering and leaving it.
GameObject* Volume(const std::string& name, GameObject* parent, const platform::Vector3& at,
                   float radius) {
  GameObject* go = GameObject::Create(name, parent);
  // The layer is looked up by name here, so DefineAlarmLayer has to run before the first volume is
  // made.
  go->SetLayer(platform::Layers::NameToLayer(kAlarmLayer));
  go->transform()->SetPosition(at);
  go->AddComponent<platform::SphereCollider>(radius)->SetIsTrigger(true);
  return go;
}

SpecialEffectEnemy* MakeThrower(Enemy* enemy, const EnemyPlacements::Placement& p,
                                GameObject* ranges) {
  GameObject* go = enemy->gameObject();
  auto* thrower = go->AddComponent<SpecialEffectEnemy>();
  // The effect leaves from the mouth, or the spear hand, of the model.
  platform::Transform* from = go->transform()->Find("mouth");
  thrower->specialEffectOriginator = from ? from : go->transform();
  thrower->specialEffect = ThrownEffectTemplate(p.thrown);
  // The volume stays where the thrower rests: one that charges and runs off does not take it.
  GameObject* range = Volume(go->name() + " range", ranges, p.position, p.throwRange);
  // The range hangs under the common ranges object and not under the enemy, so switching the
  // enemy's object off leaves its volume active.
  range->AddComponent<SpecialEffectTrigger>()->specialEnemy = thrower;
  return thrower;
}

}  // namespace

EnemyGenerator* BuildEnemyGenerator(GameObject* root) {
  auto* generator = root->AddComponent<EnemyGenerator>();
  generator->enemyPlacementLayer = platform::Layers::GetMask({"Terrain", "Water"});
  generator->placementDifference = kPlacementDifference;
  return generator;
}

BuiltPopulation BuildPopulation(const EnemyPlacements& placements) {
  BuiltPopulation out;
  RegisterEnemyTemplates();
  RegisterThrownEffectTemplates();
  // This has to come before the enemy loop, since a thrower's range is made there already, ahead
  // of the groups' alarms.
  DefineAlarmLayer();
  GameObject* root = GameObject::Create("Population");
  out.root = root;
  GameObject* lone = GameObject::Create("Enemies", root);
  GameObject* groups = GameObject::Create("Groups", root);
  GameObject* ranges = GameObject::Create("ThrowRanges", root);

  std::vector<GameObject*> groupObjects;
  for (size_t g = 0; g < placements.groups.size(); ++g) {
    const EnemyPlacements::Group& group = placements.groups[g];
    GameObject* go = GameObject::Create("Group " + std::to_string(g + 1), groups);
    go->transform()->SetPosition(group.centre);
    groupObjects.push_back(go);
  }

  out.enemies.reserve(placements.enemies.size());
  for (const EnemyPlacements::Placement& p : placements.enemies) {
    // An index outside the group list, such as -1, or 3 when there are three groups, makes the
    // enemy a lone one: it goes under "Enemies" and stays active.
    const bool grouped = p.group >= 0 && p.group < static_cast<int>(groupObjects.size());
    Enemy* enemy = Place(p, grouped ? groupObjects[p.group] : lone);
    out.enemies.emplace_back(enemy);
    if (p.thrown != Thrown::kNone) out.throwers.emplace_back(MakeThrower(enemy, p, ranges));
    // A group's small ones wait until the group starts and wakes them.
    if (grouped && !p.big) enemy->gameObject()->SetActive(false);
  }

  for (size_t g = 0; g < placements.groups.size(); ++g) {
    const EnemyPlacements::Group& group = placements.groups[g];
    GameObject* go = groupObjects[g];
    auto* place = go->AddComponent<EnemyCreatorPlace>();
    // These indices count through the whole placement list. They also fit out.enemies because the
    // loop above adds exactly one entry per placement; skipping one there would shift every later
    // index.
    for (int i : group.small) place->smallEnemies.emplace_back(out.enemies[i].Get());
    // A negative index means the group has no big enemy, and bigEnemy keeps its default.
    if (group.big >= 0) place->bigEnemy = out.enemies[group.big].Get();
    for (const EnemyPlacements::Trigger& t : group.triggers) {
      const bool big = t.type == TriggerType::kEnemyTriggerBig;
      GameObject* alarm = Volume(big ? "BigAlarm" : "SmallAlarm", go, t.centre, t.radius);
      auto* trigger = alarm->AddComponent<EnemyTrigger>();
      trigger->creatorPlace = place;
      trigger->type = t.type;
    }
    out.groups.emplace_back(place);
  }

  GameObject* keeper = GameObject::Create("EnemyGenerator", root);
  out.generator = BuildEnemyGenerator(keeper);
  // Counts lone and grouped placements alike, including the small ones that are still inactive.
  out.generator->totalEnemies = static_cast<int>(placements.enemies.size());
  return out;
}
