#pragma once

// A small gameplay scene for the colony, loaded as the game loads its scene (so that a second
// load rebuilds it from the same store): flat ground tagged "Terrain", the creature with the
// volume its followers wait in ("WorkerFollowCollider"), the gameplay controller with its
// display and sound manager, a camera, a path home ending in a "WorkerHome" volume, and the
// colony members each test asks for. The world activation is a spy that does the little the
// members need of it and writes down what it was asked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colony/Helper.h"
#include "colony/HelperData.h"
#include "colony/QuillPath.h"
#include "colony/QuillPoint.h"
#include "colony/WorkerRenderer.h"
#include "enemies/EnemyFixture.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace colony_test {

using platform::GameObject;
using platform::Vector3;

constexpr float kFollowRadius = 3.0f;
constexpr float kPlacementDifference = 6.0f;
constexpr float kGroundedY = 0.1f;
constexpr float kFlyingY = 0.6f;
const Vector3 kHome{-45.0f, 0.0f, 0.0f};
const std::vector<Vector3> kPathPoints{{-15.0f, 0.5f, 0.0f}, {-30.0f, 0.5f, 0.0f}};

// A member's animator graph: one trigger per state, each switching at once from any state.
inline std::shared_ptr<const platform::AnimatorGraph> MemberGraph() {
  using namespace platform;
  auto g = std::make_shared<AnimatorGraph>("TestMember");
  for (const char* s : {"Idle", "Run", "Attack", "Eat"}) {
    g->AddTrigger(s);
    g->AddState(s, std::make_shared<AnimationClip>(s, 1.0f, true));
    g->AddAnyStateTransition(s).If(s).Duration(0.0f);
  }
  return g;
}

// Does for the members what the world activation does, and writes down every request.
class SpyColonyWorld : public InteractableItemsController {
 public:
  void ActivateWorkers() override {
    calls.push_back("ActivateWorkers");
    const int stage = static_cast<int>(Controller::GetMessageType());
    for (auto& group : workerData) {
      if (group.category != stage) continue;
      for (auto& w : group.workers)
        if (w) w->Show();
      return;
    }
  }
  void MoveWorkersToCave(int category) override {
    calls.push_back("MoveWorkersToCave " + std::to_string(category));
    for (auto& group : workerData) {
      if (group.category != category) continue;
      for (auto& w : group.workers)
        if (w) w->StartMoveTowardsHome();
      return;
    }
  }
  void MakeWorkersWorkForQueen() override {
    calls.push_back("MakeWorkersWorkForQueen");
    for (auto& group : workerData)
      for (auto& w : group.workers)
        if (w) w->WorkForQueen();
  }
  void ActivateQueen() override {
    calls.push_back("ActivateQueen");
    Controller::UnlockQueen();
    if (queen) queen->Show();
  }
  void StartQueenMovement() override {
    calls.push_back("StartQueenMovement");
    if (queen) queen->StartMoveTowardsHome();
    Controller::MoveQueen();
  }
  void ActivatePlantMonsters() override { calls.push_back("ActivatePlantMonsters"); }
  void Start() override {}

  bool Asked(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  std::vector<std::string> calls;
};

// One member of the test colony.
struct MemberSetup {
  HelperType type = HelperType::kWorker;
  int category = 1;
  int num = 1;
  Vector3 at{0.0f};
  bool paces = true;
  bool walksPath = true;
};

class ColonyTest : public enemy_test::EnemyTest {
 protected:
  ColonyTest() {
    tw.world().RegisterScene("GamePlayScene", [this] { Build(); });
  }

  // The three workers of group 1 and of group 2, the King, three soldiers of each group.
  static std::vector<MemberSetup> WholeColony() {
    std::vector<MemberSetup> m;
    for (int c = 1; c <= 2; ++c)
      for (int n = 1; n <= 3; ++n)
        m.push_back({HelperType::kWorker, c, n, {8.0f * n, 0.0f, 12.0f * c}});
    m.push_back({HelperType::kQueen, 1, 1, {0.0f, 0.0f, 40.0f}, false});
    for (int c = 1; c <= 2; ++c)
      for (int n = 1; n <= 3; ++n)
        m.push_back({HelperType::kSoldier, c, n, {-8.0f * n, 0.0f, 12.0f * c}, false});
    return m;
  }

