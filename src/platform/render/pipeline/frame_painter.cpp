#include "platform/render/pipeline/frame_painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <functional>

#include "platform/render/camera.h"
#include "platform/render/lighting/post_process_volume.h"
#include "platform/render/pipeline/scene_pass.h"
#include "platform/render/pipeline/warm_up.h"
#include "platform/render/quality.h"
#include "platform/render/render_hooks.h"
#include "platform/render/render_texture.h"

namespace orvessa {
namespace {

/// The edge filter softens a picture, which this much more width and height makes up for.
constexpr float kSmoothedScale = 1.25f;

void ClearTarget(Color color) {
  gl::ResetState();
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace

FramePainter::FramePainter(gl::Context& context)
    : context_(context), surfaces_(context), sky_(context), compositor_(context) {}

int FramePainter::Draw(const gl::Framebuffer* screen, Vector2Int size) {
  if (const WarmUpRequests requests = TakeWarmUpRequests(); !requests.roots.empty()) WarmUp(requests, screen);
  const std::int64_t drawCallsBefore = context_.DrawCalls();
  context_.CollectGarbage();
  BindTarget(screen, size);
  ClearTarget(Color::Black());

  const RenderHooks& hooks = RenderHooks::Get();
  covered_.clear();
  hooks.beforeCameras.Notify(covered_);
  const std::vector<Ref<Camera>> cameras = Camera::All();
  pictures_.resize(cameras.size());
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    Guarded("Drawing a camera", [&] { DrawCamera(*cameras[i], pictures_[i], screen, size); });
  }

  const OverlayPass overlay{context_, size.x, size.y};
  BindTarget(screen, size);
  gl::ResetState();
  hooks.overlay.Notify(overlay);
  if (!hooks.debugGui.IsEmpty()) {
    if (!debugGui_) debugGui_.emplace(context_);
    BindTarget(screen, size);
    debugGui_->Draw(overlay);
  }
  gl::ResetState();
  return static_cast<int>(context_.DrawCalls() - drawCallsBefore);
}

void FramePainter::DrawCamera(const Camera& camera, gl::Framebuffer& picture, const gl::Framebuffer* screen,
                              Vector2Int screenSize) {
  const QualitySettings& quality = QualitySettings::Get();
  const RenderTexture* texture = camera.targetTexture.get();
  const std::shared_ptr<const Sky> sky = camera.showsSky ? Environment::Get().skybox : nullptr;
  const Color background = sky ? Color::Black() : camera.background;
  const bool seeThrough = background.a < 1;
  // Multisampling is nearly free on a GPU, but doubles a software renderer's work: that one filters the edges instead.
  const bool smoothEdges = quality.Samples() > 1 && context_.IsSoftware() && (texture || !seeThrough);
  const float scale = texture ? 1 : quality.SceneScale(screenSize.x, screenSize.y);
  const Vector2 size = camera.PixelRect().Size() * (smoothEdges ? std::min(1.0f, scale * kSmoothedScale) : scale);
  if (!(size.x >= 1 && size.y >= 1)) return;

  const Ref<PostProcessVolume> effects =
      camera.postProcessing && !texture && !seeThrough ? PostProcessVolume::Current() : nullptr;

  const SceneView view(camera.Object().Position(), camera.Object().Rotation(), camera.lens, camera.Aspect());
  SceneLighting lighting = SceneLighting::For(view);
  lighting.glowInAlpha = !seeThrough;
  list_.Gather(view, camera.cullingMask, lighting.sunView);
  surfaces_.Begin(list_, lighting);

  picture.Ensure(context_, {RoundToInt(size.x), RoundToInt(size.y), gl::FramebufferFormat::Layout::ColorDepth,
                            smoothEdges ? 1 : quality.Samples()});
  picture.Bind();
  ClearTarget(seeThrough ? background * background.a : background.WithAlpha(0));
  // Bloom would spread light from under the overlay too.
  shown_.clear();
  const bool leavesUnshaded = !texture && !(effects && effects->bloom);
  if (leavesUnshaded) {
    const Rect place = camera.PixelRect();
    LeaveUnshaded(covered_, {picture.Format().width / place.width, picture.Format().height / place.height},
                  place.Min());
    FindShown(place, covered_, shown_);
  }
  const auto drawSky = [&] {
    if (sky) sky_.Draw(*sky, view);
  };
  surfaces_.DrawOpaque();
  drawSky();
  surfaces_.DrawSeeThrough();
  gl::ResetState();
  RenderHooks::Get().afterScene.Notify(
      {context_, camera, view, picture, drawSky, [&] { surfaces_.DrawSilhouettes(); }});

  const CompositeOptions options{
      .bloom = effects && effects->bloom && surfaces_.DrewGlow() ? effects->bloomIntensity : 0,
      .vignette = effects ? effects->vignette : 0,
      .seeThrough = seeThrough,
      .toTexture = texture != nullptr,
      .smoothEdges = smoothEdges,
      .area = texture ? Rect{0, 0, 1, 1} : camera.viewport,
      .shown = shown_};
  if (texture) {
    compositor_.Draw(picture, &texture->Target(context_), {texture->Width(), texture->Height()}, options);
  } else if (!(leavesUnshaded && shown_.empty())) {  // Nothing of a picture that the overlay hides whole is seen.
    compositor_.Draw(picture, screen, screenSize, options);
  }
}

void FramePainter::FindShown(const Rect& place, std::span<const Rect> covered, std::vector<Rect>& shown) {
  // Each part costs a draw call or two. The overlay's boxes overlap and cut one another, so the largest go first, and a
  // box that would cut the rest into more parts than this is left to be drawn under.
  constexpr std::size_t kMostParts = 8;
  std::vector<Rect> largestFirst;
  for (const Rect& rect : covered) {
    if (rect.Overlaps(place)) largestFirst.push_back(rect.Intersection(place));
  }
  std::ranges::stable_sort(largestFirst, std::greater{}, [](const Rect& rect) { return rect.width * rect.height; });
  shown.assign(1, place);
  std::vector<Rect> next;
  for (const Rect& rect : largestFirst) {
    next.clear();
    for (const Rect& part : shown) Subtract(part, rect, next);
    if (next.size() <= kMostParts) std::swap(shown, next);
  }
}

void FramePainter::LeaveUnshaded(std::span<const Rect> covered, Vector2 scale, Vector2 origin) {
  // The edge filter reads about two pixels around each one that the scaling reads, which reads one or two beyond
  // what shows.
  constexpr float kMargin = 4;
  glClearDepthf(0);
  glEnable(GL_SCISSOR_TEST);
  for (const Rect& rect : covered) {
    const Vector2 low = Scale(rect.Min() - origin, scale) + Vector2::One() * kMargin;
    const Vector2 high = Scale(rect.Max() - origin, scale) - Vector2::One() * kMargin;
    const Vector2Int from{CeilToInt(low.x), CeilToInt(low.y)}, to{FloorToInt(high.x), FloorToInt(high.y)};
    if (to.x <= from.x || to.y <= from.y) continue;
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glClearDepthf(1);
}

}  // namespace orvessa
