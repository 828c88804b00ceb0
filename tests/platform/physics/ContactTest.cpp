/*
 * Builds small scenes of floors, balls, boxes and triggers, advances them a set number of physics
 * steps and checks which contact notices arrive on both sides. A ContactSpy added to an object
 * logs its notices, and its react hook lets a test change the scene from inside one. Changes()
 * gives the enters and exits without the stays, while Count() can be narrowed to the tag of the
 * other object. Destruction is carried out by the next frame, so tests that loop over cases step
 * once before building again. The last test uses its own world to check that settings end with
 * their scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactSpy.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using namespace physics_test;

namespace {

class ContactTest : public PhysicsTest {};

using Changes = std::vector<std::string>;

TEST_F(ContactTest, SolidContactEntersStaysEveryStepAndExitsOnBothSides) {
  GameObject* ground = Floor(0.0f, "Ground");
  GameObject* ball = Ball({0.0f, 1.0f, 0.0f});
  auto* groundSpy = ground->AddComponent<ContactSpy>();
  auto* ballSpy = ball->AddComponent<ContactSpy>();

  // The ball's underside starts 0.5 above the floor, so at 9.81 the fall takes about 0.32 s, or 16
  // steps. The limit of 100 only keeps a contact that never comes from looping forever.
  int steps = 0;
  while (ballSpy->Count("CollisionEnter") == 0 && steps < 100) {
    Steps(1);
    ++steps;
  }
  ASSERT_EQ(ballSpy->Count("CollisionEnter", "Ground"), 1);
  EXPECT_EQ(groundSpy->Count("CollisionEnter", "Ball"), 1);

  // What each side is told about the other.
  const Collision& onBall = ballSpy->log.back().collision;
  // Both references point into the spies' logs, which grow with later notices, so they are read
  // before the next call to Steps.
  const Collision& onGround = groundSpy->log.back().collision;
  EXPECT_EQ(onBall.gameObject, ground);
  // The ground has no Rigidbody, so the ball is told of a null one, while the ground is told of
  // the ball's.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onGround.rigidbody, ball->GetComponent<Rigidbody>());
  ASSERT_GT(onBall.contactCount(), 0);
  // The normal points towards the side that is being told: up for the ball, down for the ground.
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(onGround.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_LT(onBall.relativeVelocity.y, -1.0f);  // it was falling onto the ground
  EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-5f);

  Steps(10);
  EXPECT_EQ(ballSpy->Count("CollisionStay"), 10);
  EXPECT_EQ(groundSpy->Count("CollisionStay"), 10);

  // Setting the transform moves the ball without any physics motion, and a single step must still
  // notice that the pair has parted.
  ball->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));  // lifted away by hand
  Steps(1);
  EXPECT_EQ(ballSpy->Changes(), (Changes{"CollisionEnter:Ground", "CollisionExit:Ground"}));
  EXPECT_EQ(groundSpy->Changes(), (Changes{"CollisionEnter:Ball", "CollisionExit:Ball"}));
  // An exit carries no contact points, as the two shapes no longer touch.
  EXPECT_TRUE(ballSpy->log.back().collision.contacts.empty());
}

TEST_F(ContactTest, DynamicBodyPassingAStaticTriggerEntersAndExitsWithoutBeingPushed) {
  GameObject* water = Make("water", {5.0f, 0.0f, 0.0f}, "Water");
  water->AddComponent<BoxCollider>(Vector3(2.0f))->SetIsTrigger(true);
  auto* waterSpy = water->AddComponent<ContactSpy>();
  GameObject* ball = Ball({0.0f, 0.0f, 0.0f}, 0.25f);
  auto* rb = ball->GetComponent<Rigidbody>();
  // Without gravity the ball keeps a straight line at constant speed, so the number of steps spent
  // inside can be worked out beforehand.
  rb->SetUseGravity(false);
  rb->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
  auto* ballSpy = ball->AddComponent<ContactSpy>();

  Steps(100);  // two seconds: from x = 0 to x = 10
  EXPECT_EQ(ballSpy->Changes(), (Changes{"TriggerEnter:Water", "TriggerExit:Water"}));
  EXPECT_EQ(waterSpy->Changes(), (Changes{"TriggerEnter:Ball", "TriggerExit:Ball"}));
  // Inside from x = 3.75 to 6.25 at 0.1 per step.
  EXPECT_NEAR(ballSpy->Count("TriggerStay"), 24, 1);
  EXPECT_EQ(ballSpy->Count("CollisionEnter"), 0);
  // An unchanged speed shows that the trigger gave the ball no push at all.
  EXPECT_FLOAT_EQ(rb->velocity().x, 5.0f);
}

// One way of making a moving collider pass a static one. The builder is a plain function pointer,
// which lets the test compare it with KinematicSolidBody to choose the wall's kind.
struct MovingTriggerCase {
  const char* name;
  // Builds the moving side near x = -4 and returns the object to move, and how to move it.
  GameObject* (*build)();
  // True moves the object through Rigidbody::MovePosition, false by setting its transform; the
  // second is for a mover without a Rigidbody.
  bool kinematicMove;
};

GameObject* KinematicTriggerBody() {
  GameObject* go = Make("carrier", {-4.0f, 0.0f, 0.0f}, "Carrier");
  go->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  return go;
}

// Returns the parent, because that is what the test moves, while the collider sits on the child.
// Both carry the tag Carrier, so the wall's expected log reads the same for all three builders.
GameObject* TriggerChildOfPlainObject() {
  GameObject* carrier = Make("carrier", {-4.0f, 0.0f, 0.0f}, "Carrier");
  GameObject* child = Make("sensor", {-4.0f, 0.0f, 0.0f}, "Carrier", carrier);
  child->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
  return carrier;
}

GameObject* KinematicSolidBody() {
  GameObject* go = Make("carrier", {-4.0f, 0.0f, 0.0f}, "Carrier");
  go->AddComponent<SphereCollider>(0.5f);
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  return go;
}

TEST_F(ContactTest, MovingTriggersMeetStaticColliders) {
  const MovingTriggerCase cases[] = {
      {"trigger on a kinematic body moved by MovePosition", KinematicTriggerBody, true},
      {"trigger on the child of an object moved by its transform", TriggerChildOfPlainObject,
       false},
      {"solid kinematic body passing a static trigger", KinematicSolidBody, true},
  };
  for (const MovingTriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* wall = Make("wall", {0.0f, 0.0f, 0.0f}, "Wall");
    auto* box = wall->AddComponent<BoxCollider>(Vector3(1.0f, 4.0f, 4.0f));
    // A pair needs a trigger on one side to raise trigger notices. The third mover is solid, so
    // here the wall has to be the trigger.
    if (c.build == KinematicSolidBody) box->SetIsTrigger(true);
    auto* wallSpy = wall->AddComponent<ContactSpy>();
    GameObject* mover = c.build();
    for (Transform* t : mover->transform()->children()) t->gameObject()->AddComponent<ContactSpy>();
    // The spy belongs on the object that holds the collider: the child where there is one,
    // otherwise the mover itself.
    if (mover->transform()->childCount() == 0) mover->AddComponent<ContactSpy>();
    Steps(2);  // everything settles where it was built first
    // Eighty moves of 0.1 lead from x = -4 to x = 4. The wall reaches from -0.5 to 0.5 and the
    // sphere has radius 0.5, so they overlap between about -1 and 1 and are apart at both ends.
    for (int i = 0; i < 80; ++i) {
      // The next target is built on the current position, so a move that was not carried out by
      // its step would leave the mover short of x = 4.
      Vector3 next = mover->transform()->position() + Vector3(0.1f, 0.0f, 0.0f);
      if (c.kinematicMove) {
        mover->GetComponent<Rigidbody>()->MovePosition(next);
      } else {
        mover->transform()->SetPosition(next);
      }
      Steps(1);
    }
    EXPECT_NEAR(mover->transform()->position().x, 4.0f, 1e-3f);
    EXPECT_EQ(wallSpy->Changes(), (Changes{"TriggerEnter:Carrier", "TriggerExit:Carrier"}));
    GameObject* sensor =
        mover->transform()->childCount() ? mover->transform()->GetChild(0)->gameObject() : mover;
    EXPECT_EQ(sensor->GetComponent<ContactSpy>()->Changes(),
              (Changes{"TriggerEnter:Wall", "TriggerExit:Wall"}));
    // Both objects must be gone before the next case, which builds its wall and mover in the same
    // places.
    GameObject::Destroy(wall);
    GameObject::Destroy(mover);
    Steps(1);
  }
}

TEST_F(ContactTest, StaticTriggerDoesNotWatchOtherStaticColliders) {
  GameObject* water = Make("water", {0.0f, 0.0f, 0.0f}, "Water");
  // The box reaches from -5 to 5 in height and the floor lies between -1 and 0, so the two overlap
  // throughout. The log stays empty because neither has a Rigidbody, not because they are apart.
  water->AddComponent<BoxCollider>(Vector3(10.0f))->SetIsTrigger(true);
  auto* spy = water->AddComponent<ContactSpy>();
  Floor(0.0f);
  Steps(5);
  EXPECT_TRUE(spy->log.empty());
}

TEST_F(ContactTest, DisablingOrDeactivatingInsideAHandlerRaisesTheExitsAtOnce) {
  // A body sinks into a pool of water; the pool switches itself off the moment it is entered,
  // and later the ball deactivates the ground it lands on.
  GameObject* pool = Make("pool", {0.0f, 0.5f, 0.0f}, "Water");
  // The pool fills the height from 0 to 1. The ball, of radius 0.5, enters it at y = 1.5 and lands
  // at y = 0.5, so the water is always met before the ground.
  auto* poolBox = pool->AddComponent<BoxCollider>(Vector3(4.0f, 1.0f, 4.0f));
  poolBox->SetIsTrigger(true);
  auto* poolSpy = pool->AddComponent<ContactSpy>();
  // Switching the collider off inside its own enter notice must raise the exit on both sides,
  // although the ball is still within the box.
  poolSpy->react = [poolBox](const std::string& what, GameObject*) {
    if (what == "TriggerEnter") poolBox->SetEnabled(false);
  };
  GameObject* ground = Floor(0.0f, "Ground");
  auto* groundSpy = ground->AddComponent<ContactSpy>();
  GameObject* ball = Ball({0.0f, 3.0f, 0.0f});
  auto* ballSpy = ball->AddComponent<ContactSpy>();
  ballSpy->react = [](const std::string& what, GameObject* other) {
    // The tag is checked so that the ball reacts to its landing and not to other objects.
    if (what == "CollisionEnter" && other->CompareTag("Ground")) other->SetActive(false);
  };

  Steps(150);
  // Leaving the water is never lost, and every side that entered is told it left.
  EXPECT_EQ(ballSpy->Changes(), (Changes{"TriggerEnter:Water", "TriggerExit:Water",
                                         "CollisionEnter:Ground", "CollisionExit:Ground"}));
  EXPECT_EQ(poolSpy->Changes(), (Changes{"TriggerEnter:Ball", "TriggerExit:Ball"}));
  EXPECT_EQ(groundSpy->Changes(), (Changes{"CollisionEnter:Ball", "CollisionExit:Ball"}));
  EXPECT_LT(ball->transform()->position().y, -5.0f);  // the ground is gone: it falls on

  // Back in the world, both meet again.
  poolBox->SetEnabled(true);
  ball->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
  // The ball has been falling for most of three seconds; without this it would keep that speed
  // when put back into the pool.
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  // With the reaction removed the pool stays enabled, so this second meeting is not cut short.
  poolSpy->react = nullptr;
  Steps(1);
  // The log still holds the first visit, so two enters mean one new one.
  EXPECT_EQ(poolSpy->Count("TriggerEnter"), 2);
  EXPECT_EQ(ballSpy->Count("TriggerEnter"), 2);
}

struct DestroyCase {
  const char* name;
  bool wholeObject;  // else only the ground's collider component
};

TEST_F(ContactTest, DestroyingAColliderWhileTouchingRaisesExitsAndTouchesNothingFreed) {
  const DestroyCase cases[] = {{"ground object destroyed", true},
                               {"ground collider destroyed", false}};
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* ground = Floor(0.0f, "Ground");
    auto* groundSpy = ground->AddComponent<ContactSpy>();
    // The handle turns false once the spy is destroyed. The raw pointer may be read only while the
    // handle is still true.
    Handle<ContactSpy> groundSpyHandle(groundSpy);
    // At y = 0.5 with radius 0.5 both balls touch the floor from the start, so three steps are
    // enough to get past the enter and into stays.
    GameObject* ball = Ball({0.0f, 0.5f, 0.0f});
    GameObject* second = Ball({3.0f, 0.5f, 0.0f});
    auto* ballSpy = ball->AddComponent<ContactSpy>();
    Steps(3);
    ASSERT_EQ(ballSpy->Count("CollisionEnter", "Ground"), 1);
    // The ball destroys what it stands on from inside its stay notice; the second ball's
    // notices for the same ground are still queued behind it.
    bool done = false;
    // The lambda captures c and done by reference. That holds because the ball that owns it is
    // destroyed before this round of the loop ends. The flag keeps the destruction from being
    // asked for twice.
    ballSpy->react = [&](const std::string& what, GameObject* other) {
      if (what != "CollisionStay" || done) return;
      if (c.wholeObject) {
        GameObject::Destroy(other);
      } else {
        GameObject::Destroy(other->GetComponent<BoxCollider>());
      }
      done = true;
    };
    Steps(1);
    EXPECT_EQ(ballSpy->Changes(), (Changes{"CollisionEnter:Ground", "CollisionExit:Ground"}));
    if (c.wholeObject) {
      EXPECT_FALSE(groundSpyHandle);
    } else {
      // The ground object lives on and hears about both balls leaving.
      ASSERT_TRUE(groundSpyHandle);
      // Both balls carry the tag Ball, so the count covers the one that acted and the one that
      // merely stood there.
      EXPECT_EQ(groundSpy->Count("CollisionExit", "Ball"), 2);
    }
    // Thirty steps are 0.6 s, enough to fall about 1.8 units from y = 0.5. The exit count is then
    // checked again, as the exit must not be repeated later.
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
    EXPECT_EQ(ballSpy->Count("CollisionExit"), 1);
    GameObject::Destroy(ball);
    GameObject::Destroy(second);
    // In the first case the ground is already gone and its pointer must not be used again.
    if (!c.wholeObject) GameObject::Destroy(ground);
    Steps(1);
    // No collider may remain in the simulation, whichever way the ground's was removed.
    EXPECT_EQ(world.Module<PhysicsWorld>().collidersInSimulation(), 0);
  }
}

TEST_F(ContactTest, BothSidesDestroyedTogetherRaiseNothing) {
  GameObject* ground = Floor(0.0f, "Ground");
  GameObject* ball = Ball({0.0f, 0.5f, 0.0f});
  auto* ballSpy = ball->AddComponent<ContactSpy>();
  auto* groundSpy = ground->AddComponent<ContactSpy>();
  Steps(3);
  // Handles are made while both spies are alive, since the raw pointers cannot be used to ask
  // afterwards.
  Handle<ContactSpy> ballHandle(ballSpy), groundHandle(groundSpy);
  GameObject::Destroy(ground);
  GameObject::Destroy(ball);
  tw.StepFrames(1, 0.0);  // a frame without a physics step: only the destruction
  EXPECT_FALSE(ballHandle);
  EXPECT_FALSE(groundHandle);
  EXPECT_EQ(world.Module<PhysicsWorld>().collidersInSimulation(), 0);
}

TEST_F(ContactTest, CollisionMatrixIgnoresALayerPair) {
  const int ghosts = Layers::Define("PhysicsTestGhost");
  const int floors = Layers::Define("PhysicsTestFloor");
  ASSERT_GE(ghosts, 0);
  ASSERT_GE(floors, 0);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ghosts, floors));
  // The pair is set in one order and read in the other, which shows that the matrix treats both
  // orders alike.
  Physics::IgnoreLayerCollision(floors, ghosts);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ghosts, floors));

  GameObject* ground = Floor(0.0f, "Ground");
  ground->SetLayer(floors);
  GameObject* ghost = Ball({0.0f, 1.0f, 0.0f}, 0.5f, "Ghost");
  ghost->SetLayer(ghosts);
  // A ball on its usual layer serves as a control: it must land on the same ground that the ghost
  // falls through.
  GameObject* solid = Ball({3.0f, 1.0f, 0.0f});
  auto* ghostSpy = ghost->AddComponent<ContactSpy>();
  Steps(60);
  EXPECT_LT(ghost->transform()->position().y, -2.0f);  // fell through
  EXPECT_TRUE(ghostSpy->log.empty());
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);

  // Queries do not use the matrix; and taking the pair back out of it applies to what is there.
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f));
  Physics::IgnoreLayerCollision(ghosts, floors, false);
  ghost->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
  // After 1.2 s of free fall the ghost moves at nearly 12 units per second, which has to be
  // cleared for it to drop from y = 1 afresh.
  ghost->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  Steps(60);
  EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(ghostSpy->Count("CollisionEnter", "Ground"), 1);
}

TEST_F(ContactTest, ChangingIntoATriggerEndsTheSolidContactAndStartsATriggerOne) {
  GameObject* ground = Floor(0.0f, "Ground");
  GameObject* ball = Ball({0.0f, 0.5f, 0.0f});
  // Without gravity the ball stays at the ground's surface after the ground stops being solid,
  // instead of sinking through it.
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* ballSpy = ball->AddComponent<ContactSpy>();
  Steps(2);
  ground->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Steps(2);
  // The order matters: the solid contact is closed before the trigger contact opens.
  EXPECT_EQ(ballSpy->Changes(),
            (Changes{"CollisionEnter:Ground", "CollisionExit:Ground", "TriggerEnter:Ground"}));
}

TEST_F(ContactTest, ContactsNameTheColliderOfABodyThatTouched) {
  // A body with a main box and a side box that reaches over a low wall.
  Floor(0.0f, "Ground");
  GameObject* wall = Make("wall", {3.0f, 0.25f, 0.0f}, "Wall");
  wall->AddComponent<BoxCollider>(Vector3(1.0f, 0.5f, 4.0f));
  GameObject* body = Make("body", {0.0f, 2.0f, 0.0f}, "Body");
  auto* main = body->AddComponent<BoxCollider>(Vector3(1.0f));
  // The side box is centred 3 along x and 0.6 below the body, so its underside is 0.7 below the
  // body's centre, while the main box reaches down only 0.5. The side box therefore lands first.
  auto* side =
      body->AddComponent<BoxCollider>(Vector3(1.0f, 0.2f, 1.0f), Vector3(3.0f, -0.6f, 0.0f));
  // The body is held up 3 units away from its centre, so it would tip over if it were free to
  // turn.
  body->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::kFreezeRotation);
  auto* spy = body->AddComponent<ContactSpy>();
  Steps(100);
  // The side box rests on the wall (top 0.5), which holds the body above the floor.
  EXPECT_NEAR(body->transform()->position().y, 0.5f + 0.1f + 0.6f, 0.02f);
  ASSERT_EQ(spy->Count("CollisionEnter", "Wall"), 1);
  EXPECT_EQ(spy->Count("CollisionEnter", "Ground"), 0);
  for (const auto& notice : spy->log) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(notice.collision.contacts.empty());
    for (const ContactPoint& p : notice.collision.contacts) {
      EXPECT_EQ(p.thisCollider, side);
      EXPECT_NE(p.thisCollider, main);
    }
  }
}

TEST_F(ContactTest, ABodyNeverMeetsTheCollidersOfItsOwnDescendants) {
  // The creature carries a sensing sphere and a solid shield on child objects; both overlap it.
  GameObject* body = Ball({0.0f, 5.0f, 0.0f}, 0.5f, "Player");
  auto* rb = body->GetComponent<Rigidbody>();
  // With gravity off, any speed the body has at the end could only come from a contact.
  rb->SetUseGravity(false);
  auto* spy = body->AddComponent<ContactSpy>();
  GameObject* sensor = Make("sensor", {0.0f, 5.0f, 0.0f}, "Sensor", body);
  sensor->AddComponent<SphereCollider>(2.0f)->SetIsTrigger(true);
  GameObject* shield = Make("shield", {0.3f, 5.0f, 0.0f}, "Shield", body);
  shield->AddComponent<BoxCollider>(Vector3(0.5f));
  // The rock starts at x = 1.25, inside the sensor's radius of 2 but clear of the ball, which ends
  // at 0.5, and of the shield, which ends at 0.55.
  GameObject* rock = Make("rock", {1.5f, 5.0f, 0.0f}, "Rock");
  rock->AddComponent<BoxCollider>(Vector3(0.5f));
  auto* sensorSpy = sensor->AddComponent<ContactSpy>();
  Steps(20);
  // The sensor's notice about the rock goes to the spy on the sensor's own object; the parent body
  // hears nothing of it.
  EXPECT_TRUE(spy->log.empty());
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));                         // not pushed by its own shield
  EXPECT_EQ(sensorSpy->Changes(), (Changes{"TriggerEnter:Rock"}));  // but it senses the world
}

}  // namespace

namespace {

// Handlers declared on a base class, or out of reach, still count as handlers; a class that
// declares none is passed over by the notices.
class StayCounter : public Component {
 public:
  int stays = 0;
  void OnCollisionStay(const Collision&) override { ++stays; }
};
class DerivedStayCounter : public StayCounter {};
class PrivateTriggerCounter : public Component {
 public:
  int stays = 0;

 private:
  void OnTriggerStay(Collider*) override { ++stays; }
};
class Deaf : public Component {};

// These checks run at compile time. The derived class declares no handler itself and must still
// count through the one it inherits.
static_assert(PhasesOverriddenBy<DerivedStayCounter>() & kContactEntries);
static_assert(PhasesOverriddenBy<PrivateTriggerCounter>() & kContactEntries);
static_assert(!(PhasesOverriddenBy<Deaf>() & kContactEntries));

TEST_F(ContactTest, NoticesReachHandlersDeclaredOnABaseOrPrivately) {
  GameObject* ground = Floor(0.0f, "Ground");
  ground->AddComponent<Deaf>();
  GameObject* ball = Ball({0.0f, 0.5f, 0.0f});
  ball->AddComponent<Deaf>();
  auto* solid = ball->AddComponent<DerivedStayCounter>();
  // The zone is a static trigger around a resting ball. It overlaps the floor too, but static
  // pairs raise nothing, so the stays counted come from the ball.
  GameObject* zone = Make("zone", {0.0f, 0.5f, 0.0f});
  zone->AddComponent<SphereCollider>(2.0f)->SetIsTrigger(true);
  auto* trigger = zone->AddComponent<PrivateTriggerCounter>();
  Steps(5);
  // Of the five steps the first ones may go to the enter, so at least three stays are asked for
  // rather than an exact number.
  EXPECT_GE(solid->stays, 3);
  EXPECT_GE(trigger->stays, 3);
}

}  // namespace

namespace {

TEST(PhysicsScene, TheNextSceneStartsWithTheStandardMatrixGravityAndQueries) {
  testing_support::TestWorld tw;
  World& w = tw.world();
  // The scene function runs when the scene is loaded and changes three settings away from their
  // standard values.
  w.RegisterScene("Odd", [] {
    auto& physics = World::Current().Module<PhysicsWorld>();
    physics.IgnoreLayerCollision(8, 9, true);
    physics.SetGravity(Vector3(0.0f, -1.0f, 0.0f));
    physics.SetQueriesHitTriggers(false);
  });
  w.RegisterScene("Plain", [] { GameObject::Create("title"); });
  w.LoadScene("Odd");
  tw.StepFrames(1);
  auto& physics = w.Module<PhysicsWorld>();
  // This must hold first, or finding the pair cleared in the next scene would prove nothing. It is
  // read in the reverse order of the call that set it.
  ASSERT_TRUE(physics.GetIgnoreLayerCollision(9, 8));

  w.LoadScene("Plain");
  tw.StepFrames(1);
  // The same module reference is used across both scenes: the module lives on, and its settings
  // are what goes back to standard.
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 9));
  EXPECT_EQ(physics.gravity(), Vector3(0.0f, -9.81f, 0.0f));
  EXPECT_TRUE(physics.queriesHitTriggers());
}

}  // namespace
