#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace platform {

class Component;
class GameObject;

// The live objects of a world, in creation order, as a range (destroyed ones leave gaps that
// the range skips and the world closes now and then).
class ObjectList {
 public:
  using Slot = std::unique_ptr<GameObject>;
  class iterator {
   public:
    iterator(const Slot* p, const Slot* end) : p_(p), end_(end) { Skip(); }
    const Slot& operator*() const { return *p_; }
    const Slot* operator->() const { return p_; }
    iterator& operator++() {
      ++p_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return p_ == o.p_; }
    bool operator!=(const iterator& o) const { return p_ != o.p_; }

   private:
    void Skip() {
      while (p_ != end_ && !*p_) ++p_;
    }
    const Slot* p_;
    const Slot* end_;
  };

  ObjectList(const std::vector<Slot>& slots, size_t live) : slots_(&slots), live_(live) {}
  iterator begin() const {
    const Slot* b = slots_->data();
    return iterator(b, b + slots_->size());
  }
  iterator end() const {
    const Slot* e = slots_->data() + slots_->size();
    return iterator(e, e);
  }
  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }

 private:
  const std::vector<Slot>* slots_;
  size_t live_;
};

// A part of the engine that runs inside the frame beside the components (physics, animation,
// audio, visibility, input). Modules are created on first use and live as long as the world.
class WorldModule {
 public:
  virtual ~WorldModule() = default;
  virtual void BeginFrame() {}                 // 1. input is read
  virtual void PhysicsStep(float /*step*/) {}  // 2. after every FixedUpdate of one step
  virtual void AfterUpdate() {}                // 3b. after every Update, before scheduled calls
  virtual void AfterLateUpdate() {}            // 6. visibility, audio and other per-frame state
  virtual void OnComponentDestroyed(Component*) {}
  virtual void OnObjectActivation(GameObject*, bool /*active*/) {}
  virtual void OnSceneUnloaded() {}
  // Lower runs first.
  virtual int Order() const { return 0; }
};

// The engine core: objects, components, the frame loop, time, scheduled calls and routines,
// scene loading. One world is current at a time; tests make a fresh one each.
// Where the last frame's time went, by the wall clock in milliseconds: the components' entries
// by phase, and the modules' work (the physics world's steps with their contact notices, the
// animators, visibility). Measured every frame; a benchmark reads it to list the parts apart.
struct FrameTimings {
  double fixedUpdates = 0;   // every FixedUpdate of every step
  double physicsSteps = 0;   // the modules' physics steps: the simulation and contact entries
  double updates = 0;        // every Update
  double afterUpdate = 0;    // the modules after Update (animation)
  double scheduled = 0;      // due calls by name and routines
  double lateUpdates = 0;    // every LateUpdate
  double afterLate = 0;      // the modules after LateUpdate (visibility)
  double endOfFrame = 0;     // destruction and scene changes
  int physicsStepCount = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // One frame of realSeconds of real time; game time advances by realSeconds x time scale.
  void Frame(double realSeconds);

  // Time.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // A step that is not a positive finite number is refused (the old one stays, with a message).
  void SetFixedDeltaTime(float step);
  double time() const { return time_; }
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  long long frameCount() const { return frameCount_; }
  const FrameTimings& lastFrameTimings() const { return timings_; }
  bool inFixedStep() const { return inFixedStep_; }
  // The longest stretch of game time that physics catches up in one frame.
  void SetMaximumDeltaTime(float seconds);
  // However small the step, one frame runs at most this many physics steps; the time beyond
  // them is dropped, so a tiny step slows the game down instead of hanging it.
  static constexpr int kMaxFixedStepsPerFrame = 1000;

  // Objects.
  GameObject* CreateObject(const std::string& name, GameObject* parent);
  ObjectList objects() const { return ObjectList(objects_, objects_.size() - deadObjects_); }
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  void MarkSurvivesSceneLoad(GameObject* object);

  // While a build scope is open, creation entries wait until it closes, so builders can set
  // the fields of components before they wake. Scopes nest.
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // Scenes.
  using SceneBuilder = std::function<void()>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  // Takes effect at the end of the frame.
  void LoadScene(const std::string& name);
  // Loads at once (start-up and tests): destroys the old scene, builds, wakes and starts.
  // Called from inside an entry (a frame, a contact, a scheduled call, a routine, a focus
  // change, a scene's own build) it waits like LoadScene, since it would free the caller.
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  int sceneLoadCount() const { return sceneLoads_; }

  // Templates: named builders of an object tree that content registers and game code copies.
  // They belong to this world (and die with it), and survive scene loads.
  using TemplateBuilder = std::function<void(GameObject& root)>;
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
  // A copy: a new root object named after the template, filled by the builder inside a build
  // scope, so its creation entries run after every field is set, in creation order; its start
  // entries run before its first update. A position and rotation (world space) are applied
  // after the builder. An unknown name is logged and gives nullptr.
  GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
  GameObject* Instantiate(const std::string& name, const Vector3& position,
                          const Quaternion& rotation, GameObject* parent = nullptr);

