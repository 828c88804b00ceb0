// The family and the home base of the gameplay scene: what the scene wires, where the yard and
// the members stand, and the members' runs home over the world's own ground.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/scenes/FamilyBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/world/BossPlacements.h"
#include "content/world/ColonyPlacements.h"
#include "content/world/EnemyPlacements.h"
#include "content/world/HomeBasePlacements.h"
#include "content/world/QuestPlacements.h"
#include "content/world/WorldLayout.h"
#include "family/BonfireController.h"
#include "family/FamilyMember.h"
#include "family/FamilyPanel.h"
#include "family/FamilyPanelSwitch.h"
#include "family/Log.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/UIInput.h"
#include "player/QuillPlayer.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;
using State = Constants::FamilyMemberState;

namespace {

// Drops the height, so distances between flattened points run along the ground. The result's y
// holds the world's z, which is why later lookups pass at.x and at.y as the terrain's x and z.
Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

// Distance from p to the nearest point of the segment, not of the endless line through it. For a =
// (0, 0), b = (10, 0) and p = (13, 4), t comes to 130 / 100 = 1.3 and is clamped to 1, so the
// distance is taken to b and is 5.
float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  // Two points that coincide would make this a division by zero; t = 0 then measures to a itself.
  const float t = glm::dot(ab, ab) > 1e-6f
                      ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f)
                      : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Each test gets its own world with the gameplay scene loaded. The player's progress sits in
// Controller's class values, outside that world, so it outlives a scene load and has to be reset
// by hand around each test.
class FamilyContentTest : public ::testing::Test {
 protected:
  // The reset comes before the load, because the scene must start from empty progress and not from
  // what an earlier test left. The destructor resets once more for whichever test runs next.
  FamilyContentTest() {
    Controller::ResetClassValues();
    RegisterScenes(world);
    Load();
  }
  ~FamilyContentTest() override { Controller::ResetClassValues(); }

  // Can be called again in the middle of a test to stand for a reload: Controller keeps its
  // values, while gc and members are looked up anew because the old pointers belong to the scene
  // that was replaced. The second of play before the lookup lets the scene get started.
  void Load() {
    world.LoadSceneNow("GamePlayScene");
    gc = GameController::SharedController();
    tw.Step(1.0);
    members.clear();
    for (int n = 1; n <= 6; ++n) {
      GameObject* o = GameObject::Find(HomeBasePlacements::MemberName(n));
      // A member that is not found still takes its slot as null, so members[n - 1] stays number n.
      // The tests check for null before they use an entry.
      members.push_back(o ? o->GetComponent<FamilyMember>() : nullptr);
    }
  }

  testing_support::TestWorld tw;
  // Bound to the world inside tw, so tw has to be declared first: members are initialised in the
  // order of their declaration.
  World& world = tw.world();
  GameController* gc = nullptr;
  std::vector<FamilyMember*> members;
};

