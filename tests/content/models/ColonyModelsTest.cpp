/*
 * Checks the built models of the worker, the soldier and the King, and the animator that moves
 * them. The model tests build each kind and compare part paths, size, surface colour and outline
 * with each other, with the creature and with the rogue. Another test looks up the part paths used
 * by the four clips on each kind, since a curve reaches its part by path. The animator tests then
 * set triggers on a King and step time to see which state follows.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "content/animators/ColonyAnimator.h"
#include "content/models/ColonyModels.h"
#include "content/models/EnemyModels.h"
#include "content/models/MoonpixyModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Bounds.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

const HelperType kKinds[] = {HelperType::kWorker, HelperType::kSoldier, HelperType::kQueen};

// Joins the world bounds of the renderers under the root; a root without renderers gives back a
// default Bounds.
Bounds BoundsOf(GameObject* root) {
  Bounds all;
  bool first = true;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    // The first box replaces the default one, which would otherwise pull the result towards its
    // own centre.
    if (first) all = r->bounds();
    all.Encapsulate(r->bounds());
    first = false;
  }
  return all;
}

// The colour that covers the most surface, what a player sees of the model from afar.
// See-through wings do not count.
Vector3 DominantColor(GameObject* root) {
  // Keyed by the exact colour values, so the areas of separate parts painted alike add up under
  // one entry.
  std::map<std::tuple<float, float, float>, float> area;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (r->transparent) continue;
    // Areas are taken in world space, so a part's scale counts towards what it covers.
    const Matrix4 m = r->transform()->localToWorldMatrix();
    const auto& pos = r->mesh->positions;
    const auto& idx = r->mesh->indices;
    float a = 0.0f;
    // Three indices make a triangle, and its area is half the length of the cross product of two
    // edges: edges (2,0,0) and (0,3,0) give a cross product of length 6 and an area of 3.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      Vector3 p0 = Vector3(m * Vector4(pos[idx[i]], 1.0f));
      Vector3 p1 = Vector3(m * Vector4(pos[idx[i + 1]], 1.0f));
      Vector3 p2 = Vector3(m * Vector4(pos[idx[i + 2]], 1.0f));
      a += 0.5f * glm::length(glm::cross(p1 - p0, p2 - p0));
    }
    area[{r->color.r, r->color.g, r->color.b}] += a;
  }
  std::tuple<float, float, float> best{};
  // Starts below zero so that even a colour with no area can be chosen. On a tie the first colour
  // in map order stays, and a model with nothing opaque gives black.
  float most = -1.0f;
  for (const auto& [c, a] : area)
    if (a > most) most = a, best = c;
  return {std::get<0>(best), std::get<1>(best), std::get<2>(best)};
}

class ColonyModelsTest : public ::testing::Test {
 protected:
  // Puts the model under a parent named after its kind and keeps the parts by type, so building
  // the same kind again in one test replaces the earlier entry.
  GameObject* Make(HelperType type) {
    GameObject* model = GameObject::Create("model", GameObject::Create(ColonyModels::Name(type)));
    parts[type] = ColonyModels::Build(type, model);
    tw.StepFrames(1);
    return model;
  }
  // Declared before the parts, so it is destroyed after them and the world outlives the handles
  // into it.
  testing_support::TestWorld tw;
  std::map<HelperType, ColonyModels::Parts> parts;
};

TEST_F(ColonyModelsTest, EachKindHasTheCreaturesPartsAndOnlyItsOwnMarks) {
  struct Case {
    HelperType type;
    std::vector<const char*> has, hasNot;
  };
  const Case cases[] = {
      {HelperType::kWorker, {"body/head/mouth/load"}, {"crown", "hornL", "spike1"}},
      {HelperType::kSoldier,
       {"body/head/hornL", "body/head/hornR", "body/spike1", "body/abdomen/spike3"},
       {"crown", "load"}},
      {HelperType::kQueen, {"body/head/crown"}, {"load", "hornL", "spike1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ColonyModels::Name(c.type));
    GameObject* model = Make(c.type);
    const ColonyModels::Parts& p = parts[c.type];
    ASSERT_TRUE(p.body && p.head && p.abdomen && p.mouth && p.hitTarget);
    // Has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(p.skin.size(), 3u);
    EXPECT_EQ(p.skin[0]->gameObject(), p.body.Get()) << "the body's renderer first";
    // The creature's clips pose these parts by path.
    for (const MoonpixyModel::RestPose& rest : MoonpixyModel::RestPoses()) {
      Transform* part = model->transform()->Find(rest.path);
      ASSERT_NE(part, nullptr) << rest.path;
      EXPECT_LT(glm::distance(part->localPosition(), rest.position), 1e-5f) << rest.path;
    }
    for (const char* path : c.has) EXPECT_TRUE(model->transform()->Find(path)) << path;
    for (const char* name : c.hasNot) EXPECT_FALSE(model->transform()->Find(name)) << name;
    EXPECT_FALSE(p.marks.empty());
    for (const auto& mark : p.marks) EXPECT_TRUE(mark->GetComponentInChildren<MeshRenderer>());
    EXPECT_NEAR(model->transform()->localScale().x, ColonyModels::Size(c.type), 1e-6f);
  }
}

// The five Moonpixies a player meets: the creature, a rogue one, and the three of the colony.
TEST_F(ColonyModelsTest, TheKindsAreToldApartFromEachOtherTheCreatureAndTheRogue) {
  std::map<std::string, Vector3> colour;
  std::map<std::string, float> length, height;
  for (HelperType type : kKinds) {
    GameObject* model = Make(type);
    const std::string name = ColonyModels::Name(type);
    colour[name] = DominantColor(model);
    EXPECT_LT(glm::distance(colour[name], Vector3(ColonyModels::MainColor(type))), 1e-4f)
        << name << ": its main colour is what covers it most";
    const Bounds b = BoundsOf(model);
    length[name] = b.size().z;
    height[name] = b.max().y;
    EXPECT_NEAR(b.min().y, 0.0f, 0.08f) << name << " stands on its feet";
  }
  // These two are built directly and have no entry in parts. Only the rogue joins the colour map;
  // the creature is compared further down by its skin colours.
  GameObject* creature = GameObject::Create("model");
  const MoonpixyModel::Parts creatureParts = MoonpixyModel::Build(creature);
  GameObject* rogue = GameObject::Create("model");
  EnemyModels::Build(Constants::EnemyType::kEnemyMoonpixy, rogue);
  tw.StepFrames(1);
  colour["rogue"] = DominantColor(rogue);
  length["creature"] = BoundsOf(creature).size().z;

  // Starting the inner loop after the outer entry takes each pair once: four colours make six
  // pairs. Two greys that differ by 0.2 in each channel are about 0.35 apart and would pass.
  for (auto a = colour.begin(); a != colour.end(); ++a)
    for (auto b = std::next(a); b != colour.end(); ++b)
      EXPECT_GT(glm::distance(a->second, b->second), 0.3f) << a->first << " / " << b->first;
  // What covers the creature most is its dark legs; what one reads of it at a glance is its
  // violet body and its teal abdomen.
  for (const auto& skin : creatureParts.skin)
    for (HelperType type : kKinds)
      EXPECT_GT(glm::distance(Vector3(skin->color), colour[ColonyModels::Name(type)]), 0.3f)
          << ColonyModels::Name(type) << " / the creature's " << skin->gameObject()->name();
  // The names used as keys here must match ColonyModels::Name, since looking up an unknown key
  // adds a zero entry instead of failing.
  EXPECT_LT(length["worker"], 0.8f * length["creature"]) << "workers are small";
  EXPECT_GT(length["soldier"], length["creature"]);
  EXPECT_GT(length["King"], 1.4f * length["creature"]) << "the King is clearly larger";
  const Vector3 worker = colour["worker"];
  // The weakest channel decides paleness and, below, the strongest decides darkness, so one bright
  // or dark channel alone cannot satisfy either check.
  EXPECT_GT(std::min({worker.r, worker.g, worker.b}), 0.6f) << "workers are pale";
  const Vector3 soldier = colour["soldier"];
  EXPECT_LT(std::max({soldier.r, soldier.g, soldier.b}), 0.4f) << "soldiers are dark";

  // The crown is gold and is the top of the King.
  MeshRenderer* crown = parts[HelperType::kQueen].marks.front()->GetComponent<MeshRenderer>();
  ASSERT_NE(crown, nullptr);
  EXPECT_GT(crown->color.r, 0.9f);
  EXPECT_GT(crown->color.g, 0.7f);
  EXPECT_LT(crown->color.b, 0.3f);
  float crownTop = BoundsOf(parts[HelperType::kQueen].marks.front().Get()).max().y;
  EXPECT_GT(crownTop, parts[HelperType::kQueen].head->transform()->position().y + 0.2f);
  // The soldier's horns rise over its head.
  Transform* horn = parts[HelperType::kSoldier].head->transform()->Find("hornL");
  EXPECT_GT(
      BoundsOf(horn->gameObject()).max().y,
      parts[HelperType::kSoldier].head->GetComponent<MeshRenderer>()->bounds().max().y + 0.1f);
}

TEST_F(ColonyModelsTest, EveryClipFindsItsPartsOnEveryKind) {
  for (HelperType type : kKinds) {
    SCOPED_TRACE(ColonyModels::Name(type));
    GameObject* model = Make(type);
    // The graph is read directly, without playing it, so a clip's paths are checked even for
    // states that no trigger reaches here.
    const auto graph = ColonyAnimator::Graph(*model);
    for (const char* state : {"Idle", "Run", "Attack", "Eat"}) {
      const AnimatorGraph::State* s = graph->FindState(state);
      ASSERT_NE(s, nullptr) << state;
      ASSERT_TRUE(s->clip) << state;
      EXPECT_TRUE(s->clip->events.empty()) << state << ": nobody on a member listens";
      for (const AnimationClip::Curve& curve : s->clip->curves)
        EXPECT_TRUE(model->transform()->Find(curve.path)) << state << ": " << curve.path;
    }
  }
}

class ColonyAnimatorTest : public ::testing::Test {
 protected:
  // The tests use the King's model and begin after two frames, with the animator resting in Idle.
  ColonyAnimatorTest() {
    model = GameObject::Create("model", GameObject::Create("King"));
    ColonyModels::Build(HelperType::kQueen, model);
    animator = ColonyAnimator::Attach(model);
    tw.StepFrames(2);
  }
  testing_support::TestWorld tw;
  GameObject* model = nullptr;
  Animator* animator = nullptr;
};

TEST_F(ColonyAnimatorTest, TriggersLeadToTheirStatesAndTheMealEndsByItself) {
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  struct Step {
    const char* trigger;
    double seconds;
    const char* state;
  };
  // The rows run in order, each starting in the state the previous one left. The last sets no
  // trigger: with the 0.5 seconds already spent eating, Idle is expected 0.8 seconds after
  // kEatLength has passed.
  const Step steps[] = {
      {"Run", 0.5, "Run"},
      {"Attack", 3.0, "Attack"},  // a soldier bites on as long as its enemy lives
      {"Idle", 0.5, "Idle"},
      {"Eat", 0.5, "Eat"},
      {nullptr, ColonyAnimator::kEatLength + 0.3, "Idle"},
  };
  for (const Step& s : steps) {
    if (s.trigger) animator->SetTrigger(s.trigger);
    tw.Step(s.seconds);
    EXPECT_EQ(animator->GetCurrentStateName(), s.state) << (s.trigger ? s.trigger : "(none)");
  }
  // The head goes down to the food while it eats.
  Transform* head = model->transform()->Find("body/head");
  // Read after the table has ended in Idle, so it is the height of a resting head that the meal
  // has to bring down by more than 0.03.
  const float resting = head->position().y;
  animator->SetTrigger("Eat");
  tw.Step(0.6);
  EXPECT_LT(head->position().y, resting - 0.03f);
}

TEST_F(ColonyAnimatorTest, RestAndGoInOneFrameEndsGoing) {
  // No frame runs between the two triggers, so both are waiting when the animator next updates,
  // and the later order to run must win.
  animator->SetTrigger("Idle");
  animator->SetTrigger("Run");
  tw.Step(0.5);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
}

}  // namespace
