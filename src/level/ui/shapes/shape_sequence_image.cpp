/*
 * Draws one shape with two separate movements: a fade of the front image towards `targetAlpha_`,
 * and a turn by the animator once `delay_` has run out. `Show` and `Hide` only record what is
 * wanted, and `OnFrame` carries it out. A later call replaces a pending turn.
 */
#include "level/ui/shapes/shape_sequence_image.h"

#include <algorithm>

#include "platform/animation/animator/animator.h"

namespace orvessa::level {

void ShapeSequenceImage::Setup(Shape shape, ColorType colorType) {
  const auto shapeOption = std::ranges::find(shapeOptions, shape, &ShapeOption::shape);
  const auto colorOption = std::ranges::find(colorOptions, colorType, &ColorOption::colorType);
  if (shapeOption == shapeOptions.end() || colorOption == colorOptions.end()) {
    throw MissingReferenceError("The sequence card has no picture for this shape and colour");
  }
  backgroundImage->sprite = frontImage->sprite = shapeOption->sprite;
  // `color` keeps the full colour, since `OnFrame` overwrites the image's own.
  frontImage->color = color = colorOption->color;
}

void ShapeSequenceImage::Show(float alpha, float delay) {
  targetAlpha_ = alpha;
  delay_.emplace(delay);
  showAfterDelay_ = true;
}

void ShapeSequenceImage::SetDone(bool done) {
  if (doneMark) doneMark->SetActive(done);
}

void ShapeSequenceImage::Hide(float delay) {
  delay_.emplace(delay);
  showAfterDelay_ = false;
}

void ShapeSequenceImage::OnFrame() {
  constexpr float kFadeRate = 3;
  // Covers a share of the remaining way: frames of 0.1 seconds take alpha from 0 to 0.3, then
  // 0.51.
  const float alpha = frontImage->Alpha() + (targetAlpha_ - frontImage->Alpha()) * Time::Delta() * kFadeRate;
  frontImage->color = {alpha * color.r, alpha * color.g, alpha * color.b, alpha};

  if (!delay_) return;
  delay_->TickTime(Time::Delta());
  if (!delay_->IsFinished()) return;
  delay_.reset();
  isShown_ = showAfterDelay_;
  shapeAnimator->SetBool("Hide", !isShown_);
}

}  // namespace orvessa::level
