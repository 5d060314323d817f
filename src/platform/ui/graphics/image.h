#pragma once

#include <memory>
#include <optional>

#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/sprite.h"

namespace orvessa {

struct UiBox;

/// How a picture meets a rectangle of another shape.
enum class ImageFit { Stretch, Contain, Cover };
/// The way in which a partly filled image grows. The radial ones start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, CounterClockwise };

/// A filled, optionally rounded rectangle, a picture or an icon, in the graphic's colour.
class Image : public Graphic {
 public:
  static constexpr float kRound = 1e5f;  ///< As a corner radius: a circle or a pill.

  struct Shadow {
    Color color = Color::Clear();
    Vector2 offset;
    float blur = 0;
  };

  Sprite sprite;
  /// Shows the picture only where this has alpha, over the whole of `sprite.uv`: a revealed drawing.
  std::shared_ptr<Texture> mask;
  ImageFit fit = ImageFit::Stretch;
  float cornerRadius = 0;
  std::optional<Color> bottomColor;  ///< Makes a gradient from `color` at the top; it fades with `color`'s alpha.
  float ringWidth = 0;               ///< Above 0, the middle is left empty.
  float borderWidth = 0;             ///< A line of `borderColor` just inside the edge.
  Color borderColor;
  Shadow shadow;
  FillDirection fillDirection = FillDirection::Right;
  bool fillKeepsEnds = false;  ///< A straight fill shortens the shape, keeping its corners, instead of cutting it off.
  /// Its pictures have no see-through texels, as a camera's have none: then it hides what lies under it, which a
  /// software renderer need not shade.
  bool opaquePictures = false;

  float FillAmount() const { return fillAmount_; }
  /// Clamped to 0..1; not-a-number counts as 0.
  void SetFillAmount(float amount) { fillAmount_ = amount > 0 ? Clamp01(amount) : 0; }

  /// How well it hides what lies under its rectangle, corners aside: 0 for anything but a whole, plain fill.
  float Opacity() const;

  void Draw(UiDrawList& list, const Rect& rect) override;

 private:
  UiBox FilledShape(const Rect& rect) const;
  UiBox WithoutEmptyMargins(UiBox box) const;
  void DrawIcon(UiDrawList& list, const Rect& rect) const;

  float fillAmount_ = 1;
};

}  // namespace orvessa
