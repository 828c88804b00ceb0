#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/animators/EnemyAnimator.h"
#include "content/animators/MoonpixyAnimator.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/sounds/SoundLibrary.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRenderer.h"
#include "enemies/PhysicalIdleMovement.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/HealthBar.h"
#include "platform/kits/VisualEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"

using namespace platform;
using Kind = Constants::EnemyType;

namespace {

class EnemyBuilderTest : public ::testing::Test {
 protected:
  EnemyBuilderTest() {
    Log::SetSink([this](const std::string& l) { log.push_back(l); });
  }
  ~EnemyBuilderTest() override { Log::SetSink(nullptr); }

  std::vector<std::string> log;
  testing_support::TestWorld tw;
};

// Every point of every mesh under `model`, in world space, at the corners of its box.
std::vector<Vector3> MeshCorners(GameObject* model) {
  std::vector<Vector3> out;
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
    const Bounds& b = r->mesh->bounds();
    const Matrix4 m = r->transform()->localToWorldMatrix();
    for (int c = 0; c < 8; ++c) {
      const Vector3 s((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
      out.push_back(Vector3(m * Vector4(b.center + b.extents * s, 1.0f)));
    }
  }
  return out;
}

bool IsUnder(GameObject* object, GameObject* root) {
  return object != root && object->transform()->IsChildOf(root->transform());
}

TEST_F(EnemyBuilderTest, EveryTemplateBuildsAnEnemyWithEveryPartSet) {
  RegisterEnemyTemplates();
  const std::set<std::string> icons = {"square", "diamond", "triangle", "star", "arrow"};
  const std::vector<std::string>& sounds = SoundNames();
  for (Kind kind : EnemyModels::Kinds()) {
    SCOPED_TRACE(EnemyModels::Name(kind));
    GameObject* root = World::Current().Instantiate(EnemyTemplateName(kind));
    ASSERT_NE(root, nullptr);
    auto* enemy = root->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    const EnemyFigures& f = FiguresOf(kind);
    EXPECT_EQ(enemy->type, kind);

    EXPECT_EQ(root->tag(), "Enemy");
    const int layer = Layers::NameToLayer("Enemy");
    ASSERT_GE(layer, 0);
    EXPECT_GE(Layers::NameToLayer("EnemyDead"), 0) << "the layer it takes when it dies";
    EXPECT_EQ(root->layer(), layer);

    // The model, animated by its kind's graph, every part on the enemy's layer.
    GameObject* model = enemy->model.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(IsUnder(model, root));
    auto* animator = model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(enemy->myAnimator.Get(), animator);
    EXPECT_EQ(animator->HasParameter("Dead"), EnemyAnimator::HasDead(kind));
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true))
      EXPECT_EQ(r->gameObject()->layer(), layer) << r->gameObject()->name();

    // A body that does not tip over, and a solid box around the model.
    auto* body = root->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::kFreezeRotation);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(body->mass(), 0.0f);
    auto* box = root->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());

    // The bar floats over the model, on a child of its own.
    HealthBar* bar = enemy->energyBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsUnder(bar->gameObject(), root));
    EXPECT_FALSE(bar->isShown()) << "shown only once the enemy is in play";
    EXPECT_GT(bar->offset.y, box->center().y + box->size().y * 0.5f);
    EXPECT_EQ(bar->maxValue(), static_cast<float>(enemy->maxHealth));

    // A bite and a death cry, each its own sound, quiet until asked.
    for (AudioSource* s : {enemy->attackSource.Get(), enemy->deathSource.Get()}) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->gameObject(), root);
      ASSERT_TRUE(s->clip());
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), s->clip()->name()), sounds.end())
          << s->clip()->name() << " has no recipe";
      EXPECT_FALSE(s->playOnAwake);
      EXPECT_FALSE(s->loop());
      EXPECT_EQ(s->rolloffMode(), AudioRolloffMode::kLinear);
      EXPECT_EQ(s->spatialBlend(), 1.0f);
    }
    EXPECT_NE(enemy->attackSource.Get(), enemy->deathSource.Get());
    EXPECT_EQ(enemy->attackSource->clip()->name(), EnemySoundName(kind, false));
    EXPECT_EQ(enemy->deathSource->clip()->name(), EnemySoundName(kind, true));

    // Seen through the body's own renderer, the one it switches off when it bursts.
    auto relays = root->GetComponentsInChildren<EnemyRenderer>(true);
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_EQ(relays[0]->parent.Get(), enemy);
    ASSERT_TRUE(enemy->enemyRenderer);
    EXPECT_EQ(enemy->enemyRenderer->gameObject(), relays[0]->gameObject());
    EXPECT_TRUE(IsUnder(relays[0]->gameObject(), model));

    // Dead, or a burst of the kind's colours: never both, never neither.
    if (EnemyAnimator::HasDead(kind)) {
      EXPECT_FALSE(enemy->dieEffect);
    } else {
      GameObject* fx = enemy->dieEffect.Get();
      ASSERT_NE(fx, nullptr);
      EXPECT_TRUE(IsUnder(fx, root));
      EXPECT_FALSE(fx->activeSelf()) << "it waits for its cue";
      ASSERT_NE(fx->GetComponent<VisualEffect>(), nullptr);
      auto bursts = fx->GetComponents<ParticleSystem>();
      ASSERT_GE(bursts.size(), 2u);
      EXPECT_EQ(Vector3(bursts[0]->startColor), Vector3(EnemyModels::MainColor(kind)));
    }

    // Red-ish on the map if it hunts, another colour if it flees.
    EXPECT_TRUE(icons.count(enemy->graphicPrefab)) << enemy->graphicPrefab;
    const bool reddish = enemy->icon.r > 0.8f && enemy->icon.g < 0.4f && enemy->icon.b < 0.4f;
    EXPECT_EQ(reddish, f.canAttack);

    auto* pacing = root->GetComponent<PhysicalIdleMovement>();
    EXPECT_EQ(pacing != nullptr, f.paces);
    if (pacing) {
      EXPECT_EQ(pacing->moveDistance, f.moveDistance);
    }

    // The figures reach the enemy.
    EXPECT_EQ(enemy->maxHealth, f.maxHealth);
    EXPECT_EQ(enemy->damageValue, f.damageValue);
    EXPECT_EQ(enemy->rewardValue, f.rewardValue);
    EXPECT_EQ(enemy->speed, f.speed);
    EXPECT_EQ(enemy->canAttack, f.canAttack);
    EXPECT_EQ(enemy->canFly, f.canFly);
    EXPECT_TRUE(enemy->isColliderTriggerEnemy) << "templates are placed in the world";
    EXPECT_TRUE(enemy->canColliderTriggerEnemyBeAttacked);
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

