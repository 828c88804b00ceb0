/*
 * Checks the enemies' built models: the parts their clips need, their size and footing, their
 * colours and their triangle counts. The helpers at the top measure a model by walking the mesh
 * renderers below it, and the fixture's Make builds one and files its parts by kind. Models built
 * earlier stay in the world, often at the same spot, which does no harm because measurements start
 * from one model's root. The last test stands apart: it builds complete enemies in the demo world
 * and saves pictures of them, if a folder is given.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "content/animators/EnemyAnimator.h"
#include "content/models/EnemyModels.h"
#include "content/models/MoonpixyModel.h"
#include "content/scenes/EnemyBuilder.h"
#include "content/world/WorldLayout.h"
#include "enemies/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/kits/HealthBar.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"
#include "tests/content/world/WorldDemo.h"

using namespace platform;
using Kind = EnemyModels::Kind;

namespace {

// The first renderer's bounds replace the default ones, so a default box does not get mixed into
// the result. A model with nothing drawn gives back that default box.
Bounds BoundsOf(GameObject* root) {
  Bounds all;
  bool first = true;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (first) all = r->bounds();
    all.Encapsulate(r->bounds());
    first = false;
  }
  return all;
}

// A mesh shared by several renderers counts once for each, as it is drawn that often. Each
// renderer must have a mesh.
int TrianglesOf(GameObject* root) {
  int n = 0;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>())
    n += r->mesh->triangleCount();
  return n;
}

// The colour that covers the most surface, what a player sees of the model from afar.
// See-through wings do not count.
Vector3 DominantColor(GameObject* root) {
  // Keyed by the exact colour values without alpha, so parts add up only if their colours are
  // identical. Two nearly equal shades compete as separate entries.
  std::map<std::tuple<float, float, float>, float> area;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (r->transparent) continue;
    // Corners are taken to world space first, so a part that is scaled up counts with the surface
    // it really has.
    const Matrix4 m = r->transform()->localToWorldMatrix();
    const auto& pos = r->mesh->positions;
    const auto& idx = r->mesh->indices;
    float a = 0.0f;
    // A triangle's area is half the length of the cross product of two edges: edges of 2 and 3 at
    // a right angle give 6, so 3. The whole surface counts, even where another part covers it. The
    // i + 2 test keeps an incomplete last triangle or an empty list from being read past its end.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      Vector3 p0 = Vector3(m * Vector4(pos[idx[i]], 1.0f));
      Vector3 p1 = Vector3(m * Vector4(pos[idx[i + 1]], 1.0f));
      Vector3 p2 = Vector3(m * Vector4(pos[idx[i + 2]], 1.0f));
      a += 0.5f * glm::length(glm::cross(p1 - p0, p2 - p0));
    }
    area[{r->color.r, r->color.g, r->color.b}] += a;
  }
  std::tuple<float, float, float> best{};
  // Starts below zero so that even a surface of zero area can win. On a tie the colour that sorts
  // first stays, and a model with no solid part comes out black.
  float most = -1.0f;
  for (const auto& [c, a] : area)
    if (a > most) most = a, best = c;
  return {std::get<0>(best), std::get<1>(best), std::get<2>(best)};
}

class EnemyModelsTest : public ::testing::Test {
 protected:
  // Attaches no animator, so the tests see the model as it was built. Building a kind again
  // overwrites its entry in parts, so a test that needs both sets must copy the first.
  GameObject* Make(Kind kind, const EnemyModelOptions& options = {}) {
    GameObject* enemy = GameObject::Create(EnemyModels::Name(kind));
    GameObject* model = GameObject::Create("model", enemy);
    parts[kind] = EnemyModels::Build(kind, model, options);
    tw.StepFrames(1);
    return model;
  }
  testing_support::TestWorld tw;
  std::map<Kind, EnemyModels::Parts> parts;
};

TEST_F(EnemyModelsTest, EveryKindHasTheNamedPartsItsClipsDrive) {
  // The limb counts must match exactly, while the named list only has to be present and may leave
  // parts out.
  struct Case {
    Kind kind;
    size_t legs, wings, jaws;
    bool tail;
    std::vector<const char*> named;
  };
  const Case cases[] = {
      {Kind::kEnemySpider, 8, 0, 2, false, {"legL4", "legR4", "abdomen", "mark"}},
      {Kind::kEnemyPlantMonster,
       0,
       0,
       2,
       false,
       {"stem", "jawUpper", "jawLower", "leafL", "root1"}},
      {Kind::kEnemyBee, 6, 2, 2, true, {"wingL", "wingR", "sting", "stripe1", "antennaL"}},
      {Kind::kEnemyDragonFly, 6, 4, 2, true, {"wingFL", "wingBR", "tail5", "eyeL"}},
      {Kind::kEnemyRhinoBeetle, 6, 2, 2, false, {"horn", "hornBack", "wingL"}},
      {Kind::kEnemyScorpion, 8, 0, 2, true, {"clawL", "clawR", "finger", "tail5", "sting"}},
      {Kind::kEnemyAnt, 6, 0, 2, false, {"abdomen", "waist", "antennaR"}},
      {Kind::kEnemyClan, 2, 0, 2, false, {"legL", "legR", "armL", "armR", "spear", "shield"}},
      {Kind::kEnemyMoonpixy, 6, 4, 2, true, {"wingFL", "legR3", "eyeL", "antennaL"}},
  };
  // A new kind has to get a row here before this test passes again.
  ASSERT_EQ(std::size(cases), EnemyModels::Kinds().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(EnemyModels::Name(c.kind));
    GameObject* model = Make(c.kind);
    const EnemyModels::Parts& p = parts[c.kind];
    // An assertion rather than an expectation, since the lines below follow these pointers.
    ASSERT_TRUE(p.body && p.head && p.hitTarget && p.mouth);
    EXPECT_EQ(p.body->transform()->parent(), model->transform()) << "body is right under the model";
    EXPECT_TRUE(p.head->transform()->IsChildOf(p.body->transform()));
    EXPECT_EQ(p.legs.size(), c.legs);
    EXPECT_EQ(p.wings.size(), c.wings);
    EXPECT_EQ(p.jaws.size(), c.jaws);
    EXPECT_EQ(static_cast<bool>(p.tail), c.tail);
    EXPECT_FALSE(p.skin.empty());
    for (const auto& r : p.skin) EXPECT_TRUE(r);
    for (const char* name : c.named) EXPECT_TRUE(model->transform()->Find(name)) << name;
    // Limbs are parts a clip can turn: each has something drawn below it.
    for (const auto& limbs : {p.legs, p.wings, p.jaws})
      for (const auto& limb : limbs) {
        ASSERT_TRUE(limb);
        EXPECT_TRUE(limb->GetComponentInChildren<MeshRenderer>()) << limb->name();
        EXPECT_TRUE(limb->transform()->IsChildOf(p.body->transform())) << limb->name();
      }
    // These need the renderer on the wing object itself, not just somewhere below it as for limbs
    // in general.
    for (const auto& wing : p.wings) {
      if (c.kind == Kind::kEnemyRhinoBeetle) continue;  // its wings are hidden under hard cases
      auto* blade = wing->GetComponent<MeshRenderer>();
      ASSERT_TRUE(blade);
      EXPECT_TRUE(blade->transparent) << "wings are see-through";
    }
  }
}

TEST_F(EnemyModelsTest, SizesAreRoughlyTrueToLifeAndTheyStandOnTheGround) {
  // Filled for all kinds in the first loop, because the comparisons after it need the complete
  // set.
  std::map<Kind, float> longest;
  for (Kind kind : EnemyModels::Kinds()) {
    SCOPED_TRACE(EnemyModels::Name(kind));
    Bounds b = BoundsOf(Make(kind));
    // The model's root is left unmoved, so its ground is at height zero.
    EXPECT_NEAR(b.min().y, 0.0f, 0.06f) << "feet, roots or legs touch the model's ground";
    const Vector3 s = b.size();
    longest[kind] = std::max({s.x, s.y, s.z});
    // The body, head to tail (or feet to head for the upright kinds), is about the kind's length;
    // legs and wings may reach out further.
    const float length = (kind == Kind::kEnemyPlantMonster || kind == Kind::kEnemyClan) ? s.y : s.z;
    // A kind with a length of 2 may measure anything between 1.5 and 2.9.
    EXPECT_GT(length, 0.75f * EnemyModels::Length(kind));
    EXPECT_LT(length, 1.45f * EnemyModels::Length(kind));
    // Centre plus half extent is the foremost point of the model.
    EXPECT_GT(b.center.z + b.extents.z, 0.15f) << "it faces +Z";
  }
  EXPECT_LT(longest[Kind::kEnemyAnt], longest[Kind::kEnemyBee]);
  for (Kind kind : EnemyModels::Kinds()) {
    if (kind == Kind::kEnemyAnt) continue;
    EXPECT_LT(longest[Kind::kEnemyAnt], longest[kind]) << "an ant is the smallest";
    // The two upright kinds are left out along with the beetle itself, so they are free to be
    // larger than it.
    if (kind != Kind::kEnemyRhinoBeetle && kind != Kind::kEnemyPlantMonster &&
        kind != Kind::kEnemyClan) {
      EXPECT_GT(longest[Kind::kEnemyRhinoBeetle], longest[kind]) << "a rhino beetle is large";
    }
  }
}

TEST_F(EnemyModelsTest, TheSizeOptionScalesTheWholeModelButNotItsPoses) {
  GameObject* small = Make(Kind::kEnemyScorpion);
  const Vector3 smallHead = small->transform()->Find("head")->localPosition();
  const Bounds a = BoundsOf(small);
  EnemyModelOptions big;
  big.size = 2.5f;
  GameObject* large = Make(Kind::kEnemyScorpion, big);
  tw.StepFrames(1);
  const Bounds b = BoundsOf(large);
  // Compares depth only, as the scale is meant to be the same along each axis.
  EXPECT_NEAR(b.size().z, 2.5f * a.size().z, 0.02f);
  // The allowance grows with the model: 0.06 at size 1 becomes 0.15 here.
  EXPECT_NEAR(b.min().y, 0.0f, 0.06f * 2.5f);
  // The head's local position must not change with size, so the scale has to be applied above it.
  // Clips write local values, and one set of them then serves large and small alike.
  EXPECT_LT(glm::distance(large->transform()->Find("head")->localPosition(), smallHead), 1e-6f)
      << "a clip's poses fit every size";
}

TEST_F(EnemyModelsTest, TheNineAreToldApartByColourOrSize) {
  std::map<Kind, Vector3> colour;
  std::map<Kind, Vector3> size;
  for (Kind kind : EnemyModels::Kinds()) {
    GameObject* model = Make(kind);
    colour[kind] = DominantColor(model);
    size[kind] = BoundsOf(model).size();
    EXPECT_LT(glm::distance(colour[kind], Vector3(EnemyModels::MainColor(kind))), 1e-4f)
        << EnemyModels::Name(kind) << ": its main colour is what covers it most";
  }
  const auto& kinds = EnemyModels::Kinds();
  // Starting j after i visits each pair once and skips comparing a kind with itself, which makes
  // 36 pairs for nine kinds.
  for (size_t i = 0; i < kinds.size(); ++i)
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      SCOPED_TRACE(std::string(EnemyModels::Name(kinds[i])) + " / " + EnemyModels::Name(kinds[j]));
      const float hue = glm::distance(colour[kinds[i]], colour[kinds[j]]);
      // The larger extent over the smaller on each axis, so the order of the pair does not matter
      // and each ratio is at least 1. Sizes (1, 1, 2) and (2, 1, 1) give (2, 1, 2), and the
      // largest, 2, is taken as the difference in outline.
      const Vector3 ratio =
          glm::max(size[kinds[i]], size[kinds[j]]) / glm::min(size[kinds[i]], size[kinds[j]]);
      const float shape = std::max({ratio.x, ratio.y, ratio.z});
      // The limits work in steps: a distance of 0.19 fails outright, 0.25 passes only if some
      // extent differs by more than 1.4 times, and from 0.3 on the outline is free.
      EXPECT_GT(hue, 0.2f) << "too close in colour";
      // Close colours need clearly different outlines.
      if (hue < 0.3f) {
        EXPECT_GT(shape, 1.4f) << "too close in colour and in size";
      }
    }

  // The hostile Moonpixy against the player's creature.
  GameObject* player = GameObject::Create("model");
  MoonpixyModel::Build(player);
  tw.StepFrames(1);
  // Stricter than the 0.2 asked between two enemies, as mixing up friend and foe matters more.
  EXPECT_GT(glm::distance(DominantColor(player), colour[Kind::kEnemyMoonpixy]), 0.35f);
  auto eyeOf = [](GameObject* m) {
    return m->transform()->Find("eyeL")->gameObject()->GetComponent<MeshRenderer>()->color;
  };
  // The loop above built this model and left its parts in the map. The body hangs directly under
  // the model, so its parent is the root to search from.
  GameObject* rogue = parts[Kind::kEnemyMoonpixy].body->transform()->parent()->gameObject();
  const Vector4 red = eyeOf(rogue);
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.3f) << "a hostile Moonpixy has red eyes";
  EXPECT_GT(glm::distance(Vector3(red), Vector3(eyeOf(player))), 0.5f);
}

TEST_F(EnemyModelsTest, ClanMembersWearTheirClansColour) {
  EnemyModelOptions red, blue;
  red.color = {0.85f, 0.12f, 0.10f, 1.0f};
  blue.color = {0.12f, 0.25f, 0.90f, 1.0f};
  GameObject* a = Make(Kind::kEnemyClan, red);
  // A copy, because the next Make of the same kind replaces the entry.
  const EnemyModels::Parts pa = parts[Kind::kEnemyClan];
  GameObject* b = Make(Kind::kEnemyClan, blue);
  const EnemyModels::Parts pb = parts[Kind::kEnemyClan];
  // The parts listed as skin must carry the given colour exactly, alpha included. The dominant
  // colour is checked as well, so skin has to be what covers most of the model.
  for (const auto& r : pa.skin) EXPECT_EQ(r->color, red.color);
  for (const auto& r : pb.skin) EXPECT_EQ(r->color, blue.color);
  EXPECT_EQ(Vector3(DominantColor(a)), Vector3(red.color));
  EXPECT_EQ(Vector3(DominantColor(b)), Vector3(blue.color));
  // The colour is only for clans: other kinds keep their own.
  GameObject* ant = Make(Kind::kEnemyAnt, red);
  // The ant was given the red option too and must come out as if it had not been.
  EXPECT_EQ(DominantColor(ant), Vector3(EnemyModels::MainColor(Kind::kEnemyAnt)));
}

TEST_F(EnemyModelsTest, EachFitsTheTriangleBudget) {
  GameObject* player = GameObject::Create("model");
  MoonpixyModel::Build(player);
  // Measured from the player's model on each run, so the second limit below moves along when that
  // model changes.
  const int creature = TrianglesOf(player);
  for (Kind kind : EnemyModels::Kinds()) {
    const int n = TrianglesOf(Make(kind));
    // Printed for passing kinds as well, to show how much room is left.
    std::printf("%-14s %5d triangles (the creature: %d)\n", EnemyModels::Name(kind), n, creature);
    EXPECT_LE(n, EnemyModels::kTriangleBudget) << EnemyModels::Name(kind);
    // Whole-number arithmetic, multiplied before dividing so the half is not lost early: 1001
    // triangles allow 1501. Both limits have to hold.
    EXPECT_LE(n, creature * 3 / 2) << EnemyModels::Name(kind) << ": no richer than the hero";
  }
}

// A lineup for looking at, not for comparing: set MOONPIXY_ENEMY_SHOTS to a folder and run
// under a display (xvfb-run works). Without it the test is skipped. The enemies are built whole,
// as the world has them, with their health bars showing (some of them hurt).
TEST(EnemyModelsScreenshot, TheNineBesideTheCreatureOnTheMeadow) {
  const char* dir = std::getenv("MOONPIXY_ENEMY_SHOTS");
  if (!dir) GTEST_SKIP() << "set MOONPIXY_ENEMY_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  DesktopWindow window;
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  // A machine without a display skips the test, but a renderer that cannot start in an open window
  // is a failure.
  if (!window.Open(options)) GTEST_SKIP() << "no display: " << window.error();
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(window)) << renderer.error();

  const WorldLayout layout = WorldLayout::Make();
  world_demo::Demo demo = world_demo::BuildDemo(layout);
  const Vector3 start = layout.creatureStart;
  const float yaw = layout.creatureStartYaw;
  // The lineup is laid out relative to the way the creature faces at the start: enemies stand in a
  // row along right, and the camera looks back at them from ahead.
  const Vector3 ahead = math::Euler(0.0f, yaw, 0.0f) * math::kForward;
  const Vector3 right = math::Euler(0.0f, yaw, 0.0f) * math::kRight;
  const float spacing = 2.6f;
  const auto& kinds = EnemyModels::Kinds();
  std::vector<Animator*> animators;
  std::vector<Enemy*> enemies;
  for (size_t i = 0; i < kinds.size(); ++i) {
    // The first stands one spacing from the start point and the ninth at 23.4 units, so the fifth,
    // at 13, is the middle of the row.
    Vector3 at = start + right * (spacing * static_cast<float>(i + 1));
    // Looked up once the position along the row is known, so that each stands on the ground of its
    // own spot.
    at.y = layout.terrain->HeightAt(at.x, at.z);
    GameObject* root = GameObject::Create(EnemyModels::Name(kinds[i]));
    // Turned a little toward the camera, so outlines and faces both show.
    root->transform()->SetPositionAndRotation(at, math::Euler(0.0f, yaw + 35.0f, 0.0f));
    Enemy* enemy = BuildEnemy(root, kinds[i]);
    // Held as built: its own rules would hide the bar until it is seen and provoked.
    enemy->SetEnabled(false);
    // Kinematic, so that gravity and contacts do not move it out of its place in the row.
    root->GetComponent<Rigidbody>()->SetIsKinematic(true);
    enemy->energyBar->Show();
    // Goes round in threes: full, 60 percent, then 25 percent, and the lowest of each three also
    // gets a yellow bar.
    enemy->energyBar->SetValue(enemy->maxHealth * (i % 3 == 0 ? 1.0f : i % 3 == 1 ? 0.6f : 0.25f));
    if (i % 3 == 2) enemy->energyBar->SetColor({0.95f, 0.85f, 0.15f, 1.0f});
    animators.push_back(enemy->model->GetComponent<Animator>());
    enemies.push_back(enemy);
  }
  tw.StepFrames(2);
  // The fly-over starts on the first frame; the pictures take the camera from it.
  demo.flyOver->Stop();
  // Left on, it would turn the camera away from the view that each picture sets.
  demo.camera->GetComponent<world_demo::LookAtTarget>()->SetEnabled(false);

  Transform* cam = demo.camera->transform();
  // Places the camera, then steps a frame so the scene is up to date before it is drawn. The
  // picture is written before the swap, since OpenGL leaves the back buffer's contents undefined
  // afterwards.
  auto shot = [&](const std::string& name, const Vector3& from, const Vector3& at) {
    cam->SetPosition(from);
    cam->LookAt(at);
    tw.StepFrames(1);
    window.PollEvents();
    renderer.RenderFrame();
    EXPECT_TRUE(renderer.WriteScreenshot(std::string(dir) + "/" + name + ".png"));
    window.SwapBuffers();
  };
  // Five spacings along is the fifth enemy. The closer pictures below centre on the second and the
  // seventh.
  const Vector3 middle = start + right * (spacing * 5.0f) + Vector3(0, 0.6f, 0);
  shot("enemies_lineup", middle + ahead * 15.0f + Vector3(0, 4.0f, 0), middle);
  const Vector3 left = start + right * (spacing * 2.0f) + Vector3(0, 0.5f, 0);
  shot("enemies_left", left + ahead * 7.0f + Vector3(0, 2.2f, 0), left);
  const Vector3 far = start + right * (spacing * 7.0f) + Vector3(0, 0.6f, 0);
  shot("enemies_right", far + ahead * 7.5f + Vector3(0, 2.2f, 0), far);
  // The rhino beetle side on, horns and all, with the scorpion behind it.
  Vector3 beetle = start + right * (spacing * 5.0f);
  // The ground is looked up again at this spot, as it need not be level with the start point. The
  // aim is a little above it, at the body.
  beetle.y = layout.terrain->HeightAt(beetle.x, beetle.z) + 0.6f;
  // The enemies are turned by yaw plus 35 degrees, so another 90 looks at them from the side. The
  // beetle has to stay fifth in the list of kinds for this view to show it.
  const Vector3 side = math::Euler(0.0f, yaw + 35.0f + 90.0f, 0.0f) * math::kForward;
  shot("enemies_beetle", beetle + side * 4.5f + Vector3(0, 1.0f, 0), beetle);
  // Every one mid-strike, as the bite lands.
  for (Animator* a : animators) a->Play("Attack", 0, 0.41f);
  // At 0.41 of the clip the first half of the attack is 0.82 over, within the last stretch where
  // EnemyAnimatorTest expects the strike to peak.
  tw.StepFrames(1);
  shot("enemies_attack", middle + ahead * 15.0f + Vector3(0, 4.0f, 0), middle);
  // Their ends: lying dead, or a tenth of a second into the burst.
  for (size_t i = 0; i < kinds.size(); ++i) {
    // Starts the death clip at its end, so the enemy already lies still. Kinds without one show
    // their die effect instead.
    if (EnemyAnimator::HasDead(kinds[i])) {
      animators[i]->Play("Dead", 0, 1.0f);
    } else {
      enemies[i]->dieEffect->SetActive(true);
    }
  }
  tw.StepFrames(6);
  shot("enemies_ends", middle + ahead * 12.0f + Vector3(0, 3.0f, 0), middle);
  // The renderer was set up on this window, so it is shut down while the window is still open.
  renderer.Shutdown();
  window.Close();
  // These settings are global and would otherwise carry over into the next test in the same
  // process.
  RenderSettings::Reset();
}

}  // namespace
