/*
 * Erases or reveals a picture by stamping a brush texture into a mask, following the brush object
 * or the batches of positions queued for it. World positions become image pixels, and those become
 * shares of the mask, so the mask may be coarser than the picture. The late frame hands over
 * changed brush settings and runs the renderer, whose update callback picks what to draw. The
 * picture has to be measured before its mask is made, since the mask takes its size from it.
 */
#include "games/tracing/trace_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::games {

void TraceBrushRenderer::Init(int quality, TexturePtr brush) {
  // Kept at 1 or more because it divides distances as the spacing of the stamps in pixels.
  quality_ = std::max(quality, 1);
  brush_ = std::move(brush);
}

void TraceBrushRenderer::Update() {
  // At most one update in a frame, however often it is called.
  if (Time::FrameCount() == lastFrameId_) return;
  lastFrameId_ = Time::FrameCount();
  if (isFirstFrame_ && target_) {
    target_->Clear({0, 0, 0, 0});
    isFirstFrame_ = false;
  }
  if (OnUpdate) OnUpdate();
}

void TraceBrushRenderer::Fill() {
  if (target_) target_->Clear({1, 0, 0, 1});
}

// Turns a centre in image pixels into a rectangle in shares of the image. A 32 by 32 brush at
// scale 1 in the middle of a 256 by 128 image gives (0.4375, 0.375) with size (0.125, 0.25).
Rect TraceBrushRenderer::StampArea(Vector2 center) const {
  const float width = brush_ ? static_cast<float>(brush_->Width()) : 0;
  const float height = brush_ ? static_cast<float>(brush_->Height()) : 0;
  const Vector2 size{brushScale_.x * width, brushScale_.y * height};
  return {(center.x - size.x / 2) / imageSize_.x, (center.y - size.y / 2) / imageSize_.y, size.x / imageSize_.x,
          size.y / imageSize_.y};
}

void TraceBrushRenderer::DrawHole(Vector2 position) {
  stamps_.assign(1, StampArea(position));
  Draw();
}

void TraceBrushRenderer::DrawLine(Vector2 start, Vector2 end) {
  // Length 10 at spacing 4 gives 2 stamps, at 0 and 5; the end itself is left out. A line that
  // needs more than the maximum gets wider spacing instead of being cut short.
  const int count = std::clamp(static_cast<int>(Distance(start, end) / static_cast<float>(quality_)), 1, kMaxStamps);
  stamps_.clear();
  for (int i = 0; i < count; ++i) stamps_.push_back(StampArea(start + (end - start) * (float(i) / float(count))));
  Draw();
}

void TraceBrushRenderer::DrawLines(const std::vector<Vector2>& lines) {
  stamps_.clear();
  // Unlike in a single line, the limit here cuts the batch off: what lies past it is not painted.
  for (std::size_t k = 0; k + 1 < lines.size() && stamps_.size() < kMaxStamps; ++k) {
    const Vector2 from = lines[k], to = lines[k + 1];
    // A line of no length still gets one stamp, which is how a batch of two equal points leaves a
    // mark.
    const int count = static_cast<int>(std::max(Distance(from, to) / static_cast<float>(quality_), 1.0f));
    for (int i = 0; i < count && stamps_.size() < kMaxStamps; ++i) {
      stamps_.push_back(StampArea(from + (to - from) * (float(i) / float(count))));
    }
  }
  Draw();
}

void TraceBrushRenderer::Draw() {
  // An image without size is refused here, so stamp areas divided by a zero size never reach the
  // target.
  if (target_ && brush_ && !stamps_.empty() && imageSize_.x > 0 && imageSize_.y > 0) target_->Stamp(brush_, stamps_);
}

void TracePainter::SetCanDraw(bool canDraw) {
  canDraw_ = canDraw;
  if (!canDraw) ResetLine();
}

void TracePainter::SetCanFillByPositions(bool fill) {
  canFillByPositions_ = fill;
  if (!fill) ResetLine();
}

