/*
 * GLSL sources for drawing the UI. The vertex shader takes positions in pixels, maps them to clip
 * space and hands the box, style and edge values on. A batch then uses either the plain fragment
 * shader, which only multiplies colour, picture and mask, or the full one, which also works out
 * shapes, glyphs, arcs and a clip shape for each pixel. PICTURE and MASK switch the texture reads
 * in, and the strings hold no #version line, so both have to be put in front when compiling.
 */
#pragma once

namespace orvessa {

// The attributes follow `UiDrawList::Vertex`.
inline constexpr const char* kUiVertexShader = R"(
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aBox;
layout(location = 3) in vec4 aStyle;
layout(location = 4) in vec3 aEdge;
uniform vec2 uScreenSize;
out vec4 vPixelUv;
out vec4 vColor;
out vec2 vFromCenter;
flat out vec2 vHalfSize;
flat out vec4 vStyle;
flat out vec3 vEdge;

void main() {
  vPixelUv = aPositionUv;
  vColor = aColor;
  vFromCenter = aBox.xy;
  vHalfSize = aBox.zw;
  vStyle = aStyle;
  vEdge = aEdge;
  gl_Position = vec4(aPositionUv.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
})";

/// For plain batches, with or without PICTURE defined.
inline constexpr const char* kUiPlainFragmentShader = R"(
in vec4 vPixelUv;
in vec4 vColor;
uniform sampler2D uPicture;
uniform sampler2D uMask;
out vec4 fragment;

void main() {
  fragment = vColor;
#ifdef PICTURE
  fragment *= texture(uPicture, vPixelUv.zw);
#endif
#ifdef MASK
  fragment.a *= texture(uMask, vPixelUv.zw).a;
#endif
})";

// The mode is a float, so it is compared halfway between values: above 1.5 a glyph from the
// distance field, above 0.5 a box with edges, otherwise bare colour. BoxDistance is negative
// inside: with half size (50, 20) and radius 8, the point (50, 0) gives 8 - 8 = 0, which Coverage
// turns into 0.5. A ring of 2 subtracts the same box shrunk by 2, leaving just the rim. Arc start
// and sweep are fractions of a turn, counted from +y towards +x.
inline constexpr const char* kUiFragmentShader = R"(
in vec4 vPixelUv;
in vec4 vColor;
in vec2 vFromCenter;
flat in vec2 vHalfSize;
flat in vec4 vStyle;  // mode, textured, radius, ring
flat in vec3 vEdge;   // blur, arc start, arc sweep
uniform sampler2D uGlyphs;
uniform sampler2D uPicture;
uniform sampler2D uMask;
uniform vec4 uMaskBox;    // centre, half size
uniform vec2 uMaskStyle;  // radius; 1 keeps the inside, -1 the outside
out vec4 fragment;

const float kTurn = 6.2831853;

float BoxDistance(vec2 point, vec2 halfSize, float radius) {
  vec2 beyond = abs(point) - halfSize + radius;
  return length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - radius;
}

float Coverage(float outside) {
  return vEdge.x > 0.0 ? 1.0 - smoothstep(-vEdge.x, vEdge.x, outside) : clamp(0.5 - outside, 0.0, 1.0);
}

float SectorCoverage() {
  float fromMiddle = abs(fract(atan(vFromCenter.x, vFromCenter.y) / kTurn - vEdge.y - vEdge.z * 0.5 + 0.5) - 0.5);
  return clamp(0.5 + (vEdge.z * 0.5 - fromMiddle) * kTurn * length(vFromCenter), 0.0, 1.0);
}

void main() {
  vec4 color = vColor;
  if (vStyle.x > 1.5) {
    float field = textureLod(uGlyphs, vPixelUv.zw / vec2(textureSize(uGlyphs, 0)), 0.0).a;
    color.a *= Coverage((0.5 - field) * vStyle.z - vStyle.w);
  } else {
#ifdef PICTURE
    if (vStyle.y > 0.5) color *= texture(uPicture, vPixelUv.zw);
#endif
#ifdef MASK
    if (vStyle.y > 0.5) color.a *= texture(uMask, vPixelUv.zw).a;
#endif
    if (vStyle.x > 0.5) {
      float outside = BoxDistance(vFromCenter, vHalfSize, vStyle.z);
      color.a *= Coverage(outside) - (vStyle.w > 0.0 ? Coverage(outside + vStyle.w) : 0.0);
      if (vEdge.z < 1.0) color.a *= SectorCoverage();
    }
  }
  if (uMaskStyle.y != 0.0)
    color.a *= clamp(0.5 - uMaskStyle.y * BoxDistance(vPixelUv.xy - uMaskBox.xy, uMaskBox.zw, uMaskStyle.x), 0.0, 1.0);
  fragment = color;
})";

}  // namespace orvessa