// The box must hold the whole model (or blows and bites miss parts of it) and no more, with its
// floor at the model's feet so the enemy stands on the ground. Built on a root that is already
// placed and turned, as a scene places its enemies.
TEST_F(EnemyBuilderTest, TheColliderHoldsTheModelSnugly) {
  for (Kind kind : EnemyModels::Kinds()) {
    for (float size : {1.0f, 2.5f}) {
      SCOPED_TRACE(std::string(EnemyModels::Name(kind)) + " at size " + std::to_string(size));
      GameObject* root = GameObject::Create("enemy");
      root->transform()->SetPositionAndRotation({10.0f, 3.0f, -4.0f},
                                                math::Euler(0.0f, 37.0f, 0.0f));
      EnemyOptions o;
      o.size = size;
      Enemy* enemy = BuildEnemy(root, kind, o);
      auto* box = root->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      const Vector3 half = box->size() * 0.5f;
      Vector3 lo(1e9f), hi(-1e9f);
      for (const Vector3& world : MeshCorners(enemy->model.Get())) {
        const Vector3 p = root->transform()->InverseTransformPoint(world) - box->center();
        EXPECT_LE(std::abs(p.x), half.x + 1e-3f);
        EXPECT_LE(std::abs(p.y), half.y + 1e-3f);
        EXPECT_LE(std::abs(p.z), half.z + 1e-3f);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      // Every face of the box touches the model.
      EXPECT_LT(glm::length(lo + half), 1e-3f);
      EXPECT_LT(glm::length(hi - half), 1e-3f);
      EXPECT_NEAR(box->center().y - half.y, 0.0f, 0.06f * size) << "its floor is at the feet";
    }
  }
}

TEST_F(EnemyBuilderTest, ABigOneOfItsKindIsTougherAndItsBoxAndBarGrowWithIt) {
  GameObject* a = GameObject::Create("small");
  GameObject* b = GameObject::Create("big");
  EnemyOptions big;
  big.size = 2.0f;
  Enemy* small = BuildEnemy(a, Kind::kEnemyScorpion);
  Enemy* large = BuildEnemy(b, Kind::kEnemyScorpion, big);
  const EnemyFigures& f = FiguresOf(Kind::kEnemyScorpion);
  EXPECT_EQ(large->maxHealth, 2 * f.maxHealth);
  EXPECT_EQ(large->rewardValue, 2 * f.rewardValue);
  EXPECT_EQ(large->damageValue, static_cast<int>(std::lround(f.damageValue * std::sqrt(2.0f))));
  EXPECT_EQ(large->speed, small->speed);
  EXPECT_EQ(large->energyBar->maxValue(), static_cast<float>(large->maxHealth));
  const Vector3 ratio =
      b->GetComponent<BoxCollider>()->size() / a->GetComponent<BoxCollider>()->size();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ratio[i], 2.0f, 1e-3f);
  EXPECT_GT(large->energyBar->offset.y, small->energyBar->offset.y + 0.3f);
  EXPECT_GT(b->GetComponent<Rigidbody>()->mass(), a->GetComponent<Rigidbody>()->mass());
  EXPECT_GT(b->GetComponent<PhysicalIdleMovement>()->moveDistance,
            a->GetComponent<PhysicalIdleMovement>()->moveDistance);
  EXPECT_EQ(large->model->transform()->localScale(), Vector3(2.0f));
}

