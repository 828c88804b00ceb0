// Invasions of the home on a small gameplay scene: flat ground, the creature with its engage and
// bite volumes, the controller with its display and sound manager, the enemy generator, the
// instruction table of the quest chain's own scene and the world activation with registered
// invader templates. The stored stage is kInvasion, so every load brings the wave in 12 s later.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemies/EnemyFixture.h"
#include "enemies/InvadingEnemy.h"
#include "enemies/InvasionController.h"
#include "gameplay/ChainScene.h"
#include "gameplay/MessageController.h"

namespace {

using namespace platform;
using BossType = Constants::EnemyBossType;
using EnemyType = Constants::EnemyType;
using ES = Constants::EnemyState;
using Stage = QuillMessageType;
using Strings = std::vector<std::string>;

constexpr float kRestoreDelay = 12.0f;

// Writes down the targets the chain releases after a wave, and releases nothing.
class SpyWorld : public InteractableItemsController {
 public:
  void ActivateBoss(BossType boss) override { asked.push_back("boss " + ToString(boss)); }
  void ActivateClanBoss(int clan) override { asked.push_back("clan " + std::to_string(clan)); }
  Strings asked;
};

// An invader as the content builds an enemy: body, box collider, a model with the test graph
// and a renderer, a health bar; it hunts at five units a second and bites for 12.
void BuildInvader(GameObject& root, EnemyType type) {
  root.SetTag("Enemy");
  root.SetLayer(Layers::NameToLayer("Enemy"));
  root.AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeRotation);
  root.AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0.5f, 0));
  auto* model = GameObject::Create("Model", &root);
  model->transform()->SetLocalPosition({0, 0.5f, 0});
  model->AddComponent<Animator>(enemy_test::EnemyGraph());
  model->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.0f)));
  auto* bar = GameObject::Create("HealthBar", &root)->AddComponent<HealthBar>();
  auto* enemy = root.AddComponent<Enemy>();
  model->AddComponent<EnemyRenderer>()->parent = enemy;
  enemy->model = model;
  enemy->energyBar = bar;
  enemy->type = type;
  enemy->canAttack = true;
  enemy->damageValue = 25;
  enemy->speed = 250;
  enemy->graphicPrefab = "spider";
}

class InvasionTest : public ::testing::Test {
 protected:
  InvasionTest() {
    Forget();
    world.RegisterScene("GamePlayScene", [this] { Build(); });
    world.RegisterTemplate("Invader Spider",
                           [](GameObject& root) { BuildInvader(root, EnemyType::kEnemySpider); });
    world.RegisterTemplate("Invader Bee",
                           [](GameObject& root) { BuildInvader(root, EnemyType::kEnemyBee); });
    world.RegisterTemplate("Clan Invader 2",
                           [](GameObject& root) { BuildInvader(root, EnemyType::kEnemyClan); });
  }
  ~InvasionTest() override { Forget(); }

  static void Forget() {
    Controller::ResetClassValues();
    QuillPlayerPrefs::ForgetSession();
    LegacyPrefsLibrary::SetCurrent(nullptr);
    RemoteServices::SetInstance(nullptr);
  }

  // The chain stands at the invasion of `row`, stored as the chain stores it.
  static void StoreInvasion(int row, EnemyType storedKind, int number) {
    Controller::Init();
    Controller::SetMessageType(Stage::kInvasion, false);
    Controller::UpdateMessageCountNumber(row);
    Controller::SetInvasion(storedKind, number);
  }

  void Load() { world.LoadSceneNow("GamePlayScene"); }

  // Loads and steps until the wave's controller exists; the time it came.
  double LoadUntilTheWaveComes() {
    Load();
    const double loaded = Now();
    EXPECT_TRUE(StepUntil([&] { return Wave() != nullptr; }, kRestoreDelay + 1.0));
    EXPECT_NEAR(Now() - loaded, kRestoreDelay, 0.05);
    return Now();
  }