TEST_F(FamilyContentTest, TheSceneWiresTheHomeBaseTheFamilyAndThePanel) {
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->bonfireController);
  BonfireController* home = gc->bonfireController.Get();
  EXPECT_EQ(home->playerLogs.size(), 4u);
  EXPECT_EQ(home->playerFences.size(), 4u);
  const BonfireController::Logs* lists[] = {&home->clan1Logs, &home->clan2Logs, &home->clan3Logs,
                                            &home->clan4Logs};
  const BonfireController::Objects* fences[] = {&home->clan1Fences, &home->clan2Fences,
                                                &home->clan3Fences, &home->clan4Fences};
  std::set<std::string> names;
  // The index runs from 0 to 3 while mateNumber runs from 1 to 4, hence the + 1 in the comparison
  // and in the messages.
  for (int mate = 0; mate < 4; ++mate) {
    EXPECT_EQ(lists[mate]->size(), 4u) << mate + 1;
    EXPECT_EQ(fences[mate]->size(), 4u) << mate + 1;
    EXPECT_TRUE(home->clanBonefireObjects[mate]) << mate + 1;
    for (const auto& log : *lists[mate]) {
      ASSERT_TRUE(log);
      EXPECT_EQ(log->mateNumber, mate + 1);
      EXPECT_EQ(log->owner, Constants::LogOwner::kOwnerPlayerMate);
    }
  }
  // Gathers the player's 4 logs and 4 for each of the four mates, 20 in all. A null player log
  // goes in as well and stops the test in the loop below.
  std::vector<::Log*> all;
  for (const auto& l : home->playerLogs) all.push_back(l.Get());
  for (const auto* list : lists)
    for (const auto& l : *list) all.push_back(l.Get());
  for (::Log* log : all) {
    ASSERT_NE(log, nullptr);
    GameObject* o = log->gameObject();
    EXPECT_TRUE(o->CompareTag("Log")) << o->name();
    auto* collider = o->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr) << o->name();
    EXPECT_FALSE(collider->isTrigger()) << o->name();
    // The set keeps a repeated name once, so two logs sharing a name would leave 19 instead of 20.
    names.insert(o->name());
  }
  EXPECT_EQ(names.size(), 20u) << "every log has a name of its own to steer to";

  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    FamilyMember* m = members[n - 1];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->familyNumber, n);
    ASSERT_TRUE(m->model && m->homeTransform && m->speakSource && m->myRigidBody);
    EXPECT_TRUE(m->speakSource->clip());
    EXPECT_EQ(m->gameObject()->layer(), Layers::NameToLayer(kFamilyLayer));
    auto* clips = m->model->GetComponent<Animation>();
    ASSERT_NE(clips, nullptr);
    // Asserted rather than expected, because the clip names are read by index straight after.
    ASSERT_GE(clips->GetClipCount(), 7);
    EXPECT_EQ(clips->clipNames()[FamilyMember::kRunClip], "Run");
    EXPECT_EQ(clips->clipNames()[FamilyMember::kDeathClip], "Dead");
  }
  // With this pair of layers ignored, a member and an enemy do not block each other, which the run
  // home past the enemies depends on.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer(kFamilyLayer),
                                               Layers::NameToLayer("Enemy")));

  auto* button = FindWidget<Button>("FamilyButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<ButtonKey>()->key, KeyCode::kH);
  // Searches every object of the world by component, so the test does not depend on the name of
  // the object that carries the switch.
  FamilyPanelSwitch* panelSwitch = nullptr;
  for (auto& o : world.objects())
    if (auto* s = o->GetComponent<FamilyPanelSwitch>()) panelSwitch = s;
  ASSERT_NE(panelSwitch, nullptr);
  ASSERT_TRUE(panelSwitch->panel);
  FamilyPanel* panel = panelSwitch->panel.Get();
  EXPECT_TRUE(panel->familyMember1 && panel->familyMember2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(panel->family1Eggs[i] && panel->family2Eggs[i]) << i;
    EXPECT_TRUE(panel->family1Babbies[i] && panel->family2Babbies[i]) << i;
    EXPECT_TRUE(panel->family1TimeLabels[i] && panel->family2TimeLabels[i]) << i;
  }
  for (GameObject* figure : {panel->familyMember1.Get(), panel->familyMember2.Get()}) {
    auto* clips = figure->GetComponent<Animation>();
    ASSERT_NE(clips, nullptr);
    // The clip names come from the panel's own fields, so the check follows whatever the panel is
    // set to play.
    EXPECT_TRUE(clips->HasClip(panel->normalAnim) && clips->HasClip(panel->deathAnim));
  }
  // Checked as closed first; otherwise a panel that was open from the start would pass the check
  // after the click.
  EXPECT_FALSE(panelSwitch->IsOpen());
  button->Click();
  tw.StepFrames(1);
  EXPECT_TRUE(panelSwitch->IsOpen());
  EXPECT_TRUE(panel->canUpdate);
}

// The yard stands near the colony's home, clear of its ways; the members wait far apart, away
// from the bosses and the yard.
TEST_F(FamilyContentTest, TheYardStandsNearTheHomeAndTheFamilyWaitsFarApart) {
  // The placements are computed here from one layout instead of being read from the loaded scene.
  // The order matters: the colony takes the enemies, and the home base takes all the others.
  const WorldLayout layout = WorldLayout::Make();
  const EnemyPlacements enemies = EnemyPlacements::Make(layout);
  const ColonyPlacements colony = ColonyPlacements::Make(layout, &enemies);
  const QuestPlacements quest = QuestPlacements::Make(layout);
  const BossPlacements bosses = BossPlacements::Make(layout);
  const HomeBasePlacements home = HomeBasePlacements::Make(layout, colony, quest, bosses, &enemies);
  const Vector2 yard = Flat(home.centre);
  EXPECT_LT(glm::length(yard - Flat(colony.kingStand)), 120.0f) << "near the colony's home";
  // Measures to the whole stretch between neighbouring points, since a way can cross the yard with
  // both of its points far off. Writing i + 1 < size() also keeps an empty path out of the loop,
  // where size() - 1 would wrap round.
  for (const auto& path : colony.paths)
    for (size_t i = 0; i + 1 < path.points.size(); ++i)
      EXPECT_GT(SegmentDistance(yard, Flat(path.points[i]), Flat(path.points[i + 1])),
                HomeBasePlacements::kYardReach)
          << path.name;
  EXPECT_GT(glm::length(yard - Flat(colony.kingStand)), HomeBasePlacements::kYardReach + 8.0f);
  for (const Vector3& fire : quest.fires)
    EXPECT_GT(glm::length(yard - Flat(fire)), HomeBasePlacements::kYardReach + 8.0f);
  ASSERT_EQ(home.logs.size(), 20u);
  for (const auto& log : home.logs) {
    EXPECT_FALSE(layout.terrain->IsUnderWater(log.position.x, log.position.z)) << log.logName;
    EXPECT_NEAR(log.position.y, layout.terrain->HeightAt(log.position.x, log.position.z), 0.01f);
  }

  ASSERT_EQ(home.members.size(), 6u);
  // Only the first member is held to a ring around the creature's start, neither too near nor too
  // far.
  const float toStart = glm::length(Flat(home.members[0].start) - Flat(layout.creatureStart));
  EXPECT_GE(toStart, HomeBasePlacements::kFirstMateNear);
  EXPECT_LE(toStart, HomeBasePlacements::kFirstMateFar);
  for (size_t a = 0; a < home.members.size(); ++a) {
    const Vector2 at = Flat(home.members[a].start);
    EXPECT_GE(glm::length(at - yard), HomeBasePlacements::kFromYard) << a + 1;
    // A normal with y of at least 0.9 means a slope of about 26 degrees at most.
    EXPECT_GE(layout.terrain->NormalAt(at.x, at.y).y, 0.9f) << a + 1;
    EXPECT_FALSE(layout.terrain->IsUnderWater(at.x, at.y)) << a + 1;
    for (const auto& b : bosses.bosses)
      EXPECT_GE(glm::length(at - Flat(b.spot.centre)), HomeBasePlacements::kBossClearance);
    for (const auto& c : bosses.clans)
      EXPECT_GE(glm::length(at - Flat(c.spot.centre)), HomeBasePlacements::kBossClearance);
    // Starting at a + 1 measures each pair once, 15 pairs for six members.
    for (size_t b = a + 1; b < home.members.size(); ++b)
      EXPECT_GE(glm::length(at - Flat(home.members[b].start)), HomeBasePlacements::kMemberSpacing)
          << a + 1 << " and " << b + 1;
  }
}

