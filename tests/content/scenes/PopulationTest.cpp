#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/ThrownEffectTrigger.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/CreatureBuilder.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/scenes/PopulationBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/world/EnemyPlacements.h"
#include "content/world/WorldBuilder.h"
#include "content/world/WorldLayout.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCreatorPlace.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTrigger.h"
#include "enemies/ThrownEffectEnemy.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "ui/QuillSlider.h"
#include "ui/UIController.h"

using namespace platform;
using Kind = Constants::EnemyType;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

std::string Where(const Enemy* e) {
  const Vector3 p = e->transform()->position();
  return e->gameObject()->name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.z);
}

// The gameplay scene as the game opens it.
class PopulationSceneTest : public ::testing::Test {
 protected:
  PopulationSceneTest() {
    Controller::ResetClassValues();  // a fresh launch
    RegisterScenes(world);
    world.LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
    layout = WorldLayout::Make();
    // The world's own creatures; the bosses, clans and super bosses wait apart, under "Bosses".
    for (auto& o : world.objects()) {
      auto* e = o->GetComponent<Enemy>();
      if (e && Top(e->transform())->gameObject()->name() == "Population") enemies.push_back(e);
    }
  }

  static Transform* Top(Transform* t) {
    while (t->parent()) t = t->parent();
    return t;
  }

  ~PopulationSceneTest() override { Controller::ResetClassValues(); }

  // Every component of type T in the scene, active or not.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (auto& o : world.objects()) {
      if (auto* c = o->GetComponent<T>()) found.push_back(c);
    }
    return found;
  }

  testing_support::TestWorld tw;
  World& world = tw.world();
  GameController* gc = nullptr;
  WorldLayout layout;
  std::vector<Enemy*> enemies;
};

TEST_F(PopulationSceneTest, TheWorldIsPeopledByEveryKindAndTheGeneratorKeepsThem) {
  std::map<Kind, int> kinds;
  for (Enemy* e : enemies) {
    ++kinds[e->type];
    // Nothing places an enemy once the scene is up: each one starts itself where it stands.
    EXPECT_TRUE(e->isColliderTriggerEnemy) << Where(e);
  }
  EXPECT_GE(enemies.size(), 120u);
  EXPECT_LE(enemies.size(), 200u);
  for (Kind k : EnemyModels::Kinds()) EXPECT_GE(kinds[k], 8) << EnemyModels::Name(k);

  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->enemyGenerator);
  EXPECT_EQ(gc->enemyGenerator->enemyPlacementLayer, Layers::GetMask({"Terrain", "Water"}));
  EXPECT_GT(gc->enemyGenerator->placementDifference, 0.0f);
}

// Each enemy stands where its own placement ray would put it: straight down onto ground of the
// generator's layers tagged "Terrain" ("Water" for one that lives on the water), and no solid
// prop (tree, rock, the cave, the roofed rock) overlaps it.
TEST_F(PopulationSceneTest, EveryEnemyStandsOnItsGroundAndInNoProp) {
  ASSERT_TRUE(gc && gc->enemyGenerator);
  const int ground = gc->enemyGenerator->enemyPlacementLayer;
  const int props = Layers::GetMask({"Props"});
  for (Enemy* e : enemies) {
    SCOPED_TRACE(Where(e));
    const Vector3 p = e->transform()->position();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(p + Vector3(0, 0.5f, 0), {0, -1, 0}, &hit, Physics::kInfinity, ground));
    EXPECT_EQ(hit.gameObject()->tag(), e->onWaterOnly ? "Water" : "Terrain");
    EXPECT_LT(p.y - hit.point.y, 1.0f) << "hovering";
    EXPECT_GT(p.y - hit.point.y, -0.05f) << "sunk";

    const float size = e->model ? e->model->transform()->localScale().x : 1.0f;
    const float reach = EnemyPlacements::Reach(e->type, size);
    EXPECT_TRUE(Physics::OverlapSphere(p + Vector3(0, reach, 0), 0.8f * reach, props).empty());
  }
}