TEST_F(EnemyBuilderTest, OptionsDecideHowItComesIntoPlayAndWhetherItPaces) {
  struct Case {
    const char* what;
    Kind kind;
    bool selfStarting, provokedByVolume;
    int paces;
    bool expectSelf, expectProvoked, expectPaces;
  };
  const Case cases[] = {
      {"a lone enemy of the world", Kind::kEnemySpider, true, true, -1, true, true, false},
      {"a member of a placed group", Kind::kEnemySpider, true, false, -1, true, false, false},
      {"a pooled invader", Kind::kEnemyClan, false, true, -1, false, false, true},
      {"told to pace", Kind::kEnemySpider, true, true, 1, true, true, true},
      {"told to stand", Kind::kEnemyAnt, true, true, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* root = GameObject::Create(c.what);
    EnemyOptions o;
    o.selfStarting = c.selfStarting;
    o.provokedByVolume = c.provokedByVolume;
    o.paces = c.paces;
    Enemy* enemy = BuildEnemy(root, c.kind, o);
    EXPECT_EQ(enemy->isColliderTriggerEnemy, c.expectSelf);
    EXPECT_EQ(enemy->canColliderTriggerEnemyBeAttacked, c.expectProvoked);
    EXPECT_EQ(root->GetComponent<PhysicalIdleMovement>() != nullptr, c.expectPaces);
  }
}

TEST_F(EnemyBuilderTest, ClanMembersWearTheirClansColour) {
  const Vector4 red{0.85f, 0.12f, 0.10f, 1.0f};
  EnemyOptions o;
  o.clanColor = red;
  GameObject* root = GameObject::Create("warrior");
  Enemy* enemy = BuildEnemy(root, Kind::kEnemyClan, o);
  auto* skin = dynamic_cast<MeshRenderer*>(enemy->enemyRenderer.Get());
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->color, red);
}