  // Loads the scene with these members and plays until the run has begun.
  void Load(std::vector<MemberSetup> members) {
    setups = std::move(members);
    tw.world().LoadSceneNow("GamePlayScene");
    tw.Step(6.0);
    ASSERT_TRUE(controller->CanInteract());
  }
  // A second load of the same scene: a fresh world of objects over the same store.
  void Reload() { Load(setups); }

  Helper* Member(HelperType type, int category, int num) const {
    for (Helper* h : members)
      if (h && h->type == type && h->workerCategory == category && h->workerNum == num) return h;
    return nullptr;
  }
  Helper* Worker(int category, int num) const { return Member(HelperType::kWorker, category, num); }
  Helper* Soldier(int category, int num) const {
    return Member(HelperType::kSoldier, category, num);
  }
  Helper* King() const { return Member(HelperType::kQueen, 1, 1); }

  // The creature bumps into the member from its left side.
  void Touch(Helper* member) {
    Vector3 at = member->transform()->position() + Vector3(-0.9f, 0.0f, 0.0f);
    at.y = 0.0f;
    player->transform()->SetPosition(at);
    tw.StepFrames(3);
  }
  // The creature's follow order as its button gives it: every member of its list hears it.
  void OrderFollow(bool follow) {
    player->hasOrderedFollowing = follow;
    for (auto& member : player->soliders) {
      if (!member) continue;
      if (follow) {
        member->FollowPlayer(player, true);
      } else if (member->type == HelperType::kSoldier && member->IsSoliderUnlocked() &&
                 member->State() == HelperState::kFollowingPlayer) {
        member->BecomeIdle();
      }
    }
  }
  void MoveCreatureTo(const Vector3& at) {
    player->transform()->SetPosition(at);
    tw.StepFrames(1);
  }

  static int Markers(const Helper* member) {
    int n = 0;
    for (auto* item : platform::MiniMap::items())
      if (item->gameObject() == member->gameObject()) ++n;
    return n;
  }
  static bool Active(const Helper* member) { return member->gameObject()->activeSelf(); }
  static float ModelY(const Helper* member) {
    return member->model->transform()->localPosition().y;
  }
  static const std::string& Animation(const Helper* member) {
    return member->myAnimator->GetCurrentStateName();
  }
  static bool Standing(const Helper* member) {
    return member->myRigidbody->constraints() == platform::RigidbodyConstraints::kFreezeAll;
  }
  static Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
  }
  static float FlatDistance(const Helper* member, const Vector3& to) {
    return platform::math::Distance(Flat(member->transform()->position()), Flat(to));
  }

  // Sets the stored stage as play would have left it.
  static void AtStage(QuillMessageType stage) { Controller::SetMessageType(stage, false); }

  std::vector<MemberSetup> setups;
  std::vector<Helper*> members;
  SpyColonyWorld* colonyWorld = nullptr;
  QuillPath* homePath = nullptr;
  GameObject* home = nullptr;
  std::vector<GameObject*> workPoints;
  int colonyLayer = -1;

