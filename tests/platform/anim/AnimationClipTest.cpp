#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"

using namespace platform;

namespace {

TEST(AnimationClipTest, CurvesInterpolateBetweenKeysAndHoldTheirEnds) {
  AnimationClip clip("Wave", 2.0f, true);
  // Given out of order on purpose: the clip keeps them ordered.
  clip.AddCurve("arm", AnimationClip::Property::kLocalPosition,
                {{2.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}})
      .AddCurve("arm", AnimationClip::Property::kLocalPosition,
                {{2.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}}, true);
  const AnimationClip::Curve& linear = clip.curves[0];
  const AnimationClip::Curve& smooth = clip.curves[1];
  struct Case {
    float time;
    float linear;
    float smooth;
  } cases[] = {
      {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},   {0.5f, 0.5f, 0.625f},
      {1.0f, 1.0f, 1.0f},  {1.5f, 0.5f, 0.625f}, {3.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(linear.Evaluate(c.time).y, c.linear, 1e-5f);
    // Eased: through every key, flat over the peak, so it stands above the straight line.
    EXPECT_NEAR(smooth.Evaluate(c.time).y, c.smooth, 1e-5f);
  }
  EXPECT_EQ(AnimationClip::Curve{}.Evaluate(0.3f), Vector3(0.0f));
}

}  // namespace