  InvasionController* Wave() {
    GameObject* o = GameObject::Find("InvasionController");
    return o ? o->GetComponent<InvasionController>() : nullptr;
  }

  // Every invader brought in so far, in order of arrival.
  std::vector<Enemy*> Invaders() {
    std::vector<Enemy*> out;
    for (auto& o : world.objects()) {
      if (o->isBeingDestroyed()) continue;
      if (o->GetComponent<InvadingEnemy>()) out.push_back(o->GetComponent<Enemy>());
    }
    return out;
  }

  template <class F>
  bool StepUntil(F done, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
      if (done()) return true;
      tw.StepFrames(1);
    }
    return done();
  }

  // Steps until invader number n (from 1) has come; its arrival time.
  double UntilInvader(size_t n) {
    EXPECT_TRUE(StepUntil([&] { return Invaders().size() >= n; }, 6.0)) << "invader " << n;
    return Now();
  }

  void MoveCreature(const Vector3& at, float yaw) {
    player->transform()->SetPosition(at);
    player->transform()->SetRotation(math::Euler(0.0f, yaw, 0.0f));
  }

  // Where invader k (from 1) should stand: `distance` behind a creature at `at` facing `yaw`,
  // shifted sideways by `factor` of it (+X is right, +Z forward).
  static Vector3 Behind(const Vector3& at, float yaw, float distance, float factor) {
    const float r = yaw * 3.14159265f / 180.0f;
    const Vector3 right(std::cos(r), 0.0f, -std::sin(r));
    const Vector3 forward(std::sin(r), 0.0f, std::cos(r));
    return at + right * (factor * distance) - forward * distance;
  }

  static void ExpectAt(const Enemy* e, const Vector3& p, const std::string& what) {
    const Vector3 q = e->transform()->position();
    EXPECT_NEAR(q.x, p.x, 0.05f) << what;
    EXPECT_NEAR(q.y, p.y, 0.05f) << what;
    EXPECT_NEAR(q.z, p.z, 0.05f) << what;
  }

  static void Kill(Enemy* e) { EXPECT_TRUE(e->ApplyDamage(100000)); }

  int PlayingInvasionSounds() {
    int n = 0;
    for (auto& o : world.objects()) {
      for (auto* s : o->GetComponents<AudioSource>()) {
        if (s->IsAlive() && s->clip() == invasionClip && s->isPlaying()) ++n;
      }
    }
    return n;
  }

  float Energy() const { return hud->healthSlider->value(); }
  double Now() { return world.time(); }

  // What each load builds.
  float placementDifference = 240.0f;  // invaders 60 units behind, beyond the engage volume
  Vector3 creatureStart{0.0f, 0.0f, 0.0f};
  std::vector<MessageData> table = chain::ChainTable();
  std::function<void()> extras;  // more of the scene

  testing_support::TestWorld tw;
  World& world = tw.world();
  AudioClipPtr invasionClip = AudioClip::Silent("invasion", 2.0f);
  QuillPlayer* player = nullptr;
  GameController* gc = nullptr;
  UIController* hud = nullptr;
  SpyWorld* spy = nullptr;

  static GameObject* Box(const std::string& name, const std::string& tag, const char* layer,
                         const Vector3& position, const Vector3& size) {
    auto* box = GameObject::Create(name);
    box->SetTag(tag);
    box->SetLayer(layer ? Layers::NameToLayer(layer) : Layers::kDefault);
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>(size);
    return box;
  }

 private:
  void Build() {
    World::BuildScope scope(world);
    DefineWorldLayers();
    Box("Ground", "Terrain", "Terrain", {0, -0.5f, 0}, {400, 1, 400});
    auto* root = GameObject::Create("Player");
    root->transform()->SetPosition(creatureStart);
    player = BuildCreature(root, {.graph = player_test::CreatureGraph(),
                                  .modelHeight = player_test::kModelY,
                                  .moonpixyFigures = false,
                                  .capsule = {0.5f, 2.0f, 1, Vector3(0, 1, 0)},
                                  .sounds = false,
                                  .enemyVolumes = true});
    player->deathClip = AudioClip::Silent("death", 0.5f);
    player->attackingClip = {AudioClip::Silent("bite", 0.3f)};

    auto* sound = BuildSoundManager(GameObject::Create("Sound"), {.clips = false});
    sound->invasionClip = invasionClip;
    gc = BuildGameController(GameObject::Create("GameController"),
                             {.player = player, .soundManager = sound, .music = false});
    hud = BuildHud(gc).ui;

    auto* generator = GameObject::Create("EnemyGenerator")->AddComponent<EnemyGenerator>();
    generator->placementDifference = placementDifference;
    generator->enemyPlacementLayer = Layers::GetMask({"Terrain", "Water"});
    gc->enemyGenerator = generator;

    auto* messages = GameObject::Create("MessageController")->AddComponent<MessageController>();
    messages->messagesData = table;
    gc->messageController = messages;

    spy = GameObject::Create("WorkersController")->AddComponent<SpyWorld>();
    spy->invaderTemplates = {Template<Enemy>("Invader Spider"), Template<Enemy>("Invader Bee")};
    spy->invaderKinds = {EnemyType::kEnemySpider, EnemyType::kEnemyBee};
    spy->clanInvaderTemplates = {Template<Enemy>("Clan Invader 2")};
    gc->workersController = spy;
    if (extras) extras();
  }
};

