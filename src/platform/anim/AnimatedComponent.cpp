/*
 * Turns weighted clip samples into part transforms and sends clip events to the object's
 * components. A clip is bound on first use: its curve paths are resolved to parts, whose rest
 * transforms are recorded in a target list shared by the component's clips. A subclass calls
 * BeginPose, then AddToPose for each contributing clip, then ApplyPose, which averages the samples
 * and fills any missing weight with the rest transform. Events are collected for the stretch of
 * time just advanced and raised in order, stopping as soon as a receiver changes playback or
 * switches the component off.
 */
#include "platform/anim/AnimatedComponent.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/anim/AnimationModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisibilityGroup.h"

namespace platform {

namespace {

// Atomic, so components constructed on different threads still get distinct numbers.
std::atomic<long long> gNextSequence{0};

// Quaternions are summed as plain 4-vectors, laid out (w, x, y, z).
glm::vec4 AsVec4(const Quaternion& q) { return glm::vec4(q.w, q.x, q.y, q.z); }

}  // namespace

AnimatedComponent::AnimatedComponent() : sequence_(gNextSequence++) {}

void AnimatedComponent::Awake() { gameObject()->world()->Module<AnimationModule>().Join(this); }

bool AnimatedComponent::ShouldPose() {
  if (cullingMode == CullingMode::kAlwaysAnimate) return true;
  // The search runs once and its result is kept: renderers added to the model later are not asked.
  if (!cullRenderersFound_) {
    cullRenderersFound_ = true;
    cullGroup_ = gameObject()->GetComponentInParent<VisibilityGroup>();
    // A group already knows; the model's own renderers are only asked without one.
    if (!cullGroup_) {
      for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
        cullRenderers_.emplace_back(r);
    }
  }
  // A group without members cannot judge, so the model is posed. If the group itself goes away
  // later, the renderer list is still empty and the code below also answers true.
  if (cullGroup_) return cullGroup_->memberCount() == 0 || cullGroup_->anySeen();
  bool anyLeft = false;
  for (const Handle<Renderer>& r : cullRenderers_) {
    if (!r) continue;
    if (r->isVisible()) return true;
    anyLeft = true;
  }
  // Nothing left to judge by: keep posing rather than freeze a model for good.
  return !anyLeft;
}

double AnimatedComponent::ClipLength(const AnimationClip* clip) {
  return clip && clip->length > 0.0f ? static_cast<double>(clip->length) : 1.0;
}

// ---- Binding -----------------------------------------------------------------------------

void AnimatedComponent::Rebind() {
  // The parts must go back to rest before the targets are dropped. The next binding records the
  // current transforms as rest, so clearing first would turn a pose in mid-animation into the new
  // rest pose. Only the properties some bound clip animates are written; the others may have been
  // set by other code.
  for (Target& t : targets_) {
    Transform* part = t.transform.Get();
    if (!part) continue;
    if (t.animated & kPositionBit) part->SetLocalPosition(t.restPosition);
    if (t.animated & kRotationBit) part->SetLocalRotation(t.restRotation);
    if (t.animated & kScaleBit) part->SetLocalScale(t.restScale);
  }
  targets_.clear();
  bindings_.clear();
}

// Bindings are keyed by the clip's address, which a new clip may reuse once the old one is freed.
// The targets stay, so the original rest transforms are not replaced by animated ones.
void AnimatedComponent::ForgetClipBindings() { bindings_.clear(); }

Transform* AnimatedComponent::ResolvePath(const std::string& path) const {
  // Each step names a direct child, so a part is never confused with a same-named part elsewhere.
  Transform* at = transform();
  // An empty path gives this object's own transform, and doubled or trailing slashes are skipped:
  // "body//arm/" resolves like "body/arm". Among siblings of the same name the first wins, and a
  // step without a match ends the walk with null.
  size_t start = 0;
  while (at && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string step = path.substr(start, slash - start);
    start = slash + 1;
    if (step.empty()) continue;
    Transform* next = nullptr;
    for (Transform* child : at->children()) {
      if (child->gameObject()->name() == step) {
        next = child;
        break;
      }
    }
    at = next;
  }
  return at;
}

// Finds or creates the entry for a part. Clips that move the same part share one entry, so its
// rest transform is recorded once, before a later clip could capture an animated one.
int AnimatedComponent::TargetFor(Transform* part) {
  for (size_t i = 0; i < targets_.size(); ++i) {
    // The address alone is not enough: a new part may be created where a destroyed one was, and
    // must not inherit its rest transform. The handle tells whether the recorded part still
    // exists.
    if (targets_[i].raw == part && targets_[i].transform) return static_cast<int>(i);
  }
  Target t;
  t.transform = Handle<Transform>(part);
  t.raw = part;
  t.restPosition = part->localPosition();
  t.restRotation = part->localRotation();
  t.restScale = part->localScale();
  targets_.push_back(t);
  return static_cast<int>(targets_.size() - 1);
}

// Returns one target index per curve, in curve order, with -1 for a curve whose path finds no
// part. The result is cached, missing parts included, so a part added later is found only after
// the bindings are dropped.
const std::vector<int>& AnimatedComponent::BindingFor(const AnimationClip& clip) {
  auto found = bindings_.find(&clip);
  if (found != bindings_.end()) return found->second;
  std::vector<int> binding(clip.curves.size(), -1);
  std::string missing;
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimationClip::Curve& curve = clip.curves[i];
    Transform* part = ResolvePath(curve.path);
    if (!part) {
      // Several curves often share a path, so each missing path is listed once. The quotes belong
      // to the search: without them "arm" would be taken as listed once "forearm" was.
      if (missing.find("\"" + curve.path + "\"") == std::string::npos)
        missing += (missing.empty() ? "\"" : ", \"") + curve.path + "\"";
      continue;
    }
    int target = TargetFor(part);
    binding[i] = target;
    // The bits add up over all clips bound so far and outlive ForgetClipBindings. That is how
    // ApplyPose knows to return a property to rest when no current clip drives it.
    switch (curve.property) {
      case AnimationClip::Property::kLocalPosition:
        targets_[target].animated |= kPositionBit;
        break;
      case AnimationClip::Property::kLocalEulerAngles:
        targets_[target].animated |= kRotationBit;
        break;
      case AnimationClip::Property::kLocalScale:
        targets_[target].animated |= kScaleBit;
        break;
    }
  }
  if (!missing.empty()) {
    LogOnce("missing-parts|" + clip.name + "|" + missing,
            "Clip \"" + clip.name + "\" on " + Describe() + " names no part at " + missing +
                "; those curves are skipped. Check the part names of the model.");
  }
  // Map entries keep their address when the map grows, so the returned reference stays valid while
  // other clips are bound.
  return bindings_.emplace(&clip, std::move(binding)).first->second;
}

