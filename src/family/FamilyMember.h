#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

namespace platform {
class Animation;
class AudioSource;
class Collider;
class MiniMapItem;
class Rigidbody;
class Transform;
}  // namespace platform

class SoundManager;

// One of the creature's family, waiting out in the world. Bumped into by the creature it is
// found: the store remembers it, mates 1 and 2 lay their first eggs, its corner of the home
// base comes up and it runs home over the ground, where it stays. Family members neither fight
// nor are fought.
class FamilyMember : public platform::Component {
 public:
  using State = Constants::FamilyMemberState;

  // Clips the member plays, by their place in the model's clip list.
  static constexpr int kIdleClip = 0;
  static constexpr int kRunClip = 2;
  static constexpr int kDeathClip = 6;
  // Within this of home the run is over.
  static constexpr float kHomeReach = 2.0f;
  // The slope probe looks down every this many frames.
  static constexpr int kProbeEvery = 5;

  FamilyMember();

  // Scene values.
  // The visible model, with a clip list holding at least seven clips.
  platform::Handle<platform::GameObject> model;
  platform::Handle<platform::Transform> homeTransform;
  // Its voice; its volume follows the effects volume.
  platform::Handle<platform::AudioSource> speakSource;
  int familyNumber = 1;
  // Running speed: velocity = forward x speed x the physics step.
  float speed = 400.0f;
  float normalModelYPos = 0.0f;
  float flyingModelYPos = 1.5f;
  float runAnimSpeed = 1.0f;
  // Seconds to keep the heading it set off with (0: turns from the start).
  float ignoreDirectionDelay = 0.0f;
  bool canFly = true;
  // The minimap marker while it waits to be found: the icon's name and colour.
  std::string mapIcon = "circle";
  platform::Vector4 mapIconColor{1.0f, 0.55f, 0.75f, 1.0f};

  // Run-time state.
  platform::Transform* myTransform = nullptr;
  platform::Handle<platform::Rigidbody> myRigidBody;
  State state = State::kFamilyMemberFree;
  std::vector<std::string> animations;
  bool canHelp = false;  // found
  bool isDead = false;   // the store marks it killed
  bool isIgnoringDirection = false;
  float targetModelYPos = 0.0f;
  int raycastCount = 1;
  platform::Handle<platform::MiniMapItem> mapItem;

  // Operations. `isStart` is not used.
  void BecomeIdle(bool isForced, bool isStart);
  void Unlock();
  void GoBackHome();
  // Cross-fades to the clip at `index` of `animations` unless it plays already; its length in
  // seconds (0 when there is no such clip).
  float PlayAnimation(int index);

  // Engine entries.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  void CacheParts();
  void ProbeSlope();
  void GlideModel();
  void RunHome();
  void StopIgnoringDirection();
  void RegisterForVolumeEvents();
  void HandleAdjustVolume(float volume);
  void CreateMiniMapItem();
  void RemoveMiniMapItem();

  platform::Handle<platform::Animation> clips;
  platform::Handle<platform::Collider> myCollider;
  platform::Handle<SoundManager> volumeSource;
};