// Row 12 of the table: the spiders' first invasion, after the spider boss.
constexpr int kSpiderInvasionRow = 12;

TEST_F(InvasionTest, InvadersComeEveryFiveSecondsBehindWhereverTheCreatureIsNow) {
  table[kSpiderInvasionRow].invasionCount = 7;
  StoreInvasion(kSpiderInvasionRow, EnemyType::kEnemySpider, 1);
  const double start = LoadUntilTheWaveComes();
  EXPECT_EQ(PlayingInvasionSounds(), 1);
  EXPECT_EQ(Wave()->totalCount, 7);
  ASSERT_EQ(Invaders().size(), 1u);
  EXPECT_EQ(Invaders()[0]->gameObject()->name(), "Invader Spider");

  // The creature moves between arrivals; each invader comes behind where it is at that moment.
  struct Arrival {
    Vector3 creatureAt;
    float yaw;
    float factor;
  } arrivals[] = {
      {{0, 0, 0}, 0.0f, -0.5f},  {{30, 0, 10}, 90.0f, -0.3f}, {{0, 0, 0}, 180.0f, -0.1f},
      {{0, 0, 0}, 180.0f, 0.1f}, {{0, 0, 0}, 180.0f, 0.3f},   {{0, 0, 0}, 180.0f, 0.0f},
      {{0, 0, 0}, 180.0f, 0.0f},
  };
  for (size_t k = 1; k <= 7; ++k) {
    const Arrival& a = arrivals[k - 1];
    if (k > 1) {
      MoveCreature(a.creatureAt, a.yaw);
      tw.Step(4.8);
      EXPECT_EQ(Invaders().size(), k - 1) << "invader " << k << " came early";
      EXPECT_NEAR(UntilInvader(k) - start, 5.0 * (k - 1), 0.05) << "invader " << k;
    }
    const Vector3 creature = player->transform()->position();
    const Vector3 expected = Behind(creature, a.yaw, 60.0f, a.factor);
    ExpectAt(Invaders()[k - 1], {expected.x, 0.0f, expected.z}, "invader " + std::to_string(k));
  }
  // Every one of them under the wave, and none of them out of its volume's reach yet.
  EXPECT_EQ(Wave()->gameObject()->transform()->childCount(), 7);
  tw.Step(1.0);
  for (Enemy* e : Invaders()) EXPECT_EQ(e->State(), ES::kEnemyIdle);
  EXPECT_EQ(Invaders().size(), 7u);
}

