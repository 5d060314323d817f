/*
 * Draws light shafts in three passes after the scene: sky and silhouettes go into `occluders_`, a
 * blur towards the sun turns them into `shafts_`, and a blend lays those over the picture. Each
 * pass reads what the one before it wrote, so their order is fixed. The sun's place on the screen
 * is worked out first, because it steers the blur and decides whether the passes run.
 */
#include "platform/render/lighting/volumetric_light_feature.h"

#include <GLES3/gl3.h>

#include "platform/render/camera.h"
#include "platform/render/gl/rectangle_shader.h"
#include "platform/render/lighting/light.h"
#include "platform/render/pipeline/scene_pass.h"
#include "platform/render/render_hooks.h"

namespace orvessa {
namespace {

// Averages 16 samples on the line from the pixel to the sun, the last falling just short of
// `_BlurWidth` of the way. Squaring the average deepens the contrast: 0.5 becomes 0.25. Scaling x
// by the aspect keeps the fade round the sun circular.
constexpr std::string_view kRadialBlurShader = R"(
uniform sampler2D _OccludersMap;
uniform vec2 _Center;
uniform float _Intensity, _BlurWidth, uAspect;
const float kSamples = 16.0;
void main() {
  // Starting each pixel at its own point along the first step trades visible steps for fine grain.
  float jitter = fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698)));
  vec3 light = vec3(0.0);
  for (float i = 0.0; i < kSamples; ++i) {
    light += texture(_OccludersMap, mix(vUv, _Center, (i + jitter) / kSamples * _BlurWidth)).rgb;
  }
  light /= kSamples;
  float nearSun = 1.0 - smoothstep(0.0, 0.9, length((vUv - _Center) * vec2(uAspect, 1.0)));
  oColor = vec4(light * light * vec3(0.5, 0.45, 0.33) * _Intensity * nearSun, 0.0);
})";

constexpr std::string_view kCopyShader = R"(
uniform sampler2D uShafts;
void main() { oColor = texture(uShafts, vUv); })";

struct ShaftShaders {
  explicit ShaftShaders(gl::Context& context) : radialBlur(context, kRadialBlurShader), copy(context, kCopyShader) {}

  gl::RectangleShader radialBlur, copy;
};

}  // namespace

void VolumetricLightFeature::OnEnable() {
  KeepWhileEnabled(RenderHooks::Get().afterScene.Add([this](const ScenePass& pass) { Execute(pass); }));
}

void VolumetricLightFeature::Execute(const ScenePass& pass) {
  const Ref<Light> sun = Light::Sun();
  if (!sun || !pass.camera.showsSky) return;
  const Vector3 centre = pass.camera.WorldToViewportPoint(pass.view.position - sun->Object().Forward());
  // The shafts fade as the sun leaves the view; behind the camera its place on the screen would be a mirror image.
  const float visibility = InverseLerp(0.4f, 0.8f, centre.z);
  if (visibility == 0) return;

  // The floor of 1 keeps a tiny picture or scale from rounding to a framebuffer without pixels.
  const auto scaled = [&](int pixels) { return std::max(1, RoundToInt(pixels * settings.resolutionScale)); };
  const gl::FramebufferFormat format{scaled(pass.picture.Format().width), scaled(pass.picture.Format().height)};
  occluders_.Ensure(pass.gl, format);
  shafts_.Ensure(pass.gl, format);
  occluders_.Bind();
  pass.drawSky();
  pass.drawSilhouettes();

  auto& [radialBlur, copy] = pass.gl.Shared<ShaftShaders>();
  gl::ResetState();
  shafts_.Bind();
  occluders_.BindTexture(0);
  radialBlur.Use();
  radialBlur.Set("_Center", centre.XY());
  radialBlur.Set("_Intensity", settings.intensity * visibility);
  radialBlur.Set("_BlurWidth", settings.blurWidth);
  radialBlur.Set("uAspect", pass.view.aspect);
  radialBlur.Draw(pass.gl);

  pass.picture.Bind();
  shafts_.BindTexture(0);
  glEnable(GL_BLEND);
  // A screen blend: 0.8 in the picture and 0.5 of shaft give 0.5 * (1 - 0.8) + 0.8 = 0.9, so a
  // bright sky nears white without passing it.
  glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
  copy.Use();
  copy.Draw(pass.gl);
}

}  // namespace orvessa
