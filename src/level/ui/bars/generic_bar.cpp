/*
 * Drives a bar from a fill value: an update stores the fill and picks the matching level's colour
 * and background, and the per-frame step then brings the image's fill amount to the stored value.
 * Scale mode skips that step, as the update sets the width itself. A second component copies the
 * current character's icon and levels into the bar on its own object.
 */
#include "level/ui/bars/generic_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/errors.h"

namespace orvessa::level {
namespace {

constexpr float kEaseRate = 5;  ///< Per second.

}  // namespace

void GenericBar::FindParts() {
  if (group_) return;
  group_ = Object().GetOrAdd<CanvasGroup>();
  group_->alpha = disabled ? 1 : 0;
  fillImage_ = bar->Object().Find<Image>();
  backgroundImage_ = background->Object().Find<Image>();
  if (fillImage_ && mode == Mode::FillMaterial) fillImage_->fillKeepsEnds = true;
  if (!disabled) return;
  if (fillImage_) fillImage_->color = disabledColor;
  SetEnabled(false);
}

void GenericBar::UpdateFill(float fill, int forceLevel, bool immediate) {
  if (disabled) return;
  FindParts();
  currentFill = std::isnan(fill) ? 0 : fill;
  group_->alpha = hideWhenFull && currentFill >= 1 ? 0 : 1;
  if (mode == Mode::Scale) {
    Vector3 scale = bar->Object().LocalScale();
    scale.x = currentFill;
    bar->Object().SetLocalScale(scale);
  } else if (immediate) {
    fillImage_->SetFillAmount(currentFill);
  }
  ShowLevel(forceLevel);
}

void GenericBar::ShowLevel(int forceLevel) {
  if (!fillImage_ || !backgroundImage_) return;
  // The first match wins, so larger percents must come first: with 0.5 then 0, a fill of 0.6 takes
  // the first and 0.3 the second. A fill of 0 is not above 0, so the last look stays.
  const auto applying =
      std::ranges::find_if(levels, [this](const FillColor& level) { return level.percent < currentFill; });
  if (forceLevel < 0 && applying == levels.end()) return;
  const FillColor& level = forceLevel < 0 ? *applying : At(levels, forceLevel);
  fillImage_->color = level.color;
  backgroundImage_->sprite = level.backgroundImage;
}

void GenericBar::OnFrame() {
  if (mode == Mode::Scale || !fillImage_) return;
  const float shown = fillImage_->FillAmount();
  // Closes a share of the gap: at 0.02 s per frame the share is 0.1, so going from 1 to 0 shows
  // 0.9, then 0.81.
  fillImage_->SetFillAmount(animate ? shown + (currentFill - shown) * (Time::Delta() * kEaseRate) : currentFill);
}

void BarVisuals::OnCreate() {
  const auto option = std::ranges::find(options, current, &CharacterVisual::characterType);
  if (option == options.end()) return;
  image->sprite = option->visuals.icon;
  Object().Get<GenericBar>().levels = option->visuals.levels;
  image->Object().Translate(Vector3::Up() * option->visuals.yOffset, Space::World);
}

}  // namespace orvessa::level
