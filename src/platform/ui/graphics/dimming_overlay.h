#pragma once

#include <vector>

#include "platform/ui/graphics/graphic.h"

namespace orvessa {

class OverlayHighlight;

/// Which touches a dimming overlay lets through to what lies under it.
enum class OverlayTouches {
  None,             ///< It stops every touch.
  HighlightedArea,  ///< Only those on its holes.
  All,
};

/// Dims its rectangle in the graphic's colour, but for a round-cornered hole over each enabled highlight that is bound
/// to it: a guided tour that points at parts of a screen. Holes that overlap, or nearly, become one.
class DimmingOverlay final : public Graphic {
 public:
  OverlayTouches touches = OverlayTouches::None;
  float holePadding = 16;  ///< Canvas units by which a hole is larger than its element.
  float holeRadius = 28;   ///< Canvas units.

  DimmingOverlay() { color = Color::Black().WithAlpha(0.8f); }

  /// The holes of this frame, in screen pixels.
  std::vector<Rect> Holes() const;

  bool StopsTouchAt(Vector2 screenPoint) const override;
  void Draw(UiDrawList& list, const Rect& rect) override;
};

/// Leaves its object bright in `overlay` while it is enabled.
class OverlayHighlight final : public Component {
 public:
  Ref<DimmingOverlay> overlay;

  /// Switches off every enabled highlight of the scene.
  static void SwitchOffAll();

 private:
  friend class DimmingOverlay;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace orvessa
