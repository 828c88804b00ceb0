/*
 * Plays clips on a small figure and reads the outcome from the height of its body part, the
 * playing state and a journal of raised events. The clips cover different heights, so a single
 * number tells which clip set the pose, how far it has run and, in a blend, with what weight. Time
 * moves only through tw, which lets the expected values be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"
#include "tests/platform/anim/EventJournal.h"

using namespace platform;
using anim_testing::EventJournal;

namespace {

using P = AnimationClip::Property;

// Moves the part named "body" in a straight line, so at time t its height is from + (to - from) *
// t / length. The clip is finished before it is shared as const.
std::shared_ptr<const AnimationClip> HeightClip(const char* name, float length, bool loop,
                                                float from, float to) {
  AnimationClip c(name, length, loop);
  c.AddCurve("body", P::kLocalPosition, {{0.0f, {0, from, 0}}, {length, {0, to, 0}}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

// A figure with the clip list of a family member: idle and run loop, the bite and death do not.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    // Allows frames of up to a second, so that the 0.9 s frames used further down are not cut
    // short.
    tw.world().SetMaximumDeltaTime(1.0f);
    Log::SetSink([this](const std::string& l) { logLines.push_back(l); });
    model = GameObject::Create("model");
    body = GameObject::Create("body", model)->transform();
    animation = model->AddComponent<Animation>();
    animation->AddClip(HeightClip("idle", 1.0f, true, 0.0f, 1.0f));
    animation->AddClip(HeightClip("run", 0.5f, true, 3.0f, 3.0f));
    AnimationClip bite("bite", 0.8f, false);
    // Rises from 5 to 6, away from the heights of the other clips, with its event half-way at 0.4
    // s.
    bite.AddCurve("body", P::kLocalPosition, {{0.0f, {0, 5, 0}}, {0.8f, {0, 6, 0}}})
        .AddEvent("Hit", 0.4f);
    animation->AddClip(std::make_shared<const AnimationClip>(std::move(bite)));
    animation->AddClip(HeightClip("death", 1.0f, false, 0.0f, -1.0f));
    journal = model->AddComponent<EventJournal>(std::vector<std::string>{"Hit"});
  }
  // The sink writes into logLines, so it must be gone before that member is destroyed. Poses are a
  // static switch, and one test turns them off.
  ~AnimationTest() override {
    AnimationModule::SetPosesEnabled(true);
    Log::SetSink(nullptr);
  }

  std::vector<std::string> logLines;
  testing_support::TestWorld tw;
  GameObject* model = nullptr;
  Transform* body = nullptr;
  Animation* animation = nullptr;
  EventJournal* journal = nullptr;
};

TEST_F(AnimationTest, ClipsAreListedInTheOrderAdded) {
  EXPECT_EQ(animation->clipNames(), (std::vector<std::string>{"idle", "run", "bite", "death"}));
  EXPECT_EQ(animation->GetClipCount(), 4);
  EXPECT_FLOAT_EQ(animation->GetLength("bite"), 0.8f);
  EXPECT_FALSE(animation->isPlaying());
  tw.Step(0.5);
  EXPECT_FALSE(animation->isPlaying());  // nothing plays by itself without a default clip
}

TEST_F(AnimationTest, OnceClipStopsAtItsEndAndRaisesItsEventOnce) {
  ASSERT_TRUE(animation->Play("bite"));
  EXPECT_TRUE(animation->IsPlaying("bite"));
  tw.Step(0.75);
  EXPECT_TRUE(animation->isPlaying());
  // 0.75 s of a 0.8 s clip is 0.9375 of the way, which gives a height of 5.9375.
  EXPECT_NEAR(body->localPosition().y, 5.0f + 0.75f / 0.8f, 1e-4f);
  tw.Step(0.1);
  EXPECT_FALSE(animation->IsPlaying("bite"));
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(body->localPosition().y, 6.0f, 1e-5f);  // left in its last pose
  tw.Step(1.0);
  EXPECT_EQ(journal->Count("Hit"), 1);

  ASSERT_TRUE(animation->Play("bite"));  // a finished clip starts again from its beginning
  // The second argument is the frame length: a single frame of 0.5 s jumps over the event at 0.4 s
  // and must still raise it.
  tw.Step(0.5, 0.5);
  EXPECT_EQ(journal->Count("Hit"), 2);
}

// At double speed the 0.8 s clip ends after 0.4 s, between the checks at 0.35 and 0.45 s, while
// GetLength still answers 0.8.
TEST_F(AnimationTest, SpeedShortensTheClipButNotItsLength) {
  animation->SetSpeed("bite", 2.0f);
  animation->Play("bite");
  tw.Step(0.35);
  EXPECT_TRUE(animation->IsPlaying("bite"));
  tw.Step(0.1);
  EXPECT_FALSE(animation->IsPlaying("bite"));
  EXPECT_FLOAT_EQ(animation->GetLength("bite"), 0.8f);
  EXPECT_FLOAT_EQ(animation->GetSpeed("bite"), 2.0f);
}

// The default mode follows the clip's own loop flag, which is off for the bite. Looping, 1.2 s is
// 0.4 s into the second pass, half-way up at 5.5. Clamping holds the last pose but still counts as
// playing.
TEST_F(AnimationTest, WrapModeDecidesWhatHappensAtTheEnd) {
  struct Case {
    WrapMode mode;
    bool playingAfter;
    float height;  // after 1.2 s of a 0.8 s clip rising from 5 to 6
  } cases[] = {
      {WrapMode::kDefault, false, 6.0f},
      {WrapMode::kOnce, false, 6.0f},
      {WrapMode::kLoop, true, 5.5f},
      {WrapMode::kClampForever, true, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    animation->SetWrapMode("bite", c.mode);
    // Needed because Play carries on a clip that is still playing: after the looping case, the
    // next one would otherwise start part of the way through.
    animation->Stop();
    animation->Play("bite");
    tw.Step(1.2);
    EXPECT_EQ(animation->IsPlaying("bite"), c.playingAfter);
    EXPECT_NEAR(body->localPosition().y, c.height, 1e-4f);
  }
}

TEST_F(AnimationTest, PlayStopsTheOthersAndCarriesOnAPlayingClip) {
  animation->Play("idle");
  tw.Step(0.4);
  animation->Play("run");
  EXPECT_FALSE(animation->IsPlaying("idle"));
  tw.Step(0.3);
  animation->Play("run");
  // The second Play must not restart the clip, or the time would be back at 0.
  EXPECT_NEAR(animation->GetTime("run"), 0.3f, 1e-4f);
  animation->Stop("run");
  EXPECT_FALSE(animation->isPlaying());
  animation->Play("idle");
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, CrossFadeBlendsThenLeavesOnlyTheNewClip) {
  animation->Play("idle");
  tw.Step(0.5);
  animation->CrossFade("run", 0.2f);
  // Two frames of 0.05 s reach the exact middle of the 0.2 s fade, where the height is 0.3 + 1.5 =
  // 1.8. The next two end it, and idle is stopped.
  tw.StepFrames(2, 0.05);  // half-way: idle 0.6 s in at weight 0.5, run at 3 with weight 0.5
  EXPECT_TRUE(animation->IsPlaying("idle"));
  EXPECT_TRUE(animation->IsPlaying("run"));
  EXPECT_NEAR(body->localPosition().y, 0.5f * 0.6f + 0.5f * 3.0f, 1e-4f);
  tw.StepFrames(2, 0.05);
  EXPECT_FALSE(animation->IsPlaying("idle"));
  EXPECT_TRUE(animation->IsPlaying("run"));
  EXPECT_NEAR(body->localPosition().y, 3.0f, 1e-4f);
  tw.Step(2.0);
  EXPECT_TRUE(animation->IsPlaying("run"));  // looping
}

TEST_F(AnimationTest, LoopingClipRaisesItsEventOnEveryPassEvenInLongFrames) {
  AnimationClip flap("flap", 0.5f, true);
  flap.AddEvent("Hit", 0.1f);
  animation->AddClip(std::make_shared<const AnimationClip>(std::move(flap)));
  animation->Play("flap");
  // The first frame alone, from 0 to 0.9 s, crosses the event at 0.1 and 0.6 s and has to raise it
  // twice. The next pass would come at 2.1 s, just after the end.
  tw.Step(2.0, 0.9);  // passes at 0.1, 0.6, 1.1, 1.6
  EXPECT_EQ(journal->Count("Hit"), 4);
}

TEST_F(AnimationTest, PosesSwitchedOffLeaveThePartsButEventsStillRun) {
  AnimationModule::SetPosesEnabled(false);
  // Lies outside the bite's 5 to 6, so any pose written to the part would show. Clip time, the
  // event and the stop at the end go on without poses.
  body->SetLocalPosition({0, 0.3f, 0});
  animation->Play("bite");
  tw.Step(1.0);
  EXPECT_EQ(body->localPosition(), Vector3(0, 0.3f, 0));
  EXPECT_EQ(journal->Count("Hit"), 1);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, DefaultClipPlaysOnStartAndUnknownNamesAreReported) {
  auto* other = GameObject::Create("other");
  auto* a = other->AddComponent<Animation>();
  a->AddClip(HeightClip("idle", 1.0f, true, 0.0f, 1.0f));
  // Named before the object's first frame, since that is when the default clip starts.
  a->clip = "idle";
  tw.StepFrames(1);
  EXPECT_TRUE(a->IsPlaying("idle"));

  EXPECT_FALSE(animation->Play("swim"));
  animation->CrossFade("swim");
  // The repeated Play adds no line: an unknown name is reported once for each of the two methods,
  // and nothing starts to play.
  animation->Play("swim");
  EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                          [](auto& l) { return l.find("\"swim\"") != std::string::npos; }),
            2);  // one for Play, one for CrossFade
  EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