TEST_F(PopulationSceneTest, NobodyIsNearTheStartButAFightIsAShortWalkAway) {
  int hunters = 0, prey = 0;
  for (Enemy* e : enemies) {
    const float d = Flat(e->transform()->position(), layout.creatureStart);
    EXPECT_GT(d, EnemyPlacements::kCalmRadius) << Where(e);
    if (d < EnemyPlacements::kFirstFightRadius) ++(FiguresOf(e->type).canAttack ? hunters : prey);
  }
  EXPECT_GE(hunters, 2);
  EXPECT_GE(prey, 2);
}

TEST_F(PopulationSceneTest, GroupsWaitBehindTheirAlarms) {
  const std::vector<EnemyCreatorPlace*> places = All<EnemyCreatorPlace>();
  ASSERT_GE(places.size(), 4u);
  const std::vector<EnemyTrigger*> alarms = All<EnemyTrigger>();
  for (EnemyCreatorPlace* place : places) {
    SCOPED_TRACE(place->gameObject()->name());
    ASSERT_GE(place->smallEnemies.size(), 3u);
    ASSERT_TRUE(place->bigEnemy);
    std::map<Constants::EnemyTriggerType, SphereCollider*> mine;
    for (EnemyTrigger* t : alarms) {
      if (t->creatorPlace.Get() != place) continue;
      auto* sphere = t->GetComponent<SphereCollider>();
      ASSERT_NE(sphere, nullptr);
      EXPECT_TRUE(sphere->isTrigger());
      EXPECT_TRUE(sphere->enabled());
      EXPECT_EQ(t->gameObject()->layer(), Layers::NameToLayer(kAlarmLayer));
      mine[t->type] = sphere;
    }
    ASSERT_EQ(mine.size(), 2u) << "one alarm for the small ones, one for the big one";
    auto inside = [](SphereCollider* s, Enemy* e) {
      return glm::length(e->transform()->position() - s->bounds().center) < s->worldRadius();
    };
    for (const Handle<Enemy>& e : place->smallEnemies) {
      ASSERT_TRUE(e);
      EXPECT_EQ(e->type, place->bigEnemy->type);
      EXPECT_TRUE(inside(mine[Constants::EnemyTriggerType::kEnemyTriggerSmall], e.Get()));
      // Only the alarm wakes them: the creature's engage volume leaves them be.
      EXPECT_FALSE(e->canColliderTriggerEnemyBeAttacked);
    }
    EXPECT_TRUE(inside(mine[Constants::EnemyTriggerType::kEnemyTriggerBig], place->bigEnemy.Get()));
    EXPECT_FALSE(place->bigEnemy->canColliderTriggerEnemyBeAttacked);
  }
}

TEST_F(PopulationSceneTest, EachThrowerThrowsFromItsOwnRange) {
  const std::vector<SpecialEffectEnemy*> throwers = All<SpecialEffectEnemy>();
  ASSERT_GE(throwers.size(), 3u);
  const std::vector<SpecialEffectTrigger*> ranges = All<SpecialEffectTrigger>();
  for (SpecialEffectEnemy* t : throwers) {
    SCOPED_TRACE(t->gameObject()->name());
    EXPECT_NE(t->GetComponent<Enemy>(), nullptr);
    EXPECT_TRUE(t->specialEffectOriginator);
    ASSERT_TRUE(t->specialEffect.IsRegistered()) << t->specialEffect.name();
    GameObject* effect = t->specialEffect.Instantiate();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->tag(), "SpecialEffect");
    SphereCollider* range = nullptr;
    for (SpecialEffectTrigger* r : ranges)
      if (r->specialEnemy.Get() == t) range = r->GetComponent<SphereCollider>();
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->isTrigger());
    EXPECT_LT(glm::length(t->transform()->position() - range->bounds().center),
              range->worldRadius());
  }
}