  // Modules.
  template <class T>
  T& Module() {
    auto it = modules_.find(typeid(T));
    if (it != modules_.end()) return static_cast<T&>(*it->second);
    auto m = std::make_unique<T>();
    T& ref = *m;
    AddModule(typeid(T), std::move(m));
    return ref;
  }
  template <class T>
  T* FindModule() const {
    auto it = modules_.find(typeid(T));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scheduled calls and routines (used through Component).
  void ScheduleCall(Component* owner, const std::string& method, float delay, float rate);
  void CancelCalls(Component* owner, const std::string* method);
  bool HasCall(const Component* owner, const std::string& method) const;
  void StartRoutine(Component* owner, const std::string& name, Routine routine);
  void StopRoutines(const Component* owner, const std::string* name);
  bool HasRoutine(const Component* owner, const std::string& name) const;
  size_t routineCount() const;

  // Raised on every live component, in creation order.
  void RaiseApplicationFocus(bool focused);

  // Engine internals used by GameObject.
  void OnComponentAttached(Component* c, unsigned phases);
  void Awaken(Component* c);
  void EnableEntry(Component* c);
  void DisableEntry(Component* c);
  void OnObjectActivation(GameObject* object, bool active);
  bool building() const { return buildDepth_ > 0; }
  // Every live component in creation order (components added meanwhile wait for the next walk).
  template <class F>
  void ForEachLiveComponent(F&& f) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c) f(c);
    }
  }

 private:
  friend class GameObject;
  struct Call {
    Component* owner;
    std::weak_ptr<char> token;
    std::string method;
    double due;
    float rate;  // < 0: once
    long long seq;
    bool cancelled = false;
  };
  struct RoutineEntry {
    Component* owner;
    std::weak_ptr<char> token;
    std::string name;
    Routine::Handle handle;
    long long seq;
    bool stopped = false;
    bool running = false;
  };
  struct DelayedDestroy {
    GameObject* object;
    std::weak_ptr<char> token;
    double due;
  };

  void AddModule(std::type_index type, std::unique_ptr<WorldModule> module);
  // Calls f on every module in order; modules added meanwhile join after the walk.
  template <class F>
  void ForEachModule(F&& f) {
    ++moduleWalks_;
    for (WorldModule* m : moduleOrder_) f(m);
    if (--moduleWalks_ == 0 && !modulesToAdd_.empty()) MergeNewModules();
  }
  void MergeNewModules();
  void RunPhase(int phase);
  void StartPending();
  void QueueStart(Component* c);
  void UnlistComponent(Component* c);
  void CompactLists();
  void LoadSceneImmediately(const std::string& name);
  void RunPendingSceneLoad(bool onlyAskedNow);
  void EndDispatch();
  void MarkDestroying(GameObject* o);
  void CollectSubtree(GameObject* o);
  void StopRoutine(RoutineEntry& r);
  GameObject* InstantiateAt(const std::string& name, GameObject* parent, const Vector3* position,
                            const Quaternion* rotation);
  void RunFixedSteps();
  void RunCallsAndRoutines();
  void ResumeRoutine(RoutineEntry& r);
  void SweepRoutines();
  void EndOfFrame();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void FlushDestroyed();
  void UnloadScene();
  void FinishBuild();

  static World* current_;

  // Creation order, with gaps (null) where something was destroyed; the gaps are closed once
  // they are a good part of the list, so destruction costs the same however many there are.
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t deadObjects_ = 0;
  std::vector<Component*> components_;
  size_t deadComponents_ = 0;
  // Per phase, the components that override its entry.
  std::vector<Component*> phaseLists_[3];
  size_t phaseDead_[3] = {0, 0, 0};
  std::vector<Component*> startQueue_;  // enabled and awake, not started yet
  std::vector<Component*> startBatch_;
  // Scratch kept between frames so the steady frame does not allocate.
  std::vector<GameObject*> activationStack_;
  std::vector<GameObject*> subtree_;
  std::vector<Component*> flushComponents_;
  std::vector<GameObject*> flushObjects_;
  std::vector<std::weak_ptr<char>> flushTokens_;
  std::vector<size_t> dueCalls_;
  std::vector<Component*> pendingAwake_;
  std::unordered_map<std::string, std::shared_ptr<const TemplateBuilder>> templates_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Call> calls_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules_;
  std::vector<WorldModule*> moduleOrder_;
  std::vector<WorldModule*> modulesToAdd_;
  int moduleWalks_ = 0;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool pendingNow_ = false;  // the pending load was asked for at once, from inside an entry
  int sceneLoads_ = 0;
  int buildDepth_ = 0;

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0.0;
  double realtime_ = 0.0;
  double accumulator_ = 0.0;
  float timeScale_ = 1.0f;
  long long frameCount_ = 0;
  FrameTimings timings_;
  long long seq_ = 0;
  long long componentOrder_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
  int dispatchDepth_ = 0;  // > 0 while engine entries may be running
  bool warnedStepCap_ = false;
  bool starting_ = false;
};

// Class-wide access to the current world's time, as game code reads it.
class Time {
 public:
  static float deltaTime() { return World::Current().deltaTime(); }
  static float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
  static float fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
  static double time() { return World::Current().time(); }
  static double realtimeSinceStartup() { return World::Current().realtimeSinceStartup(); }
  static float timeScale() { return World::Current().timeScale(); }
  static void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
  static long long frameCount() { return World::Current().frameCount(); }
};

// Class-wide scene loading, as game code calls it.
class SceneManager {
 public:
  static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
  static const std::string& ActiveSceneName() { return World::Current().activeSceneName(); }
  // Kept for the game's calls; assets are built in code and freed with their objects.
  static void UnloadUnusedAssets() {}
};

}  // namespace platform
