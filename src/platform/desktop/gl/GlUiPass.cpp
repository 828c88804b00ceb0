#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "platform/desktop/DiscPainter.h"
#include "platform/desktop/gl/GlRendererImpl.h"

// The display's widgets, from Dear ImGui's lists, with its letters' texture. Most of what they
// cover is flat colour (boxes, discs, bars, icons) and only the letters and the map read a
// texture; a software rasteriser pays for every texture read, so the flat runs of triangles and
// the discs (DiscPainter) are drawn by programs that read none, in the same order, so nothing
// changes in what covers what. The letters' texture stays red first: kept blue first,
// llvmpipe's fast path cut lines of text short.
namespace platform {
namespace {

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

constexpr const char* kUiTextured = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

constexpr const char* kUiFlat = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A disc's quad: its place on the disc comes in the texture coordinates, past the mark. The rim
// fades over one pixel, as ImGui's own soft edges do.
constexpr const char* kUiDisc = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform float uMark;
void main() {
  float d = length(vUv - vec2(uMark));
  float pixel = max(length(vec2(dFdx(d), dFdy(d))), 1e-4);  // one pixel's step across the rim
  float cover = clamp((1.0 - d) / pixel + 0.5, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

}  // namespace

bool GlRenderer::Impl::BuildUiPrograms() {
  if (!uiTextured.Build("widgets", kUiVertex, kUiTextured, &error) ||
      !uiFlat.Build("flat widgets", kUiVertex, kUiFlat, &error) ||
      !uiDisc.Build("round widgets", kUiVertex, kUiDisc, &error))
    return false;
  // The mark never changes: the program keeps it from here on.
  uiDisc.Use();
  uiDisc.Set("uMark", DiscPainter::kUvMark);
  return true;
}

void GlRenderer::Impl::EnsureUiBuffers() {
  if (uiVao) return;
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiEbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
}

// ImGui's letters, made once the game has added its fonts (at the first frame of widgets).
void GlRenderer::Impl::EnsureUiFontTexture() {
  if (uiFontTex) return;
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &uiFontTex);
  glBindTexture(GL_TEXTURE_2D, uiFontTex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(uiFontTex)));
}

void GlRenderer::Impl::DrawUiLists(const ImDrawData* data) {
  const int fbW = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
  const int fbH = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
  if (fbW <= 0 || fbH <= 0 || data->CmdListsCount == 0) return;
  EnsureUiBuffers();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, fbW, fbH);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);

  // ImGui's pixels run from the top left; the projection turns them into GL's view.
  const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
  const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
  const Matrix4 projection(2.0f / (r - l), 0, 0, 0,  //
                           0, 2.0f / (t - b), 0, 0,  //
                           0, 0, -1, 0,              //
                           (r + l) / (l - r), (t + b) / (b - t), 0, 1);
  for (GlProgram* p : {&uiTextured, &uiFlat, &uiDisc}) {
    p->Use();
    p->Set("uProjection", projection);
  }
  uiTextured.Use();
  uiTextured.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao);
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  const ImVec2 clipOff = data->DisplayPos, clipScale = data->FramebufferScale;
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    const ImDrawVert* vtx = list->VtxBuffer.Data;
    const ImDrawIdx* idx = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x,
                  y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y,
                  x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x,
                  y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
      if (x1 <= x0 || y1 <= y0) continue;
      glScissor(static_cast<int>(x0), static_cast<int>(fbH - y1), static_cast<int>(x1 - x0),
                static_cast<int>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // Runs of whole triangles of one kind: flat (every corner on the atlas's white texel), a
      // disc's (every corner past the mark) or read from the texture.
      auto kindOf = [&](unsigned int i) {
        bool flat = true, disc = true;
        for (unsigned int k = 0; k < 3; ++k) {
          const ImVec2& uv = vtx[cmd.VtxOffset + idx[cmd.IdxOffset + i + k]].uv;
          flat = flat && uv.x == white.x && uv.y == white.y;
          disc = disc && DiscPainter::IsDiscCorner(uv.x, uv.y);
        }
        return flat ? &uiFlat : disc ? &uiDisc : &uiTextured;
      };
      for (unsigned int start = 0; start < cmd.ElemCount;) {
        GlProgram* const kind = kindOf(start);
        unsigned int end = start + 3;
        while (end < cmd.ElemCount && kindOf(end) == kind) end += 3;
        kind->Use();
        glDrawElementsBaseVertex(
            GL_TRIANGLES, static_cast<GLsizei>(end - start), kIndexType,
            reinterpret_cast<void*>((cmd.IdxOffset + start) * sizeof(ImDrawIdx)),
            static_cast<GLint>(cmd.VtxOffset));
        ++stats.drawCalls;
        start = end;
      }
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace platform