// A few seconds of the real scene: the enemies the camera sees wake into bodies and settle on
// the ground; none falls through it.
TEST_F(PopulationSceneTest, NoEnemyFallsThroughTheGround) {
  tw.Step(6.0);
  const Terrain& t = *layout.terrain;
  for (Enemy* e : enemies) {
    if (!e->gameObject()->activeInHierarchy()) continue;
    const Vector3 p = e->transform()->position();
    const float floor = e->onWaterOnly ? t.waterLevel() - 1.0f : t.HeightAt(p.x, p.z) - 0.3f;
    EXPECT_GT(p.y, floor) << Where(e);
  }
}

// ---- The population at play, in the real scene ------------------------------------------------

class PopulationAtPlayTest : public PopulationSceneTest {
 protected:
  using ES = Constants::EnemyState;

  QuillPlayer* Creature() { return gc->player.Get(); }
  float Energy() { return gc->uiController->healthSlider->value(); }
  static bool Provoked(const Enemy* e) {
    return e->State() == ES::kEnemyRunning || e->State() == ES::kEnemyAttacking;
  }

  // Puts the creature down on the ground at (x, z), still.
  void PutCreature(const Vector2& at) {
    Transform* t = Creature()->transform();
    t->SetPosition(layout.terrain->GroundPoint(at.x, at.y) + Vector3(0, 0.2f, 0));
    if (auto* body = Creature()->GetComponent<Rigidbody>()) body->SetVelocity(Vector3(0.0f));
  }

  // Whether no hunter but `except` stands within `radius` of the point.
  bool NoOtherHunterNear(const Vector2& at, float radius, const Enemy* except) {
    for (Enemy* e : enemies) {
      if (e == except || !e->canAttack) continue;
      if (Flat(e->transform()->position(), Vector3(at.x, 0, at.y)) < radius) return false;
    }
    return true;
  }

  static Vector2 Flat2(const Vector3& p) { return {p.x, p.z}; }
};

// Nothing wakes while the opening flies over the meadow and hands the creature to the player.
TEST_F(PopulationAtPlayTest, TheOpeningIsCalm) {
  const float full = Energy();
  ASSERT_GT(full, 0.0f);
  for (int second = 0; second < 16; ++second) {
    tw.Step(1.0);
    for (Enemy* e : enemies) ASSERT_FALSE(Provoked(e)) << Where(e) << " at " << second << " s";
  }
  EXPECT_EQ(Energy(), full);
  EXPECT_EQ(gc->state, Constants::GameState::kGameStateStarted);
}

// A group sleeps through the creature's engage volume; its outer alarm wakes the small ones,
// and only the inner one the big one.
TEST_F(PopulationAtPlayTest, AGroupWakesOnItsAlarmsAndNotBefore) {
  tw.Step(2.0);
  const std::vector<EnemyCreatorPlace*> places = All<EnemyCreatorPlace>();
  ASSERT_FALSE(places.empty());
  EnemyCreatorPlace* place = places.front();
  SphereCollider* outer = nullptr;
  SphereCollider* inner = nullptr;
  for (EnemyTrigger* t : All<EnemyTrigger>()) {
    if (t->creatorPlace.Get() != place) continue;
    (t->type == Constants::EnemyTriggerType::kEnemyTriggerBig ? inner : outer) =
        t->GetComponent<SphereCollider>();
  }
  ASSERT_TRUE(outer && inner);
  const Vector2 centre = Flat2(outer->bounds().center);
  const Vector2 big = Flat2(place->bigEnemy->transform()->position());
  // Approach from the side away from the big one.
  Vector2 away = centre - big;
  away = glm::length(away) > 0.1f ? glm::normalize(away) : Vector2(1, 0);
  auto members = [&] {
    std::vector<Enemy*> all{place->bigEnemy.Get()};
    for (auto& e : place->smallEnemies) all.push_back(e.Get());
    return all;
  };
  auto smallAwake = [&] {
    int n = 0;
    for (auto& e : place->smallEnemies) n += Provoked(e.Get()) ? 1 : 0;
    return n;
  };

  // Outside the outer alarm, with some of the group inside the creature's engage volume.
  PutCreature(centre + away * (outer->worldRadius() + 3.0f));
  tw.Step(1.0);
  int inReach = 0;
  for (Enemy* e : members()) {
    EXPECT_FALSE(Provoked(e)) << Where(e);
    inReach +=
        Flat(e->transform()->position(), Creature()->transform()->position()) < kEngageRadius - 3.0f
            ? 1
            : 0;
  }
  ASSERT_GT(inReach, 0) << "the engage volume reaches into the group";

  PutCreature(centre + away * (outer->worldRadius() - 2.0f));
  tw.Step(1.0);
  EXPECT_EQ(smallAwake(), static_cast<int>(place->smallEnemies.size()));
  EXPECT_FALSE(Provoked(place->bigEnemy.Get())) << "the big one waits for the inner alarm";

  PutCreature(big + away * (inner->worldRadius() - 1.5f));
  tw.Step(1.0);
  EXPECT_TRUE(Provoked(place->bigEnemy.Get()));
}

