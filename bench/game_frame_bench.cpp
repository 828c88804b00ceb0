// One frame of the gameplay scene, headless, with a crowd of stand-in enemies around the creature.
//
// Each case builds the scene as the scene tests do (in-memory store, no sound device), plays
// past the opening fly-over, adds N stand-ins (body, collider, animator, one ground ray and one
// provocation sphere a frame, as an enemy does), lets them come to rest, then times a run of
// frames. The benchmark's time is the median frame by the wall clock; cpu_ms is the median of
// the processor time the frames took, which a busy machine disturbs less. The other counters say
// how many allocations a frame makes (counted by the operator new below, inside the timed
// frames only) and how big the world is. Run it on one core for figures that compare:
//
//   taskset -c 0 build-rel/game_frame_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/GameSession.h"
#include "content/animators/MoonpixyAnimator.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player/QuillPlayer.h"

namespace {

using platform::GameObject;
using platform::Vector3;

using bench_support::kFrame;
// Long enough for a dropped body to land and fall asleep.
constexpr double kSettleSeconds = 4.0;
// Warm-up: kWarmFrames, or as many as fit in kWarmSeconds (at least kMinWarmFrames).
constexpr int kWarmFrames = 30;
constexpr int kMinWarmFrames = 3;
constexpr double kWarmSeconds = 1.0;
// The timed run: at least kMinFrames, at most kMaxFrames, stopping early after kRunSeconds so
// a slow case still ends in a few seconds.
constexpr int kMinFrames = 10;
constexpr int kMaxFrames = 600;
constexpr double kRunSeconds = 2.0;

constexpr float kSpacing = 7.0f;      // between stand-ins
constexpr float kClearance = 15.0f;   // kept free around the creature
constexpr float kGroundProbe = 1.5f;  // the slope check's reach below the body
constexpr float kProvokeRadius = 10.0f;

// What an enemy does every frame that the engine pays for: a short ray down at the terrain
// (the slope and ground check), a sphere around it for the creature or its rivals
// (provocation), and its animator driven from its own motion.
class StandIn : public platform::Component {
 public:
  int terrainMask = 0;
  int provokeMask = 0;
  bool probing = false;  // off while the crowd settles

  void Awake() override {
    body_ = GetComponent<platform::Rigidbody>();
    animator_ = GetComponent<platform::Animator>();
  }

  void Update() override {
    if (!probing) return;
    const Vector3 at = transform()->position();
    platform::RaycastHit hit;
    grounded_ =
        platform::Physics::Raycast(at + Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), &hit,
                                   kGroundProbe, terrainMask);
    // An enemy keeps its list of neighbours between frames, as the game's enemies will.
    provoked_ = platform::Physics::OverlapSphere(at, kProvokeRadius, near_, provokeMask) > 1;
    if (animator_) {
      const Vector3 v = body_ ? body_->velocity() : Vector3(0.0f);
      animator_->SetFloat("SpeedY", std::sqrt(v.x * v.x + v.z * v.z));
      animator_->SetFloat("SpeedX", 0.0f);
    }
  }

 private:
  platform::Rigidbody* body_ = nullptr;
  platform::Animator* animator_ = nullptr;
  bool grounded_ = false;
  bool provoked_ = false;
  std::vector<platform::Collider*> near_;  // itself and whoever else is in reach
};

