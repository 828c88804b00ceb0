#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
using SteadyClock = std::chrono::steady_clock;
}  // namespace


World* World::current_ = nullptr;

namespace {
constexpr double kTimeEpsilon = 1e-7;
}

World::World() { current_ = this; }

World::~World() {
  // Objects go first so their destruction entries still find the modules.
  for (auto& o : objects_) {
    if (o && !o->transform()->parent()) Destroy(o.get());
  }
  ++dispatchDepth_;  // destruction entries may ask for a scene: there is none to load now
  FlushDestroyed();
  --dispatchDepth_;
  for (auto& r : routines_) {
    if (r->handle) r->handle.destroy();
  }
  routines_.clear();
  moduleOrder_.clear();
  modules_.clear();
  if (current_ == this) current_ = nullptr;
}

World& World::Current() {
  assert(current_ && "no world exists");
  return *current_;
}

World* World::CurrentOrNull() { return current_; }

void World::AddModule(std::type_index type, std::unique_ptr<WorldModule> module) {
  WorldModule* raw = module.get();
  modules_.emplace(type, std::move(module));
  modulesToAdd_.push_back(raw);
  if (moduleWalks_ == 0) MergeNewModules();
}

void World::MergeNewModules() {
  for (WorldModule* m : modulesToAdd_) moduleOrder_.push_back(m);
  modulesToAdd_.clear();
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](WorldModule* a, WorldModule* b) { return a->Order() < b->Order(); });
}

// ---- Time ---------------------------------------------------------------------------------

void World::SetFixedDeltaTime(float step) {
  if (!(step > 0.0f) || !std::isfinite(step)) {
    Log::Line("The physics step must be a positive number of seconds, not " + std::to_string(step) +
              "; the step stays " + std::to_string(fixedDeltaTime_) + " s.");
    return;
  }
  fixedDeltaTime_ = step;
}

void World::SetTimeScale(float scale) {
  if (std::isnan(scale)) {
    Log::Line("The time scale must be a number; it stays " + std::to_string(timeScale_) + ".");
    return;
  }
  timeScale_ = scale < 0 ? 0 : scale;
}

void World::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Log::Line("The longest frame must be a positive number of seconds, not " +
              std::to_string(seconds) + "; it stays " + std::to_string(maximumDeltaTime_) + " s.");
    return;
  }
  maximumDeltaTime_ = seconds;
}

// ---- Frame -------------------------------------------------------------------------------

void World::Frame(double realSeconds) {
  if (!(realSeconds >= 0) || !std::isfinite(realSeconds)) realSeconds = 0;
  inFrame_ = true;
  ++dispatchDepth_;
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  realtime_ += realSeconds;
  double scaled = std::min(realSeconds, static_cast<double>(maximumDeltaTime_)) * timeScale_;
  if (!std::isfinite(scaled)) scaled = 0;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;

  ForEachModule([](WorldModule* m) { m->BeginFrame(); });
  StartPending();

  timings_ = FrameTimings{};
  accumulator_ += scaled;
  RunFixedSteps();
  StartPending();

  auto mark = SteadyClock::now();
  auto lap = [&mark](double& into) {
    const auto now = SteadyClock::now();
    into += std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  RunPhase(0);
  lap(timings_.updates);
  ForEachModule([](WorldModule* m) { m->AfterUpdate(); });
  lap(timings_.afterUpdate);

  RunCallsAndRoutines();
  lap(timings_.scheduled);

  RunPhase(2);
  lap(timings_.lateUpdates);
  ForEachModule([](WorldModule* m) { m->AfterLateUpdate(); });
  lap(timings_.afterLate);

  EndOfFrame();
  lap(timings_.endOfFrame);
  --dispatchDepth_;
  inFrame_ = false;
}

void World::RunPhase(int phase) {
  // Components added meanwhile land past n; they have not started, so they would not run.
  std::vector<Component*>& list = phaseLists_[phase];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
    switch (phase) {
      case 0:
        c->Update();
        break;
      case 1:
        c->FixedUpdate();
        break;
      default:
        c->LateUpdate();
        break;
    }
  }
}

