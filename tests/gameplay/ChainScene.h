/*
 * Gives chain tests a scene that is built when they ask for it: the fixture's constructor
 * registers a builder under the scene's name, and Load runs it. A test therefore changes stored
 * progress or the table first, calls Load, and then reads what the spy, the log and the display
 * show. Progress lives in the static Controller, outside the scene, so it carries over from one
 * Load to the next and is reset at both ends of a test. Pointers to the scene's parts are null
 * before the first Load and are filled again by each build.
 */
#pragma once

// A small gameplay scene for the quest chain: the controller with its display and sound
// manager (silent clips, one per sound the chain plays), an instruction table laid out as the
// game lays it out, and the world activation with six boss groups, four clan groups, two
// super boss groups, invader templates and colony members, spied on as it is asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "colony/Helper.h"
#include "content/scenes/GameControllerBuilder.h"
#include "content/scenes/HudBuilder.h"
#include "content/scenes/SoundManagerBuilder.h"
#include "enemies/BossGroup.h"
#include "enemies/ClanGroup.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyClanBoss.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "gameplay/MessageController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"

namespace chain {

using BossType = Constants::EnemyBossType;
using EnemyType = Constants::EnemyType;
using Stage = QuillMessageType;

// Rows of the table below.
constexpr int kSpiderRow = 11;
// Zero-based positions in ChainTable, kept in step by hand: a row inserted above one of them
// shifts the table but not the constant.
constexpr int kFirstClanRow = 22;
constexpr int kSuperBossRow = 29;

// Same order as the boss rows of ChainTable. The scene makes one group per entry and KillBossesBut
// walks the same list, so a boss missing here has no group and is never killed by that helper.
inline const std::vector<BossType> kBosses = {BossType::kBossSpider,    BossType::kBossPlantMonster,
                                              BossType::kBossDragonFly, BossType::kBossRhinoBeetle,
                                              BossType::kBossScorpion,  BossType::kBossAnt};

// Sets the two fields that all rows share; the rest keep the defaults of MessageData, and the
// functions below fill in what their stage needs.
inline MessageData Row(Stage type, std::string text) {
  MessageData row;
  row.type = type;
  row.message = std::move(text);
  return row;
}

inline MessageData BossRow(BossType boss) {
  MessageData row = Row(Stage::kBosses, "Defeat the " + ToString(boss));
  row.enemyBossType = boss;
  return row;
}

inline MessageData ClanRow(int clan) {
  MessageData row = Row(Stage::kClanBosses, "Defeat clan " + std::to_string(clan));
  row.clanBossNumber = clan;
  return row;
}

// The number counts invasions of one kind, and for clans those of one clan: spiders come as 1 in
// row 12 and as 2 in row 16, while rows 23 and 27 both carry 1 because different clans invade. For
// kinds other than clans the clan stays -1.
inline MessageData InvasionRow(EnemyType kind, int number, int count, int clan = -1) {
  MessageData row = Row(Stage::kInvasion, "Defend your home");
  row.enemyType = kind;
  row.invasionNumber = number;
  row.invasionCount = count;
  row.invadingClanNumber = clan;
  return row;
}

// The first chapter's eleven rows, then bosses with the invasion each defeat brings (none after
// the last), the clans likewise, the super bosses and the end. The stored kind of the clan 2 and
// clan 1 invasions (2 and 1, their clan numbers) are also the plant monsters' and spiders'.
inline std::vector<MessageData> ChainTable() {
  std::vector<MessageData> t;
  // The order of this list is the order of the rows, 0 to 10, which is what puts the first boss at
  // 11.
  for (Stage s : {Stage::kFood, Stage::kWorkers1, Stage::kWorkers2, Stage::kQueenHi,
                  Stage::kQueenFollow, Stage::kQueenFood1, Stage::kSoliders1, Stage::kQueenFood2,
                  Stage::kSoliders2, Stage::kEnemyPlantMonsters, Stage::kEnemyBees}) {
    t.push_back(Row(s, "Step " + ToString(s)));
  }
  t.push_back(BossRow(BossType::kBossSpider));                          // 11
  t.push_back(InvasionRow(EnemyType::kEnemySpider, 1, 3));              // 12
  t.push_back(BossRow(BossType::kBossPlantMonster));                    // 13
  t.push_back(InvasionRow(EnemyType::kEnemyPlantMonster, 1, 2));        // 14
  t.push_back(BossRow(BossType::kBossDragonFly));                       // 15
  t.push_back(InvasionRow(EnemyType::kEnemySpider, 2, 4));              // 16
  t.push_back(BossRow(BossType::kBossRhinoBeetle));                     // 17
  t.push_back(InvasionRow(EnemyType::kEnemyBee, 1, 3));                 // 18
  t.push_back(BossRow(BossType::kBossScorpion));                        // 19
  t.push_back(InvasionRow(EnemyType::kEnemyDragonFly, 1, 3));           // 20
  t.push_back(BossRow(BossType::kBossAnt));                             // 21
  t.push_back(ClanRow(1));                                              // 22
  // The invading clan is not the one just beaten: clan 1 falls in row 22 and clan 2 comes here,
  // with a count of 3.
  t.push_back(InvasionRow(EnemyType::kEnemyClan, 1, 3, 2));             // 23
  t.push_back(ClanRow(2));                                              // 24
  t.push_back(InvasionRow(EnemyType::kEnemyBee, 2, 5));                 // 25
  t.push_back(ClanRow(3));                                              // 26
  t.push_back(InvasionRow(EnemyType::kEnemyClan, 1, 4, 1));             // 27
  t.push_back(ClanRow(4));                                              // 28
  t.push_back(Row(Stage::kSuperBosses, "Here come the Super Bosses"));  // 29
  t.push_back(Row(Stage::kEnd, "Your world is at peace"));              // 30
  return t;
}

// Records what the chain asks of the world, then does it.
class SpyWorld : public InteractableItemsController {
 public:
  // In this and the next three overrides the entry is written before the base class acts, so
  // anything the base asks for in turn is listed after the request that caused it.
  void ActivateBoss(BossType boss) override {
    asked.push_back("boss " + ToString(boss));
    InteractableItemsController::ActivateBoss(boss);
  }
  void ActivateClanBoss(int clan) override {
    asked.push_back("clan " + std::to_string(clan));
    InteractableItemsController::ActivateClanBoss(clan);
  }
  void ActivateSuperBosses() override {
    asked.push_back("super bosses");
    InteractableItemsController::ActivateSuperBosses();
  }
  void CheckForInvasion(float delay) override {
    // The cast drops the fraction: a delay of 2.9 is recorded as "invasion in 2".
    asked.push_back("invasion in " + std::to_string(static_cast<int>(delay)));
    InteractableItemsController::CheckForInvasion(delay);
  }