// The gameplay scene past its opening, with the crowd added and settled.
class Session {
 public:
  explicit Session(int standIns) : world_(&session_.world()) {
    session_.Step(bench_support::kOpeningSeconds);
    AddStandIns(standIns);
    session_.Step(kSettleSeconds);
    for (StandIn* s : standIns_) s->probing = true;
    const auto warmStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kWarmFrames; ++i) {
      world_->Frame(kFrame);
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - warmStart;
      if (i + 1 >= kMinWarmFrames && spent.count() > kWarmSeconds) break;
    }
  }

  platform::World& world() { return *world_; }
  // The stand-ins have no model, so their clips name parts that are not there: the log says so
  // once.
  long long logLines() const { return session_.logLines(); }
  int standIns() const { return static_cast<int>(standIns_.size()); }

  int Bodies() const {
    int n = 0;
    for (const auto& o : world_->objects()) n += o->GetComponent<platform::Rigidbody>() ? 1 : 0;
    return n;
  }

 private:
  // A grid around the creature, nearest cells first, on open terrain only (no props, no water).
  void AddStandIns(int count) {
    if (count == 0) return;
    const int enemy = platform::Layers::NameToLayer("Enemy");
    const int terrainMask = 1 << platform::Layers::NameToLayer("Terrain");
    const int provokeMask = platform::Layers::GetMask({"Player", "Enemy"});
    const Vector3 centre = GameController::SharedController()->player->transform()->position();

    std::shared_ptr<const platform::AnimatorGraph> graph = MoonpixyAnimator::Graph();
    platform::World::BuildScope scope(*world_);
    for (const Vector3& ground :
         bench_support::OpenGroundAround(centre, kSpacing, kClearance, count)) {
      const int i = static_cast<int>(standIns_.size());
      GameObject* o = GameObject::Create("StandIn");
      o->SetLayer(enemy);
      o->SetTag("Enemy");
      o->transform()->SetPosition(ground + Vector3(0.0f, 0.6f, 0.0f));
      o->transform()->SetEulerAngles({0.0f, static_cast<float>((i * 47) % 360), 0.0f});
      auto* body = o->AddComponent<platform::Rigidbody>();
      body->SetMass(20.0f);
      body->SetConstraints(platform::RigidbodyConstraints::kFreezeRotation);
      if (i % 2) {
        o->AddComponent<platform::BoxCollider>(Vector3(0.8f, 0.6f, 1.2f), Vector3(0, 0.3f, 0));
      } else {
        o->AddComponent<platform::CapsuleCollider>(0.3f, 1.2f, 2, Vector3(0, 0.3f, 0));
      }
      o->AddComponent<platform::Animator>(graph);
      auto* s = o->AddComponent<StandIn>();
      s->terrainMask = terrainMask;
      s->provokeMask = provokeMask;
      standIns_.push_back(s);
    }
  }

  bench_support::GameSession session_;
  platform::World* world_;
  std::vector<StandIn*> standIns_;
};

using bench_support::Median;
using bench_support::ThreadSeconds;

void BM_GameFrame(benchmark::State& state) {
  const int requested = static_cast<int>(state.range(0));
  Session session(requested);
  platform::World& world = session.world();
  if (session.standIns() != requested) {
    state.SkipWithError("not enough open ground for the crowd");
    return;
  }

  std::vector<double> frames, cpu;
  frames.reserve(kMaxFrames);
  cpu.reserve(kMaxFrames);
  long long allocations = 0;
  long long logLines = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    frames.clear();
    cpu.clear();
    const long long before = gAllocations.load(std::memory_order_relaxed);
    const long long linesBefore = session.logLines();
    const Clock::time_point start = Clock::now();
    while (static_cast<int>(frames.size()) < kMaxFrames) {
      const Clock::time_point t0 = Clock::now();
      const double c0 = ThreadSeconds();
      world.Frame(kFrame);
      const double c1 = ThreadSeconds();
      const Clock::time_point t1 = Clock::now();
      frames.push_back(std::chrono::duration<double>(t1 - t0).count());
      cpu.push_back(c1 - c0);
      if (static_cast<int>(frames.size()) >= kMinFrames &&
          std::chrono::duration<double>(t1 - start).count() > kRunSeconds)
        break;
    }
    allocations = gAllocations.load(std::memory_order_relaxed) - before;
    logLines = session.logLines() - linesBefore;
    state.SetIterationTime(Median(frames));
    state.counters["p95_ms"] = bench_support::Percentile(frames, 95) * 1e3;
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
  }

  const double n = static_cast<double>(frames.size());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
  state.counters["frames"] = n;
  state.counters["log lines"] = static_cast<double>(logLines);
  state.counters["stand-ins"] = session.standIns();
  state.counters["bodies"] = session.Bodies();
  state.counters["colliders"] = world.Module<platform::PhysicsWorld>().collidersInSimulation();
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_GameFrame)
    ->ArgName("N")
    ->Arg(0)
    ->Arg(200)
    ->Arg(800)
    ->Arg(3200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
