// Pictures of the colony for looking at, not for comparing: set MOONPIXY_COLONY_SHOTS to a folder
// and run under a display (xvfb-run works). Without it the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "colony/Helper.h"
#include "content/animators/ColonyAnimator.h"
#include "content/animators/EnemyAnimator.h"
#include "content/models/ColonyModels.h"
#include "content/models/EnemyModels.h"
#include "content/scenes/Scenes.h"
#include "content/world/WorldLayout.h"
#include "gameplay/GameController.h"
#include "gameplay/InteractableItemsController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/kits/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "tests/content/world/WorldDemo.h"

using namespace platform;

namespace {

// Holds the window and the renderer for one test and writes the pictures into dir. open is true
// only when the window opened and the renderer initialised, so a test must check it before it
// calls Shot.
struct Window {
  DesktopWindow window;
  GlRenderer renderer;
  std::string dir;
  bool open = false;

  explicit Window(const char* folder) : dir(folder) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    open = window.Open(options) && renderer.Init(window);
  }
  // The renderer goes first, while the window it was initialised with is still there, and only if
  // its Init succeeded. The render settings are shared, so they are reset to keep one test's scene
  // out of the next one's pictures.
  ~Window() {
    if (open) renderer.Shutdown();
    window.Close();
    RenderSettings::Reset();
  }
  // Poses the camera, then runs one frame so that the world has caught up with the new pose when
  // it is drawn. Whatever else moves the camera must be switched off beforehand, or that frame
  // could undo the pose. The picture is written before the swap, after which the back buffer's
  // content is no longer defined.
  void Shot(testing_support::TestWorld& tw, Transform* cam, const std::string& name,
            const Vector3& from, const Vector3& at) {
    cam->SetPosition(from);
    cam->LookAt(at);
    tw.StepFrames(1);
    window.PollEvents();
    renderer.RenderFrame();
    EXPECT_TRUE(renderer.WriteScreenshot(dir + "/" + name + ".png"));
    window.SwapBuffers();
  }
};

// A worker, a soldier, the King, the creature and a rogue Moonpixy side by side on the meadow.
TEST(ColonyScreenshots, TheFiveMoonpixiesSideBySide) {
  const char* dir = std::getenv("MOONPIXY_COLONY_SHOTS");
  if (!dir) GTEST_SKIP() << "set MOONPIXY_COLONY_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  // Declared after tw and so destroyed before it: the renderer and the window go while the world
  // still exists.
  Window w(dir);
  if (!w.open) GTEST_SKIP() << "no display";

  const WorldLayout layout = WorldLayout::Make();
  world_demo::Demo demo = world_demo::BuildDemo(layout);
  const float yaw = layout.creatureStartYaw;
  const Vector3 ahead = math::Euler(0.0f, yaw, 0.0f) * math::kForward;
  const Vector3 right = math::Euler(0.0f, yaw, 0.0f) * math::kRight;
  const Vector3 start = layout.creatureStart;
  // Sets an object on the line through the creature's start, across units to the right, or to the
  // left when negative. The height is read again at the shifted x and z because the start's own
  // height holds only there. A yaw of 150 past the creature's turns the object back towards the
  // camera behind the line, 30 degrees off facing it squarely.
  auto place = [&](GameObject* go, float across) {
    Vector3 at = start + right * across;
    at.y = layout.terrain->HeightAt(at.x, at.z);
    go->transform()->SetPositionAndRotation(at, math::Euler(0.0f, yaw + 150.0f, 0.0f));
  };
  // The creature stands in the middle, the colony to its left, the rogue to its right.
  const HelperType kinds[] = {HelperType::kWorker, HelperType::kSoldier, HelperType::kQueen};
  // Read by the same index as kinds: the worker at -6.6, the soldier at -4.4, the King at -2.0.
  const float across[] = {-6.6f, -4.4f, -2.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject* root = GameObject::Create(ColonyModels::Name(kinds[i]));
    GameObject* model = GameObject::Create("model", root);
    ColonyModels::Build(kinds[i], model);
    ColonyAnimator::Attach(model);
    place(root, across[i]);
  }
  place(demo.creature, 0.0f);
  GameObject* rogue = GameObject::Create("rogue");
  GameObject* rogueModel = GameObject::Create("model", rogue);
  EnemyModels::Build(Constants::EnemyType::kEnemyMoonpixy, rogueModel);
  EnemyAnimator::Attach(Constants::EnemyType::kEnemyMoonpixy, rogueModel);
  place(rogue, 2.4f);
  tw.StepFrames(2);
  // From here on the camera's pose has to come from Shot alone, which runs a frame between posing
  // and drawing.
  demo.flyOver->Stop();
  demo.camera->GetComponent<world_demo::LookAtTarget>()->SetEnabled(false);

  Transform* cam = demo.camera->transform();
  // The line reaches from -6.6 to 2.4, so its middle lies at (-6.6 + 2.4) / 2 = -2.1.
  const Vector3 middle = start + right * -2.1f + Vector3(0, 0.6f, 0);
  w.Shot(tw, cam, "colony_lineup", middle - ahead * 9.0f + Vector3(0, 2.2f, 0), middle);
  // The aim moves 1.5 further left, to -3.6, which lies between the King and the soldier, so the
  // close picture favours the colony over the rogue.
  w.Shot(tw, cam, "colony_lineup_close",
         middle - ahead * 4.5f + right * -1.0f + Vector3(0, 1.0f, 0), middle + right * -1.5f);
  {
    // Repeats the soldier's entry in across, and the yaw below repeats the turn made in place;
    // changing either there means changing it here too, or the camera misses the face.
    Vector3 soldier = start + right * -4.4f;
    soldier.y = layout.terrain->HeightAt(soldier.x, soldier.z) + 0.6f;
    const Vector3 face = math::Euler(0.0f, yaw + 150.0f, 0.0f) * math::kForward;
    w.Shot(tw, cam, "colony_soldier_face", soldier + face * 2.6f + Vector3(0, 0.5f, 0), soldier);
  }
  w.Shot(tw, cam, "colony_lineup_high", middle - ahead * 7.0f + right * 3.0f + Vector3(0, 5.0f, 0),
         middle);
}

