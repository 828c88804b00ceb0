#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/SpecialEffectTrigger.h"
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
#include "enemies/SpecialEffectEnemy.h"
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
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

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
    for (auto& o : world.objects()) {
      if (auto* e = o->GetComponent<Enemy>()) enemies.push_back(e);
    }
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
