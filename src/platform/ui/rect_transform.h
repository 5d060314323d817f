#pragma once

#include <array>
#include <optional>

#include "platform/scene/component.h"
#include "platform/ui/alignment.h"
#include "platform/ui/layout/size_request.h"

namespace orvessa {

/// An object's rectangle on a canvas, in canvas units with y up. The object's local position is the pivot; rotation and
/// scale are the object's own. Moving the object moves the anchored position with it. On a canvas, world space is the
/// screen in pixels from the bottom left.
///
/// Anchors are fractions of the parent's rectangle. Within a layout group the group places the rectangle, and a size
/// delta above 0 is the fixed size that it asks for along that axis.
class RectTransform final : public Component {
 public:
  static constexpr int kExecutionOrder = -2000;

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  RectTransform& SetAnchors(Vector2 min, Vector2 max);
  /// A fraction of the rectangle's own size, which may lie outside 0..1. Setting it keeps the anchored position.
  Vector2 Pivot() const { return pivot_; }
  RectTransform& SetPivot(Vector2 pivot);
  /// Of the pivot, from the matching point between the anchors.
  Vector2 AnchoredPosition() const;
  RectTransform& SetAnchoredPosition(Vector2 position);
  /// The size beyond what the anchors span: with both anchors on one point, the size.
  Vector2 SizeDelta() const { return sizeDelta_; }
  RectTransform& SetSizeDelta(Vector2 size);
  /// Of the lower left corner from the lower anchor, and of the upper right corner from the upper one.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  RectTransform& SetOffsets(Vector2 min, Vector2 max);
  /// Gives the rectangle this size along one axis, whatever its anchors.
  RectTransform& SetLength(Axis axis, float length);

  /// Covers the parent, less the margin.
  RectTransform& Fill(Insets margin = {});
  /// Puts anchors and pivot on one point of the parent.
  RectTransform& Pin(Alignment where, Vector2 offset = {});
  /// While the UI reads right to left, a mirrorable rectangle takes the mirrored place in its parent.
  RectTransform& SetMirrorable(bool mirrorable);
  bool IsMirrored() const { return placedMirrored_; }

  Vector2 Size() const { return size_; }
  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  /// Around the pivot.
  Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  /// Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> WorldCorners() const;
  /// The upright box around the corners, in pixels.
  Rect ScreenRect() const;
  /// None while the rectangle is scaled flat.
  std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  /// Null when the parent has none.
  RectTransform* ParentRect() const;

  /// For layouts and canvases: takes over the size along an axis, or with none gives it back to the anchors.
  void DriveLength(Axis axis, std::optional<float> length);
  /// For layout groups: takes over the size along an axis, and the distance from the parent's left or top edge.
  void DrivePlace(Axis axis, float fromStart, float length);
  /// Places the rectangle anew after its parent or the reading direction changed.
  void Resolve();

 private:
  friend class LayoutPass;

  void OnEnable() override;
  void OnParentChanged() override;

  Rect ParentLocalRect() const;
  /// Makes a move of the object itself part of the anchored position.
  void AdoptMove();

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_, sizeDelta_, size_;
  Vector2 placedAt_;   ///< The local position that `anchoredPosition_` stands for.
  Rect resolvedRect_;  ///< What the children were last placed in.
  Ref<SceneObject> parent_;
  std::array<std::optional<float>, 2> drivenLength_;
  bool mirrorable_ = false, placedMirrored_ = false;

  struct Measurement {
    uint64_t pass = 0;
    SizeRequest request;
  };
  std::array<Measurement, 2> measured_;
};

/// The object's rectangle, added when it has none.
inline RectTransform& RectOf(SceneObject& object) { return object.GetOrAdd<RectTransform>(); }
inline RectTransform& RectOf(const Component& component) { return RectOf(component.Object()); }

/// A new child with a rectangle.
inline SceneObject& AddUiChild(SceneObject& parent, std::string name) {
  return parent.AddChild(std::move(name)).Add<RectTransform>().Object();
}

}  // namespace orvessa