  std::vector<std::string> asked;
  // Colony members in the order they were asked, as "show w1", "home w2", "serve w3".
  std::vector<std::string> members;
  // Kept apart from the requests above, so that a test can tell a check for an invasion from one
  // that really came in.
  std::vector<std::string> invasionsBroughtIn;

 protected:
  // Unlike the requests above, these three end here: the base class is not called, so the helpers
  // stay switched off as the scene built them and the list is the sole trace.
  void ShowMember(Helper& m) override { members.push_back("show " + m.gameObject()->name()); }
  void SendMemberHome(Helper& m) override { members.push_back("home " + m.gameObject()->name()); }
  void SetMemberToServe(Helper& m) override {
    members.push_back("serve " + m.gameObject()->name());
  }
  void BringInInvasion(const platform::Template<Enemy>& invader, int count) override {
    // An entry joins the template's name and the count, as in "Invader Spider x3".
    invasionsBroughtIn.push_back(invader.name() + " x" + std::to_string(count));
    InteractableItemsController::BringInInvasion(invader, count);
  }
};

// A separate clip for each sound, because CountSources tells sounds apart by the clip a source
// holds; two fields sharing one clip would be counted together.
struct Clips {
  platform::AudioClipPtr boss = platform::AudioClip::Silent("boss", 1.0f);
  platform::AudioClipPtr clanBossDefeat = platform::AudioClip::Silent("clanBossDefeat", 1.0f);
  platform::AudioClipPtr allBossesDefeat = platform::AudioClip::Silent("allBossesDefeat", 1.0f);
  platform::AudioClipPtr partComplete = platform::AudioClip::Silent("partComplete", 1.0f);
  platform::AudioClipPtr gameWon = platform::AudioClip::Silent("gameWon", 1.0f);
  platform::AudioClipPtr instructionComplete = platform::AudioClip::Silent("instruction", 1.0f);
  platform::AudioClipPtr wise = platform::AudioClip::Silent("wise", 1.0f);
  platform::AudioClipPtr task = platform::AudioClip::Silent("task", 1.0f);
};

class ChainTest : public ::testing::Test {
 protected:
  // The reset comes first because Controller's values are static and would otherwise reach this
  // test from an earlier one.
  ChainTest() {
    Controller::ResetClassValues();
    // The lambda puts off the virtual call to Build until Load, when the derived fixture is
    // complete. Called directly from this constructor, Build would run this class's version even
    // in a fixture that overrides it.
    world.RegisterScene("GamePlayScene", [this] { Build(); });
    // The invasion's own lines; the display's record of what it showed is another matter.
    platform::Log::SetSink([this](const std::string& line) {
      // Searching backwards from position 0 can match at the very start alone, so this drops lines
      // that begin with either prefix and keeps those that merely contain one.
      if (line.rfind("On screen: ", 0) != 0 && line.rfind("Instruction: ", 0) != 0)
        log.push_back(line);
    });
  }
  ~ChainTest() override {
    // The sink must go before the members do: log is declared after tw and so is destroyed before
    // it, and a line written while the world is torn down would land in a dead vector.
    platform::Log::SetSink(nullptr);
    Controller::ResetClassValues();
  }