// The home at the cave with the King at its place and the workers working beside it, the
// soldiers on their rounds: the store of a play that has got that far.
TEST(ColonyScreenshots, TheHomeWithTheKingAndItsWorkers) {
  const char* dir = std::getenv("MOONPIXY_COLONY_SHOTS");
  if (!dir) GTEST_SKIP() << "set MOONPIXY_COLONY_SHOTS to a folder to take the pictures";
  testing_support::TestWorld tw;
  Window w(dir);
  if (!w.open) GTEST_SKIP() << "no display";

  // The progress is static and outlives a test, so it is cleared first, and it is filled in before
  // the scene loads so that the scene starts from it.
  Controller::ResetClassValues();
  // UnlockWorker takes the number first and the category second, both plain ints, so swapped
  // arguments would still compile.
  for (int category = 1; category <= 2; ++category)
    for (int n = 1; n <= 3; ++n) Controller::UnlockWorker(n, category);
  Controller::SetCurrentWorkerCategory(3);
  Controller::UnlockQueen();
  Controller::MoveQueen();
  Controller::SetMessageType(QuillMessageType::kQueenFood1, false);
  RegisterScenes(tw.world());
  tw.world().LoadSceneNow("GamePlayScene");
  // A second of play gives the colony's own rules time to place the members before their distances
  // are measured below.
  tw.Step(1.0);
  GameController* gc = GameController::SharedController();
  ASSERT_NE(gc, nullptr);
  InteractableItemsController* activation = gc->workersController.Get();
  ASSERT_NE(activation, nullptr);
  // Members the colony's own rules have not put at home yet are put there here, as those rules
  // would: the King at its place, every worker at its work point.
  Helper* king = activation->queen.Get();
  // Wakes a member and sets it down just above the given place, so that it does not start sunk
  // into the ground. Its velocity is cleared because speed gathered before the move would carry it
  // off again.
  auto stand = [](Helper* h, Transform* at) {
    h->gameObject()->SetActive(true);
    h->transform()->SetPositionAndRotation(at->position() + Vector3(0, 0.05f, 0),
                                           math::Euler(0.0f, Helper::startingAngle, 0.0f));
    h->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  };
  if (glm::distance(king->transform()->position(), king->homeTransform->position()) > 2.0f)
    stand(king, king->homeTransform.Get());
  // A worker within 4 units of its work point is left as it is, where the King is allowed only 2:
  // one that is 3 units off keeps its own position and pose.
  for (const HelperData& group : activation->workerData)
    for (const auto& h : group.workers)
      if (glm::distance(h->transform()->position(), h->workPointTransform->position()) > 4.0f)
        stand(h.Get(), h->workPointTransform.Get());

  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // The casts bring three component types into one list. A camera that lacks one of them yields
  // null, which the check below skips. Left running, they could move the camera during the frame
  // that Shot steps.
  for (Component* c : {static_cast<Component*>(camera->GetComponent<CameraLookAt>()),
                       static_cast<Component*>(camera->GetComponent<PathFollower>()),
                       static_cast<Component*>(camera->GetComponent<QuillCamera>())})
    if (c) c->SetEnabled(false);
  // Time for the members just set down to drop the last 0.05 units and come to rest.
  tw.Step(0.5);

  const WorldLayout layout = WorldLayout::Make();
  const Vector3 out = math::Euler(0.0f, layout.caveYaw, 0.0f) * math::kForward;
  const Vector3 side = math::Euler(0.0f, layout.caveYaw, 0.0f) * math::kRight;
  const Vector3 stand3 = king->homeTransform->position() + Vector3(0, 1.0f, 0);
  Transform* cam = camera->transform();
  // The camera stands 14 units out along the cave's yaw and 5 above the King's place, aimed at a
  // point 2 units behind the King. The wide picture aims 6 units in front instead, to take in the
  // ground outside.
  w.Shot(tw, cam, "colony_home", stand3 + out * 14.0f + side * 3.0f + Vector3(0, 4.0f, 0),
         stand3 - out * 2.0f);
  w.Shot(tw, cam, "colony_home_wide", stand3 + out * 30.0f + side * 12.0f + Vector3(0, 12.0f, 0),
         stand3 + out * 6.0f);
  Controller::ResetClassValues();
}

}  // namespace
