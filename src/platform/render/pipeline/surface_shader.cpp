/*
 * Holds the GLSL of the surface shader and turns feature bits into the defines that cut it down to
 * one variant. The vertex shader bends the mesh along x by the square of z, places it by the
 * instance's rows and lights it per vertex. It passes sunlight apart from the ambient colour, so
 * that a shadow in the fragment shader takes away only the sun's part. Glow moves the ambient
 * light towards 0.96 and weakens the sun, so glowing parts look much the same in light and shade.
 * A silhouette skips all of this but the position.
 */
#include "platform/render/pipeline/surface_shader.h"

#include <array>

namespace orvessa {

// Gives one define per set bit, each on its own line, to go with both shader sources. Features of
// 17, which is 1 + 16, give LIT and TEXTURE; 0 gives an empty string, which is the plain opaque
// variant.
std::string SurfaceDefines(unsigned features) {
  // The place of a name is the bit number of its SurfaceFeature, so a new feature must take the
  // same place in both. A name out of order would switch on another feature's code without any
  // error here.
  constexpr std::array kNames{"LIT", "SHADOWS", "SOFT_SHADOWS", "SHINE",   "TEXTURE", "MASK",
                              "FOG", "ALPHA",   "ADDITIVE",     "OUTLINE", "GLYPHS",  "SILHOUETTE"};
  std::string defines;
  // Bits beyond the last name are ignored.
  for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
    if (features >> bit & 1) defines.append("#define ").append(kNames[bit]).append("\n");
  }
  return defines;
}

// Colours are lit as they are stored, without a trip through linear light: what an artist picks is what shows.
const std::string_view kSurfaceVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aGlow;
layout(location = 5) in vec4 aRow0;
layout(location = 6) in vec4 aRow1;
layout(location = 7) in vec4 aRow2;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProjection, uToShadowMap;
uniform vec3 uEye, uToSun;
uniform vec4 uSun, uAmbientAbove, uAmbientAround, uAmbientBelow;
uniform vec4 uColor, uUvTransform;
uniform vec2 uOutlineSize;
uniform float uGlow, uBend, uShadowOffset;

out vec4 vColor;  // What shows in the shade, and the alpha.
out vec3 vSunlight, vNormal, vToEye, vShadowPlace;
out vec2 vUv, vMaskUv;
out float vGlow;