  void Load() { world.LoadSceneNow("GamePlayScene"); }

  // Puts the chain where a player who got this far left it.
  static void StoreProgress(Stage stage, int row) {
    // The stage and the row are stored separately and not checked against each other, so the
    // caller has to pass a row of that stage, such as kBosses with kSpiderRow.
    Controller::SetMessageType(stage, false);
    Controller::UpdateMessageCountNumber(row);
  }
  // Works on stored progress and leaves the groups in the scene alone. Sparing one of the six
  // bosses marks the other five as killed.
  static void KillBossesBut(BossType spared) {
    for (BossType b : kBosses) {
      if (b != spared) Controller::KillBoss(b);
    }
  }

  // Counts sources that hold the clip, whether or not they are playing. Those already dead, or on
  // an object about to be destroyed, are left out, so a sound on its way out is not taken for a
  // current one.
  int CountSources(const platform::AudioClipPtr& clip) {
    int n = 0;
    for (auto& o : world.objects()) {
      for (auto* s : o->GetComponents<platform::AudioSource>()) {
        if (s->IsAlive() && !o->isBeingDestroyed() && s->clip() == clip) ++n;
      }
    }
    return n;
  }
  // Reads the text object's own switch, so a hidden parent does not make this false.
  bool MessageShown() const { return msg->gameObject()->activeSelf(); }
  bool InstructionsShown() const { return instructions->gameObject()->activeSelf(); }
  // Gives the first group that reports this boss, or null when none does.
  platform::GameObject* BossGroupOf(BossType boss) {
    for (auto& g : spy->bossGroups) {
      if (g->BossType() == boss) return g->gameObject();
    }
    return nullptr;
  }
  // Boss groups come first, then clans, then super bosses, each in the order the scene added them.
  // With clans 1 and 2 both active the result is "Clan 2", "Clan 1", since the build adds clan 2
  // first.
  std::vector<std::string> ActiveGroups() {
    std::vector<std::string> out;
    for (auto& g : spy->bossGroups) {
      if (g->gameObject()->activeSelf()) out.push_back(g->gameObject()->name());
    }
    for (auto& g : spy->clanGroups) {
      if (g->gameObject()->activeSelf()) out.push_back(g->gameObject()->name());
    }
    for (auto& g : spy->superBossesGroups) {
      if (g->activeSelf()) out.push_back(g->name());
    }
    return out;
  }

  testing_support::TestWorld tw;
  // A reference into tw, which therefore has to be declared before it.
  platform::World& world = tw.world();
  Clips clips;
  // Handed to the message controller during the build, so a test that wants other rows changes
  // them before Load.
  std::vector<MessageData> table = ChainTable();
  std::vector<std::string> log;

  GameController* gc = nullptr;
  SoundManager* sound = nullptr;
  UIController* ui = nullptr;
  MessageController* messages = nullptr;
  SpyWorld* spy = nullptr;
  platform::Text* msg = nullptr;
  platform::Text* help = nullptr;
  platform::Text* instructions = nullptr;
  // Colony members: workers "w1".."w3" of category 1, "w4".."w6" of category 2; soldiers
  // "s1".."s3" and "s4".."s6"; the King "King".
  std::vector<Helper*> members;

 protected:
  // The scene's builder; a fixture that needs more in the scene adds it after this.
  virtual void Build() { BuildScene(); }

 private:
  // The object is switched off before the part is added, so the part never finds it active; the
  // other way round it would be added to a live object.
  template <class Part>
  static Part* Inactive(const std::string& name, platform::GameObject* parent = nullptr) {
    auto* o = platform::GameObject::Create(name, parent);
    o->SetActive(false);
    return o->AddComponent<Part>();
  }

