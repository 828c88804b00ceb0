/*
 * Draws the map into ImGui's background draw list from the current MinimapView. The terrain's
 * colours are baked into a texture that is kept between calls, laid on a fan of triangles turned
 * to the view's heading, then covered by a frame and the markers. Map space runs from -1 to 1 on
 * both axes with y up: toScreen turns such a point into a pixel and toUv into a texture
 * coordinate, so ground and markers line up. It needs a current GL context and an ImGui frame
 * under way.
 */
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/DiscPainter.h"
#include "platform/desktop/gl/GlRendererImpl.h"
#include "platform/render/MinimapView.h"
#include "platform/render/TerrainRenderer.h"

// The minimap: a small picture of the ground under the map's markers, drawn in the UI pass.
namespace platform {
namespace {

using gl::kMinimapTexels;

ImU32 ToImColor(const Vector4& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace

void GlRenderer::Impl::DrawMinimap() {
  const MinimapView& view = MinimapView::Current();
  if (!view.visible) return;
  // The first ground and the first water of the scene.
  const TerrainRenderer* terrain = nullptr;
  const Vector4* water = nullptr;
  for (const MapItem& item : drawList.maps()) {
    if (!terrain && item.terrain) terrain = item.terrain;
    if (!water && !item.terrain) water = &item.waterColor;
  }
  // Set before the bake, which uses it for wet texels and the border. With no water item the
  // previous colour stays.
  if (water) minimapWater = Vector4(Vector3(*water), 1.0f);

  // A small picture of the ground, made once for each terrain.
  if (terrain) {
    uint64_t id = terrain->version();
    Vector3 origin = terrain->transform()->position();
    // The bake samples the terrain at every texel, so it runs again only when the version or
    // origin differs from the last one baked.
    if (!minimapTex || id != minimapVersion || origin != minimapOrigin) {
      std::vector<unsigned char> px(static_cast<size_t>(kMinimapTexels) * kMinimapTexels * 4);
      for (int j = 0; j < kMinimapTexels; ++j) {
        for (int i = 0; i < kMinimapTexels; ++i) {
          // Samples at texel centres: with 256 texels over 512 units, texel 0 would read 1 unit
          // from the origin and texel 255 at 511. Rows follow world z, as toUv expects.
          Vector3 p = origin + Vector3((i + 0.5f) / kMinimapTexels * terrain->size(), 0.0f,
                                       (j + 0.5f) / kMinimapTexels * terrain->size());
          bool wet = terrain->SampleHeight(p) < terrain->waterLevel;
          Vector4 c = wet ? minimapWater : terrain->ColorAt(p);
          unsigned char* out = &px[(static_cast<size_t>(j) * kMinimapTexels + i) * 4];
          for (int k = 0; k < 3; ++k)
            out[k] = static_cast<unsigned char>(math::Clamp01(c[k]) * 255.0f + 0.5f);
          out[3] = 255;
        }
      }
      if (!minimapTex) glGenTextures(1, &minimapTex);
      glBindTexture(GL_TEXTURE_2D, minimapTex);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kMinimapTexels, kMinimapTexels, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, px.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Near an edge of the terrain the map reaches past the texture; the border colour makes that
      // area look like water.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
      glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, &minimapWater[0]);
      minimapVersion = id;
      minimapOrigin = origin;
      minimapSize = terrain->size();
    }
  }

  ImGuiIO& io = ImGui::GetIO();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  float half;
  ImVec2 c;
  // The rect counts y from the bottom of the window, ImGui from the top: in a window 720 high, y
  // 20 and height 100 give a centre at 650. Without a rect the map sits in the top right corner, a
  // quarter of the window's height across.
  if (view.rect.z > 0 && view.rect.w > 0) {
    half = std::min(view.rect.z, view.rect.w) * 0.5f;
    c = ImVec2(view.rect.x + view.rect.z * 0.5f,
               io.DisplaySize.y - (view.rect.y + view.rect.w * 0.5f));
  } else {
    half = io.DisplaySize.y * 0.125f;
    c = ImVec2(io.DisplaySize.x - 14.0f - half, 14.0f + half);
  }
  const float h = view.heading * math::kDeg2Rad;
  // World directions on the ground (x, z) of the map's right and up. Heading 0 puts +z at the top,
  // heading 90 puts +x there.
  const Vector2 right(std::cos(h), -std::sin(h)), up(std::sin(h), std::cos(h));
  auto toScreen = [&](Vector2 m) { return ImVec2(c.x + m.x * half, c.y - m.y * half); };
  auto toUv = [&](Vector2 m) {
    Vector2 flat = Vector2(view.centre.x, view.centre.z) + (right * m.x + up * m.y) * view.radius;
    // The size is 0 until a terrain has been baked, so 1 stands in to avoid dividing by zero.
    float size = minimapSize > 0 ? minimapSize : 1.0f;
    return ImVec2((flat.x - minimapOrigin.x) / size, (flat.y - minimapOrigin.z) / size);
  };

  // The ground as a fan around the centre, so a turned or round map needs no mask.
  std::vector<Vector2>& rim = minimapRim;
  rim.clear();
  if (view.circular) {
    // The frame's circle below also has 48 segments, so it follows the edge of this fan.
    for (int i = 0; i < 48; ++i) {
      float a = 2.0f * math::kPi * i / 48.0f;
      rim.emplace_back(std::cos(a), std::sin(a));
    }
  } else {
    rim.insert(rim.end(), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  }
  if (terrain && minimapTex) {
    dl->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(minimapTex)));
    const int n = static_cast<int>(rim.size());
    // The reserve must match what is written: 144 indices and 49 vertices for the circle, 12 and 5
    // for the square. The base index is read after it, as reserving may restart the numbering, and
    // before the vertex writes, which advance it.
    dl->PrimReserve(n * 3, n + 1);
    ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    dl->PrimWriteVtx(c, toUv(Vector2(0.0f)), IM_COL32_WHITE);
    for (const Vector2& m : rim) dl->PrimWriteVtx(toScreen(m), toUv(m), IM_COL32_WHITE);
    for (int i = 0; i < n; ++i) {
      dl->PrimWriteIdx(base);
      dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
      // The remainder closes the fan: with n = 4, the last triangle joins rim point 3 to rim point
      // 0.
      dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % n));
    }
    dl->PopTextureID();
  } else {
    dl->PathClear();
    for (const Vector2& m : rim) dl->PathLineTo(toScreen(m));
    dl->PathFillConvex(ToImColor(minimapWater));
  }
  const ImU32 frameColor = IM_COL32(20, 24, 28, 220);
  if (view.circular) {
    dl->AddCircle(c, half, frameColor, 48, 3.0f);
  } else {
    dl->AddRect(ImVec2(c.x - half, c.y - half), ImVec2(c.x + half, c.y + half), frameColor, 0.0f, 0,
                3.0f);
  }

  const ImU32 outline = IM_COL32(0, 0, 0, 200);
  for (const MinimapMarker& mk : view.markers) {
    Vector2 m = view.WorldToMap(mk.position);
    // Reach is 1 at the edge of either shape. Dividing by it pins a marker to the edge in its own
    // direction: on a square map (2, 1) becomes (1, 0.5).
    float reach = view.circular ? glm::length(m) : std::max(std::fabs(m.x), std::fabs(m.y));
    if (reach > 1.0f) {
      if (!mk.pinToEdge) continue;
      m /= reach;
    }
    ImVec2 p = toScreen(m);
    float s = std::max(2.0f, mk.size * 0.5f);
    ImU32 col = ToImColor(mk.color);
    if (mk.icon == "square") {
      dl->AddRectFilled(ImVec2(p.x - s, p.y - s), ImVec2(p.x + s, p.y + s), col);
      dl->AddRect(ImVec2(p.x - s, p.y - s), ImVec2(p.x + s, p.y + s), outline);
    } else if (mk.icon == "diamond") {
      dl->AddQuadFilled(ImVec2(p.x, p.y - s), ImVec2(p.x + s, p.y), ImVec2(p.x, p.y + s),
                        ImVec2(p.x - s, p.y), col);
    } else if (mk.icon == "triangle") {
      dl->AddTriangleFilled(ImVec2(p.x, p.y - s), ImVec2(p.x + s, p.y + s * 0.8f),
                            ImVec2(p.x - s, p.y + s * 0.8f), col);
    } else if (mk.icon == "star") {
      // Each tip is two triangles from the centre, with notches 36 degrees to either side.
      // Starting at -90 points the first tip up, since screen y grows downwards. Both list their
      // corners by rising angle, keeping the clockwise winding ImGui's smooth edges need.
      for (int i = 0; i < 5; ++i) {
        auto point = [&](float k, float rad) {
          float a = (k * 72.0f - 90.0f) * math::kDeg2Rad;
          return ImVec2(p.x + std::cos(a) * rad, p.y + std::sin(a) * rad);
        };
        dl->AddTriangleFilled(p, point(i, s * 1.2f), point(i + 0.5f, s * 0.5f), col);
        dl->AddTriangleFilled(p, point(i - 0.5f, s * 0.5f), point(i, s * 1.2f), col);
      }
    } else if (mk.icon == "arrow") {
      // Relative to the map's own turn: a marker heading the same way as the view points straight
      // up.
      float a = (mk.heading - view.heading) * math::kDeg2Rad;
      Vector2 f(std::sin(a), std::cos(a)), sd(f.y, -f.x);
      auto at = [&](Vector2 v) { return ImVec2(p.x + v.x * s, p.y - v.y * s); };
      dl->AddTriangleFilled(at(f * 1.3f), at(-f + sd * 0.8f), at(-f - sd * 0.8f), col);
      dl->AddTriangle(at(f * 1.3f), at(-f + sd * 0.8f), at(-f - sd * 0.8f), outline);
    } else {
      // Any other icon name, an empty one included, becomes a disc.
      DiscPainter::Fill(dl, p, s, col);
      dl->AddCircle(p, s, outline, 12);
    }
  }
}

}  // namespace platform