// Under real physics the box's floor is the model's ground: dropped from a little height, the
// enemy comes to rest standing on the ground, upright.
TEST_F(EnemyBuilderTest, ItLandsOnItsFeetAndStaysUpright) {
  GameObject* ground = GameObject::Create("ground");
  ground->SetTag("Terrain");
  ground->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f), Vector3(0.0f, -0.5f, 0.0f));
  float x = -16.0f;
  std::vector<GameObject*> roots;
  for (Kind kind : EnemyModels::Kinds()) {
    GameObject* root = GameObject::Create(EnemyModels::Name(kind));
    root->transform()->SetPositionAndRotation({x, 0.4f, 0.0f}, math::Euler(0.0f, 20.0f, 0.0f));
    x += 4.0f;
    BuildEnemy(root, kind);
    // The enemy's own rules would hold the body still until it is seen; here only its body
    // and box are under test.
    root->GetComponent<Enemy>()->SetEnabled(false);
    roots.push_back(root);
  }
  tw.Step(2.0);
  for (GameObject* root : roots) {
    SCOPED_TRACE(root->name());
    auto* box = root->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 0.03f) << "resting on the ground";
    EXPECT_NEAR(root->transform()->eulerAngles().y, 20.0f, 0.5f);
    EXPECT_NEAR(math::DeltaAngle(0.0f, root->transform()->eulerAngles().x), 0.0f, 0.5f);
  }
}

// Set against the creature as a new player has it: blows of the starting attack, one per attack
// of the creature, against an energy bar of the starting strength (every kill fills it again).
TEST(EnemyFiguresTest, ANewCreatureWinsAFairFightWithAnyOneOfThem) {
  const float blow = static_cast<float>(Controller::attackStartingValue);
  const float energy = static_cast<float>(Controller::strengthStartingValue);
  const float creatureRunSpeed = 10.0f;  // units a second, the stick's full forward speed
  const float step = 0.02f;
  int toughest = 0;
  Kind toughestKind = Kind::kEnemyNone;
  for (Kind kind : EnemyModels::Kinds()) {
    SCOPED_TRACE(EnemyModels::Name(kind));
    const EnemyFigures& f = FiguresOf(kind);
    const int blows = static_cast<int>(std::ceil(f.maxHealth / blow));
    const float fight = blows * MoonpixyAnimator::kAttackLength;
    const int bites = static_cast<int>(fight / (EnemyAnimator::Beat(kind) * 0.5f));
    const float taken = static_cast<float>(bites * (f.damageValue / 2));
    EXPECT_GT(f.rewardValue, 0);
    EXPECT_LT(f.speed * step, creatureRunSpeed) << "the creature can always get away";
    if (!f.canAttack) {
      EXPECT_EQ(blows, 1) << "prey dies to one blow";
      EXPECT_GT(f.speed * step, creatureRunSpeed * 0.4f) << "and runs well enough to be hunted";
      continue;
    }
    EXPECT_GE(blows, 2) << "a hunter takes more than one blow";
    EXPECT_LE(blows, 5);
    EXPECT_GT(taken, energy * 0.05f) << "a hunter hurts";
    EXPECT_LT(taken, energy * 0.5f) << "one hunter alone never takes half the bar";
    if (blows > toughest) toughest = blows, toughestKind = kind;
  }
  EXPECT_EQ(toughestKind, Kind::kEnemyRhinoBeetle);
  // Tougher kinds pay more.
  for (Kind a : EnemyModels::Kinds())
    for (Kind b : EnemyModels::Kinds())
      if (FiguresOf(a).maxHealth > FiguresOf(b).maxHealth) {
        EXPECT_GE(FiguresOf(a).rewardValue, FiguresOf(b).rewardValue)
            << EnemyModels::Name(a) << " / " << EnemyModels::Name(b);
      }
}

}  // namespace