void World::RunFixedSteps() {
  const double step = fixedDeltaTime_;
  int steps = 0;
  while (accumulator_ + kTimeEpsilon >= step) {
    if (steps == kMaxFixedStepsPerFrame) {
      if (!warnedStepCap_) {
        warnedStepCap_ = true;
        Log::Line("The physics step of " + std::to_string(fixedDeltaTime_) +
                  " s is too small to keep up: each frame runs at most " +
                  std::to_string(kMaxFixedStepsPerFrame) +
                  " steps and the game runs slower. Use a longer step.");
      }
      accumulator_ = 0;
      break;
    }
    ++steps;
    accumulator_ -= step;
    inFixedStep_ = true;
    const auto start = SteadyClock::now();
    RunPhase(1);
    const auto fixedDone = SteadyClock::now();
    ForEachModule([this](WorldModule* m) { m->PhysicsStep(fixedDeltaTime_); });
    const auto stepDone = SteadyClock::now();
    inFixedStep_ = false;
    timings_.fixedUpdates += std::chrono::duration<double, std::milli>(fixedDone - start).count();
    timings_.physicsSteps += std::chrono::duration<double, std::milli>(stepDone - fixedDone).count();
    ++timings_.physicsStepCount;
  }
  if (accumulator_ < 0) accumulator_ = 0;
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->inStartQueue_) return;
  c->inStartQueue_ = true;
  startQueue_.push_back(c);
}

void World::StartPending() {
  // Start in creation order; components created by a Start also start in this pass.
  if (starting_) return;
  starting_ = true;
  while (!startQueue_.empty()) {
    startBatch_.swap(startQueue_);
    std::sort(startBatch_.begin(), startBatch_.end(),
              [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      if (!c) continue;  // destroyed while it waited
      c->inStartQueue_ = false;
      // One that cannot start now comes back when it is next enabled.
      if (c->started_ || !c->awoken_ || !c->enabled_) continue;
      if (c->destroying_ || !c->gameObject_->activeInHierarchy()) continue;
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
  starting_ = false;
}

// ---- Objects -----------------------------------------------------------------------------

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(this, name);
  GameObject* raw = o.get();
  raw->slot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(o));
  if (parent) raw->transform()->SetParent(parent->transform(), false);
  return raw;
}

void World::OnComponentAttached(Component* c, unsigned phases) {
  c->order_ = componentOrder_++;
  c->slot_ = static_cast<int>(components_.size());
  components_.push_back(c);
  if (!c->WantsUpdate()) phases &= ~static_cast<unsigned>(kAllPhases);
  c->phases_ = phases;
  for (int p = 0; p < 3; ++p) {
    if (phases & (1u << p)) {
      c->phaseSlot_[p] = static_cast<int>(phaseLists_[p].size());
      phaseLists_[p].push_back(c);
    }
  }
  if (building()) {
    pendingAwake_.push_back(c);
  } else if (c->gameObject_->activeInHierarchy()) {
    Awaken(c);
  }
}

void World::Awaken(Component* c) {
  if (c->awoken_ || !c->IsAlive()) return;
  c->awoken_ = true;
  c->Awake();
  if (c->IsAlive() && c->enabled_ && c->gameObject_->activeInHierarchy()) EnableEntry(c);
}

void World::EnableEntry(Component* c) {
  if (c->enabledCalled_) return;
  c->enabledCalled_ = true;
  QueueStart(c);
  c->OnEnable();
}

void World::DisableEntry(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void World::OnObjectActivation(GameObject* object, bool active) {
  ForEachModule([&](WorldModule* m) { m->OnObjectActivation(object, active); });
}

World::BuildScope::BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ == 0) world_.FinishBuild();
}

void World::FinishBuild() {
  // A wake-up may copy a template, whose own scope finishes inside this one: each call works
  // on its own batch.
  std::vector<Component*> pending;
  pending.swap(pendingAwake_);
  std::vector<std::weak_ptr<char>> tokens;
  tokens.reserve(pending.size());
  for (Component* c : pending) tokens.push_back(c->AliveToken());
  for (size_t i = 0; i < pending.size(); ++i) {
    if (tokens[i].expired()) continue;
    Component* c = pending[i];
    if (c->gameObject_->activeInHierarchy()) Awaken(c);
  }
}

void World::MarkDestroying(GameObject* o) {
  o->destroying_ = true;
  for (auto& c : o->components_) c->destroying_ = true;
  for (Transform* t : o->transform()->children()) MarkDestroying(t->gameObject());
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object, object->AliveToken(), time_ + delay});
    return;
  }
  MarkDestroying(object);
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::MarkSurvivesSceneLoad(GameObject* object) {
  if (!object) return;
  // Only whole trees survive: the mark goes to the root.
  Transform* root = object->transform()->root();
  root->gameObject()->survivesSceneLoad_ = true;
}

