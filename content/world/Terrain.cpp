#include "content/world/Terrain.h"

#include <algorithm>
#include <cmath>

using platform::Vector2;
using platform::Vector3;
namespace math = platform::math;

namespace {

float SmoothStep(float edge0, float edge1, float x) {
  float t = math::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Lifts what lies below `floor` softly onto it, so low ground never dips under the water by
// chance and the hills keep their shape above.
float SoftFloor(float h, float floor) {
  const float k = 1.5f;
  return 0.5f * (h + floor + std::sqrt((h - floor) * (h - floor) + k));
}

// The river's course, spring first; the seed bends it a little between these points.
const Vector2 kRiverCourse[] = {{-215, 255}, {-178, 208}, {-162, 152}, {-118, 104}, {-58, 80},
                                {2, 96},     {52, 80},    {92, 88},    {124, 95}};

Vector2 CatmullRom(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3,
                   float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

Terrain::Terrain(uint32_t seed) : seed_(seed), noise_(seed) {
  // The river's centre line: the course, bent by the seed, then smoothed and sampled densely.
  std::vector<Vector2> course(std::begin(kRiverCourse), std::end(kRiverCourse));
  for (size_t i = 1; i + 1 < course.size(); ++i) {
    course[i].x += 12.0f * noise_.Value(static_cast<float>(i) * 3.7f, 0.5f);
    course[i].y += 12.0f * noise_.Value(0.5f, static_cast<float>(i) * 3.7f);
  }
  for (size_t i = 0; i + 1 < course.size(); ++i) {
    const Vector2& p0 = course[i == 0 ? 0 : i - 1];
    const Vector2& p3 = course[std::min(i + 2, course.size() - 1)];
    const int steps = std::max(2, static_cast<int>(glm::length(course[i + 1] - course[i]) / 3.0f));
    for (int s = 0; s < steps; ++s)
      river_.push_back(CatmullRom(p0, course[i], course[i + 1], p3, static_cast<float>(s) / steps));
  }
  river_.push_back(course.back());
  float total = 0.0f;
  riverAlong_.push_back(0.0f);
  for (size_t i = 1; i < river_.size(); ++i) {
    total += glm::length(river_[i] - river_[i - 1]);
    riverAlong_.push_back(total);
  }
  for (float& a : riverAlong_) a /= total;

  // Flat places take the height the hills have there, kept in a comfortable band.
  auto hills = [this](const Vector2& p) {
    return 7.0f + 6.5f * noise_.Fractal(p.x / 210.0f, p.y / 210.0f, 4);
  };
  meadowHeight_ = math::Clamp(hills(meadowCentre()), 4.5f, 8.5f);
  caveHeight_ = math::Clamp(hills(caveSite()), 4.0f, 10.0f);
  roofHeight_ = math::Clamp(hills(roofRockSite()), 4.0f, 10.0f);

  heights_.resize(static_cast<size_t>(kResolution) * kResolution);
  const Vector3 o = origin();
  for (int gz = 0; gz < kResolution; ++gz) {
    for (int gx = 0; gx < kResolution; ++gx) {
      float x = o.x + gx * cellSize(), z = o.z + gz * cellSize();
      heights_[static_cast<size_t>(gz) * kResolution + gx] = Carve(x, z, Shape(x, z)) - o.y;
    }
  }
}

float Terrain::Shape(float x, float z) const {
  float h = 7.0f + 6.5f * noise_.Fractal(x / 210.0f, z / 210.0f, 4) +
            1.8f * noise_.Value(x / 48.0f + 3.1f, z / 48.0f - 7.7f);
  h = SoftFloor(h, 2.4f);

  // The ridge: high along the north and west edges, lower hills along the south and east, so
  // that the world ends in mountains wherever the creature looks.
  const float half = kSize * 0.5f;
  float north = SmoothStep(175.0f, 25.0f, half - z), west = SmoothStep(175.0f, 25.0f, x + half);
  float south = 0.5f * SmoothStep(120.0f, 5.0f, z + half);
  float east = 0.5f * SmoothStep(120.0f, 5.0f, half - x);
  float mask = std::max(std::max(north, west), std::max(south, east));
  if (mask > 0.0f) {
    float peaks = 26.0f + 62.0f * noise_.Ridged(x / 120.0f, z / 120.0f, 4);
    h += std::pow(mask, 1.3f) * peaks + mask * 6.0f * noise_.Fractal(x / 38.0f, z / 38.0f, 2);
  }

  auto level = [&](const Vector2& centre, float inner, float outer, float height, float bumps) {
    float r = glm::length(Vector2(x, z) - centre);
    float m = 1.0f - SmoothStep(inner, outer, r);
    if (m > 0.0f) h = math::Lerp(h, height + bumps * noise_.Value(x / 14.0f, z / 14.0f), m);
  };
  level(meadowCentre(), meadowRadius(), meadowRadius() + 45.0f, meadowHeight_, 0.35f);
  level(caveSite(), 16.0f, 40.0f, caveHeight_, 0.0f);
  level(roofRockSite(), 26.0f, 55.0f, roofHeight_, 0.2f);
  return h;
}

float Terrain::Carve(float x, float z, float h) const {
  // Banks: gentle near the water, steeper further out, so the valleys stay valleys and do not
  // flatten the mountains.
  auto bank = [](float out, float slope) {
    float far = std::max(0.0f, out - 25.0f);
    return slope * out + 0.02f * far * far;
  };
  float s = LakeShoreDistance(x, z);
  float lake = s < 0.0f ? kWaterLevel + std::max(0.24f * s, -7.5f) : kWaterLevel + bank(s, 0.22f);
  h = std::min(h, lake);

  float along = 0.0f;
  float d = DistanceToRiver(x, z, &along);
  float hw = RiverHalfWidth(along);
  float depth = 2.4f + 1.4f * along;
  float river = d < hw ? kWaterLevel - depth * (1.0f - (d / hw) * (d / hw))
                       : kWaterLevel + bank(d - hw, 0.32f);
  return std::min(h, river);
}

float Terrain::RiverHalfWidth(float along) const {
  return math::Lerp(3.5f, 7.5f, std::sqrt(math::Clamp01(along)));
}

float Terrain::DistanceToRiver(float x, float z, float* along) const {
  const Vector2 p(x, z);
  float best = 1e30f, bestAlong = 0.0f;
  for (size_t i = 0; i + 1 < river_.size(); ++i) {
    const Vector2& a = river_[i];
    const Vector2& b = river_[i + 1];
    // A cheap lower bound first: most segments are far away.
    float lo = std::max(std::max(std::min(a.x, b.x) - x, x - std::max(a.x, b.x)),
                        std::max(std::min(a.y, b.y) - z, z - std::max(a.y, b.y)));
    if (lo > best) continue;
    Vector2 ab = b - a;
    float t = math::Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
    float d = glm::length(p - (a + ab * t));
    if (d < best) {
      best = d;
      bestAlong = math::Lerp(riverAlong_[i], riverAlong_[i + 1], t);
    }
  }
  if (along) *along = bestAlong;
  return best;
}

float Terrain::LakeShoreDistance(float x, float z) const {
  const Vector2 d = Vector2(x, z) - lakeCentre();
  const float angle = 25.0f * math::kDeg2Rad;
  float u = d.x * std::cos(angle) + d.y * std::sin(angle);
  float w = -d.x * std::sin(angle) + d.y * std::cos(angle);
  float r = std::sqrt((u / 78.0f) * (u / 78.0f) + (w / 56.0f) * (w / 56.0f));
  // A ragged shore: bays and points instead of an ellipse.
  r *= 1.0f + 0.12f * noise_.Value(x / 35.0f + 11.0f, z / 35.0f - 4.0f);
  return (r - 1.0f) * 62.0f;
}

float Terrain::WaterDistance(float x, float z) const {
  float along = 0.0f;
  float river = DistanceToRiver(x, z, &along) - RiverHalfWidth(along);
  return std::min(river, LakeShoreDistance(x, z));
}

bool Terrain::Contains(float x, float z) const {
  const Vector3 o = origin();
  return x >= o.x && x <= o.x + kSize && z >= o.z && z <= o.z + kSize;
}

float Terrain::GridHeight(int gx, int gz) const {
  gx = std::clamp(gx, 0, kResolution - 1);
  gz = std::clamp(gz, 0, kResolution - 1);
  return heights_[static_cast<size_t>(gz) * kResolution + gx];
}

float Terrain::HeightAt(float x, float z) const {
  const Vector3 o = origin();
  float gx = math::Clamp((x - o.x) / cellSize(), 0.0f, kResolution - 1.0f);
  float gz = math::Clamp((z - o.z) / cellSize(), 0.0f, kResolution - 1.0f);
  int i = std::min(static_cast<int>(gx), kResolution - 2);
  int j = std::min(static_cast<int>(gz), kResolution - 2);
  float fx = gx - i, fz = gz - j;
  // Each cell is two triangles split along the diagonal from (i, j + 1) to (i + 1, j).
  float h;
  if (fx + fz <= 1.0f) {
    float h00 = GridHeight(i, j);
    h = h00 + (GridHeight(i + 1, j) - h00) * fx + (GridHeight(i, j + 1) - h00) * fz;
  } else {
    float h11 = GridHeight(i + 1, j + 1);
    h = h11 + (GridHeight(i, j + 1) - h11) * (1.0f - fx) +
        (GridHeight(i + 1, j) - h11) * (1.0f - fz);
  }
  return o.y + h;
}

Vector3 Terrain::NormalAt(float x, float z) const {
  const float c = cellSize();
  float dx = HeightAt(x + c, z) - HeightAt(x - c, z);
  float dz = HeightAt(x, z + c) - HeightAt(x, z - c);
  return math::Normalized(Vector3(-dx, 2.0f * c, -dz));
}
