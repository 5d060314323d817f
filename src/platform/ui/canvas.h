#pragma once

#include "platform/ui/rect_transform.h"

namespace orvessa {

/// The root of a UI tree. It covers the screen and is drawn over the 3D picture; below it, later siblings are drawn
/// over earlier ones. A canvas within another canvas is an ordinary rectangle of the outer one.
class Canvas final : public Component {
 public:
  static constexpr int kExecutionOrder = -1900;

  /// The canvas is scaled so that at least this many units fit; the two are swapped while the device is in landscape.
  /// Zero makes a unit one pixel.
  Vector2 referenceResolution{1080, 1920};
  int sortingOrder = 0;        ///< Higher is in front; among equals, the one enabled last.
  bool blocksRaycasts = true;  ///< False lets every touch through.

  /// Pixels per canvas unit.
  float ScaleFactor() const { return Object().LossyScale().x; }
  bool IsOutermost() const;
  /// For the UI system: follows the screen's size.
  void FitToScreen();

 private:
  void OnEnable() override;
};

/// Fades or locks everything at and below its object.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    ///< False: controls ignore input, but still stop it.
  bool blocksRaycasts = true;  ///< False: touches pass through.
};

/// Limits drawing and touches below its object to the object's rectangle, which is taken as upright.
class Mask final : public Component {
 public:
  Insets padding;  ///< Negative values widen what is shown.
  float cornerRadius = 0;
  bool inverted = false;  ///< Shows only what lies outside the rectangle.
};

}  // namespace orvessa