void World::UnlistComponent(Component* c) {
  if (c->slot_ >= 0) {
    components_[c->slot_] = nullptr;
    c->slot_ = -1;
    ++deadComponents_;
  }
  for (int p = 0; p < 3; ++p) {
    if (c->phaseSlot_[p] >= 0) {
      phaseLists_[p][c->phaseSlot_[p]] = nullptr;
      c->phaseSlot_[p] = -1;
      ++phaseDead_[p];
    }
  }
  if (c->inStartQueue_) {
    // The queue holds only what was enabled since the last start pass: short.
    for (auto* q : {&startQueue_, &startBatch_}) {
      for (Component*& e : *q) {
        if (e == c) e = nullptr;
      }
    }
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr),
                      startQueue_.end());
    c->inStartQueue_ = false;
  }
}

namespace {
// Closes the gaps once they are at least half of a list, so each destruction pays a constant
// share of the work. setSlot tells each survivor its new place.
template <class T, class SetSlot>
void CompactList(std::vector<T>& list, size_t& dead, SetSlot setSlot) {
  if (dead == 0 || dead * 2 < list.size()) return;
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    if (out != i) list[out] = std::move(list[i]);
    setSlot(list[out], static_cast<int>(out));
    ++out;
  }
  list.resize(out);
  dead = 0;
}
}  // namespace

void World::CompactLists() {
  CompactList(objects_, deadObjects_,
              [](std::unique_ptr<GameObject>& o, int slot) { o->slot_ = slot; });
  CompactList(components_, deadComponents_, [](Component* c, int slot) { c->slot_ = slot; });
  for (int p = 0; p < 3; ++p) {
    CompactList(phaseLists_[p], phaseDead_[p],
                [p](Component* c, int slot) { c->phaseSlot_[p] = slot; });
  }
}

void World::DestroyComponentNow(Component* c) {
  DisableEntry(c);
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c, nullptr);
  CancelCalls(c, nullptr);
  ForEachModule([c](WorldModule* m) { m->OnComponentDestroyed(c); });
  c->ReleaseAliveToken();
  UnlistComponent(c);
}

void World::CollectSubtree(GameObject* o) {
  subtree_.push_back(o);
  for (Transform* t : o->transform()->children()) CollectSubtree(t->gameObject());
}

void World::DestroyNow(GameObject* object) {
  // Destruction entries run first for the whole tree; they may reach for each other.
  const size_t base = subtree_.size();
  CollectSubtree(object);
  for (size_t i = base; i < subtree_.size(); ++i) {
    GameObject* o = subtree_[i];
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->IsAlive()) DestroyComponentNow(c);
    }
  }
  object->transform()->DetachFromParent();
  for (size_t i = base; i < subtree_.size(); ++i) {
    GameObject* o = subtree_[i];
    o->transform()->ReleaseAliveToken();
    o->ReleaseAliveToken();
  }
  // Delete children before parents; transforms only point at each other.
  for (size_t i = subtree_.size(); i-- > base;) {
    GameObject* o = subtree_[i];
    const int slot = o->slot_;
    if (slot >= 0 && objects_[slot].get() == o) {
      objects_[slot].reset();
      ++deadObjects_;
    }
  }
  subtree_.resize(base);
}

void World::FlushDestroyed() {
  // Destruction entries may destroy more; keep going until nothing is queued.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++guard) {
    flushComponents_.swap(componentDestroyQueue_);
    for (Component* c : flushComponents_) {
      if (!c->IsAlive()) continue;
      GameObject* owner = c->gameObject_;
      DestroyComponentNow(c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
    flushComponents_.clear();
    flushObjects_.swap(destroyQueue_);
    flushTokens_.clear();
    for (GameObject* o : flushObjects_) flushTokens_.push_back(o->AliveToken());
    for (size_t i = 0; i < flushObjects_.size(); ++i) {
      if (!flushTokens_[i].expired()) DestroyNow(flushObjects_[i]);
    }
    flushObjects_.clear();
    flushTokens_.clear();
  }
  CompactLists();
}

void World::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    // In place: the due ones are destroyed, the rest keep their order.
    size_t keep = 0;
    const size_t n = delayedDestroys_.size();
    for (size_t i = 0; i < n; ++i) {
      DelayedDestroy d = delayedDestroys_[i];
      if (d.due > time_ + kTimeEpsilon) {
        delayedDestroys_[keep++] = std::move(delayedDestroys_[i]);
      } else if (!d.token.expired()) {
        Destroy(d.object);
      }
    }
    delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(keep),
                           delayedDestroys_.begin() + static_cast<long>(n));
  }
  FlushDestroyed();
  SweepRoutines();
  RunPendingSceneLoad(false);
}

