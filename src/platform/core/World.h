#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;
class GameObject;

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
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  double time() const { return time_; }
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  long long frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // The longest stretch of game time that physics catches up in one frame.
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

  // Objects.
  GameObject* CreateObject(const std::string& name, GameObject* parent);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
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
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  int sceneLoadCount() const { return sceneLoads_; }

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
  void OnComponentAttached(Component* c);
  void Awaken(Component* c);
  void EnableEntry(Component* c);
  void DisableEntry(Component* c);
  void OnObjectActivation(GameObject* object, bool active);
  bool building() const { return buildDepth_ > 0; }
  template <class F>
  void ForEachLiveComponent(F&& f) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c) f(c);
    }
  }

 private:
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
  void StartPending();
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

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::vector<Component*> pendingAwake_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Call> calls_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules_;
  std::vector<WorldModule*> moduleOrder_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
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
  long long seq_ = 0;
  long long componentOrder_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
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
