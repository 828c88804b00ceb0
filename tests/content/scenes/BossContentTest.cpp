// The bosses, clans and super bosses of the gameplay scene, and the raids between them, as the
// stored progress brings them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/BossBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/text/InstructionTable.h"
#include "content/world/BossPlacements.h"
#include "content/world/WorldLayout.h"
#include "enemies/BossGroup.h"
#include "enemies/ClanGroup.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyClanBoss.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "gameplay/MessageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;
using BossType = Constants::EnemyBossType;
using Kind = Constants::EnemyType;

namespace {

// The same six types are expected among the ordinary bosses and among the super bosses.
const std::vector<BossType> kCounted = {BossType::kBossSpider,    BossType::kBossPlantMonster,
                                        BossType::kBossDragonFly, BossType::kBossRhinoBeetle,
                                        BossType::kBossScorpion,  BossType::kBossAnt};

// Progress lives in static state behind Controller, so it is cleared before the scene loads and
// again afterwards; otherwise one test's beaten bosses would show up in the next. Tests that need
// a certain stage store it first and then call Load again.
class BossContentTest : public ::testing::Test {
 protected:
  BossContentTest() {
    Controller::ResetClassValues();
    RegisterScenes(world);
    Load();
  }
  ~BossContentTest() override { Controller::ResetClassValues(); }

  // Loading makes a new scene, so both pointers are fetched again each time. A pointer a test took
  // from the earlier scene must not be used after this call.
  void Load() {
    world.LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
    // Stays null when there is no controller, but the next tests go through it, so they depend on
    // the scene having loaded.
    activation = gc ? gc->workersController.Get() : nullptr;
    // Past the unlocker's start-up pass.
    tw.Step(1.0);
  }

  // Every group of the three kinds, with a name for messages.
  std::vector<std::pair<std::string, GameObject*>> AllGroups() const {
    std::vector<std::pair<std::string, GameObject*>> all;
    for (const auto& g : activation->bossGroups)
      all.push_back({"boss " + ToString(g->GetBossType()), g->gameObject()});
    for (const auto& g : activation->clanGroups)
      all.push_back({"clan " + std::to_string(g->GetClanNumber()), g->gameObject()});
    for (const auto& g : activation->superBossesGroups) {
      // The argument true includes switched-off objects; without it the leader of a waiting group
      // would not be found.
      auto* boss = g->GetComponentInChildren<EnemyBoss>(true);
      all.push_back({"super " + (boss ? ToString(boss->bossType) : std::string("?")), g.Get()});
    }
    return all;
  }

  // Names the groups that are switched on themselves. The set drops the order, so cases can list
  // their groups in any order.
  std::set<std::string> ActiveGroups() const {
    std::set<std::string> active;
    for (const auto& [name, group] : AllGroups())
      if (group->activeSelf()) active.insert(name);
    return active;
  }

  testing_support::TestWorld tw;
  // Bound to the world inside tw, so tw has to stay declared above it.
  World& world = tw.world();
  GameController* gc = nullptr;
  InteractableItemsController* activation = nullptr;
};

TEST_F(BossContentTest, EveryGroupIsFoundByItsLeaderAndWaitsSwitchedOffOnOpenGround) {
  ASSERT_NE(activation, nullptr);
  ASSERT_TRUE(gc->dependentUnlocker);

  std::set<BossType> bosses, supers;
  for (const auto& g : activation->bossGroups) bosses.insert(g->GetBossType());
  for (const auto& g : activation->superBossesGroups) {
    auto* boss = g->GetComponentInChildren<EnemyBoss>(true);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossCategory, Constants::BossCategory::kBossSuper);
    EXPECT_EQ(boss->myCompleteGroup.Get(), g.Get());
    supers.insert(boss->bossType);
  }
  // A set hides duplicates, so the list sizes are checked as well: six groups and six different
  // types together mean one group for each type.
  const std::set<BossType> counted(kCounted.begin(), kCounted.end());
  EXPECT_EQ(activation->bossGroups.size(), 6u);
  EXPECT_EQ(bosses, counted);
  EXPECT_EQ(activation->superBossesGroups.size(), 6u);
  EXPECT_EQ(supers, counted);
  std::set<int> clans;
  for (const auto& g : activation->clanGroups) clans.insert(g->GetClanNumber());
  EXPECT_EQ(clans, (std::set<int>{1, 2, 3, 4}));

