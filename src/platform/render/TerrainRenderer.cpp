/*
 * Turns a square array of heights into ground that can be sampled and drawn. SetHeights checks and
 * stores the array and drops the old pieces; the next call to chunks, often from CollectDrawItems,
 * builds new ones. Sampling and mesh building share the same normal and colour functions, so both
 * give the same ground. World queries use only the object's position while drawing uses its whole
 * matrix, so the two agree for an object that is neither turned nor scaled.
 */
#include "platform/render/TerrainRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace platform {
namespace {
// The drawn grid has at most this many cells a side; the heights keep their full detail for
// sampling. Pieces are this many drawn cells a side.
constexpr int kMaxDrawnCells = 256;
// Divisible by the coarsest step of 4, so a full piece has 32, 16 or 8 whole cells a side at the
// three levels.
constexpr int kChunkCells = 32;
// Pieces far from the camera are drawn with every second or fourth of those cells.
constexpr int kDetailLevels = 3;

// A small fixed pattern so that large fields of one band do not look flat.
float Variation(int x, int z) {
  // Unsigned arithmetic wraps by definition. The result depends on the grid position alone, from
  // -0.5 to 0.5, so a rebuilt mesh keeps its pattern.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f - 0.5f;
}
}  // namespace

bool TerrainRenderer::SetHeights(int resolution, std::vector<float> heights, float size) {
  bool finite =
      std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
  // The negated comparison refuses a NaN size too. Testing the resolution first keeps a negative
  // one from being cast to a huge count.
  if (resolution < 2 || !(size > 0) || !finite ||
      heights.size() != static_cast<size_t>(resolution) * static_cast<size_t>(resolution)) {
    Log::Line("Terrain \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
              "\": expected " + std::to_string(resolution) + " x " + std::to_string(resolution) +
              " finite heights over a positive size, got " + std::to_string(heights.size()) +
              (finite ? "" : " (some not a number)") + "; the terrain was left unchanged.");
    return false;
  }
  resolution_ = resolution;
  size_ = size;
  heights_ = std::move(heights);
  // At least four heights have passed the check, so both iterators point at an element.
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  Rebuild();
  return true;
}

// Only drops the pieces and takes a new version; the building waits for the next call to chunks.
// The first version given out is 1, so 0 marks a terrain that was never rebuilt.
void TerrainRenderer::Rebuild() {
  // Unique across all terrains, so a cache never takes a new terrain for an old one.
  static std::atomic<uint64_t> versions{0};
  chunks_.clear();
  version_ = ++versions;
}

// Positions off the grid read the nearest edge height, which lets GridHeight and GridNormal ask
// for neighbours past the border.
float TerrainRenderer::HeightAt(int x, int z) const {
  if (resolution_ == 0) return 0.0f;
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z) * resolution_ + x];
}

// Takes grid coordinates, where 2.5 lies halfway between samples 2 and 3.
float TerrainRenderer::GridHeight(float gx, float gz) const {
  int x0 = static_cast<int>(std::floor(gx)), z0 = static_cast<int>(std::floor(gz));
  float fx = gx - x0, fz = gz - z0;
  float a = HeightAt(x0, z0), b = HeightAt(x0 + 1, z0);
  float c = HeightAt(x0, z0 + 1), d = HeightAt(x0 + 1, z0 + 1);
  // The two triangles of the cell, split along (x, z + 1) to (x + 1, z).
  if (fx + fz <= 1.0f) return a + (b - a) * fx + (c - a) * fz;
  // Measured back from corner d. With a = 0, b = 2, c = 4 and d = 10, the point (0.75, 0.5) gives
  // 10 - 1.5 - 4 = 4.5. On the diagonal both formulas agree, so the surface has no step there.
  return d + (c - d) * (1.0f - fx) + (b - d) * (1.0f - fz);
}

// Central differences over two cells. Keeping 2 * cell as the y part saves dividing by it: a rise
// of 1 per cell of size 1 along X gives (-2, 2, 0), a 45 degree lean. Callers must have heights
// set, since the cell size divides by resolution_ - 1.
Vector3 TerrainRenderer::GridNormal(float gx, float gz) const {
  float cell = size_ / static_cast<float>(resolution_ - 1);
  float dx = GridHeight(gx + 1, gz) - GridHeight(gx - 1, gz);
  float dz = GridHeight(gx, gz + 1) - GridHeight(gx, gz - 1);
  return math::Normalized(Vector3(-dx, 2.0f * cell, -dz));
}

