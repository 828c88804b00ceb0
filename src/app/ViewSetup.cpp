#include "app/ViewSetup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/EffectsHandler.h"
#include "camera/CameraLookAt.h"
#include "camera/QuillCamera.h"
#include "colony/Helper.h"
#include "content/world/WorldLayout.h"
#include "enemies/Enemy.h"
#include "family/BonfireController.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/SkyClock.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player/QuillPlayer.h"

namespace view_setup {
namespace {

using platform::Vector3;

platform::PhysicsWorld& Physics() {
  return platform::World::Current().Module<platform::PhysicsWorld>();
}

// A point on the ground (or the water) below x, z.
Vector3 Ground(float x, float z) {
  platform::RaycastHit hit;
  const int mask = platform::Layers::GetMask({"Terrain", "Water"});
  if (Physics().Raycast(Vector3(x, 400.0f, z), Vector3(0, -1, 0), &hit, 800.0f, mask))
    return hit.point;
  return Vector3(x, 0.0f, z);
}

void Place(platform::GameObject* o, const Vector3& at, float yaw) {
  o->transform()->SetPosition(at + Vector3(0.0f, 0.3f, 0.0f));
  o->transform()->SetRotation(platform::math::Euler({0.0f, yaw, 0.0f}));
  if (auto* body = o->GetComponent<platform::Rigidbody>()) body->SetVelocity(Vector3(0.0f));
}

template <class T>
std::vector<T*> All() {
  std::vector<T*> out;
  for (const auto& o : platform::World::Current().objects()) {
    if (!o->activeInHierarchy()) continue;
    if (T* c = o->GetComponent<T>()) out.push_back(c);
  }
  return out;
}

platform::SkyClock* Sky() {
  auto skies = All<platform::SkyClock>();
  return skies.empty() ? nullptr : skies.front();
}

void SetHour(float hour) {
  if (platform::SkyClock* sky = Sky()) {
    sky->hour = hour;
    sky->dayLength = 1e6f;  // the light holds still while it is measured
  }
}

// The fly-over may still be on its way when the view is set up; it would keep the camera far
// off over the meadow. Cut straight to the back view behind the creature.
void EndFlyOver(QuillPlayer* p) {
  QuillCamera* orbit = p->GetComponentInChildren<QuillCamera>(true);
  if (!orbit) return;
  if (CameraLookAt* flyOver = orbit->GetComponent<CameraLookAt>()) {
    if (platform::PathFollower* follower = flyOver->pathFollower()) {
      if (follower->pathObject) follower->pathObject->SetActive(false);
      follower->Stop();
    }
    flyOver->SetEnabled(false);
  }
  orbit->SetEnabled(true);
  if (orbit->state == QuillCamera::CameraState::kCameraStarting || orbit->startingRotation)
    orbit->DisableStartingRotation();
}

// The creature at `at`, facing `target`; the camera behind it follows it there.
void PutCreature(QuillPlayer* p, const Vector3& at, const Vector3& target) {
  const Vector3 d = target - at;
  Place(p->gameObject(), at, std::atan2(d.x, d.z) * 57.29578f);
  EndFlyOver(p);
}

}  // namespace

bool Apply(const std::string& view) {
  GameController* gc = GameController::SharedController();
  QuillPlayer* p = gc ? gc->player.Get() : nullptr;
  if (!p) {
    platform::Log::Line("The view '" + view + "' waits for the gameplay scene.");
    return false;
  }
  if (view == "meadow") {
    SetHour(9.0f);
    return true;
  }
  if (view == "meadow-night") {
    SetHour(23.0f);
    EndFlyOver(p);
    return true;
  }
  if (view == "lake-fight") {
    SetHour(14.0f);
    const WorldLayout layout = WorldLayout::Make();
    const Vector3 lake = layout.lakeCentre;
    // On the shore, a few steps up from the water's edge, looking over the lake.
    Vector3 shore = Ground(lake.x, lake.z);
    for (float r = 10.0f; r < 300.0f; r += 2.0f) {
      shore = Ground(lake.x + r * 0.8f, lake.z + r * 0.6f);
      if (shore.y > layout.waterLevel + 1.0f) break;
    }
    PutCreature(p, shore, lake);
    p->isInvincible = true;  // the fight goes on for as long as it is measured
    // The nearest live enemies come at it from all sides.
    std::vector<Enemy*> enemies;
    for (Enemy* e : All<Enemy>())
      if (e->State() != Constants::EnemyState::kEnemyDead) enemies.push_back(e);
    std::sort(enemies.begin(), enemies.end(), [&](Enemy* a, Enemy* b) {
      return glm::distance(a->transform()->position(), shore) <
             glm::distance(b->transform()->position(), shore);
    });
    enemies.resize(std::min<size_t>(enemies.size(), 6));
    for (size_t i = 0; i < enemies.size(); ++i) {
      const float a = 0.6f + static_cast<float>(i) * 1.1f;
      const Vector3 at = Ground(shore.x + std::cos(a) * 9.0f, shore.z + std::sin(a) * 9.0f);
      Place(enemies[i]->gameObject(), at, 0.0f);
      enemies[i]->Provoked(true);
    }
    if (gc->effectsHandler) gc->effectsHandler->AddRain();
    return true;
  }
  if (view == "home-dusk") {
    SetHour(18.4f);
    BonfireController* home = gc->bonfireController.Get();
    if (!home) return false;
    // The yard's middle is amid its four bonfires; they are lit and the fences stand, as on a
    // home where the whole family has come back.
    Vector3 centre(0.0f);
    int fires = 0;
    for (const auto& fire : home->clanBonefireObjects) {
      if (!fire) continue;
      fire->SetActive(true);
      centre += fire->transform()->position();
      ++fires;
    }
    if (fires == 0) return false;
    centre /= static_cast<float>(fires);
    for (const auto* fences : {&home->playerFences, &home->clan1Fences, &home->clan2Fences,
                               &home->clan3Fences, &home->clan4Fences})
      for (const auto& fence : *fences)
        if (fence) fence->SetActive(true);
    // Out in front of one side of the yard, looking in over the colony gathered before it.
    Vector3 out(0.0f, 0.0f, 1.0f);
    if (!home->playerFences.empty() && home->playerFences.front()) {
      out = home->playerFences.front()->transform()->position() - centre;
      out.y = 0.0f;
      out = glm::length(out) > 0.1f ? glm::normalize(out) : Vector3(0.0f, 0.0f, 1.0f);
    }
    // Enemies near the yard would draw the creature round to face them; this is an evening at
    // home, not a fight.
    for (Enemy* e : All<Enemy>())
      if (glm::distance(e->transform()->position(), centre) < 60.0f) e->gameObject()->SetActive(false);
    const Vector3 side(out.z, 0.0f, -out.x);
    const Vector3 front = Ground(centre.x + out.x * 24.0f, centre.z + out.z * 24.0f);
    PutCreature(p, front, centre);
    // The members the run has not met yet wait hidden; a dozen of them come out for the view.
    std::vector<Helper*> colony;
    for (const auto& o : platform::World::Current().objects())
      if (Helper* h = o->GetComponent<Helper>(); h && colony.size() < 12) colony.push_back(h);
    for (size_t i = 0; i < colony.size(); ++i) {
      // Two loose rows across the yard's front, between the creature and the fence.
      const float along = (static_cast<float>(i / 2) - (colony.size() - 1) / 4.0f) * 1.8f;
      const float depth = 15.0f + static_cast<float>(i % 2) * 2.0f;
      const Vector3 at = centre + out * depth + side * along;
      Place(colony[i]->gameObject(), Ground(at.x, at.z), std::atan2(out.x, out.z) * 57.29578f);
      // Out only once in place, so that its idle wander starts there.
      if (!colony[i]->gameObject()->activeInHierarchy()) colony[i]->Show();
    }
    return true;
  }
  return false;
}

}  // namespace view_setup