void main() {
  vec4 local = vec4(aPosition.x + uBend * aPosition.z * aPosition.z, aPosition.yz, 1.0);
  vec3 world = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
  gl_Position = uViewProjection * vec4(world, 1.0);
#ifndef SILHOUETTE
  // The cofactor matrix keeps normals right under uneven scale.
  vec3 x = cross(aRow1.xyz, aRow2.xyz), y = cross(aRow2.xyz, aRow0.xyz), z = cross(aRow0.xyz, aRow1.xyz);
  vec3 normal = normalize(vec3(dot(x, aNormal), dot(y, aNormal), dot(z, aNormal)) * (dot(x, aRow0.xyz) < 0.0 ? -1.0 : 1.0));
  vNormal = normal;
  vToEye = uEye - world;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vMaskUv = aUv;
  vGlow = clamp(aGlow + uGlow, 0.0, 1.0);
  vColor = aColor * aTint * uColor;
#endif

#ifdef OUTLINE
  vec2 outwards = (uViewProjection * vec4(normal, 0.0)).xy / uOutlineSize;
  gl_Position.xy += outwards / max(length(outwards), 1e-6) * uOutlineSize * gl_Position.w;
  vColor = uColor * vec4(1.0, 1.0, 1.0, aTint.a);
  vGlow = 0.0;
#endif

#ifdef LIT
  float facing = dot(normal, uToSun);
  vec3 ambient = mix(uAmbientAround, normal.y > 0.0 ? uAmbientAbove : uAmbientBelow, abs(normal.y)).rgb;
  // A little light wraps round, so that facets in the shade can still be told apart.
  ambient *= 1.0 + 0.14 * min(facing, 0.0);
  vSunlight = vColor.rgb * uSun.rgb * max(facing, 0.0) * (1.0 - 0.45 * vGlow);
  vColor.rgb *= mix(ambient, vec3(0.96), vGlow);
#endif
#ifdef SHADOWS
  vShadowPlace = (uToShadowMap * vec4(world + normal * uShadowOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
})";

const std::string_view kSurfaceFragmentShader = R"(
uniform sampler2D uTexture, uMask;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToSun;
uniform vec4 uSun, uMirrorAbove, uMirrorAround, uMirrorBelow;
uniform vec4 uEmission, uRim, uGlyphEdge, uFogColor;
uniform vec4 uFog;  // Linear scale and offset, exponential and squared exponential density.
uniform float uGloss, uShadowTexel, uShadowStrength;
uniform float uGlowInAlpha;  // 1 when the target's alpha collects what blooms, 0 when it holds coverage.

in vec4 vColor;
in vec3 vSunlight, vNormal, vToEye, vShadowPlace;
in vec2 vUv, vMaskUv;
in float vGlow;
out vec4 oColor;

float Lit(float x, float y) { return textureLod(uShadowMap, vShadowPlace + vec3(x, y, 0.0) * uShadowTexel, 0.0); }

float SunShare() {
#ifdef SHADOWS
  vec3 fromCentre = abs(vShadowPlace - 0.5);
  float inside = clamp((0.5 - max(fromCentre.x, max(fromCentre.y, fromCentre.z))) * 16.0, 0.0, 1.0);
#ifdef SOFT_SHADOWS
  float lit = (Lit(0.7, 0.2) + Lit(-0.5, 0.5) + Lit(-0.2, -0.7)) / 3.0;
#else
  float lit = Lit(0.0, 0.0);
#endif
  return 1.0 - (1.0 - lit) * inside * uShadowStrength;
#else
  return 1.0;
#endif
}

void main() {
#ifdef SILHOUETTE
  oColor = vec4(0.0);
#else
  vec4 color = vColor;
  float sun = SunShare();
#ifdef LIT
  color.rgb += vSunlight * sun;
#endif
#ifdef TEXTURE
  color *= texture(uTexture, vUv);
#endif
#ifdef GLYPHS
  float field = texture(uTexture, vUv / vec2(textureSize(uTexture, 0))).a;
  float pixel = max(fwidth(field), 1e-4);
  float letter = clamp((field - 0.5) / pixel + 0.5, 0.0, 1.0);
  float edge = clamp((field - 0.24) / pixel + 0.5, 0.0, 1.0) * uGlyphEdge.a * (1.0 - letter);
  color.rgb = mix(color.rgb, uGlyphEdge.rgb, edge / max(letter + edge, 1e-4));
  color.a *= letter + edge;
#endif
#ifdef MASK
  color.a *= texture(uMask, vMaskUv).a;
#endif
  color.rgb += uEmission.rgb;
  float glow = vGlow;

#ifdef SHINE
  vec3 normal = normalize(vNormal), toEye = normalize(vToEye);
  float grazing = 1.0 - abs(dot(normal, toEye));
  grazing *= grazing * grazing;
  vec3 bounce = reflect(-toEye, normal);
  vec4 mirror = mix(uMirrorAround, bounce.y > 0.0 ? uMirrorAbove : uMirrorBelow, abs(bounce.y));
  float highlight = smoothstep(0.88, 1.0, dot(bounce, uToSun));
  highlight *= highlight * sun * uGloss;
  color.rgb = mix(color.rgb, mirror.rgb, uGloss * mirror.a * (0.06 + 0.5 * grazing));
  color.rgb += uSun.rgb * 2.0 * highlight + uRim.rgb * grazing;
  color.a = min(1.0, color.a * (1.0 + highlight + grazing * uGloss));
#endif

  float fog = 0.0;
#ifdef FOG
  float range = length(vToEye);
  fog = clamp(max(range * uFog.x + uFog.y, 1.0 - exp(-range * (uFog.z + range * uFog.w))), 0.0, 1.0);
  glow *= 1.0 - fog;
#endif

#if defined(ADDITIVE)
  color.rgb *= color.a * (1.0 - fog);
  oColor = vec4(color.rgb, mix(max(color.r, max(color.g, color.b)), glow * color.a, uGlowInAlpha));
#elif defined(ALPHA)
  oColor = vec4(mix(color.rgb, uFogColor.rgb, fog), 1.0) * color.a;
#else
  oColor = vec4(mix(color.rgb, uFogColor.rgb, fog), mix(1.0, glow, uGlowInAlpha));
#endif
#endif
})";

}  // namespace orvessa