 private:
  void Build() {
    using namespace platform;
    members.clear();
    workPoints.clear();
    DefineWorldLayers();
    terrainLayer = Layers::NameToLayer("Terrain");
    enemyLayer = Layers::NameToLayer("Enemy");
    ground = MakeBox("Ground", "Terrain", terrainLayer, {0, -0.5f, 0}, {400, 1, 400});
    // Members pass through one another, so that a group walking one path does not queue up
    // behind the first to arrive.
    colonyLayer = Layers::Define("Colony");
    Physics::IgnoreLayerCollision(colonyLayer, colonyLayer);

    auto* root = GameObject::Create("Player");
    player = BuildCreature(root, {.graph = player_test::CreatureGraph(),
                                  .modelHeight = player_test::kModelY,
                                  .moonpixyFigures = false,
                                  .capsule = {0.5f, 2.0f, 1, Vector3(0, 1, 0)},
                                  .sounds = false});
    auto* follow = GameObject::Create("FollowVolume", root);
    follow->SetTag("WorkerFollowCollider");
    follow->SetLayer(Layers::kIgnoreRaycast);
    follow->transform()->SetLocalPosition({0, 1, 0});
    follow->AddComponent<SphereCollider>(kFollowRadius)->SetIsTrigger(true);

    sound = BuildSoundManager(GameObject::Create("Sound"), {.clips = false});
    controller = BuildGameController(GameObject::Create("GameController"),
                                     {.player = player, .soundManager = sound, .music = false});
    hud = BuildHud(controller).ui;
    generator = GameObject::Create("EnemyGenerator")->AddComponent<enemy_test::SpyGenerator>();
    generator->placementDifference = kPlacementDifference;
    generator->enemyPlacementLayer = Layers::GetMask({"Terrain", "Water"});
    controller->enemyGenerator = generator;
    colonyWorld = GameObject::Create("WorldActivation")->AddComponent<SpyColonyWorld>();
    controller->workersController = colonyWorld;

    cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 40, -60});
    cameraObject->transform()->LookAt({0, 0, 20});
    cameraObject->AddComponent<Camera>();

    auto* pathRoot = GameObject::Create("PathHome");
    homePath = pathRoot->AddComponent<QuillPath>();
    homePath->checkTag = "Worker";
    for (const Vector3& p : kPathPoints) {
      auto* o = GameObject::Create("Point", pathRoot);
      o->transform()->SetPosition(p);
      o->SetLayer(Layers::kIgnoreRaycast);
      o->AddComponent<SphereCollider>(1.5f)->SetIsTrigger(true);
      homePath->pathPoints.emplace_back(o->AddComponent<QuillPoint>());
    }
    home = GameObject::Create("Home");
    home->SetTag("WorkerHome");
    home->SetLayer(Layers::kIgnoreRaycast);
    home->transform()->SetPosition(kHome);
    home->AddComponent<BoxCollider>(Vector3(4, 2, 4), Vector3(0, 1, 0))->SetIsTrigger(true);

    std::vector<HelperData> groups(2);
    std::vector<HelperData> soldierGroups(2);
    for (int c = 0; c < 2; ++c) groups[c].category = soldierGroups[c].category = c + 1;
    for (const MemberSetup& s : setups) {
      Helper* h = MakeMember(s);
      members.push_back(h);
      if (s.type == HelperType::kWorker) groups[s.category - 1].workers.emplace_back(h);
      if (s.type == HelperType::kSoldier) {
        soldierGroups[s.category - 1].workers.emplace_back(h);
        player->soliders.emplace_back(h);
      }
      if (s.type == HelperType::kQueen) colonyWorld->queen = h;
    }
    colonyWorld->workerData = groups;
    colonyWorld->soliderData = soldierGroups;
  }

  Helper* MakeMember(const MemberSetup& s) {
    using namespace platform;
    static const char* kinds[] = {"Worker", "King", "Soldier"};
    const std::string name = std::string(kinds[static_cast<int>(s.type)]) +
                             std::to_string(s.category) + "." + std::to_string(s.num);
    auto* o = GameObject::Create(name);
    o->SetTag("Worker");
    o->SetLayer(colonyLayer);
    o->transform()->SetPosition(s.at);
    o->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeRotation);
    o->AddComponent<BoxCollider>(Vector3(1.0f), Vector3(0, 0.5f, 0));
    auto* model = GameObject::Create("Model", o);
    model->transform()->SetLocalPosition({0, kGroundedY, 0});
    model->AddComponent<Animator>(MemberGraph());
    model->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.0f)));
    auto* relay = model->AddComponent<WorkerRenderer>();
    if (s.paces) o->AddComponent<PhysicalIdleMovement>()->moveDistance = 2.0f;

    auto* h = o->AddComponent<Helper>();
    relay->workerParent = h;
    h->type = s.type;
    h->workerCategory = s.category;
    h->workerNum = s.num;
    h->model = model;
    h->canFly = true;
    h->groundedYPos = kGroundedY;
    h->flyingYPos = kFlyingY;
    if (s.walksPath) h->path = homePath;
    h->homeTransform = home->transform();
    auto* work = GameObject::Create("WorkPoint" + name);
    work->transform()->SetPosition(kHome + Vector3(3.0f * s.num, 0.0f, 6.0f * s.category));
    workPoints.push_back(work);
    h->workPointTransform = work->transform();
    return h;
  }
};

}  // namespace colony_test
