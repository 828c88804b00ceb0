/*
 * Holds the shader text for drawing the world and laying its picture over the window. The shadow
 * stages fill a depth map from the sun's view; the lit stages then look each point up in it, so
 * both must be given the same uLightViewProj and instance rows for the map to line up. The sky and
 * the final picture make their corners from gl_VertexID and read no vertex buffer. Sources that
 * begin with their own #version line compile as they stand, while the others rely on pieces put in
 * front of them.
 */
#pragma once

// The GLSL of the desktop renderer. Vertex layout of meshes: 0 position, 1 normal, 2 colour;
// per instance: 3-5 the top three rows of the model matrix, 6 the tint, 7 flags (1 receives
// shadows, 2 unlit, added). Stages that fog their colour are kVersion + kFog + their body; the
// lit ones are built three times: bare, and with kShadowed or kSoftShadows in front.
namespace platform::glsl {

// GLSL allows nothing but white space and comments before #version, so this must come first, ahead
// of the defines and the fog code.
inline constexpr const char* kVersion = "#version 330 core\n";

// Goes in front of both lit stages or neither: vSun, vShadowPos and vFog exist only under
// SHADOWED, and a fragment stage reading them does not link with a vertex stage that lacks them.
inline constexpr const char* kShadowed = "#define SHADOWED 1\n";
// Defines SHADOWED too, because SOFT_SHADOWS is tested only inside the SHADOWED part.
inline constexpr const char* kSoftShadows = "#define SHADOWED 1\n#define SOFT_SHADOWS 1\n";

// FogFactor gives the share of its own colour a point keeps: 1 is clear, 0 is all fog. Linear fog
// from 20 to 100 gives (100 - 60) / 80 = 0.5 at distance 60; the 1e-4 floor avoids a division by
// zero when start and end are equal. With density 0.01, both exponential modes give about 0.37 at
// distance 100, but at 200 the plain one gives 0.14 and the squared one 0.02.
inline constexpr const char* kFog = R"(
uniform int uFogMode;     // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
float FogFactor(float d) {
  if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
  if (uFogMode == 3) { float k = uFogParams.z * d; return clamp(exp(-k * k), 0.0, 1.0); }
  return 1.0;
}
)";

// The light and the fog are worked out once per corner, not once per pixel: the parts are
// low-poly with a normal per face, so the picture is the same, and a software rasteriser shades
// each pixel for a fraction of the cost. Only the shadow, which changes inside a face, is looked
// up per pixel, and only by the program built with SHADOWED.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iTint;
layout(location = 7) in float iFlags;
uniform mat4 uViewProj;
uniform vec3 uSunDir;  // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 vColor;  // lit; without shadows, fogged too
#ifdef SHADOWED
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vSun;    // the sun's share of the colour, which a shadow takes away
out vec3 vShadowPos;
out float vFog;
#endif
void main() {
  mat3 linear = transpose(mat3(iRow0.xyz, iRow1.xyz, iRow2.xyz));
  vec3 world = linear * aPos + vec3(iRow0.w, iRow1.w, iRow2.w);
  // For a rotation times a scale, dividing by the squared scale gives the inverse transpose.
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 n = normalize(linear * (aNormal / max(scale2, vec3(1e-12))));
  vec4 color = aColor * iTint;
  vec3 ambient = vec3(1.0), sun = vec3(0.0);
  if (iFlags < 2.0) {
    // Ambient a little stronger from above, as from the sky.
    ambient = uAmbient * (0.8 + 0.2 * n.y);
    sun = uSunColor * max(dot(n, -uSunDir), 0.0);
  }
  float fog = FogFactor(length(world - uCameraPos));
  gl_Position = uViewProj * vec4(world, 1.0);
#ifdef SHADOWED
  vColor = vec4(color.rgb * ambient, color.a);
  vSun = color.rgb * sun;
  vFog = fog;
  // Looking up a little out along the normal keeps lit faces from shadowing themselves. A part
  // that takes no shadows looks up outside the map, which is always lit.
  vShadowPos = mod(iFlags, 2.0) > 0.5
      ? (uLightViewProj * vec4(world + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5
      : vec3(2.0);
#else
  vColor = vec4(mix(uFogColor, color.rgb * (ambient + sun), fog), color.a);
#endif
}
)";

// Shadow returns 1 for lit and 0 for fully shadowed, and 1 outside the map, which is where the
// vertex stage's vec3(2.0) lands. The small depth step towards the sun keeps a surface from
// shadowing itself through rounding. Only the sun's share is dimmed: at strength 0.6 a full shadow
// leaves 0.4 of it, and ambient is untouched. Fog is mixed in last, which is why vFog arrives
// separately here; fogging before the shadow would darken the fog as well.
inline constexpr const char* kLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef SHADOWED
in vec3 vSun;
in vec3 vShadowPos;
in float vFog;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
// Hard and soft shadows are two programs, not a branch: a software rasteriser runs both sides
// of a branch for every block of pixels, so one program paid for five taps at every quality.
float Shadow(vec3 p) {
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  p.z -= 0.0008;
#ifdef SOFT_SHADOWS
  // Four filtered taps a texel apart: a soft edge three texels wide for a quarter of the cost
  // of a full 3 x 3 kernel.
  vec2 o = uShadowTexel * 0.75;
  return 0.25 * (texture(uShadowMap, p + vec3(-o.x, -o.y, 0.0)) + texture(uShadowMap, p + vec3(o.x, -o.y, 0.0)) +
                 texture(uShadowMap, p + vec3(-o.x, o.y, 0.0)) + texture(uShadowMap, p + vec3(o.x, o.y, 0.0)));
#else
  return texture(uShadowMap, p);
#endif
}
void main() {
  vec3 color = vColor.rgb;
  // Faces turned from the sun have nothing a shadow could take.
  if (dot(vSun, vSun) > 0.0) color += vSun * mix(1.0, Shadow(vShadowPos), uShadowStrength);
  fragColor = vec4(mix(uFogColor, color, vFog), vColor.a);
}
#else
void main() { fragColor = vColor; }
#endif
)";

