/*
 * Checks what is switched on when a stored game loads or the chain reaches a stage: boss groups,
 * invasions, colony members and instruction enemies. Most tests write stage and row with
 * StoreProgress before calling Load, because what the scene sets up follows from the progress it
 * finds. They then compare the active groups with what the spy and the log recorded. Invasion
 * tests also step simulated time, since a wave arrives some seconds after it is set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/InvasionController.h"
#include "gameplay/ChainScene.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "ui/QuillSlider.h"

namespace {

using namespace chain;
using Strings = std::vector<std::string>;

class WorldActivationTest : public ChainTest {};

// The same boss and clan are unlocked in every case, so the stored stage and row alone decide
// which group appears. In the worker stage and at the end nothing may be active, although both are
// still unlocked.
TEST_F(WorldActivationTest, SceneStartSwitchesOnWhatTheStoredStageNeeds) {
  struct Case {
    Stage stage;
    int row;
    Strings active;
  } cases[] = {
      {Stage::kBosses, 17, {"Boss kBossRhinoBeetle"}},
      {Stage::kClanBosses, 26, {"Clan 3"}},
      {Stage::kSuperBosses, kSuperBossRow, {"Super A", "Super B"}},
      {Stage::kWorkers1, 1, {}},
      {Stage::kEnd, 30, {}},
  };
  for (const Case& c : cases) {
    StoreProgress(c.stage, c.row);
    Controller::SetUnlockBoss(BossType::kBossRhinoBeetle);
    Controller::SetUnlockClanBoss(3);
    Load();
    tw.StepFrames(1);
    EXPECT_EQ(ActiveGroups(), c.active) << ToString(c.stage);
    EXPECT_TRUE(log.empty()) << ToString(c.stage);
    // Starting the scene shows no colony member by itself, not even in the first worker stage;
    // that takes a call to ActivateWorkers.
    EXPECT_TRUE(spy->members.empty());
  }
}

TEST_F(WorldActivationTest, RestoredInvasionComesTwelveSecondsOfGameTimeAfterStartPauseIncluded) {
  world.RegisterTemplate("Invader Bee", [](platform::GameObject& root) {
    root.AddComponent<Enemy>()->type = EnemyType::kEnemyBee;
  });
  StoreProgress(Stage::kInvasion, 18);
  Controller::SetInvasion(EnemyType::kEnemyBee, 1);
  Load();
  const Strings setUp{"setup invasion for kEnemyBee clan= -1 count= 3"};
  // The setup is logged during Load, while the invaders come later. The log must still hold just
  // this line after they arrive, so the setup runs once.
  EXPECT_EQ(log, setUp);
  tw.Step(5.0);
  // At scale 0 the ten seconds add nothing to game time: 5 + 0 + 6.9 = 11.9 s, and the wave is
  // still due. Were the pause counted, it would have come at the latest by 15 s. The last 0.2 s
  // pass the twelve.
  platform::Time::SetTimeScale(0.0f);
  tw.Step(10.0);
  platform::Time::SetTimeScale(1.0f);
  tw.Step(6.9);
  EXPECT_EQ(log, setUp);
  EXPECT_TRUE(spy->invasionsBroughtIn.empty());
  EXPECT_EQ(platform::GameObject::Find("InvasionController"), nullptr);
  tw.Step(0.2);
  EXPECT_EQ(spy->invasionsBroughtIn, Strings{"Invader Bee x3"});
  EXPECT_EQ(log, setUp);
  // The wave has its own controller, which has brought in its first invader.
  platform::GameObject* wave = platform::GameObject::Find("InvasionController");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(wave->GetComponent<InvasionController>(), nullptr);
  EXPECT_EQ(wave->GetComponent<InvasionController>()->totalCount, 3);
  EXPECT_EQ(wave->transform()->childCount(), 1);
  // The stage stays until the wave is beaten.
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
}

// With a clan of -1 or 0 the kind picks the template. From 1 up the clan's number does, and if
// that clan has no template the result is none.
TEST_F(WorldActivationTest, InvasionTakesTheTemplateOfItsKindOrOfItsClansDigit) {
  Load();
  struct Case {
    EnemyType kind;
    int clan;
    std::string chosen;  // "" for none
  } cases[] = {
      {EnemyType::kEnemySpider, -1, "Invader Spider"},
      {EnemyType::kEnemyBee, 0, "Invader Bee"},
      {EnemyType::kEnemyDragonFly, -1, ""},
      {EnemyType::kEnemyClan, 2, "Clan Invader 2"},
      {EnemyType::kEnemyClan, 1, "Clan Invader 1"},
      {EnemyType::kEnemySpider, 3, ""},  // a clan's wave never falls back to the kinds
  };
  for (const Case& c : cases) {
    const platform::Template<Enemy>* t = spy->FindInvaderTemplate(c.kind, c.clan);
    // A null result becomes an empty string, so found and not found go through the same
    // comparison.
    EXPECT_EQ(t ? t->name() : "", c.chosen) << ToString(c.kind) << " clan " << c.clan;
  }
}

TEST_F(WorldActivationTest, InvasionWithNoTemplateWaitsAndBringsNobody) {
  StoreProgress(Stage::kInvasion, 20);
  Controller::SetInvasion(EnemyType::kEnemyDragonFly, 1);
  Load();
  // One second past the delay of twelve, so the empty list means that nobody comes, not that the
  // wave is still on its way.
  tw.Step(13.0);
  EXPECT_EQ(log, Strings{"setup invasion for kEnemyDragonFly clan= -1 count= 3"});
  EXPECT_TRUE(spy->invasionsBroughtIn.empty());
}

// An older version stored stage 12 after the last super boss: that game is won.
TEST_F(WorldActivationTest, StoredInvasionStageAfterTheSuperBossesStartsNothing) {
  // With these bosses dead the stored invasion must stay quiet. The twenty seconds below run well
  // past the delay of twelve, and the stage is left as it was stored.
  for (BossType b : kBosses) Controller::KillSuperBoss(b);
  StoreProgress(Stage::kInvasion, 30);
  Controller::SetInvasion(EnemyType::kEnemyBee, 2);  // the last invasion the chain stored
  Load();
  tw.Step(20.0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(spy->asked.empty());
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
}

// An older version set the invasion stage after a boss with no invasion to follow; the row
// then already stood on the next boss.
TEST_F(WorldActivationTest, InvasionStageWithNoInvasionInTheTableResumesTheChain) {
  // Taking out index 16 moves the rhino beetle boss up from row 17, where the first test has it,
  // to row 16, which is the row stored below.
  table.erase(table.begin() + 16);  // no invasion after the dragonfly boss
  Controller::KillBoss(BossType::kBossSpider);
  Controller::KillBoss(BossType::kBossPlantMonster);
  Controller::KillBoss(BossType::kBossDragonFly);
  StoreProgress(Stage::kInvasion, 16);
  // A leftover invasion is stored too, so the empty log at the end shows that it is not set up.
  Controller::SetInvasion(EnemyType::kEnemyPlantMonster, 1);
  Load();
  // Load itself has to put the stage back to the bosses, keep the row and unlock the next boss: no
  // time is stepped after it.
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), 16);
  EXPECT_EQ(Controller::GetUnlockBoss(), BossType::kBossRhinoBeetle);
  EXPECT_EQ(ActiveGroups(), Strings{"Boss kBossRhinoBeetle"});
  EXPECT_TRUE(log.empty());
}

// The first stage of a group releases members 1 to 3 and the second 4 to 6. In a stage that does
// not belong to the group, the same call shows nobody.
TEST_F(WorldActivationTest, ColonyMembersAreReleasedByStage) {
  struct Case {
    Stage stage;
    // A member pointer, so that one loop can ask for workers in some cases and soliders in others.
    void (InteractableItemsController::*ask)();
    Strings members;
  } cases[] = {
      {Stage::kFood, &InteractableItemsController::ActivateWorkers, {}},
      {Stage::kWorkers1,
       &InteractableItemsController::ActivateWorkers,
       {"show w1", "show w2", "show w3"}},
      {Stage::kWorkers2,
       &InteractableItemsController::ActivateWorkers,
       {"show w4", "show w5", "show w6"}},
      {Stage::kSoliders1,
       &InteractableItemsController::ActivateSoliders,
       {"show s1", "show s2", "show s3"}},
      {Stage::kSoliders2,
       &InteractableItemsController::ActivateSoliders,
       {"show s4", "show s5", "show s6"}},
      {Stage::kQueenFood1, &InteractableItemsController::ActivateSoliders, {}},
  };
  Load();
  for (const Case& c : cases) {
    // The stage is read when the call is made, so it can change between cases without another
    // Load.
    StoreProgress(c.stage, 0);
    spy->members.clear();
    (spy->*c.ask)();
    EXPECT_EQ(spy->members, c.members) << ToString(c.stage);
  }
  // Every eat during the first worker stage shows the whole group again.
  StoreProgress(Stage::kWorkers1, 1);
  spy->members.clear();
  spy->ActivateWorkers();
  spy->ActivateWorkers();
  EXPECT_EQ(spy->members.size(), 6u);

  spy->members.clear();
  // Going home takes a group number, and group 2 is workers 4 to 6 although the stage is still the
  // first worker stage. Working for the queen, below, addresses all six.
  spy->MoveWorkersToCave(2);
  EXPECT_EQ(spy->members, (Strings{"home w4", "home w5", "home w6"}));
  spy->members.clear();
  spy->MakeWorkersWorkForQueen();
  EXPECT_EQ(spy->members,
            (Strings{"serve w1", "serve w2", "serve w3", "serve w4", "serve w5", "serve w6"}));
}

TEST_F(WorldActivationTest, KingArrivesWithItsBarAndWalksHomeWhenMet) {
  Load();
  // Were the bar already showing, the check after ActivateQueen would prove nothing.
  ASSERT_FALSE(ui->queenSlider->gameObject()->activeSelf());
  spy->ActivateQueen();
  EXPECT_TRUE(Controller::IsQueenUnlocked());
  EXPECT_TRUE(ui->queenSlider->gameObject()->activeSelf());
  EXPECT_TRUE(spy->queen->gameObject()->activeSelf());
  EXPECT_EQ(spy->members, Strings{"show King"});
  // Arriving and moving are stored separately: ActivateQueen unlocks and shows, and only
  // StartQueenMovement sets the moved flag.
  EXPECT_FALSE(Controller::HasQueenMoved());
  spy->StartQueenMovement();
  EXPECT_EQ(spy->members, (Strings{"show King", "home King"}));
  EXPECT_TRUE(Controller::HasQueenMoved());
}

TEST_F(WorldActivationTest, InstructionEnemiesAreSwitchedOnThenPutInPlay) {
  StoreProgress(Stage::kEnemyPlantMonsters, 9);
  Controller::KillInstructionEnemy(Stage::kEnemyPlantMonsters, 1);
  Load();
  auto* ground = platform::GameObject::Create("Ground");
  ground->SetTag("Terrain");
  // One unit high and centred on the origin, so its top is at y = 0.5. That is the height expected
  // of the monster at the end, which starts at 3.
  ground->AddComponent<platform::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
  std::vector<Enemy*> monsters;
  for (int n : {1, 2}) {
    auto* o = platform::GameObject::Create("Plant monster " + std::to_string(n));
    o->transform()->SetPosition({n * 5.0f, 3.0f, 0.0f});
    // Off before the Enemy is added and through the two frames below, so the monsters come into
    // play only through ActivatePlantMonsters.
    o->SetActive(false);
    Enemy* e = o->AddComponent<Enemy>();
    // Stage and number together tie an enemy to its stored kill, here the one KillInstructionEnemy
    // recorded for number 1.
    e->isInstructionsDependent = true;
    e->instructionType = Stage::kEnemyPlantMonsters;
    e->instructionNumber = n;
    monsters.push_back(e);
    spy->plantMonsters.emplace_back(e);
  }
  tw.StepFrames(2);

  spy->ActivatePlantMonsters();
  // The one killed on an earlier load switches itself off again.
  EXPECT_FALSE(monsters[0]->gameObject()->activeSelf());
  ASSERT_TRUE(monsters[1]->gameObject()->activeSelf());
  EXPECT_EQ(monsters[1]->State(), Constants::EnemyState::kEnemyIdle);
  EXPECT_TRUE(platform::MiniMap::HasItem(monsters[1]->gameObject()));
  EXPECT_NEAR(monsters[1]->transform()->position().y, 0.5f, 0.01f) << "stands on the ground";
}

}  // namespace
