#pragma once

#include "platform/ui/events/handlers.h"
#include "platform/ui/layout/layout_element.h"

namespace orvessa {

/// Shows, and lets the user drag, the vertical position of a scroll view.
class Scrollbar final : public Component, public IDragHandler {
 public:
  Ref<RectTransform> handleRect;  ///< Anchored within its parent; hidden while everything is in view.
  Notification<float> onValueChanged;

  /// 1 at the top, 0 at the end.
  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueSilently(float value);
  /// The share of the content that is in view.
  void SetSize(float size);

  void OnDrag(const UiPointerEvent& event) override;

 private:
  void ShowHandle();

  float value_ = 1, size_ = 1;
};

/// Moves a content rectangle within its parent, the viewport, by drag and wheel. A drag across its direction goes to
/// the next scroll view above.
class ScrollView final : public Component, public IDragHandler, public IWheelHandler, public IMeasurable {
 public:
  static constexpr int kExecutionOrder = 2000;
  static constexpr float kUnitsPerNotch = 160;

  Ref<RectTransform> content;
  Ref<Scrollbar> verticalScrollbar;
  bool horizontal = false, vertical = true;
  bool inertia = true;
  bool elastic = true;  ///< A drag may pull past the ends, and springs back.
  /// With the normalised position, after every move of the content, however it was moved.
  Notification<Vector2> onValueChanged;

  RectTransform& Viewport() const;
  /// x: 0 at the left, 1 at the right. y: 1 at the top, 0 at the bottom. An axis whose content fits gives 0.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  void SetNormalizedPositionSilently(Vector2 position);
  /// How much larger than the viewport the content is, and 0 where it fits.
  Vector2 Overflow() const;
  /// Canvas units a second.
  Vector2 Velocity() const { return velocity_; }

  /// Asks for its content's size, and can do with less along the axes that scroll.
  SizeRequest Measure(Axis axis) override;
  bool CatchPress() override;
  bool WantsDrag(const UiPointerEvent& event) override;
  void OnBeginDrag(const UiPointerEvent& event) override;
  void OnDrag(const UiPointerEvent& event) override;
  void OnEndDrag(const UiPointerEvent& event) override;
  bool OnWheel(Vector2 notches) override;

 private:
  void OnDisable() override;
  void OnLateFrame() override;

  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  /// In the viewport's coordinates.
  Rect ContentBounds() const;
  /// The move that would bring the content, shifted so, back within its ends.
  Vector2 Correction(Vector2 shift = {}) const;
  void MoveContent(Vector2 shift);
  void Coast(float seconds);
  void Report();

  Vector2 velocity_;
  Vector2 dragged_;   ///< This frame.
  Vector2 overpull_;  ///< How far the finger has gone past the end.
  bool isDragging_ = false, isSpringing_ = false;
  std::optional<Vector2> reported_;
  float scrollbarValue_ = 1;  ///< As last given to the scrollbar; another value means that it was moved.
};

}  // namespace orvessa