// Each dot product is one row of the model matrix times the position: row (1, 0, 0, 5) with x = 2
// gives 7. This must place corners exactly as kLitVertex does, or shadows drift from their parts.
// Tint and flags are not read, so which parts cast is settled before the draw.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
  vec4 p = vec4(aPos, 1.0);
  gl_Position = uLightViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Depth is written without any help from the fragment stage, so there is no output to declare.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The view ray is linear across the screen before it is normalised, so the vertices carry it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat3 uCameraBasis;  // camera right, up and forward in world space
uniform vec2 uTanHalf;      // tangents of half the view angles across and up
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vRay = uCameraBasis * vec3(p * uTanHalf, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The roots make the colour change fastest near the horizon: halfway to uTop at y = 0.25, halfway
// to uGround already at y = -0.0625. Both light directions point the way the light travels, hence
// the minus signs. The tests at 0.9 and 0.999 only skip work: at s = 0.9 the glow, s to the 48th
// times 0.35, is down to about 0.002, and the moon's edge starts further in, at 0.99955. Widening
// the moon's disc past 0.999 would need its test moved too.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunDisc;   // the sun's disc and glow (0 at night)
uniform float uGlare;     // the lens flare's wide glare
uniform vec3 uMoonDir;
uniform float uMoonDisc;
void main() {
  vec3 dir = normalize(vRay);
  float y = dir.y;
  vec3 c = y > 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, sqrt(sqrt(-y)));
  float s = dot(dir, -uSunDir);
  if (s > 0.9 && uSunDisc > 0.0) {
    // Powers by squaring: a software rasteriser works out this branch for every pixel of sky,
    // and pow() costs it a logarithm and an exponential each time.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float disc = smoothstep(0.99965, 0.99985, s);
    float glow = s16 * s16 * s16 * 0.35;
    // Faded out before the halo ends, or it would stop at a hard ring 25 degrees out.
    float glare = s8 * smoothstep(0.9, 0.96, s) * 0.18 * uGlare;
    c += uSunColor * (disc * 2.0 + glow + glare) * uSunDisc;
  }
  float m = dot(dir, -uMoonDir);
  if (m > 0.999 && uMoonDisc > 0.0) {
    c += vec3(0.85, 0.88, 0.95) * smoothstep(0.99955, 0.99975, m) * uMoonDisc;
  }
  fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uPointScale;  // pixels per world unit at distance 1
out vec4 vColor;
out float vFog;
void main() {
  vec4 clip = uViewProj * vec4(aPos, 1.0);
  gl_Position = clip;
  gl_PointSize = clamp(aSize * uPointScale / max(clip.w, 0.05), 1.0, 255.0);
  vColor = aColor;
  vFog = FogFactor(length(aPos - uCameraPos));
}
)";

// Cuts the square point to a round one. r is the squared radius, so opacity falls with its fourth
// power: about 0.94 at half the radius, 0.34 at nine tenths. It reaches 0 at the rim, so the
// discard leaves no hard edge.
inline constexpr const char* kParticleFragment = R"(
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float r = dot(c, c);
  if (r > 1.0) discard;
  fragColor = vec4(mix(uFogColor, vColor.rgb, vFog), vColor.a * (1.0 - r * r));
}
)";

// Positions are already in world space, so no model matrix is applied. Colour sits at location 2,
// as in the meshes, with location 1 unused. Fog is left out, so distance does not change the
// colour.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vColor = aColor;
}
)";

inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The world's picture laid over the whole window: one quad, its corners made from their number.
inline constexpr const char* kPresentVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vUv = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Smooth or blocky scaling depends on the filter set on the texture, not on this code.
inline constexpr const char* kPresentFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uPicture;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace platform::glsl