// Breaks the line, so that painting resumes with a single stamp and is not joined to where it
// stopped.
void TracePainter::ResetLine() {
  drawEndPosition_.reset();
  isStartPosition_ = true;
}

void TracePainter::AddToRenderQueue(std::vector<Vector2> positions) {
  if (positions.size() < 2) return;
  // Converted when queued, so later movement of the picture does not shift a waiting batch.
  for (Vector2& position : positions) position = PixelPosition(Vector3::From(position));
  renderPositionsQueue_.push_back(std::move(positions));
}

Vector2 TracePainter::PixelPosition(Vector3 world) const {
  if (!TraceObject || boundsSize_.x == 0 || boundsSize_.y == 0) return {};
  // The point is taken to the picture's depth first. Going to local space and multiplying by the
  // scale again removes the picture's position and rotation but keeps world units.
  const Vector3 local = TraceObject->InverseTransformPoint(world.WithZ(TraceObject->Position().z));
  const Vector3 scale = TraceObject->LossyScale();
  // The offset from the centre is moved to a corner and scaled to pixels: 0.5 right of the centre
  // of a picture 2 wide with 200 pixels gives (1 + 0.5) * 200 / 2 = 150.
  return {(halfBoundsSize_.x + local.x * scale.x) * imageSize_.x / boundsSize_.x,
          (halfBoundsSize_.y + local.y * scale.y) * imageSize_.y / boundsSize_.y};
}

void TracePainter::OnCreate() {
  renderer_.Init(static_cast<int>(RenderTextureQuality), BrushTexture);
  renderer_.SetBrushScale(BrushScale);
  renderer_.OnUpdate = [this] { UpdatePositions(); };
  previousBrushTexture_ = BrushTexture;
  previousBrushScale_ = BrushScale;
  // Gives the first comparison a real position, so a brush that has not moved since is not taken
  // as moving.
  if (BrushObject) prevBrushObjectPosition_ = BrushObject->Position();
}

void TracePainter::OnFirstFrame() {
  MeasureBounds();
  MakeMask();
}

void TracePainter::MeasureBounds() {
  if (!TraceObject) return Log::Error("Can't find Renderer or RectTransform Component!");
  if (const auto picture = TraceObject->Find<orvessa::Renderer>()) {
    const TexturePtr& texture = picture->SharedMaterial()->texture;
    if (texture) imageSize_ = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    boundsSize_ = picture->WorldBounds().Size().XY();
  } else if (const auto rect = TraceObject->Find<RectTransform>()) {
    imageSize_ = rect->Size();
    // A rectangle counts its own size as pixels and its scaled size as world extent: 100 wide at
    // scale 2 gives 100 pixels over 200 units.
    boundsSize_ = Scale(rect->Size(), TraceObject->LossyScale().XY());
    isCanvasOverlay_ = static_cast<bool>(TraceObject->FindInParents<Canvas>());
  } else {
    Log::Error("Can't find Renderer or RectTransform Component!");
  }
  halfBoundsSize_ = boundsSize_ / 2;
  renderer_.SetImage(imageSize_);

  if (!BrushObject) return;
  if (const auto brush = BrushObject->Find<orvessa::Renderer>()) {
    brushBoundsSize_ = brush->WorldBounds().Size().XY();
  } else if (const auto rect = BrushObject->Find<RectTransform>()) {
    brushRectTransform_ = rect;
    brushBoundsSize_ = Scale(rect->Size(), BrushObject->LossyScale().XY());
  } else if (BrushTexture && imageSize_.x > 0 && imageSize_.y > 0 && boundsSize_.x > 0 && boundsSize_.y > 0) {
    const Vector3 scale = BrushObject->LossyScale();
    // With neither component, the size is derived from the brush texture at the picture's pixel
    // density: 32 pixels at 200 pixels over 2 units and scale 1 give 0.32.
    brushBoundsSize_ = {static_cast<float>(BrushTexture->Width()) / (imageSize_.x / boundsSize_.x / scale.x),
                        static_cast<float>(BrushTexture->Height()) / (imageSize_.y / boundsSize_.y / scale.y)};
    Log::Warn("Can't find Renderer or RectTransform Component!");
  }
}

