#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

// Builds the world's low-poly props: faceted shapes with a colour per face, gathered into one
// shared mesh, so that a whole tree is one part and every copy of it draws in one batch.
// Shapes are placed by a matrix; faces get the normal of their own plane.
class MeshBuilder {
 public:
  using Vector3 = platform::Vector3;
  using Vector4 = platform::Vector4;
  using Matrix4 = platform::Matrix4;

  // Noise for the shapes' irregular outlines; the same seed gives the same shape.
  // A coarseness above 0 builds the same shapes with fewer facets (for far-away copies): each
  // step takes a subdivision off every ball and halves the sides of columns and slabs.
  explicit MeshBuilder(uint32_t seed = 1, int coarseness = 0)
      : seed_(seed), coarseness_(coarseness) {}

  // One triangle; (a, b, c) wound so that cross(b - a, c - a) points out of the front.
  MeshBuilder& Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector4& color);
  // Both faces, for thin blades of grass and petals.
  MeshBuilder& DoubleTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector4& color);

  // A rough ball (a subdivided icosahedron) of radius 1 carried by the matrix, each corner
  // pushed in or out by up to `roughness` and each face's colour varied by up to `shade`.
  MeshBuilder& Blob(const Matrix4& place, const Vector4& color, float roughness, float shade,
                    int subdivisions = 1);
  // A cone or a tapered column around the Y axis from y = 0 to y = height, `sides` facets,
  // its outline varied by `roughness`; a top radius of 0 is a point.
  MeshBuilder& Column(const Matrix4& place, float bottomRadius, float topRadius, float height,
                      int sides, const Vector4& color, float roughness = 0.0f, float shade = 0.0f,
                      bool capped = true);
  // A flat slab: an irregular polygon of `sides` corners around radius 1 in the XZ plane,
  // from y = -0.5 to y = 0.5, with bevelled rims; carried by the matrix.
  MeshBuilder& Slab(const Matrix4& place, int sides, const Vector4& color, float roughness,
                    float shade, const Vector4& topColor);
  // A rough half-shell over the XZ plane, radius 1, both faces drawn, with an opening on +Z:
  // faces within `mouthAngle` degrees of +Z and below `mouthHeight` (0..1) are left out.
  // Faces that look up take `mossColor`; the inside is darker.
  MeshBuilder& Shell(const Matrix4& place, int rings, int segments, float roughness, float shade,
                     const Vector4& color, const Vector4& mossColor, float mouthAngle,
                     float mouthHeight);

  int triangleCount() const { return static_cast<int>(positions_.size() / 3); }
  // `lowerDetail`: the coarser version the renderer draws where this one would not show.
  std::shared_ptr<const platform::Mesh> Build(
      std::shared_ptr<const platform::Mesh> lowerDetail = nullptr) const;

  // The plain triangle list (three corners a face), for mesh colliders.
  const std::vector<Vector3>& positions() const { return positions_; }

 private:
  float Jitter(uint32_t a, uint32_t b) const;  // [-1, 1], by the seed

  uint32_t seed_;
  int coarseness_ = 0;
  int Coarser(int facets, int least) const;
  uint32_t salt_ = 0;  // a fresh pattern for each shape added
  std::vector<Vector3> positions_;
  std::vector<Vector4> colors_;
};