TEST_F(InvasionTest, InvadersAttackOnlyOnceTheCreaturesVolumeReachesThem) {
  StoreInvasion(kSpiderInvasionRow, EnemyType::kEnemySpider, 1);
  LoadUntilTheWaveComes();
  Enemy* first = Invaders().at(0);
  const float energy = Energy();
  tw.Step(3.0);
  EXPECT_EQ(first->State(), ES::kEnemyIdle);
  EXPECT_EQ(Energy(), energy);

  // The creature walks up to it: it is provoked, hunts and bites.
  const Vector3 at = first->transform()->position();
  MoveCreature(at + Vector3(0, 0, 15), 0.0f);
  EXPECT_TRUE(StepUntil([&] { return first->State() != ES::kEnemyIdle; }, 0.5));
  EXPECT_TRUE(StepUntil([&] { return Energy() < energy; }, 6.0));
  EXPECT_EQ(first->State(), ES::kEnemyAttacking);
}

TEST_F(InvasionTest, OnlyTheLastInvaderDownReleasesTheNextBoss) {
  StoreInvasion(kSpiderInvasionRow, EnemyType::kEnemySpider, 1);
  Controller::KillBoss(BossType::kBossSpider);
  LoadUntilTheWaveComes();
  // Killed faster than they come: the wave waits for the ones still to come.
  Kill(Invaders().at(0));
  tw.Step(1.0);
  EXPECT_EQ(Wave()->deathCount, 1);
  UntilInvader(2);
  Kill(Invaders().at(1));
  tw.Step(1.0);
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
  ASSERT_NE(Wave(), nullptr);
  EXPECT_TRUE(spy->asked.empty());

  UntilInvader(3);
  Kill(Invaders().at(2));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(Controller::GetMessageNumber(), kSpiderInvasionRow + 1);
  EXPECT_EQ(Controller::GetUnlockBoss(), BossType::kBossPlantMonster);
  EXPECT_EQ(spy->asked, Strings{"boss kBossPlantMonster"});
  tw.StepFrames(1);
  EXPECT_EQ(Wave(), nullptr);
  // The fallen outlive their wave, at the top of the scene; nobody else comes.
  tw.Step(6.0);
  ASSERT_EQ(Invaders().size(), 3u);
  for (Enemy* e : Invaders()) EXPECT_EQ(e->transform()->parent(), nullptr);
  EXPECT_EQ(spy->asked.size(), 1u);
}

TEST_F(InvasionTest, ClanWaveComesFromItsClansTemplateAndReleasesTheNextClan) {
  for (BossType b : chain::kBosses) Controller::KillBoss(b);
  Controller::KillEnemyClan(1);
  // Row 23: clan 2 invades after clan 1 falls, stored under the clan's number.
  StoreInvasion(23, static_cast<EnemyType>(2), 1);
  Controller::SetUnlockClanBoss(1);
  LoadUntilTheWaveComes();
  for (size_t k = 1; k <= 3; ++k) {
    UntilInvader(k);
    Enemy* e = Invaders().at(k - 1);
    EXPECT_EQ(e->gameObject()->name(), "Clan Invader 2");
    Kill(e);
  }
  EXPECT_EQ(Controller::GetMessageType(), Stage::kClanBosses);
  EXPECT_EQ(Controller::GetUnlockClanBoss(), 2);
  EXPECT_EQ(spy->asked, Strings{"clan 2"});
}

TEST_F(InvasionTest, ReloadDuringTheWaveStartsItAgainFromTheBeginning) {
  StoreInvasion(kSpiderInvasionRow, EnemyType::kEnemySpider, 1);
  Controller::KillBoss(BossType::kBossSpider);
  LoadUntilTheWaveComes();
  UntilInvader(2);
  Kill(Invaders().at(0));

  // The scene closes with one invader dead and one alive: that does not end the wave.
  LoadUntilTheWaveComes();
  EXPECT_EQ(Controller::GetMessageType(), Stage::kInvasion);
  EXPECT_TRUE(spy->asked.empty());
  EXPECT_EQ(Wave()->deathCount, 0);
  EXPECT_EQ(Wave()->totalCount, 3);
  ASSERT_EQ(Invaders().size(), 1u);
  for (size_t k = 1; k <= 3; ++k) {
    UntilInvader(k);
    Kill(Invaders().at(k - 1));
  }
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(spy->asked, Strings{"boss kBossPlantMonster"});
}

