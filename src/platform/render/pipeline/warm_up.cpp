#include "platform/render/pipeline/warm_up.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>

#include "platform/core/process_state.h"
#include "platform/render/camera.h"
#include "platform/render/lighting/post_process_volume.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pipeline/frame_painter.h"
#include "platform/render/quality.h"
#include "platform/render/render_hooks.h"
#include "platform/render/render_texture.h"

namespace orvessa {
namespace {

/// The side of the pictures that the warm-up draws: what matters is their formats, not their size.
constexpr int kPixels = 16;

/// What some trees will draw, and the light that they will draw in.
struct Forecast {
  std::vector<Ref<Camera>> cameras;
  std::vector<Ref<Renderer>> renderers;
  Environment environment = Environment::Get();
  Ref<Light> sun = Light::Sun();
  Ref<PostProcessVolume> effects = PostProcessVolume::Current();
};

template <class T>
void Append(std::vector<Ref<T>>& all, const SceneObject& root) {
  std::ranges::copy(root.FindAllInChildren<T>(Inactive::Include), std::back_inserter(all));
}

Forecast Survey(std::span<const Ref<const SceneObject>> roots) {
  Forecast forecast;
  Ref<EnvironmentSetter> setter;
  Ref<Light> light;
  Ref<PostProcessVolume> effects;
  for (const Ref<const SceneObject>& root : roots) {
    Append(forecast.cameras, *root);
    Append(forecast.renderers, *root);
    if (!setter) setter = root->FindInChildren<EnvironmentSetter>(Inactive::Include);
    if (!light) light = root->FindInChildren<Light>(Inactive::Include);
    if (!effects) effects = root->FindInChildren<PostProcessVolume>(Inactive::Include);
  }
  if (setter) forecast.environment = setter->environment;
  if (forecast.environment.sun) {
    forecast.sun = forecast.environment.sun;
  } else if (light) {
    forecast.sun = light;
  }
  if (effects) forecast.effects = effects;
  return forecast;
}

/// The materials of the renderers that a camera sees, each once.
std::vector<const Material*> MaterialsSeenBy(const Camera& camera, std::span<const Ref<Renderer>> renderers) {
  std::vector<const Material*> materials;
  for (const Ref<Renderer>& renderer : renderers) {
    if (!camera.cullingMask.Contains(renderer->Object().Layer())) continue;
    for (int i = 0; i < renderer->MaterialCount(); ++i) materials.push_back(renderer->SharedMaterial(i).get());
  }
  std::ranges::sort(materials);
  materials.erase(std::ranges::unique(materials).begin(), materials.end());
  return materials;
}

/// Sends the meshes to the GPU, and works out the outlines' hulls, which a first frame would otherwise do.
void UploadMeshes(gl::Context& context, std::span<const Ref<Renderer>> renderers) {
  const bool outlines = QualitySettings::Get().outlines;
  for (const Ref<Renderer>& renderer : renderers) {
    const Ref<MeshRenderer> meshRenderer = renderer.As<MeshRenderer>();
    if (!meshRenderer || !meshRenderer->mesh) continue;
    meshRenderer->mesh->OnGpu(context);
    if (meshRenderer->simplerMesh) meshRenderer->simplerMesh->OnGpu(context);
    for (int i = 0; i < renderer->MaterialCount() && outlines; ++i) {
      const Material& material = *renderer->SharedMaterial(i);
      if (material.outlineWidth > 0 && !material.glyphs) {
        meshRenderer->mesh->Hull().OnGpu(context);
        break;
      }
    }
  }
}

}  // namespace

void WarmUpDrawing(const SceneObject& root, const std::optional<QualitySettings>& quality) {
  WarmUpRequests& requests = ProcessState<WarmUpRequests>();
  if (std::ranges::none_of(requests.roots, [&](const Ref<const SceneObject>& known) { return known.Get() == &root; }))
    requests.roots.emplace_back(root);
  if (quality) requests.quality = quality;
}

WarmUpRequests TakeWarmUpRequests() {
  WarmUpRequests requests = std::exchange(ProcessState<WarmUpRequests>(), {});
  std::erase(requests.roots, nullptr);
  return requests;
}

void FramePainter::WarmUp(const WarmUpRequests& requests, const gl::Framebuffer* screen) {
  for (const Ref<const SceneObject>& root : requests.roots) RenderHooks::Get().warmUp.Notify(*root);
  const Forecast forecast = Survey(requests.roots);
  // The same for the budget, which the trees may be drawn with only later.
  const QualitySettings budget = QualitySettings::Get();
  if (requests.quality) QualitySettings::Get() = *requests.quality;
  // Drawing reads the environment as the current one; the trees' own is lent for the while.
  const Environment current = std::exchange(Environment::Get(), forecast.environment);
  gl::Framebuffer picture, texture;
  Guarded("Warming up the drawing", [&] {
    UploadMeshes(context_, forecast.renderers);
    for (const Ref<Camera>& camera : forecast.cameras) {
      WarmUpCamera(*camera, MaterialsSeenBy(*camera, forecast.renderers), forecast.sun.Get(), forecast.effects.Get(),
                   picture, texture, screen);
    }
  });
  Environment::Get() = current;
  QualitySettings::Get() = budget;
  gl::ResetState();
}

void FramePainter::WarmUpCamera(const Camera& camera, std::span<const Material* const> materials, const Light* sun,
                                const PostProcessVolume* volume, gl::Framebuffer& picture, gl::Framebuffer& texture,
                                const gl::Framebuffer* screen) {
  // The same choices as DrawCamera() makes.
  const QualitySettings& quality = QualitySettings::Get();
  const bool toTexture = camera.targetTexture != nullptr;
  const std::shared_ptr<const Sky> sky = camera.showsSky ? Environment::Get().skybox : nullptr;
  const Color background = sky ? Color::Black() : camera.background;
  const bool seeThrough = background.a < 1;
  const bool smoothEdges = quality.Samples() > 1 && context_.IsSoftware() && (toTexture || !seeThrough);
  const PostProcessVolume* effects = camera.postProcessing && !toTexture && !seeThrough ? volume : nullptr;

  const SceneView view(camera.Object().Position(), camera.Object().Rotation(), camera.lens, camera.Aspect());
  SceneLighting lighting = SceneLighting::For(view, sun);
  lighting.glowInAlpha = !seeThrough;

  picture.Ensure(context_,
                 {kPixels, kPixels, gl::FramebufferFormat::Layout::ColorDepth, smoothEdges ? 1 : quality.Samples()});
  // The camera's own texture is made now too, as it will be shown: cleared.
  if (toTexture) camera.targetTexture->Target(context_);
  surfaces_.WarmUp(materials, lighting, picture);
  // A depth clear within a scissor is a drawing to a software GL, which compiles for it too.
  if (!toTexture) {
    const Rect covered{0, 0, 0.75f * kPixels, 0.75f * kPixels};
    LeaveUnshaded(std::span(&covered, 1), Vector2::One(), Vector2::Zero());
  }
  if (sky) sky_.Draw(*sky, view);
  gl::ResetState();

  // Whether a frame blooms depends on what it shows, so both ways are readied.
  for (const bool bloom : {false, true}) {
    if (bloom && !(effects && effects->bloom)) continue;
    const CompositeOptions options{.bloom = bloom ? std::max(effects->bloomIntensity, 1e-3f) : 0,
                                   .vignette = effects ? effects->vignette : 0,
                                   .seeThrough = seeThrough,
                                   .toTexture = toTexture,
                                   .smoothEdges = smoothEdges,
                                   .area = toTexture ? Rect{0, 0, 1, 1} : camera.viewport};
    if (toTexture) texture.Ensure(context_, {kPixels, kPixels});
    compositor_.Draw(picture, toTexture ? &texture : screen, {kPixels, kPixels}, options);
  }
}

}  // namespace orvessa
