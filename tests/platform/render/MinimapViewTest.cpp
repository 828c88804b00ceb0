#include <gtest/gtest.h>

#include "platform/render/MinimapView.h"

using namespace platform;

namespace {

TEST(MinimapView, PlacesWorldPointsAroundItsCentreTurnedByTheHeading) {
  MinimapView view;
  view.centre = Vector3(100, 5, -20);
  view.radius = 50.0f;
  const struct {
    float heading;
    Vector3 world;
    Vector2 map;
  } cases[] = {
      {0, {100, 0, -20}, {0, 0}},   // the centre, whatever its height
      {0, {150, 9, -20}, {1, 0}},   // east is right when north is up
      {0, {100, 0, 5}, {0, 0.5f}},  // north is up
      {90, {150, 0, -20}, {0, 1}},  // heading east: east is up
      {90, {100, 0, 30}, {-1, 0}},  // and north is to the left
      {180, {100, 0, 5}, {0, -0.5f}},
  };
  for (const auto& c : cases) {
    view.heading = c.heading;
    Vector2 m = view.WorldToMap(c.world);
    EXPECT_NEAR(m.x, c.map.x, 1e-4f) << "heading " << c.heading;
    EXPECT_NEAR(m.y, c.map.y, 1e-4f) << "heading " << c.heading;
  }
}

}  // namespace
