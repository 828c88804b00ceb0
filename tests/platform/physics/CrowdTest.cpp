/*
 * Checks queries, contact notices and waking in a world that already holds a hundred resting
 * bodies. The fixture's constructor builds the floor and the crowd, and each test calls Settle
 * before it measures, so that the bodies are asleep when something changes. Some tests then query
 * at once without a step, which shows that queries take up changes by themselves; others step on
 * and watch a body move or a spy's log grow. Tests that loop over cases restore the global
 * settings and remove their objects at the end of each round, because the crowd and the world are
 * shared between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactSpy.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using namespace physics_test;

namespace {

const Vector3 kDown{0.0f, -1.0f, 0.0f};

// A floor with a crowd of resting bodies on the "Crowd" layer, stepped long enough for them to
// fall asleep, so queries and changes meet a settled world as they do in play.
class CrowdTest : public PhysicsTest {
 protected:
  // The bodies form a grid of ten by ten, 4 units apart, with x and z from -36 to 0. The index
  // gives the place: crowd[37] has column 7 and row 3, so it stands at x = -8, z = -24. The
  // capsules are 2 high and start at y = 1, already touching the floor.
  CrowdTest() {
    crowdLayer = Layers::Define("Crowd");
    otherLayer = Layers::Define("Other");
    Floor(0.0f, "Ground", {80.0f, 1.0f, 80.0f});
    for (int i = 0; i < 100; ++i) {
      GameObject* go =
          Make("member", {-36.0f + 4.0f * (i % 10), 1.0f, -36.0f + 4.0f * (i / 10)}, "Crowd");
      go->SetLayer(crowdLayer);
      go->AddComponent<CapsuleCollider>(0.4f, 2.0f);
      // Frozen rotation keeps the capsules upright, so they do not topple and their places stay
      // known.
      go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeRotation);
      crowd.push_back(go);
    }
  }

  // 150 steps of 0.02 are three seconds.
  void Settle() { Steps(150); }

  // Whether both a ray down through p and a small sphere at p find the object's collider.
  bool Found(GameObject* target, const Vector3& p, int mask) {
    Collider* collider = target->GetComponentInChildren<Collider>(true);
    RaycastHit hit;
    // The ray starts 10 above the point and ends 10 below it. It names only the nearest collider
    // on the mask, so nothing else on that mask may stand above the target.
    bool byRay = Physics::Raycast(p + Vector3(0.0f, 10.0f, 0.0f), kDown, &hit, 20.0f, mask) &&
                 hit.collider == collider;
    std::vector<Collider*> found;
    Physics::OverlapSphere(p, 0.3f, found, mask);
    bool bySphere = std::find(found.begin(), found.end(), collider) != found.end();
    // Without this check a case that expects nothing would pass although one of the two queries
    // still finds the object.
    EXPECT_EQ(byRay, bySphere) << "the ray and the sphere disagree";
    return byRay && bySphere;
  }

  int crowdLayer = 0;
  int otherLayer = 0;
  // Kept in creation order, which the tests rely on both for places in the grid and for the
  // expected order of results.
  std::vector<GameObject*> crowd;
};

TEST_F(CrowdTest, QueriesAmongManyBodiesFindExactlyWhatTheMaskAndStateAllow) {
  struct Case {
    std::string name;
    bool body;  // a dynamic body, else a static box
    // Runs after the crowd settled.
    std::function<void(GameObject* target)> change;
    bool onCrowdMask;  // the query asks for the crowd's layer, else the other layer
    bool expectFound;
  };
  // Both places lie outside the grid, so no member of the crowd can be hit in the target's stead.
  const Vector3 home{2.0f, 1.0f, 2.0f};
  const Vector3 away{-2.0f, 1.0f, 30.0f};
  auto stay = [](GameObject*) {};
  const Case cases[] = {
      {"on the mask", false, stay, true, true},
      {"off the mask", false, stay, false, false},
      {"a body on the mask", true, stay, true, true},
      {"a trigger while queries hit triggers", false,
       [](GameObject* g) { g->GetComponent<Collider>()->SetIsTrigger(true); }, true, true},
      {"a trigger while queries skip triggers", false,
       [](GameObject* g) {
         g->GetComponent<Collider>()->SetIsTrigger(true);
         // This setting belongs to the world and not to the target, so the loop turns it back on
         // after each case.
         Physics::SetQueriesHitTriggers(false);
       },
       true, false},
      {"a disabled collider", false,
       [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); }, true, false},
      {"an inactive object", true, [](GameObject* g) { g->SetActive(false); }, true, false},
      {"a static collider moved, no step since", false,
       [away](GameObject* g) { g->transform()->SetPosition(away); }, true, true},
      {"a body moved by its transform, no step since", true,
       [away](GameObject* g) { g->transform()->SetPosition(away); }, true, true},
      {"a collider moved by its parent", false,
       [away, home](GameObject* g) {
         GameObject* parent = GameObject::Create("parent");
         g->transform()->SetParent(parent->transform());
         // Moving the parent by away - home = (-4, 0, 28) carries the child from home to away
         // without its own position being set.
         parent->transform()->SetPosition(away - home);
       },
       true, true},
      {"a layer changed after it settled", false,
       [other = otherLayer](GameObject* g) { g->SetLayer(other); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* target = Make("target", home, "Target");
    target->SetLayer(crowdLayer);
    target->AddComponent<BoxCollider>(Vector3(1.0f, 0.5f, 1.0f));
    if (c.body) {
      // A body would fall from y = 1 while settling. At 0.25 the box, 0.5 high, already lies on
      // the floor.
      target->transform()->SetPosition(home - Vector3(0.0f, 0.75f, 0.0f));
      target->AddComponent<Rigidbody>();
    }
    Settle();
    const Vector3 before = target->transform()->position();
    // No step follows before the queries below, so they have to see the change by themselves.
    c.change(target);
    const Vector3 at = target->transform()->position();
    int mask = 1 << (c.onCrowdMask ? crowdLayer : otherLayer);
    EXPECT_EQ(Found(target, at, mask), c.expectFound);
    // Applies to the cases that move the target. An entry left behind at the old place would be
    // found here.
    if (at != before) EXPECT_FALSE(Found(target, before, mask)) << "still found where it was";
    // The crowd itself is found where it rests, on its own layer only.
    EXPECT_TRUE(Found(crowd[37], crowd[37]->transform()->position(), 1 << crowdLayer));
    EXPECT_FALSE(Found(crowd[37], crowd[37]->transform()->position(), 1 << otherLayer));
    Physics::SetQueriesHitTriggers(true);
    GameObject::Destroy(target);
    Steps(1);
  }
}

TEST_F(CrowdTest, OverlapSphereListsManyBodiesOnceEachInCreationOrder) {
  Settle();
  std::vector<Collider*> found;
  // A wide sphere at the height of their middles: every member whose capsule it reaches.
  const Vector3 centre(-18.0f, 1.0f, -36.0f);
  const float radius = 18.3f;
  std::vector<Collider*> expected;
  for (GameObject* member : crowd) {
    Vector3 d = member->transform()->position() - centre;
    // At the height of their middles the nearest point of a capsule is its axis distance less the
    // radius 0.4. A member 18 across and 4 along is 18.44 away, so 18.04 counts as reached; at 18
    // and 8 it is 19.3 and does not.
    if (std::hypot(d.x, d.z) - 0.4f <= radius) expected.push_back(member->GetComponent<Collider>());
  }
  // Guards against a comparison of two nearly empty lists; by the grid 40 members are expected.
  ASSERT_GT(expected.size(), 20u);
  EXPECT_EQ(Physics::OverlapSphere(centre, radius, found, 1 << crowdLayer),
            static_cast<int>(expected.size()));
  EXPECT_EQ(found, expected);  // once each, in creation order
  // The buffer is reused: a second query replaces what was there.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(100.0f, 0.0f, 0.0f), 1.0f, found), 0);
  EXPECT_TRUE(found.empty());
}

TEST_F(CrowdTest, RaycastAllThroughARowNamesEachBodyOnceNearestFirst) {
  Settle();
  std::vector<RaycastHit> hits = Physics::RaycastAll(
      Vector3(-40.0f, 1.0f, -36.0f), Vector3(1.0f, 0.0f, 0.0f), 100.0f, 1 << crowdLayer);
  // The first ten members form the row at z = -36, which the ray runs along. The size is asserted
  // because it bounds the index into both lists below.
  ASSERT_EQ(hits.size(), 10u);
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider, crowd[i]->GetComponent<Collider>());
    if (i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  }
}

// Resting bodies sleep; each change around a sleeping body must wake it, or it would hang in
// the air or ignore what the game asks of it.
TEST_F(CrowdTest, ASleepingBodyWakesForEveryChangeThatConcernsIt) {
  struct Case {
    std::string name;
    std::function<void(GameObject* body, GameObject* floor)> change;
    bool rises;  // else it falls
  };
  const Case cases[] = {
      {"its floor is switched off",
       [](GameObject*, GameObject* floor) { floor->GetComponent<Collider>()->SetEnabled(false); },
       false},
      {"its floor is moved away",
       [](GameObject*, GameObject* floor) {
         floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 50.0f));
       },
       false},
      {"its floor is destroyed", [](GameObject*, GameObject* floor) { GameObject::Destroy(floor); },
       false},
      {"an impulse",
       [](GameObject* b, GameObject*) {
         b->GetComponent<Rigidbody>()->AddForce(Vector3(0.0f, 8.0f, 0.0f), ForceMode::kImpulse);
       },
       true},
      {"a velocity",
       [](GameObject* b, GameObject*) {
         b->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f, 5.0f, 0.0f));
       },
       true},
      {"gravity turned upside down",
       [](GameObject*, GameObject*) { Physics::SetGravity(Vector3(0.0f, 9.81f, 0.0f)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ledge stands at x = z = 60, beyond the main floor, which ends at 40. Nothing can catch
    // the body once it falls.
    GameObject* floor = Floor(20.0f, "Ledge", {2.0f, 1.0f, 2.0f}, 60.0f, 60.0f);
    GameObject* body = Ball({60.0f, 20.5f, 60.0f});
    // One of the cases destroys the ledge itself, so the cleanup asks the handle whether there is
    // still something to destroy.
    Handle<GameObject> floorHandle(floor);
    Settle();
    const float before = body->transform()->position().y;
    // The body must be at rest on the ledge first, or the later difference in height would say
    // nothing about waking.
    ASSERT_NEAR(before, 20.5f, 0.05f);
    c.change(body, floor);
    // Fifteen steps are 0.3 s, in which free fall covers about 0.44 units. That is enough to pass
    // the threshold of 0.3, and the same holds upwards under reversed gravity.
    Steps(15);
    const float after = body->transform()->position().y;
    if (c.rises) {
      EXPECT_GT(after, before + 0.3f);
    } else {
      EXPECT_LT(after, before - 0.3f);
    }
    // Gravity acts on the whole world, so the next case needs the standard value back.
    Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    GameObject::Destroy(body);
    if (GameObject* left = floorHandle.Get()) GameObject::Destroy(left);
    Steps(1);
  }
}

TEST_F(CrowdTest, ATriggerMadeAroundASleepingBodyReportsIt) {
  auto* spy = crowd[12]->AddComponent<ContactSpy>();
  Settle();
  GameObject* area = Make("area", crowd[12]->transform()->position(), "Area");
  // The box reaches 1.5 to each side while the neighbours stand 4 away, so it surrounds this one
  // member. The sleeping body does not move into it; the new trigger has to find the body.
  area->AddComponent<BoxCollider>(Vector3(3.0f))->SetIsTrigger(true);
  Steps(2);
  EXPECT_EQ(spy->Count("TriggerEnter", "Area"), 1);
}

TEST_F(CrowdTest, ALayerChangedAtRestCountsAtOnceForContacts) {
  const int ghosts = Layers::Define("CrowdTestGhost");
  // The pair is ignored before the crowd settles, so the later change of layer is the single thing
  // that can end the contact. The floor is on the default layer.
  Physics::IgnoreLayerCollision(ghosts, Layers::kDefault);
  GameObject* member = crowd[44];
  auto* spy = member->AddComponent<ContactSpy>();
  Settle();
  ASSERT_EQ(spy->Changes(), std::vector<std::string>{"CollisionEnter:Ground"});
  const float resting = member->transform()->position().y;
  member->SetLayer(ghosts);  // nothing else changes: the body sleeps on
  Steps(30);
  EXPECT_EQ(spy->Changes(),
            (std::vector<std::string>{"CollisionEnter:Ground", "CollisionExit:Ground"}));
  EXPECT_LT(member->transform()->position().y, resting - 0.5f);  // falls through the floor
  Physics::IgnoreLayerCollision(ghosts, Layers::kDefault, false);
}

TEST_F(CrowdTest, SleepingBodiesKeepTheirContactsAndStayPut) {
  auto* spy = crowd[5]->AddComponent<ContactSpy>();
  Settle();
  const Vector3 before = crowd[5]->transform()->position();
  // Stays have already been counted while settling, so the number is noted and the difference is
  // compared.
  const int stays = spy->Count("CollisionStay", "Ground");
  Steps(50);
  // Exact equality is meant here: a sleeping body must not drift even slightly. It goes on
  // receiving one stay per step all the same.
  EXPECT_EQ(crowd[5]->transform()->position(), before);
  EXPECT_EQ(spy->Count("CollisionStay", "Ground") - stays, 50);
  EXPECT_EQ(spy->Count("CollisionExit"), 0);
}

}  // namespace