// ---- Posing ------------------------------------------------------------------------------

void AnimatedComponent::BeginPose() { pose_.assign(targets_.size(), Accumulator{}); }

// Adds one clip's sample, scaled by weight, to the running sums. Each property keeps its own
// weight total, because a clip may move a part without turning or scaling it.
void AnimatedComponent::AddToPose(const AnimationClip& clip, double clipTime, float weight) {
  if (weight <= 0.0f) return;
  const std::vector<int>& binding = BindingFor(clip);
  // Binding a clip for the first time may add targets after BeginPose sized the list.
  if (pose_.size() < targets_.size()) pose_.resize(targets_.size());
  const float t = static_cast<float>(clipTime);
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    int target = binding[i];
    if (target < 0) continue;
    const AnimationClip::Curve& curve = clip.curves[i];
    Accumulator& a = pose_[target];
    Vector3 v = curve.Evaluate(t);
    switch (curve.property) {
      case AnimationClip::Property::kLocalPosition:
        a.position += v * weight;
        a.positionWeight += weight;
        break;
      case AnimationClip::Property::kLocalEulerAngles: {
        // Blend as rotations, on the rest rotation's side, so fades take the short way round.
        glm::vec4 q = AsVec4(math::Euler(v));
        if (glm::dot(q, AsVec4(targets_[target].restRotation)) < 0.0f) q = -q;
        a.rotation += q * weight;
        a.rotationWeight += weight;
        break;
      }
      case AnimationClip::Property::kLocalScale:
        a.scale += v * weight;
        a.scaleWeight += weight;
        break;
    }
  }
}

// Writes the weighted average of the samples to each animated property. A total below 1 is filled
// up with rest: a sample of 6 at weight 0.25 over a rest of 2 gives 1.5 + 1.5 = 3. A total above 1
// is divided out, so two clips at 1 and 0.5 count as two thirds and one third.
void AnimatedComponent::ApplyPose() {
  if (pose_.size() < targets_.size()) pose_.resize(targets_.size());
  for (size_t i = 0; i < targets_.size(); ++i) {
    const Target& t = targets_[i];
    Transform* part = t.transform.Get();
    if (!part || !t.animated) continue;
    Accumulator& a = pose_[i];
    if (t.animated & kPositionBit) {
      if (a.positionWeight < 1.0f) a.position += t.restPosition * (1.0f - a.positionWeight);
      part->SetLocalPosition(a.position / std::max(1.0f, a.positionWeight));
    }
    if (t.animated & kRotationBit) {
      if (a.rotationWeight < 1.0f) a.rotation += AsVec4(t.restRotation) * (1.0f - a.rotationWeight);
      float len = glm::length(a.rotation);
      // Normalising takes the place of dividing by the weight. A sum that cancels to almost
      // nothing has no direction, so the part keeps its current rotation.
      if (len > 1e-6f) {
        glm::vec4 q = a.rotation / len;  // laid out (w, x, y, z), as AsVec4 packs it
        part->SetLocalRotation(Quaternion(q[0], q[1], q[2], q[3]));
      }
    }
    if (t.animated & kScaleBit) {
      if (a.scaleWeight < 1.0f) a.scale += t.restScale * (1.0f - a.scaleWeight);
      part->SetLocalScale(a.scale / std::max(1.0f, a.scaleWeight));
    }
  }
}

