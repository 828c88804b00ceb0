#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

World* World::current_ = nullptr;

namespace {
constexpr double kTimeEpsilon = 1e-7;
}

World::World() { current_ = this; }

World::~World() {
  // Objects go first so their destruction entries still find the modules.
  for (auto& o : objects_) {
    if (!o->transform()->parent()) Destroy(o.get());
  }
  FlushDestroyed();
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
  moduleOrder_.push_back(raw);
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](WorldModule* a, WorldModule* b) { return a->Order() < b->Order(); });
}

// ---- Frame -------------------------------------------------------------------------------

void World::Frame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  inFrame_ = true;
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  realtime_ += realSeconds;
  double scaled = std::min(realSeconds, static_cast<double>(maximumDeltaTime_)) * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;

  for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->BeginFrame();
  StartPending();

  accumulator_ += scaled;
  RunFixedSteps();
  StartPending();

  ForEachLiveComponent([](Component* c) {
    if (c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy() && c->WantsUpdate())
      c->Update();
  });
  for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->AfterUpdate();

  RunCallsAndRoutines();

  ForEachLiveComponent([](Component* c) {
    if (c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy() && c->WantsUpdate())
      c->LateUpdate();
  });
  for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->AfterLateUpdate();

  EndOfFrame();
  inFrame_ = false;
}

void World::RunFixedSteps() {
  const double step = fixedDeltaTime_;
  while (accumulator_ + kTimeEpsilon >= step) {
    accumulator_ -= step;
    inFixedStep_ = true;
    ForEachLiveComponent([](Component* c) {
      if (c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy() && c->WantsUpdate())
        c->FixedUpdate();
    });
    for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->PhysicsStep(fixedDeltaTime_);
    inFixedStep_ = false;
  }
  if (accumulator_ < 0) accumulator_ = 0;
}


void World::StartPending() {
  // Components created by a Start also start in this pass.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->awoken_ || !c->enabled_) continue;
    if (c->destroying_ || !c->gameObject_->activeInHierarchy()) continue;
    c->started_ = true;
    c->Start();
  }
}

// ---- Objects -----------------------------------------------------------------------------

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(this, name);
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  if (parent) raw->transform()->SetParent(parent->transform(), false);
  return raw;
}

void World::OnComponentAttached(Component* c) {
  c->order_ = componentOrder_++;
  components_.push_back(c);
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
  c->OnEnable();
}

void World::DisableEntry(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void World::OnObjectActivation(GameObject* object, bool active) {
  for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->OnObjectActivation(object, active);
}

World::BuildScope::BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ == 0) world_.FinishBuild();
}

void World::FinishBuild() {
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

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object, object->AliveToken(), time_ + delay});
    return;
  }
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
    for (Transform* t : o->transform()->children()) mark(t->gameObject());
  };
  mark(object);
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

void World::DestroyComponentNow(Component* c) {
  DisableEntry(c);
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c, nullptr);
  CancelCalls(c, nullptr);
  for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->OnComponentDestroyed(c);
  c->ReleaseAliveToken();
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) *it = nullptr;
}

void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    subtree.push_back(o);
    for (Transform* t : o->transform()->children()) collect(t->gameObject());
  };
  collect(object);
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->IsAlive()) DestroyComponentNow(c.get());
    }
  }
  object->transform()->DetachFromParent();
  for (GameObject* o : subtree) {
    o->transform()->ReleaseAliveToken();
    o->ReleaseAliveToken();
  }
  // Delete children before parents; transforms only point at each other.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    auto pos = std::find_if(objects_.begin(), objects_.end(),
                            [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (pos != objects_.end()) objects_.erase(pos);
  }
}

