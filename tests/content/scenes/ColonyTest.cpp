/*
 * Loads GamePlayScene afresh for each test and checks how the colony is wired, where its paths run
 * and where its members stand. The fixture resets the progress, loads the scene and reaches the
 * colony through the game controller; Members then flattens the groups into one list for the tests
 * to walk. Ground and obstacles are judged by physics queries: a ray downwards finds the surface,
 * and a sphere lifted off it finds props. Only the test of where members stand steps time, and it
 * does so after its first round of checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <string>

#include "colony/Helper.h"
#include "colony/QuillPath.h"
#include "colony/QuillPoint.h"
#include "colony/WorkerRenderer.h"
#include "content/scenes/ColonyBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/world/ColonyPlacements.h"
#include "content/world/WorldLayout.h"
#include "enemies/PhysicalIdleMovement.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Drops the height: the y of the result is the world's z, which matters wherever the tests below
// read .y from a flat point.
Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

class ColonySceneTest : public ::testing::Test {
 protected:
  // A constructor cannot use ASSERT, so a failed lookup leaves activation null, and the tests that
  // use it assert on it first. The reset comes before the load because the progress is static and
  // may still hold another test's values.
  ColonySceneTest() {
    Controller::ResetClassValues();
    RegisterScenes(world);
    world.LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
    activation = gc ? gc->workersController.Get() : nullptr;
  }
  ~ColonySceneTest() override { Controller::ResetClassValues(); }

  // The workers come first, then the soldiers, and the King last. A handle that is not set comes
  // through as a null entry. The braces copy the group lists, but the pointers lead to the scene's
  // own helpers.
  std::vector<Helper*> Members() const {
    std::vector<Helper*> all;
    for (const auto& groups : {activation->workerData, activation->soliderData})
      for (const HelperData& d : groups)
        for (const auto& h : d.workers) all.push_back(h.Get());
    all.push_back(activation->queen.Get());
    return all;
  }

  // The solid things a member must not stand in or walk through.
  static int Solids() { return Layers::GetMask({"Props"}); }

  // The ground under a point: a ray from high above on every layer a ray sees.
  static bool GroundUnder(const Vector3& at, RaycastHit* hit) {
    // For a point at height 2 the ray runs from 32 down to -48 and reports the first surface it
    // meets, so a prop overhead or water on top hides the terrain. Both are in the mask for that
    // reason: callers read the tag of what was hit to tell open ground from the rest.
    return Physics::Raycast(Vector3(at.x, at.y + 30.0f, at.z), {0, -1, 0}, hit, 80.0f,
                            Layers::GetMask({"Terrain", "Water", "Props"}));
  }

  testing_support::TestWorld tw;
  World& world = tw.world();
  GameController* gc = nullptr;
  InteractableItemsController* activation = nullptr;
};

TEST_F(ColonySceneTest, TheWorldActivationHoldsTwoGroupsOfEachKindAndTheKing) {
  ASSERT_NE(activation, nullptr) << "the game controller's workersController";
  EXPECT_EQ(activation->gameObject()->name(), "WorldActivation");
  QuillPlayer* player = gc->player.Get();

  struct Kind {
    const std::vector<HelperData>& groups;
    HelperType type;
    const char* prefix;
  };
  std::set<std::string> names;
  std::set<Helper*> soldiers;
  for (const Kind& k : {Kind{activation->workerData, HelperType::kWorker, "Worker"},
                        Kind{activation->soliderData, HelperType::kSoldier, "Soldier"}}) {
    ASSERT_EQ(k.groups.size(), 2u) << k.prefix;
    for (int g = 0; g < 2; ++g) {
      const HelperData& d = k.groups[g];
      EXPECT_EQ(d.category, g + 1);
      ASSERT_EQ(d.workers.size(), 3u);
      std::set<int> numbers;
      for (const auto& h : d.workers) {
        ASSERT_TRUE(h);
        EXPECT_EQ(h->type, k.type);
        EXPECT_EQ(h->workerCategory, d.category) << "recruited group by group";
        numbers.insert(h->workerNum);
        // Group 2, number 3 of the workers gives Worker2_3.
        const std::string name =
            std::string(k.prefix) + std::to_string(d.category) + "_" + std::to_string(h->workerNum);
        EXPECT_EQ(h->gameObject()->name(), name);
        int named = 0;
        // Each match adds 1 and the member itself is among the objects, so a total of 1 means that
        // nothing else in the world bears its name.
        for (auto& o : world.objects()) named += o->name() == name;
        EXPECT_EQ(named, 1) << name << ": a scripted run finds it by its name alone";
        names.insert(name);
        if (k.type == HelperType::kSoldier) soldiers.insert(h.Get());
      }
      // With exactly three workers in the group, equal sets mean that each number occurs once, in
      // whatever order they are listed.
      EXPECT_EQ(numbers, (std::set<int>{1, 2, 3}));
    }
  }
  // Two kinds with two groups of three make 12 names; a name used twice would leave the set
  // smaller.
  EXPECT_EQ(names.size(), 12u);

  ASSERT_TRUE(activation->queen);
  EXPECT_EQ(activation->queen->type, HelperType::kQueen);
  EXPECT_EQ(activation->queen->gameObject()->name(), "King");
  EXPECT_EQ(player->queen.Get(), activation->queen.Get());
  std::set<Helper*> called;
  for (const auto& s : player->soliders) called.insert(s.Get());
  // Compared as sets, so the order is free; a soldier left out, a worker among them or an unset
  // handle makes the two differ.
  EXPECT_EQ(called, soldiers) << "the creature calls every soldier, and only them";
}

TEST_F(ColonySceneTest, EveryMemberIsWholeAndTheKindsShowApartOnTheMap) {
  ASSERT_NE(activation, nullptr);
  std::map<HelperType, std::pair<std::string, Vector4>> marker;
  for (Helper* h : Members()) {
    ASSERT_NE(h, nullptr);
    GameObject* go = h->gameObject();
    SCOPED_TRACE(go->name());
    EXPECT_EQ(go->tag(), kColonyMemberTag);
    auto* body = go->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    auto* collider = go->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger()) << "the creature bumps into it to recruit it";
    ASSERT_TRUE(h->model);
    EXPECT_TRUE(h->model->transform()->IsChildOf(go->transform()));
    auto* animator = h->model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* trigger : {"Idle", "Run", "Attack", "Eat"})
      EXPECT_TRUE(animator->HasParameter(trigger, AnimatorParameterType::kTrigger)) << trigger;
    auto relays = go->GetComponentsInChildren<WorkerRenderer>(true);
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_EQ(relays[0]->workerParent.Get(), h);
    EXPECT_TRUE(relays[0]->gameObject()->GetComponent<MeshRenderer>());
    // Comparing two truth values tests both directions: a worker without the component fails, and
    // so does a soldier or the King with it. The work point is tested the same way.
    EXPECT_EQ(go->GetComponent<PhysicalIdleMovement>() != nullptr, h->type == HelperType::kWorker)
        << "workers pace";
    EXPECT_TRUE(h->canFly);
    EXPECT_GT(h->flyingYPos, h->groundedYPos);
    EXPECT_TRUE(h->homeTransform);
    EXPECT_EQ(static_cast<bool>(h->workPointTransform), h->type == HelperType::kWorker);
    ASSERT_TRUE(h->path);
    EXPECT_GE(h->path->pathPoints.size(), 2u);

    // emplace leaves an existing entry alone and returns it, so the first member of a kind sets
    // the shape and the colour that later ones of its kind are held to.
    const auto seen = marker.emplace(h->type, std::make_pair(h->graphicPrefab, h->icon));
    EXPECT_EQ(seen.first->second.first, h->graphicPrefab) << "one marker per kind";
    EXPECT_EQ(seen.first->second.second, h->icon);
  }
  ASSERT_EQ(marker.size(), 3u);
  // b starts one past a, so each pair of kinds is compared once: three kinds give three pairs.
  for (auto a = marker.begin(); a != marker.end(); ++a)
    for (auto b = std::next(a); b != marker.end(); ++b) {
      EXPECT_NE(a->second.first, b->second.first) << "a shape of its own on the map";
      EXPECT_GT(glm::distance(a->second.second, b->second.second), 0.3f) << "and a colour";
    }
}

TEST_F(ColonySceneTest, PathsAreWaypointTriggersOverOpenGround) {
  ASSERT_NE(activation, nullptr);
  // Members share paths, and the set folds them together: thirteen members come down to five
  // paths.
  std::set<QuillPath*> paths;
  for (Helper* h : Members()) paths.insert(h->path.Get());
  // Two worker paths, the King's, and the two soldier rounds.
  EXPECT_EQ(paths.size(), 5u);
  for (QuillPath* path : paths) {
    SCOPED_TRACE(path->gameObject()->name());
    EXPECT_EQ(path->checkTag, kColonyMemberTag);
    for (size_t i = 0; i < path->pathPoints.size(); ++i) {
      QuillPoint* point = path->pathPoints[i].Get();
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->transform()->parent(), path->transform());
      EXPECT_EQ(point->gameObject()->layer(), Layers::kIgnoreRaycast);
      auto* trigger = point->GetComponent<Collider>();
      ASSERT_NE(trigger, nullptr);
      EXPECT_TRUE(trigger->isTrigger());
    }
  }
  // A member walks straight at each point in turn; a soldier then goes round again from the
  // last to the first. Every step of the way is on dry, gentle ground with nothing in the way.
  std::map<QuillPath*, bool> rounds;
  // Members that share a path write the same entry again; as they are of one kind, the answer
  // stays the same.
  for (Helper* h : Members()) rounds[h->path.Get()] = h->type == HelperType::kSoldier;
  for (auto [path, round] : rounds) {
    SCOPED_TRACE(path->gameObject()->name());
    std::vector<Vector3> legs;
    for (const auto& p : path->pathPoints) legs.push_back(p->transform()->position());
    // Repeating the first point closes the round: A, B, C becomes A, B, C, A, which the loop below
    // reads as the legs A-B, B-C and C-A.
    if (round) legs.push_back(legs.front());
    for (size_t i = 0; i + 1 < legs.size(); ++i) {
      const float length = glm::distance(Flat(legs[i]), Flat(legs[i + 1]));
      // Takes a sample for each unit of flat distance. A leg of 2.5 is sampled at 0, 1 and 2, and
      // its end is the next leg's first sample. The tiny minimum in the division keeps two points
      // at the same place from dividing zero by zero.
      for (float s = 0.0f; s <= length; s += 1.0f) {
        const Vector3 at = legs[i] + (legs[i + 1] - legs[i]) * (s / std::max(length, 1e-3f));
        RaycastHit hit;
        ASSERT_TRUE(GroundUnder(at, &hit));
        ASSERT_EQ(hit.collider->gameObject()->tag(), "Terrain")
            << "leg " << i << " at " << s << ": over " << hit.collider->gameObject()->name();
        // An upward part of 0.85 in the normal allows slopes up to about 32 degrees.
        EXPECT_GT(hit.normal.y, 0.85f) << "leg " << i << " at " << s;
        // The sphere covers 0.1 to 1.5 units above the ground, so a prop lower than 0.1 does not
        // count as being in the way.
        EXPECT_TRUE(Physics::OverlapSphere(hit.point + Vector3(0, 0.8f, 0), 0.7f, Solids()).empty())
            << "leg " << i << " at " << s << " runs into something";
      }
    }
  }
}

TEST_F(ColonySceneTest, TheWalksHomeEndAtTheCaveBesideTheKing) {
  ASSERT_NE(activation, nullptr);
  GameObject* homeObject = GameObject::Find("WorkerHome");
  ASSERT_NE(homeObject, nullptr);
  EXPECT_EQ(homeObject->tag(), "WorkerHome");
  auto* home = homeObject->GetComponent<BoxCollider>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isTrigger());
  GameObject* eaterObject = GameObject::Find("QueenFoodEater");
  ASSERT_NE(eaterObject, nullptr);
  EXPECT_EQ(eaterObject->tag(), "QueenFoodEater");
  auto* eater = eaterObject->GetComponent<SphereCollider>();
  ASSERT_TRUE(eater && eater->isTrigger());
  EXPECT_NEAR(eater->radius(), 6.0f, 1.0f);

  const WorldLayout layout = WorldLayout::Make();
  Helper* king = activation->queen.Get();
  EXPECT_LT(glm::distance(king->homeTransform->position(), eaterObject->transform()->position()),
            0.5f)
      << "the food eater stands around the King's place";
  EXPECT_LT(glm::distance(Flat(king->homeTransform->position()), Flat(layout.caveEntrance)), 5.0f)
      << "just outside the mouth";

  // Whatever is inside the home box, by a sphere query on the triggers' layer.
  auto inHome = [&](const Vector3& at) {
    // Waypoint triggers lie on this layer too, so a hit counts only if it is the home box itself.
    // The layer is a number, and the shift turns it into the mask that the query takes.
    for (Collider* c :
         Physics::OverlapSphere(at + Vector3(0, 0.5f, 0), 0.3f, 1 << Layers::kIgnoreRaycast))
      if (c == home) return true;
    return false;
  };
  for (Helper* h : Members()) {
    if (h->type == HelperType::kSoldier) continue;
    SCOPED_TRACE(h->gameObject()->name());
    const Vector3 place = h->homeTransform->position();
    EXPECT_TRUE(inHome(place)) << "its place at home is inside the box";
    // From the last point of its path it heads straight for its place: the box is on the way,
    // and it walks in less than a couple of units from its place.
    const Vector3 last = h->path->pathPoints.back()->transform()->position();
    // The last point must lie outside, or the walk below would begin in the box and show nothing
    // about entering it.
    EXPECT_FALSE(inHome(last));
    const float length = glm::distance(last, place);
    float firstInside = -1.0f;
    // Moves along the straight line in steps of 0.1 and stops at the first sample in the box; -1
    // means none was found. When both checks above hold, the two ends differ, so the length is not
    // zero.
    for (float s = 0.0f; s <= length && firstInside < 0.0f; s += 0.1f)
      if (inHome(last + (place - last) * (s / length))) firstInside = s;
    ASSERT_GE(firstInside, 0.0f);
    EXPECT_LT(length - firstInside, 2.0f);
    if (h->type == HelperType::kWorker) {
      const Vector3 work = h->workPointTransform->position();
      EXPECT_LT(glm::distance(Flat(work), Flat(king->homeTransform->position())), 7.0f)
          << "it works beside the King";
      EXPECT_TRUE(Physics::OverlapSphere(work + Vector3(0, 0.8f, 0), 0.7f, Solids()).empty());
    }
  }
}

// Every member waits on dry, gentle ground, inside nothing, and the creature can walk to it from
// its start: a flood over the ground from the start, one step of 2 units at a time, through
// what is dry, gentle and clear.
TEST_F(ColonySceneTest, EveryMemberStandsOnOpenGroundWithinAShortWalkOfTheStart) {
  ASSERT_NE(activation, nullptr);
  const WorldLayout layout = WorldLayout::Make();
  const Vector2 start = Flat(layout.creatureStart);
  constexpr float kCell = 2.0f;
  constexpr int kReach = 90;  // cells each way: 180 units
  // p.y is the world's z here. A height of 50 makes the ray start at 80 and end at 0, so a surface
  // below 0 counts as no ground. Slope and clearance are a little looser than for the spots where
  // members stand: 0.8 against 0.85, and a radius of 0.6 against 0.7.
  auto walkable = [&](const Vector2& p) {
    RaycastHit hit;
    if (!GroundUnder({p.x, 50.0f, p.y}, &hit)) return false;
    if (hit.collider->gameObject()->tag() != "Terrain" || hit.normal.y < 0.8f) return false;
    return Physics::OverlapSphere(hit.point + Vector3(0, 0.8f, 0), 0.6f, Solids()).empty();
  };
  const int side = 2 * kReach + 1;
  // One entry for each cell of a 181 by 181 grid with the start at its centre, holding the
  // shortest walk found so far; -1 marks a cell not reached.
  std::vector<float> walked(static_cast<size_t>(side) * side, -1.0f);
  // Shifts both coordinates by kReach to make them non-negative: (-90, -90) goes to 0 and the
  // start (0, 0) to 90 * 181 + 90 = 16380. Outside that reach the result is wrong or past the end,
  // so callers check the range first.
  auto index = [&](int x, int z) { return static_cast<size_t>(z + kReach) * side + (x + kReach); };
  using Node = std::pair<float, std::pair<int, int>>;
  // std::greater puts the shortest walk on top, so cells are expanded outwards in order of
  // distance.
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> frontier;
  walked[index(0, 0)] = 0.0f;
  frontier.push({0.0f, {0, 0}});
  while (!frontier.empty()) {
    const auto [d, at] = frontier.top();
    frontier.pop();
    // A cell is queued again whenever a shorter way to it turns up; the older, longer entry is
    // dropped here.
    if (d > walked[index(at.first, at.second)]) continue;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = at.first + dx, z = at.second + dz;
        if ((!dx && !dz) || std::abs(x) > kReach || std::abs(z) > kReach) continue;
        // A straight step adds 2 units and a diagonal one about 2.83.
        const float next = d + kCell * std::sqrt(static_cast<float>(dx * dx + dz * dz));
        float& w = walked[index(x, z)];
        // Compared before walkable is asked, so the physics queries run only for a cell that this
        // step would improve.
        if (w >= 0.0f && w <= next) continue;
        if (!walkable(start + kCell * Vector2(x, z))) continue;
        w = next;
        frontier.push({next, {x, z}});
      }
  }

  std::map<std::string, float> walk;
  for (Helper* h : Members()) {
    const std::string name = h->gameObject()->name();
    SCOPED_TRACE(name);
    const Vector3 at = h->transform()->position();
    RaycastHit hit;
    ASSERT_TRUE(GroundUnder(at, &hit));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Terrain")
        << "over " << hit.collider->gameObject()->name();
    EXPECT_NEAR(at.y, hit.point.y, 0.3f) << "standing on the ground";
    EXPECT_GT(hit.normal.y, 0.85f);
    EXPECT_TRUE(Physics::OverlapSphere(at + Vector3(0, 0.8f, 0), 0.7f, Solids()).empty());
    // The member's offset from the start, in cells, is rounded to the nearest one: 7 units is 3.5
    // cells and goes to 4.
    const Vector2 cell = (Flat(at) - start) / kCell;
    const int x = static_cast<int>(std::lround(cell.x)), z = static_cast<int>(std::lround(cell.y));
    // Guards the lookup below, which would otherwise read outside the grid.
    ASSERT_LE(std::max(std::abs(x), std::abs(z)), kReach) << "too far out";
    walk[name] = walked[index(x, z)];
    // An unreached cell holds -1, which would pass the upper limits, so it has to be caught here.
    EXPECT_GE(walk[name], 0.0f) << "no way there on foot";
    EXPECT_LE(walk[name], 150.0f);
  }
  // Found in the order of the quest: the first workers soonest, then the second, then the King.
  EXPECT_LT(walk["Worker1_1"], 40.0f);
  // The names must match the scene's exactly: the map would answer an unknown name with a walk of
  // 0.
  EXPECT_LT(walk["Worker1_1"], walk["Worker2_1"]);
  EXPECT_LT(walk["Worker2_1"], walk["King"]);
  // Members may have moved in these two seconds, so the ground is looked up again under where each
  // one is now.
  tw.Step(2.0);
  for (Helper* h : Members()) {
    RaycastHit hit;
    ASSERT_TRUE(GroundUnder(h->transform()->position(), &hit));
    EXPECT_NEAR(h->transform()->position().y, hit.point.y, 0.3f)
        << h->gameObject()->name() << " has settled on the ground";
  }
}

TEST_F(ColonySceneTest, TheCreatureCarriesTheFollowersVolume) {
  QuillPlayer* player = gc->player.Get();
  Transform* volume = player->transform()->Find("WorkerFollowCollider");
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->gameObject()->tag(), "WorkerFollowCollider");
  EXPECT_EQ(volume->gameObject()->layer(), Layers::kIgnoreRaycast);
  auto* sphere = volume->gameObject()->GetComponent<SphereCollider>();
  // A missing sphere fails this check and ends the test before its radius is read.
  ASSERT_TRUE(sphere && sphere->isTrigger());
  EXPECT_NEAR(sphere->radius(), 5.0f, 1.0f);
}

}  // namespace