float TerrainRenderer::SampleHeight(const Vector3& p) const {
  Vector3 origin = gameObject()->transform()->position();
  if (resolution_ == 0) return origin.y;
  // Clamping the fraction puts points outside the terrain on its edge. With size 100 and
  // resolution 11, 25 units from the origin is 0.25, or grid position 2.5.
  float u = math::Clamp01((p.x - origin.x) / size_), v = math::Clamp01((p.z - origin.z) / size_);
  return origin.y + GridHeight(u * (resolution_ - 1), v * (resolution_ - 1));
}

Vector3 TerrainRenderer::NormalAt(const Vector3& p) const {
  if (resolution_ == 0) return math::kUp;
  Vector3 origin = gameObject()->transform()->position();
  float u = math::Clamp01((p.x - origin.x) / size_), v = math::Clamp01((p.z - origin.z) / size_);
  return GridNormal(u * (resolution_ - 1), v * (resolution_ - 1));
}

Vector4 TerrainRenderer::ColorFor(float h, const Vector3& normal, float variation) const {
  // Heights are relative to the object but the water level is a world height. The mesh stores the
  // resulting colours, so after the object moves up or down they stay as they were until Rebuild.
  float aboveWater = h + gameObject()->transform()->position().y - waterLevel;
  float slope = math::Angle(normal, math::kUp);
  // Soft edges between the bands, a metre or a few degrees wide.
  float sand = 1.0f - math::Clamp01((aboveWater - sandHeight) / 1.0f);
  float snow = math::Clamp01((aboveWater - snowHeight) / 4.0f);
  // With the default 38 degrees, a slope of 41 is half rock.
  float rock = math::Clamp01((slope - rockSlope) / 6.0f);
  Vector4 c = math::Lerp(grassColor, sandColor, sand);
  c = math::Lerp(c, snowColor, snow);
  // Rock goes on last, over sand and snow, but full snow cuts its share to 0.4 so that steep peaks
  // stay partly white.
  c = math::Lerp(c, rockColor, rock * (1.0f - 0.6f * snow));
  // Variation changes the brightness by at most 6 percent either way.
  Vector3 rgb = glm::clamp(Vector3(c) * (1.0f + 0.12f * variation), Vector3(0.0f), Vector3(1.0f));
  return Vector4(rgb, 1.0f);
}

Vector4 TerrainRenderer::ColorAt(const Vector3& p) const {
  if (resolution_ == 0) return grassColor;
  Vector3 origin = gameObject()->transform()->position();
  float gx = math::Clamp01((p.x - origin.x) / size_) * (resolution_ - 1);
  float gz = math::Clamp01((p.z - origin.z) / size_) * (resolution_ - 1);
  // The clamped coordinates are never negative, so the casts round down to the cell's lower
  // corner.
  return ColorFor(GridHeight(gx, gz), GridNormal(gx, gz),
                  Variation(static_cast<int>(gx), static_cast<int>(gz)));
}

// xs and zs are ascending height indices, not positions. Vertices go in row by row along x, and
// the curtain code finds edge vertices by that layout. Normals come from the full-detail heights
// even in coarse pieces.
std::shared_ptr<Mesh> TerrainRenderer::BuildPiece(const std::vector<int>& xs,
                                                  const std::vector<int>& zs,
                                                  float skirtDepth) const {
  const float cell = size_ / static_cast<float>(resolution_ - 1);
  const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
  auto m = std::make_shared<Mesh>();
  // One extra vertex per edge sample for the curtain, corners counted twice: 33 by 33 samples need
  // 1089 + 132.
  m->positions.reserve(static_cast<size_t>(nx) * nz + 2 * (nx + nz));
  for (int zi : zs) {
    for (int xi : xs) {
      float h = HeightAt(xi, zi);
      Vector3 normal = GridNormal(static_cast<float>(xi), static_cast<float>(zi));
      m->positions.emplace_back(xi * cell, h, zi * cell);
      m->normals.push_back(normal);
      m->colors.push_back(ColorFor(h, normal, Variation(xi, zi)));
    }
  }
  for (int j = 0; j + 1 < nz; ++j) {
    for (int i = 0; i + 1 < nx; ++i) {
      uint32_t a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
      // Both triangles share the edge from c to b, the split GridHeight uses, and are wound to
      // face +Y.
      m->indices.insert(m->indices.end(), {a, c, b, c, d, b});
    }
  }
  // A curtain hanging from each edge, facing out, hides the slits where a neighbour drawn in
  // coarser detail meets this piece. Sides are walked anticlockwise seen from above.
  auto side = [&](int i0, int j0, int di, int dj, int count) {
    uint32_t prevTop = 0, prevBottom = 0;
    for (int k = 0; k < count; ++k) {
      uint32_t top = static_cast<uint32_t>((j0 + dj * k) * nx + (i0 + di * k));
      uint32_t bottom = static_cast<uint32_t>(m->positions.size());
      m->positions.push_back(m->positions[top] - Vector3(0.0f, skirtDepth, 0.0f));
      // Copying the edge's normal and colour shades the curtain like the ground it hangs from.
      m->normals.push_back(m->normals[top]);
      m->colors.push_back(m->colors[top]);
      if (k > 0)
        m->indices.insert(m->indices.end(), {prevTop, top, prevBottom, top, bottom, prevBottom});
      prevTop = top;
      prevBottom = bottom;
    }
  };
  // The walking direction decides which way a curtain faces; reversing one would turn it inwards.
  side(0, 0, 1, 0, nx);             // south, towards +X
  side(nx - 1, 0, 0, 1, nz);        // east, towards +Z
  side(nx - 1, nz - 1, -1, 0, nx);  // north, towards -X
  side(0, nz - 1, 0, -1, nz);       // west, towards -Z
  // Comes after the curtains so that the box includes them.
  m->RecalculateBounds();
  return m;
}