void World::FlushDestroyed() {
  // Destruction entries may destroy more; keep going until nothing is queued.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++guard) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (!c->IsAlive()) continue;
      GameObject* owner = c->gameObject_;
      DestroyComponentNow(c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    std::vector<std::weak_ptr<char>> tokens;
    for (GameObject* o : objs) tokens.push_back(o->AliveToken());
    for (size_t i = 0; i < objs.size(); ++i) {
      if (!tokens[i].expired()) DestroyNow(objs[i]);
    }
  }
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

void World::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    auto it = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                             [&](const DelayedDestroy& d) { return d.due > time_ + kTimeEpsilon; });
    due.assign(it, delayedDestroys_.end());
    delayedDestroys_.erase(it, delayedDestroys_.end());
    for (auto& d : due) {
      if (!d.token.expired()) Destroy(d.object);
    }
  }
  FlushDestroyed();
  SweepRoutines();
  if (hasPendingScene_) {
    hasPendingScene_ = false;
    LoadSceneNow(pendingScene_);
  }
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
}

void World::UnloadScene() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (!o->transform()->parent() && !o->survivesSceneLoad_) roots.push_back(o.get());
  }
  for (GameObject* r : roots) Destroy(r);
  FlushDestroyed();
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return d.token.expired(); }),
                         delayedDestroys_.end());
  for (WorldModule* m : std::vector<WorldModule*>(moduleOrder_)) m->OnSceneUnloaded();
}

void World::LoadSceneNow(const std::string& name) {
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

// ---- Scheduled calls ---------------------------------------------------------------------

void World::ScheduleCall(Component* owner, const std::string& method, float delay, float rate) {
  Call c{owner, owner->AliveToken(), method, time_ + std::max(0.0f, delay), rate, seq_++};
  calls_.push_back(std::move(c));
}

void World::CancelCalls(Component* owner, const std::string* method) {
  for (auto& c : calls_) {
    if (c.owner == owner && (!method || c.method == *method)) c.cancelled = true;
  }
}

bool World::HasCall(const Component* owner, const std::string& method) const {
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
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->token = owner->AliveToken();
  entry->name = name;
  entry->handle = h;
  entry->seq = seq_++;
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  ResumeRoutine(*raw);
}

void World::ResumeRoutine(RoutineEntry& r) {
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.handle.done() || r.handle.promise().finished) r.stopped = true;
  if (r.stopped && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void World::StopRoutines(const Component* owner, const std::string* name) {
  for (auto& r : routines_) {
    if (r->stopped || r->owner != owner) continue;
    if (name && r->name != *name) continue;
    r->stopped = true;
    // A routine that is executing right now (it stopped itself) is destroyed when it yields.
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

bool World::HasRoutine(const Component* owner, const std::string& name) const {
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
  // Calls due now, earliest first; calls added while running wait for the next frame.
  const long long seqLimit = seq_;
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (!c.cancelled && c.seq < seqLimit && c.due <= time_ + kTimeEpsilon) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                          : calls_[a].seq < calls_[b].seq;
  });
  std::vector<long long> dueSeqs;
  for (size_t i : due) dueSeqs.push_back(calls_[i].seq);
  for (long long s : dueSeqs) {
    // The vector may grow while calls run: find the entry again by its sequence number.
    auto it = std::find_if(calls_.begin(), calls_.end(), [s](const Call& c) { return c.seq == s; });
    if (it == calls_.end() || it->cancelled) continue;
    if (it->token.expired() || it->owner->destroying_) {
      it->cancelled = true;
      continue;
    }
    Component* owner = it->owner;
    std::string method = it->method;
    if (it->rate > 0) {
      it->due += it->rate;
    } else {
      it->cancelled = true;
    }
    owner->CallMethod(method);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || c.token.expired(); }),
               calls_.end());

  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.stopped || !r.handle) continue;
    if (r.token.expired()) {
      StopRoutines(r.owner, nullptr);
      continue;
    }
    const auto& p = r.handle.promise();
    bool isDue = p.wakeFrame >= 0 ? frameCount_ >= p.wakeFrame : p.wakeTime <= time_ + kTimeEpsilon;
    if (isDue) ResumeRoutine(r);
  }
  SweepRoutines();
}

void World::RaiseApplicationFocus(bool focused) {
  ForEachLiveComponent([focused](Component* c) {
    if (c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy())
      c->OnApplicationFocus(focused);
  });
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