  // A fresh game is at its first stage: not one of them is out.
  EXPECT_TRUE(ActiveGroups().empty());

  const WorldLayout layout = WorldLayout::Make();
  const int ground = Layers::GetMask({"Terrain"});
  std::vector<Vector3> leaders;
  for (const auto& [name, group] : AllGroups()) {
    for (Enemy* e : group->GetComponentsInChildren<Enemy>(true)) {
      const Vector3 at = e->transform()->position();
      RaycastHit hit;
      // The ray starts 60 above the enemy, points straight down and sees only the terrain layer,
      // so neither props nor the enemy's own collider can stop it early.
      ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 60, 0), Vector3(0, -1, 0), &hit, 200.0f, ground))
          << name;
      // Standing on it: never sunk in, and lifted no more than a footprint on a gentle slope needs.
      EXPECT_LE(hit.point.y, at.y + 0.02f) << name << " " << e->gameObject()->name();
      EXPECT_GT(hit.point.y, at.y - 1.0f) << name << " " << e->gameObject()->name();
      EXPECT_GT(at.y, layout.waterLevel) << name;
    }
    // The leader may be a boss or a clan boss, and either one must point back to this very group
    // as the one it belongs to.
    const bool isLeader = [&] {
      auto* b = group->GetComponentInChildren<EnemyBoss>(true);
      auto* c = group->GetComponentInChildren<EnemyClanBoss>(true);
      return (b && b->myCompleteGroup.Get() == group) || (c && c->myCompleteGroup.Get() == group);
    }();
    EXPECT_TRUE(isLeader) << name << ": its leader does not take the group away when beaten";
    leaders.push_back(group->transform()->position());
  }

  // Spacing is measured on the ground plane, so a difference in height does not count as distance.
  auto flat = [](const Vector3& v) { return Vector2(v.x, v.z); };
  for (size_t i = 0; i < leaders.size(); ++i) {
    const Vector2 p = flat(leaders[i]);
    EXPECT_GE(glm::length(p - flat(layout.creatureStart)), BossPlacements::kStartClearance);
    EXPECT_GE(glm::length(p - flat(layout.caveEntrance)), BossPlacements::kCaveClearance);
    // With j below i, each pair of groups is compared once and no group with itself.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GE(glm::length(p - flat(leaders[j])), BossPlacements::kSpotSpacing) << i << " " << j;
  }
}