// An invader that runs into the world's edge dies without a kill and is put away; the wave
// counts it out all the same, or it could never end.
TEST_F(InvasionTest, InvadersGoneOverTheWorldsEdgeCountOut) {
  placementDifference = 40.0f;  // 10 behind: inside the engage volume, they charge at once
  extras = [this] { Box("Edge", "BoundaryCollider", nullptr, {0, 1.5f, -5}, {200, 3, 1}); };
  StoreInvasion(kSpiderInvasionRow, EnemyType::kEnemySpider, 1);
  Controller::KillBoss(BossType::kBossSpider);
  LoadUntilTheWaveComes();
  Enemy* first = Invaders().at(0);
  EXPECT_TRUE(StepUntil([&] { return !first->gameObject()->activeSelf(); }, 4.0));
  EXPECT_EQ(Wave()->deathCount, 1);
  UntilInvader(2);
  Kill(Invaders().at(1));
  UntilInvader(3);
  Enemy* third = Invaders().at(2);
  EXPECT_TRUE(StepUntil([&] { return !third->gameObject()->activeSelf(); }, 4.0));
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(spy->asked, Strings{"boss kBossPlantMonster"});
}

// Invaders stand on the ground: not on a roof, not on the water's surface, on top of a hill that
// rises above the spot they come from, and at the creature's height where there is no ground.
TEST_F(InvasionTest, InvadersStandOnTheGroundWhateverIsAtTheirSpot) {
  // Row 16: the spiders' second invasion, four of them. The creature near the ground's edge,
  // facing in, so that their spots (60 behind) lie past it.
  creatureStart = {0, 0, -170};
  const float z = -230.0f;
  extras = [z] {
    Box("PatchUnderRoof", "Terrain", "Terrain", {-30, -0.5f, z}, {10, 1, 10});
    Box("Roof", "Roof", nullptr, {-30, 4, z}, {10, 1, 10});
    Box("PatchUnderWater", "Terrain", "Terrain", {-18, -0.5f, z}, {10, 1, 10});
    Box("Pond", "Water", "Water", {-18, 0.5f, z}, {10, 1, 10});
    Box("Hill", "Terrain", "Terrain", {-6, 4, z}, {6, 8, 6});
  };
  StoreInvasion(16, EnemyType::kEnemySpider, 2);
  LoadUntilTheWaveComes();
  struct Case {
    const char* what;
    float x, y;
  } cases[] = {{"under a roof", -30, 0},
               {"in a pond", -18, 0},
               {"on a hill", -6, 8},
               {"over nothing", 6, 0}};
  for (size_t k = 1; k <= 4; ++k) {
    UntilInvader(k);
    ExpectAt(Invaders().at(k - 1), {cases[k - 1].x, cases[k - 1].y, z}, cases[k - 1].what);
  }
}

// A table row that asks for nobody is beaten as it starts, rather than holding the chain.
TEST_F(InvasionTest, WaveOfNobodyIsOverAtOnce) {
  table[kSpiderInvasionRow].invasionCount = 0;
  StoreInvasion(kSpiderInvasionRow, EnemyType::kEnemySpider, 1);
  Load();
  tw.Step(kRestoreDelay + 0.1);
  EXPECT_EQ(Controller::GetMessageType(), Stage::kBosses);
  EXPECT_EQ(spy->asked, Strings{"boss kBossPlantMonster"});
  EXPECT_EQ(Wave(), nullptr);
  EXPECT_TRUE(Invaders().empty());
}

}  // namespace