  // Makes three helpers numbered from first, so ("w", 2, 4) gives w4, w5 and w6. They go both into
  // the returned group and onto the end of members, which makes the order of calls matter.
  HelperData Group(const std::string& prefix, int category, int first) {
    HelperData group;
    group.category = category;
    for (int n = first; n < first + 3; ++n) {
      Helper* h = Inactive<Helper>(prefix + std::to_string(n));
      members.push_back(h);
      group.workers.emplace_back(h);
    }
    return group;
  }

  void BuildScene() {
    using platform::GameObject;
    platform::World::BuildScope scope(world);
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<platform::Camera>();
    auto* sun = GameObject::Create("Sun")->AddComponent<platform::Light>();

    // Built without the builder's clips, then given the fixture's own, which the tests can
    // recognise in CountSources.
    sound = BuildSoundManager(GameObject::Create("SoundManager"), {.clips = false});
    sound->bossClip = clips.boss;
    sound->clanBossDefeatClip = clips.clanBossDefeat;
    sound->allBossesDefeatClip = clips.allBossesDefeat;
    sound->partCompleteClip = clips.partComplete;
    sound->gameWonClip = clips.gameWon;
    sound->instructionCompleteClip = clips.instructionComplete;
    sound->wiseClip = clips.wise;
    sound->taskClip = clips.task;
    // Sound and sun have to exist by now because the controller is built around them, and the
    // display below is built around the controller in turn.
    gc = BuildGameController(GameObject::Create("GameController"),
                             {.soundManager = sound, .sun = sun, .music = false});
    Hud hud = BuildHud(gc);
    ui = hud.ui;
    msg = ui->msgText.Get();
    help = ui->helpText.Get();
    instructions = ui->instructionsText.Get();

    messages = GameObject::Create("MessageController")->AddComponent<MessageController>();
    messages->messagesData = table;
    gc->messageController = messages;

    spy = GameObject::Create("WorkersController")->AddComponent<SpyWorld>();
    gc->workersController = spy;
    // A second Load would otherwise leave the thirteen pointers of the earlier scene in front of
    // the new ones.
    members.clear();
    // Entries in braces are evaluated from left to right, so members is sure to list w1 to w3
    // before w4 to w6.
    spy->workerData = {Group("w", 1, 1), Group("w", 2, 4)};
    spy->soliderData = {Group("s", 1, 1), Group("s", 2, 4)};
    Helper* king = Inactive<Helper>("King");
    // The helper named King fills the queen's place, in its type as well as in the field below;
    // its name shows up in the spy's list of members.
    king->type = HelperType::kQueen;
    members.push_back(king);
    spy->queen = king;
    for (BossType b : kBosses) {
      auto* group = Inactive<BossGroup>("Boss " + ToString(b));
      // The boss sits on a child, and the group itself is given no type here: BossGroupOf relies
      // on the group to report its boss's type.
      GameObject::Create("Boss", group->gameObject())->AddComponent<EnemyBoss>()->bossType = b;
      spy->bossGroups.emplace_back(group);
    }
    // Clans in an order other than their numbers: groups are found by their boss.
    for (int clan : {2, 1, 4, 3}) {
      auto* group = Inactive<ClanGroup>("Clan " + std::to_string(clan));
      GameObject::Create("ClanBoss", group->gameObject())
          ->AddComponent<EnemyClanBoss>()
          ->enemyClanNumber = clan;
      spy->clanGroups.emplace_back(group);
    }
    // These are bare objects without a group component, which is why ActiveGroups asks them
    // directly instead of going through gameObject().
    for (const char* name : {"Super A", "Super B"}) {
      auto* group = GameObject::Create(name);
      group->SetActive(false);
      spy->superBossesGroups.emplace_back(group);
    }
    spy->invaderTemplates = {platform::Template<Enemy>("Invader Spider"),
                             platform::Template<Enemy>("Invader Bee")};
    // Matched by position with the templates above: 0 is the spider and 1 the bee. The plant
    // monsters and dragonflies of the table have no template in this scene.
    spy->invaderKinds = {EnemyType::kEnemySpider, EnemyType::kEnemyBee};
    // Positions and numbers disagree on purpose: position 1 holds "Clan Invader 2" and position 2
    // "Clan Invader 1", so the name recorded by the spy shows which entry was taken.
    spy->clanInvaderTemplates = {platform::Template<Enemy>("Clan Invader X"),
                                 platform::Template<Enemy>("Clan Invader 2"),
                                 platform::Template<Enemy>("Clan Invader 1")};
  }
};

}  // namespace chain