TEST_F(BossContentTest, TheStoredStageBringsOutExactlyItsGroups) {
  // store writes the progress a player would have at that stage; active lists the groups expected
  // to be switched on once the scene has loaded with it.
  struct Case {
    const char* name;
    std::function<void()> store;
    std::set<std::string> active;
  };
  auto allBossesDown = [] {
    for (BossType b : kCounted) Controller::KillBoss(b);
  };
  // The lambdas that call allBossesDown capture it by reference, which holds because they run in
  // the loop below, within the same scope.
  const std::vector<Case> cases = {
      {"the spider boss",
       [] {
         Controller::SetMessageType(QuillMessageType::kBosses, false);
         Controller::SetUnlockBoss(BossType::kBossSpider);
       },
       {"boss kBossSpider"}},
      {"the scorpion boss, the earlier ones beaten",
       [] {
         for (BossType b : {BossType::kBossSpider, BossType::kBossPlantMonster,
                            BossType::kBossDragonFly, BossType::kBossRhinoBeetle})
           Controller::KillBoss(b);
         Controller::SetMessageType(QuillMessageType::kBosses, false);
         Controller::SetUnlockBoss(BossType::kBossScorpion);
       },
       {"boss kBossScorpion"}},
      // Every boss called out a clan: the camps not yet beaten all stand open.
      {"the third clan",
       [&] {
         // All six bosses count as beaten, then clans 1 and 2. Unlocking clan 3 therefore leaves 3
         // and 4 standing, and both are expected, not just the one unlocked.
         allBossesDown();
         Controller::KillEnemyClan(1);
         Controller::KillEnemyClan(2);
         Controller::SetMessageType(QuillMessageType::kClanBosses, false);
         Controller::SetUnlockClanBoss(3);
       },
       {"clan 3", "clan 4"}},
      {"the super bosses, two beaten",
       [&] {
         allBossesDown();
         // The super boss stage is stored with all bosses and all four clans beaten. Two of the
         // six super bosses are then beaten too, which leaves four groups.
         for (int n = 1; n <= 4; ++n) Controller::KillEnemyClan(n);
         Controller::KillSuperBoss(BossType::kBossSpider);
         Controller::KillSuperBoss(BossType::kBossAnt);
         Controller::SetMessageType(QuillMessageType::kSuperBosses, false);
       },
       {"super kBossPlantMonster", "super kBossDragonFly", "super kBossRhinoBeetle",
        "super kBossScorpion"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes what the case before stored, as beaten bosses would otherwise add up from case to
    // case.
    Controller::ResetAllBosses();
    c.store();
    // The groups are checked on a freshly loaded scene, so the progress has to be stored before
    // this call.
    Load();
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(ActiveGroups(), c.active);
  }
}

TEST_F(BossContentTest, BeatingABossMarksItOnTheMapAndBringsTheAntRaid) {
  // Stores the stage first and reloads, so that the spider boss is out and can be fought in the
  // running scene.
  Controller::SetMessageType(QuillMessageType::kBosses, false);
  Controller::UpdateMessageCountNumber(11);
  Controller::SetUnlockBoss(BossType::kBossSpider);
  Load();
  tw.Step(5.0);  // the run starts
  Enemy* boss = nullptr;
  // EnemyBoss and Enemy sit on the same object: the first finds the leader, the second takes the
  // damage.
  for (const auto& g : activation->bossGroups)
    if (g->GetBossType() == BossType::kBossSpider)
      boss = g->GetComponentInChildren<EnemyBoss>(true)->GetComponent<Enemy>();
  ASSERT_NE(boss, nullptr);
  // The mark must be there before the fight, or its absence afterwards would prove nothing.
  EXPECT_TRUE(MiniMap::HasItem(boss->gameObject()));

  // The damage is meant to be far more than the boss can take, so a single hit ends the fight.
  EXPECT_TRUE(boss->ApplyDamage(100000));
  tw.Step(0.5);
  EXPECT_TRUE(Controller::IsBossKilled(BossType::kBossSpider));
  EXPECT_FALSE(MiniMap::HasItem(boss->gameObject()));
  EXPECT_EQ(Controller::GetMessageType(), QuillMessageType::kInvasion);
  EXPECT_EQ(Controller::GetInvasionEnemyType(), Kind::kEnemyAnt);

  // The raid does not start at once, so the world runs on before the invaders are looked for.
  tw.Step(15.0);
  GameObject* wave = GameObject::Find("InvasionController");
  ASSERT_NE(wave, nullptr);
  // Switched-off invaders are included, so ones that are waiting to be sent out count as well.
  auto invaders = wave->GetComponentsInChildren<Enemy>(true);
  ASSERT_FALSE(invaders.empty());
  EXPECT_EQ(invaders.front()->type, Kind::kEnemyAnt);
  // An ant flees where it lives; one that raids the home comes for the creature.
  EXPECT_TRUE(invaders.front()->canAttack);
}

TEST_F(BossContentTest, EveryRaidOfTheTableFindsItsInvaders) {
  const std::vector<MessageData> table = InstructionTable();
  for (const MessageData& row : table) {
    if (row.type != QuillMessageType::kInvasion) continue;
    // A clan number of 1 or more marks a clan's raid; other rows are raids by the enemy type they
    // name.
    const bool clan = row.invadingClanNumber >= 1;
    SCOPED_TRACE(row.message);
    const Template<Enemy>* t = activation->FindInvaderTemplate(row.enemyType, row.invadingClanNumber);
    ASSERT_NE(t, nullptr);
    Enemy* copy = t->Instantiate();
    ASSERT_NE(copy, nullptr);
    // A clan's invader reports the general clan type, whatever enemy type its row holds.
    EXPECT_EQ(copy->type, clan ? Kind::kEnemyClan : row.enemyType);
    EXPECT_TRUE(copy->canAttack);
    if (clan) EXPECT_EQ(t->name(), "Clan Invader " + std::to_string(row.invadingClanNumber));
    // Each copy is removed before the next row, so the invaders do not pile up in the scene.
    GameObject::Destroy(copy->gameObject());
  }
  tw.StepFrames(1);
}

}  // namespace