// ---- Events ------------------------------------------------------------------------------

void AnimatedComponent::CollectEvents(const AnimationClip* clip, bool loop, double from, double to,
                                      bool includeFrom, std::vector<DueEvent>& out) {
  // Positions count in clip lengths, so 2.5 is halfway through the third pass of a looping clip.
  // An empty clip or a step backwards yields no events.
  if (!clip || clip->events.empty() || to < from) return;
  const double length = ClipLength(clip);
  const size_t first = out.size();
  auto consider = [&](double at, const AnimationClip::Event& e) {
    // The start is left out because the previous advance already included it as its end; an event
    // exactly on a frame boundary is thus raised once. Only a clip that has just started includes
    // it.
    if ((at > from || (includeFrom && at == from)) && at <= to) out.push_back({at, &e});
  };
  if (!loop) {
    for (const auto& e : clip->events) consider(std::clamp(e.time / length, 0.0, 1.0), e);
  } else {
    const long long lastPass = static_cast<long long>(std::floor(to));
    // Starting one pass early catches an event at the very end of a clip: it belongs to pass 1 but
    // sits at position 2.0, the same place as the start of pass 2. The range test drops whatever
    // is too early.
    for (long long pass = std::max(0LL, static_cast<long long>(std::floor(from)) - 1);
         pass <= lastPass; ++pass) {
      for (const auto& e : clip->events)
        consider(static_cast<double>(pass) + std::clamp(e.time / length, 0.0, 1.0), e);
    }
  }
  // A clip holds a handful of events: a stable insertion sort, which needs no buffer.
  for (size_t i = first + 1; i < out.size(); ++i) {
    // Entries before first were there already and are not moved. The strict comparison keeps
    // events at equal positions in the order they were collected.
    const DueEvent e = out[i];
    size_t j = i;
    for (; j > first && e.at < out[j - 1].at; --j) out[j] = out[j - 1];
    out[j] = e;
  }
}

bool AnimatedComponent::RaiseEvent(const AnimationClip& clip, const AnimationClip::Event& event) {
  if (!gameObject()->SendMessage(event.functionName)) {
    LogOnce("event-receiver|" + clip.name + "|" + event.functionName,
            "Animation event \"" + event.functionName + "\" of clip \"" + clip.name + "\" on " +
                Describe() + " has no receiver; it is ignored.");
  }
  // The receiver may have destroyed or disabled this component, so the state is read after the
  // message, not before.
  return IsAlive() && isActiveAndEnabled();
}

bool AnimatedComponent::RaiseEventsBetween(const std::shared_ptr<const AnimationClip>& clip,
                                           bool loop, double from, double to, bool includeFrom,
                                           long long serial, const long long& currentSerial) {
  // The caller passes its live counter by reference and the value it had when the frame began. A
  // receiver that starts or stops a clip changes the counter, and the remaining events, which
  // belong to the old playback, are dropped.
  due_.clear();
  CollectEvents(clip.get(), loop, from, to, includeFrom, due_);
  if (due_.empty()) return true;
  // Keep the clip alive even if a receiver swaps the graph or the clip list.
  std::shared_ptr<const AnimationClip> keep = clip;
  for (size_t i = 0; i < due_.size(); ++i) {
    const AnimationClip::Event* event = due_[i].event;
    if (!RaiseEvent(*keep, *event)) return false;
    if (currentSerial != serial) return false;  // a receiver moved the playhead elsewhere
  }
  return true;
}

void AnimatedComponent::LogOnce(const std::string& key, const std::string& line) const {
  // A component given its data in its constructor is not on an object yet.
  World* world = gameObject() ? gameObject()->world() : World::CurrentOrNull();
  if (world) {
    world->Module<AnimationModule>().LogOnce(key, line);
  } else {
    // Without a world there is no module to remember the key, so this line may appear more than
    // once.
    Log::Line(line);
  }
}

std::string AnimatedComponent::Describe() const {
  if (!gameObject()) return "a new component";
  std::string path = gameObject()->name();
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return "\"" + path + "\"";
}

}  // namespace platform