void TracePainter::MakeMask() {
  if (const auto reuse = Object().Find<ReuseTraceRenderTexture>(); reuse && reuse->TracePainter) {
    // The mask is shared, not copied, so both painters draw into the same one.
    RenderTexture = reuse->TracePainter->RenderTexture;
  } else if (imageSize_.x >= 1 && imageSize_.y >= 1) {
    const int quality = static_cast<int>(RenderTextureQuality);
    // A quality of 2 halves each side of the mask, and no side falls below one pixel.
    RenderTexture = std::make_shared<orvessa::RenderTexture>(std::max(1, static_cast<int>(imageSize_.x) / quality),
                                                             std::max(1, static_cast<int>(imageSize_.y) / quality),
                                                             PixelFormat::Alpha8);
  }
  renderer_.SetTexture(RenderTexture);
  if (!TraceObject || !RenderTexture) return;
  if (const auto picture = TraceObject->Find<orvessa::Renderer>()) {
    Material& material = *picture->OwnMaterial();
    material.mask = RenderTexture;
    if (material.blend == Blend::Opaque) material.blend = Blend::Alpha;
  } else if (const auto image = TraceObject->Find<Image>()) {
    image->mask = RenderTexture;
  } else {
    Log::Error("Can't find Render or Image Component on TraceObject!");
  }
}

void TracePainter::OnLateFrame() {
  if ((BrushScale - previousBrushScale_).SqrLength() >= 1e-10f) {
    previousBrushScale_ = BrushScale;
    renderer_.SetBrushScale(BrushScale);
  }
  if (BrushTexture != previousBrushTexture_) {
    previousBrushTexture_ = BrushTexture;
    renderer_.SetBrush(BrushTexture);
  }
  // Comes after the settings above, so this frame's stamps already use them.
  renderer_.Update();
}

void TracePainter::UpdatePositions() {
  // Queued batches are not dropped while drawing is off; they wait until it is on again.
  if (!canDraw_ || !BrushObject) return;
  const Vector3 position = BrushObject->Position();
  if ((position - prevBrushObjectPosition_).SqrLength() < 1e-10f) {
    shouldUpdate_ = UpdateOnce;
    if (UpdateOnce) Sample(position);
  } else {
    shouldUpdate_ = true;
    Sample(position);
  }
  prevBrushObjectPosition_ = position;

  if (!renderPositionsQueue_.empty()) {
    // The queue is emptied as it is drawn, and it takes precedence over following the brush in
    // this frame.
    for (const auto& batch : std::exchange(renderPositionsQueue_, {})) renderer_.DrawLines(batch);
    if (drawEndPosition_) drawStartPosition_ = *drawEndPosition_;
  } else if ((shouldUpdate_ && canFillByPositions_) || UpdateOnce) {
    const Vector2 end = drawEndPosition_.value_or(drawStartPosition_);
    if ((drawStartPosition_ - end).SqrLength() < 1e-10f) {
      renderer_.DrawHole(drawPosition_);
    } else {
      renderer_.DrawLine(drawStartPosition_, end);
    }
    // Cleared only here, so a request made together with a batch is still served in a later frame
    // with an empty queue.
    UpdateOnce = false;
  }
}

// Calls take turns at setting the start and the end of the line. After a reset the first sets both
// to the same point, which paints one stamp; the second moves the end, which paints a line between
// the two.
void TracePainter::Sample(Vector3 world) {
  drawPosition_ = PixelPosition(world);
  if (isStartPosition_) {
    drawEndPosition_ = drawEndPosition_ ? drawStartPosition_ : drawPosition_;
    drawStartPosition_ = drawPosition_;
  } else {
    drawEndPosition_ = drawPosition_;
  }
  isStartPosition_ = !isStartPosition_;
}

}  // namespace orvessa::games