// Every member found at once runs home over the world's own ground, through the trees and past
// the enemies, and stands there; after a reload all six are still found, and at home.
TEST_F(FamilyContentTest, EveryMemberRunsHomeOverTheWorldAndStaysFound) {
  QuillPlayer* creature = gc->player.Get();
  float longest = 0.0f;
  for (FamilyMember* m : members) {
    ASSERT_NE(m, nullptr);
    // Idle is the state before the run as well as after it, so the state alone cannot show that a
    // member has run. The checks of canHelp and of the distance to its home do that.
    ASSERT_EQ(m->state, State::kFamilyMemberIdle);
    longest = std::max(longest, glm::length(Flat(m->transform()->position()) -
                                            Flat(m->homeTransform->position())));
    // The creature comes up against its side, the two side by side (both bodies lie along
    // their heading).
    const Vector3 side = m->transform()->right();
    // The two radii less 0.1, so the capsules overlap slightly and the touch is certain to
    // register.
    const float reach = m->GetComponent<CapsuleCollider>()->radius() +
                        creature->GetComponent<CapsuleCollider>()->radius() - 0.1f;
    creature->transform()->SetPositionAndRotation(
        m->transform()->position() - side * reach + Vector3(0.0f, 0.05f, 0.0f),
        m->transform()->rotation());
    tw.StepFrames(3);
    EXPECT_TRUE(m->canHelp) << m->gameObject()->name();
  }
  // Lifts the creature 30 units away from the last member it touched, so its body is not pressed
  // against that member as the run begins.
  creature->transform()->SetPosition(gc->player->transform()->position() + Vector3(0, 30, 0));
  // At eight units a second, with room for the climbs.
  const double limit = longest / 8.0 * 1.5 + 10.0;
  // Goes on a second at a time and stops early once all six are idle. With a longest way of 400
  // units the limit is 400 / 8 * 1.5 + 10 = 85 seconds.
  for (double t = 0.0; t < limit; t += 1.0) {
    bool home = true;
    for (FamilyMember* m : members) home = home && m->state == State::kFamilyMemberIdle;
    if (home) break;
    tw.Step(1.0, 1.0 / 30.0);
  }
  for (FamilyMember* m : members) {
    EXPECT_EQ(m->state, State::kFamilyMemberIdle)
        << m->gameObject()->name() << " stuck at " << m->transform()->position().x << " "
        << m->transform()->position().z;
    EXPECT_LT(glm::distance(m->transform()->position(), m->homeTransform->position()),
              FamilyMember::kHomeReach + 0.5f)
        << m->gameObject()->name();
  }
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(Controller::IsFamilyMemberUnlocked(n)) << n;

  // No reset before this load: the members must be known as found from Controller's values alone,
  // as nothing touches them this time.
  Load();
  for (FamilyMember* m : members) {
    EXPECT_TRUE(m->canHelp);
    // Much tighter than the bound after the run, which allows the home reach and half a unit more.
    // Height is left out here.
    EXPECT_LT(glm::length(Flat(m->transform()->position()) - Flat(m->homeTransform->position())),
              0.1f);
  }
}

}  // namespace