// ---- Scenes ------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Line("Scene \"" + name + "\" is not registered; the load was ignored.");
    return;
  }
  pendingScene_ = name;
  hasPendingScene_ = true;
  pendingNow_ = false;
}

void World::UnloadScene() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (o && !o->transform()->parent() && !o->survivesSceneLoad_) roots.push_back(o.get());
  }
  for (GameObject* r : roots) Destroy(r);
  FlushDestroyed();
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return d.token.expired(); }),
                         delayedDestroys_.end());
  ForEachModule([](WorldModule* m) { m->OnSceneUnloaded(); });
}

void World::LoadSceneNow(const std::string& name) {
  if (dispatchDepth_ > 0) {
    // Unloading now would free the component that asked: wait until the entries are done (the
    // end of the frame, inside one).
    LoadScene(name);
    if (hasPendingScene_) pendingNow_ = true;
    return;
  }
  ++dispatchDepth_;
  LoadSceneImmediately(name);
  EndDispatch();
}

void World::EndDispatch() {
  if (--dispatchDepth_ == 0 && !inFrame_) RunPendingSceneLoad(true);
}

void World::RunPendingSceneLoad(bool onlyAskedNow) {
  // A load asked for while loading (by a builder, an Awake or a Start) follows this one.
  for (int guard = 0; guard < 16 && hasPendingScene_; ++guard) {
    if (onlyAskedNow && !pendingNow_) return;
    hasPendingScene_ = false;
    pendingNow_ = false;
    ++dispatchDepth_;
    LoadSceneImmediately(pendingScene_);
    --dispatchDepth_;
  }
}

void World::LoadSceneImmediately(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Line("Scene \"" + name + "\" is not registered; the load was ignored.");
    return;
  }
  UnloadScene();
  activeScene_ = name;
  ++sceneLoads_;
  SceneBuilder builder = it->second;
  {
    BuildScope scope(*this);
    builder();
  }
  StartPending();
}

// ---- Templates ---------------------------------------------------------------------------

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  assert(builder && "a template needs a builder");
  templates_[name] = std::make_shared<const TemplateBuilder>(std::move(builder));
}

GameObject* World::Instantiate(const std::string& name, GameObject* parent) {
  return InstantiateAt(name, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const std::string& name, const Vector3& position,
                               const Quaternion& rotation, GameObject* parent) {
  return InstantiateAt(name, parent, &position, &rotation);
}

GameObject* World::InstantiateAt(const std::string& name, GameObject* parent,
                                 const Vector3* position, const Quaternion* rotation) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Log::Line("Template \"" + name +
              "\" is not registered; nothing was made. Register it with RegisterTemplate "
              "before copying it.");
    return nullptr;
  }
  // Held while it runs: a builder may register templates, even replace this one.
  std::shared_ptr<const TemplateBuilder> builder = it->second;
  GameObject* root = nullptr;
  {
    BuildScope scope(*this);
    root = CreateObject(name, parent);
    (*builder)(*root);
    if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
  }
  return root;
}

// ---- Scheduled calls ---------------------------------------------------------------------

void World::ScheduleCall(Component* owner, const std::string& method, float delay, float rate) {
  Call c{owner, owner->AliveToken(), method, time_ + std::max(0.0f, delay), rate, seq_++};
  calls_.push_back(std::move(c));
  ++owner->pendingCalls_;
}

void World::CancelCalls(Component* owner, const std::string* method) {
  if (owner->pendingCalls_ == 0) return;
  for (auto& c : calls_) {
    if (!c.cancelled && c.owner == owner && (!method || c.method == *method)) {
      c.cancelled = true;
      --owner->pendingCalls_;
    }
  }
}

