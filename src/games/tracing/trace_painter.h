#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::games {

/// Stamps a brush into a mask texture along lines in mask pixels, in batches of at most `kMaxStamps`.
class TraceBrushRenderer {
 public:
  static constexpr int kMaxStamps = 16384;

  std::function<void()> OnUpdate;

  /// `quality` divides the mask's resolution and the stamps' spacing.
  void Init(int quality, TexturePtr brush);
  void SetBrush(TexturePtr brush) { brush_ = std::move(brush); }
  void SetBrushScale(Vector2 scale) { brushScale_ = scale; }
  /// The picture's size in pixels, which mask positions are given in.
  void SetImage(Vector2 imageSize) { imageSize_ = imageSize; }
  void SetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

  /// At most once a frame: clears the mask when asked to, then runs `OnUpdate`.
  void Update();
  /// Shows the whole picture.
  void Fill();
  /// Hides it all at the next update.
  void Clear() { isFirstFrame_ = true; }
  void DrawHole(Vector2 position);
  /// Stamps from `start` towards `end`, leaving the end itself out.
  void DrawLine(Vector2 start, Vector2 end);
  /// Stamps along the polyline, leaving its last point out.
  void DrawLines(const std::vector<Vector2>& lines);

  /// The area, 0..1 of the mask, that a stamp centred on this pixel covers.
  Rect StampArea(Vector2 center) const;
  /// The stamps of the last draw, for whoever checks the painting.
  const std::vector<Rect>& LastStamps() const { return stamps_; }

 private:
  void Draw();

  TexturePtr brush_;
  std::shared_ptr<RenderTexture> target_;
  Vector2 brushScale_{1, 1};
  Vector2 imageSize_;
  std::vector<Rect> stamps_;
  bool isFirstFrame_ = true;
  long long lastFrameId_ = -1;
  int quality_ = 1;
};

class TracePainter;

/// Lets the painter on the same object share the mask of another painter, which must make it first.
class ReuseTraceRenderTexture : public Component {
 public:
  Ref<TracePainter> TracePainter;
};

/// Reveals the picture of a figure where the brush has passed: the picture (a sprite, a mesh or a UI image) shows
/// through a one-channel mask into which the brush is stamped. Positions it is given are world positions; on a canvas
/// those are screen pixels. The picture's rectangle must be centred on its object.
class TracePainter : public Component {
 public:
  /// Measures its picture before the inputs that read its sizes start.
  static constexpr int kExecutionOrder = -10;

  /// The divisor of the mask's resolution and of the stamps' spacing.
  enum class Quality { Low = 4, Medium = 2, High = 1 };

  Quality RenderTextureQuality = Quality::High;
  std::shared_ptr<RenderTexture> RenderTexture;  ///< Made, or shared, before the first frame.
  Ref<SceneObject> TraceObject;                  ///< The picture.
  Ref<SceneObject> BrushObject;
  TexturePtr BrushTexture;
  Vector2 BrushScale{1, 1};  ///< Of the stamp.
  Vector2 BrushExtraBounds;  ///< Widens the area in which a press takes the brush.
  /// Draw once in the next update even when the brush has not moved.
  bool UpdateOnce = false;

  bool CanDraw() const { return canDraw_; }
  /// Switching either off also forgets the line under way.
  void SetCanDraw(bool canDraw);
  /// Draws where the brush object goes, frame by frame, besides the positions that it is given.
  bool CanFillByPositions() const { return canFillByPositions_; }
  void SetCanFillByPositions(bool fill);
  bool SetBrushAngleFollowPath = false;  ///< The brush turns with the path.
  float BrushAngleOffset = 0;            ///< Degrees.

  /// Set when the brush is a UI element.
  Ref<RectTransform> BrushRectTransform() const { return brushRectTransform_; }
  Vector2 BrushBoundsSize() const { return brushBoundsSize_; }
  /// The picture lies on a canvas, where positions are screen pixels.
  bool IsCanvasOverlay() const { return isCanvasOverlay_; }

  /// Positions in world space; fewer than two draw nothing. Drawn, in order, at the next update that may draw.
  void AddToRenderQueue(std::vector<Vector2> positions);
  void Fill() { renderer_.Fill(); }
  void Clear() { renderer_.Clear(); }
  /// Forgets the line under way: the next position starts a new one.
  void ResetLine();

  /// In mask pixels, from the picture's lower left corner.
  Vector2 PixelPosition(Vector3 world) const;
  const TraceBrushRenderer& Renderer() const { return renderer_; }
  std::size_t QueuedBatches() const { return renderPositionsQueue_.size(); }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  void MeasureBounds();
  void MakeMask();
  void UpdatePositions();
  void Sample(Vector3 world);

  TraceBrushRenderer renderer_;
  TexturePtr previousBrushTexture_;
  Vector2 previousBrushScale_;
  std::vector<std::vector<Vector2>> renderPositionsQueue_;
  Vector2 boundsSize_, halfBoundsSize_, imageSize_;
  Vector3 prevBrushObjectPosition_;
  Vector2 drawStartPosition_, drawPosition_;
  std::optional<Vector2> drawEndPosition_;
  Ref<RectTransform> brushRectTransform_;
  Vector2 brushBoundsSize_;
  bool canDraw_ = true, canFillByPositions_ = false, isCanvasOverlay_ = false;
  bool shouldUpdate_ = false, isStartPosition_ = true;
};

}  // namespace orvessa::games
