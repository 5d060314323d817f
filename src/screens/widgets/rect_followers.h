#pragma once

#include <vector>

#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// Moves and sizes one rectangle so that it frames several others.
class MultipleRectCoverPosition final : public Component {
 public:
  Ref<RectTransform> targetRect;
  std::vector<Ref<RectTransform>> destToCoversRects;
  bool autoUpdate = true;  ///< Follows them in every frame.

  /// Warns and changes nothing when a rectangle is missing or there is none to cover.
  void SetRects(Ref<RectTransform> target, std::vector<Ref<RectTransform>> destinations, bool trackDestinationMovement);
  void UpdateUI();

 private:
  void OnFrame() override {
    if (autoUpdate) UpdateUI();
  }
};

/// A highlight that follows the rectangles that it is given.
class SimpleHighlighter final : public Component {
 public:
  Ref<MultipleRectCoverPosition> highlighterPositioner;
  Ref<Image> highlighter;

  void HighlightRects(std::vector<Ref<RectTransform>> destToCoversRects);
};

/// Keeps one rectangle beside another: below it in the upper half of the parent, and above it in the lower.
class ObjectPositioningController final : public Component {
 public:
  Ref<RectTransform> targetRect, sourceRect;
  float offset = 10;
  bool vertical = true, horizontal = true;

  void PositionTargetRect();

 private:
  void OnFrame() override { PositionTargetRect(); }
};

/// Makes its rectangle as wide as the parent's, up to a limit.
class ResponsiveScreenHelper final : public Component {
 public:
  static constexpr float DefaultMaxWidth = 564;

  Ref<RectTransform> parentRectTransform;  ///< The parent's, when empty.
  float maxWidth = DefaultMaxWidth;

  void OnParentLayoutChanged();

 private:
  void OnEnable() override { OnParentLayoutChanged(); }
  void OnFirstFrame() override;
};

}  // namespace orvessa::screens