bool World::HasCall(const Component* owner, const std::string& method) const {
  if (owner->pendingCalls_ == 0) return false;
  for (auto& c : calls_) {
    if (!c.cancelled && c.owner == owner && c.method == method && !c.token.expired()) return true;
  }
  return false;
}

void World::StartRoutine(Component* owner, const std::string& name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (!owner->IsAlive() || owner->destroying_ || !owner->gameObject_->activeInHierarchy()) {
    Log::Line("Routine \"" + name + "\" of object \"" + owner->gameObject_->name() +
              "\" was not started: the object is inactive.");
    h.destroy();
    return;
  }
  if (h.promise().BodyGone()) {
    h.destroy();
    return;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->token = owner->AliveToken();
  entry->name = name;
  entry->handle = h;
  entry->seq = seq_++;
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  ++owner->liveRoutines_;
  ResumeRoutine(*raw);
}

void World::StopRoutine(RoutineEntry& r) {
  if (r.stopped) return;
  r.stopped = true;
  if (!r.token.expired()) --r.owner->liveRoutines_;
  // A routine that is executing right now (it stopped itself) is destroyed when it yields.
  if (!r.running && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void World::ResumeRoutine(RoutineEntry& r) {
  ++dispatchDepth_;
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.handle.done() || r.handle.promise().finished) StopRoutine(r);
  if (r.stopped && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
  EndDispatch();
}

void World::StopRoutines(const Component* owner, const std::string* name) {
  if (owner->liveRoutines_ == 0) return;
  for (auto& r : routines_) {
    if (r->stopped || r->owner != owner) continue;
    if (name && r->name != *name) continue;
    StopRoutine(*r);
  }
}

bool World::HasRoutine(const Component* owner, const std::string& name) const {
  if (owner->liveRoutines_ == 0) return false;
  for (auto& r : routines_) {
    if (!r->stopped && r->owner == owner && r->name == name) return true;
  }
  return false;
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& r : routines_) n += r->stopped ? 0 : 1;
  return n;
}

void World::SweepRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineEntry>& r) {
                                   return r->stopped && !r->running && !r->handle;
                                 }),
                  routines_.end());
}

void World::RunCallsAndRoutines() {
  // Calls due now, earliest first; calls added while running wait for the next frame. Calls
  // only grow while they run (they are swept after), so their indices stay good.
  const long long seqLimit = seq_;
  dueCalls_.clear();
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (!c.cancelled && c.seq < seqLimit && c.due <= time_ + kTimeEpsilon) dueCalls_.push_back(i);
  }
  std::sort(dueCalls_.begin(), dueCalls_.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                          : calls_[a].seq < calls_[b].seq;
  });
  for (size_t index : dueCalls_) {
    Call& call = calls_[index];
    if (call.cancelled) continue;
    if (call.token.expired()) {
      call.cancelled = true;
      continue;
    }
    Component* owner = call.owner;
    if (owner->destroying_) {
      call.cancelled = true;
      --owner->pendingCalls_;
      continue;
    }
    auto method = owner->methods_.find(call.method);
    if (call.rate > 0) {
      call.due += call.rate;
    } else {
      call.cancelled = true;
      --owner->pendingCalls_;
    }
    if (method == owner->methods_.end()) continue;
    std::shared_ptr<const std::function<void()>> fn = method->second;
    (*fn)();
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || c.token.expired(); }),
               calls_.end());

  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.stopped || !r.handle) continue;
    const auto& p = r.handle.promise();
    if (r.token.expired() || p.BodyGone()) {
      StopRoutine(r);
      continue;
    }
    bool isDue = p.wakeFrame >= 0 ? frameCount_ >= p.wakeFrame : p.wakeTime <= time_ + kTimeEpsilon;
    if (isDue) ResumeRoutine(r);
  }
  SweepRoutines();
}

void World::RaiseApplicationFocus(bool focused) {
  ++dispatchDepth_;
  ForEachLiveComponent([focused](Component* c) {
    if (c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy())
      c->OnApplicationFocus(focused);
  });
  EndDispatch();
}

// ---- Awaitables --------------------------------------------------------------------------

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  World& w = World::Current();
  h.promise().wakeFrame = -1;
  h.promise().wakeTime = w.time() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeFrame = World::Current().frameCount() + 1;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Line(std::string("A routine failed: ") + e.what());
  } catch (...) {
    Log::Line("A routine failed with an unknown error.");
  }
}

}  // namespace platform