// A lone hunter of the world notices the creature that comes within the engage volume, runs at
// it and bites.
TEST_F(PopulationAtPlayTest, ALoneHunterEngagesTheCreatureAndBites) {
  tw.Step(6.0);
  Enemy* hunter = nullptr;
  for (Enemy* e : enemies) {
    if (e->type != Kind::kEnemySpider || !e->canColliderTriggerEnemyBeAttacked ||
        e->GetComponent<SpecialEffectEnemy>())
      continue;
    if (NoOtherHunterNear(Flat2(e->transform()->position()), 50.0f, e)) {
      hunter = e;
      break;
    }
  }
  ASSERT_NE(hunter, nullptr) << "a spider on its own";
  const float before = Energy();
  const Vector2 at = Flat2(hunter->transform()->position());
  PutCreature(at + Vector2(kEngageRadius - 8.0f, 0.0f));
  tw.Step(0.5);
  EXPECT_TRUE(Provoked(hunter)) << Where(hunter);
  bool bit = false;
  for (int i = 0; i < 20 && !bit; ++i) {
    tw.Step(0.5);
    bit = hunter->State() == ES::kEnemyAttacking && Energy() < before;
  }
  EXPECT_TRUE(bit) << Where(hunter) << " never bit";
}

// A rooted thrower keeps throwing at the creature in its range; the engage volume does not make
// it charge, and every throw that lands costs the creature energy.
TEST_F(PopulationAtPlayTest, ARootedThrowerThrowsAtTheCreatureInItsRange) {
  tw.Step(6.0);
  SpecialEffectEnemy* thrower = nullptr;
  for (SpecialEffectEnemy* t : All<SpecialEffectEnemy>()) {
    Enemy* e = t->GetComponent<Enemy>();
    if (!e->canColliderTriggerEnemyBeAttacked &&
        NoOtherHunterNear(Flat2(t->transform()->position()), 45.0f, e)) {
      thrower = t;
      break;
    }
  }
  ASSERT_NE(thrower, nullptr);
  Enemy* enemy = thrower->GetComponent<Enemy>();
  const float before = Energy();
  PutCreature(Flat2(thrower->transform()->position()) + Vector2(0.0f, 12.0f));
  tw.Step(6.0);
  EXPECT_EQ(enemy->State(), ES::kEnemyIdle) << "it throws from where it stands";
  EXPECT_LE(Energy(), before - 10.0f);
}

// The creature's two volumes, in a small scene: flat ground and the creature of the game.
class CreatureVolumesTest : public ::testing::Test {
 protected:
  // Writes down the tags of the triggers its object enters and leaves.
  class Spy : public Component {
   public:
    void OnTriggerEnter(Collider* other) override { entered.push_back(other->gameObject()->tag()); }
    void OnTriggerExit(Collider* other) override { left.push_back(other->gameObject()->tag()); }
    std::vector<std::string> entered, left;
  };