const std::vector<std::shared_ptr<const Mesh>>& TerrainRenderer::chunks() {
  if (!chunks_.empty() || resolution_ == 0) return chunks_;
  // Rounds up to stay within the limit: 299 cells give a step of 2 and 150 drawn cells.
  int step = std::max(1, (resolution_ - 1 + kMaxDrawnCells - 1) / kMaxDrawnCells);
  std::vector<int> samples;
  for (int i = 0; i < resolution_ - 1; i += step) samples.push_back(i);
  // Added separately because the step may not divide the grid evenly; the last cell is then
  // narrower.
  samples.push_back(resolution_ - 1);
  const int cells = static_cast<int>(samples.size()) - 1;
  const float cell = size_ / static_cast<float>(resolution_ - 1) * step;

  // Every n-th drawn sample from first to last, the last always included.
  auto pick = [&](int first, int last, int n) {
    std::vector<int> out;
    for (int k = first; k < last; k += n) out.push_back(samples[k]);
    out.push_back(samples[last]);
    return out;
  };
  for (int cz = 0; cz < cells; cz += kChunkCells) {
    for (int cx = 0; cx < cells; cx += kChunkCells) {
      // The end sample is also the next piece's first, so neighbours share their border.
      const int ex = std::min(cx + kChunkCells, cells), ez = std::min(cz + kChunkCells, cells);
      // Coarsest first, so that each finer piece can point at the next coarser one.
      std::shared_ptr<const Mesh> coarser;
      for (int level = kDetailLevels - 1; level >= 0; --level) {
        const int n = 1 << level;
        // The curtain deepens with the cells: a drawn cell of 2 units gives depths of 8, 16 and
        // 32.
        std::shared_ptr<Mesh> piece =
            BuildPiece(pick(cx, ex, n), pick(cz, ez, n), std::max(1.0f, 4.0f * cell * n));
        piece->lowerDetail = coarser;
        coarser = std::move(piece);
      }
      // The finest piece is left here, and its lowerDetail leads to the coarser ones.
      chunks_.push_back(std::move(coarser));
    }
  }
  return chunks_;
}

float TerrainRenderer::drawnCellSize() const {
  if (resolution_ < 2) return 0.0f;
  // Must match the step in chunks; repeated here so that asking for the size builds no mesh.
  int step = std::max(1, (resolution_ - 1 + kMaxDrawnCells - 1) / kMaxDrawnCells);
  return size_ / static_cast<float>(resolution_ - 1) * step;
}

Bounds TerrainRenderer::bounds() const {
  Vector3 origin = gameObject()->transform()->position();
  if (resolution_ == 0) return Bounds(origin, Vector3(0.0f));
  return Bounds::FromMinMax(origin + Vector3(0.0f, minHeight_, 0.0f),
                            origin + Vector3(size_, maxHeight_, size_));
}

void TerrainRenderer::CollectDrawItems(DrawList& out) {
  if (resolution_ > 0) out.Add(MapItem{this, Vector4(0.0f)});
  MeshItem item;
  item.model = transform()->localToWorldMatrix();
  item.layerBit = layerBit();
  item.castShadows = castShadows;
  item.receiveShadows = receiveShadows;
  // The length of the matrix's first column is the scale along X, which takes the cell size into
  // world units.
  item.groundCell = drawnCellSize() * glm::length(Vector3(item.model[0]));
  for (const auto& chunk : chunks()) {
    // A plain pointer: chunks_ keeps the mesh alive, until Rebuild clears it.
    item.mesh = chunk.get();
    item.bounds = TransformBounds(chunk->bounds(), item.model);
    out.Add(item);
  }
}

}  // namespace platform
