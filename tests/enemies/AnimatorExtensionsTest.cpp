/*
 * Looks up parameter names on an Animator that runs a small hand-built graph, then on one with no
 * graph and on a null pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/AnimatorExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// A ground creature's graph: it can die but not swim.
std::shared_ptr<const AnimatorGraph> SpiderGraph() {
  auto g = std::make_shared<AnimatorGraph>("Spider");
  g->AddFloat("Speed");
  for (const char* t : {"Idle", "Run", "Attack", "Dead"}) g->AddTrigger(t);
  g->AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
  g->AddState("Dead", std::make_shared<AnimationClip>("dead", 1.0f));
  g->AddAnyStateTransition("Dead").If("Dead");
  return g;
}

TEST(AnimatorExtensionsTest, ContainsParamMatchesExactNamesOfAnyType) {
  testing_support::TestWorld tw;
  auto* animator = GameObject::Create("Spider")->AddComponent<Animator>(SpiderGraph());
  struct Case {
    const char* name;
    bool contained;
  };
  // The misses include a changed case, a cut-off end and a trailing space, so a lookup that
  // ignored case, took prefixes or trimmed its input would fail here.
  const std::vector<Case> cases = {
      {"Dead", true},  {"Idle", true},  {"Speed", true},  // a float counts as well as a trigger
      {"Swim", false}, {"dead", false}, {"Dea", false},  {"Dead ", false}, {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnimatorExtensions::ContainsParam(animator, c.name), c.contained)
        << "'" << c.name << "'";
  }

  // Added without a graph, this animator has no parameters to search; the lookup must answer false
  // for it, and for null, even with a name the spider's graph does hold.
  auto* bare = GameObject::Create("Unrigged")->AddComponent<Animator>();
  EXPECT_FALSE(AnimatorExtensions::ContainsParam(bare, "Dead"));
  EXPECT_FALSE(AnimatorExtensions::ContainsParam(nullptr, "Dead"));
}

}  // namespace