  CreatureVolumesTest() {
    DefineWorldLayers();
    auto* ground = GameObject::Create("Ground");
    ground->SetTag("Terrain");
    ground->SetLayer(Layers::NameToLayer("Terrain"));
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(300, 1, 300));
    auto* root = GameObject::Create("Moonpixy");
    root->transform()->SetPosition({0, 0.1f, 0});
    player = BuildCreature(root, {.sounds = false, .enemyVolumes = true});
    tw.StepFrames(2);
  }

  // An enemy's body: a box on the "Enemy" layer, resting (kinematic) or awake.
  Spy* MakeBody(const Vector3& at, bool kinematic) {
    auto* o = GameObject::Create("Body");
    o->SetTag("Enemy");
    o->SetLayer(Layers::NameToLayer("Enemy"));
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0.5f, 0));
    auto* body = o->AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    return o->AddComponent<Spy>();
  }

  Vector3 Middle() const { return player->GetComponent<Collider>()->bounds().center; }

  testing_support::TestWorld tw;
  QuillPlayer* player = nullptr;
};

TEST_F(CreatureVolumesTest, EnemiesEngageFarAndBiteOnlyWithinTheCreaturesReach) {
  ASSERT_GT(kEngageRadius, player->attackRadius + kEnemyBiteMargin);
  struct Case {
    const char* what;
    float distance;  // from the creature's middle to the near face of the body
    bool kinematic;
    bool engaged, biting;
  } cases[] = {
      {"a resting enemy well inside the engage volume", kEngageRadius - 5.0f, true, true, false},
      {"an awake one just outside the bite", player->attackRadius + kEnemyBiteMargin + 0.5f, false,
       true, false},
      {"a resting one within the creature's bite", player->attackRadius - 1.0f, true, true, true},
      {"an awake one within the creature's bite", player->attackRadius - 1.0f, false, true, true},
      {"one beyond the engage volume", kEngageRadius + 3.0f, true, false, false},
  };
  const Vector3 middle = Middle();
  int side = 0;
  for (const Case& c : cases) {
    // Each on its own side, so the bodies do not meet each other.
    const float a = side++ * 1.2f;
    const Vector3 dir(std::sin(a), 0.0f, std::cos(a));
    Spy* spy = MakeBody(Vector3(middle.x, 0.0f, middle.z) + dir * (c.distance + 0.5f), c.kinematic);
    tw.StepFrames(3);
    auto heard = [&](const char* tag) {
      return std::count(spy->entered.begin(), spy->entered.end(), tag) == 1;
    };
    EXPECT_EQ(heard("EnemyGeneratorTrigger"), c.engaged) << c.what;
    EXPECT_EQ(heard("AttackCheckCollider"), c.biting) << c.what;
  }
}

TEST_F(CreatureVolumesTest, TheVolumesLeaveTheCreaturesOwnSensesAndRaysAlone) {
  // A mushroom inside the engage volume but away from the creature's body is not in reach.
  auto* mushroom = GameObject::Create("Mushroom");
  mushroom->SetTag("Mushroom");
  mushroom->transform()->SetPosition(Middle() + Vector3(10, 0, 0));
  mushroom->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
  tw.StepFrames(3);
  EXPECT_FALSE(player->eatingObject);
  mushroom->transform()->SetPosition(Middle());
  tw.StepFrames(3);
  EXPECT_EQ(player->eatingObject.Get(), mushroom);
  mushroom->SetActive(false);

  // Rays pass through the volumes: from above onto the creature, and from the side at it.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Middle() + Vector3(0, 20, 0), {0, -1, 0}, &hit, 40.0f));
  EXPECT_EQ(hit.gameObject(), player->gameObject());
  ASSERT_TRUE(Physics::Raycast(Middle() + Vector3(0, 0, -25), {0, 0, 1}, &hit, 40.0f));
  EXPECT_EQ(hit.gameObject(), player->gameObject());
}

}  // namespace
