/*
 * Keeps the looks of controls in step with their state by comparing the two late in each frame,
 * repainting only while they differ.
 */
#include "content/kit/control_looks.h"

namespace orvessa::content {
namespace {

constexpr float kToggleSeconds = 0.16f;
constexpr float kFocusWidening = 2;

}  // namespace

void ToggleLook::OnLateFrame() {
  const float target = Object().Get<Toggle>().IsOn() ? 1 : 0;
  if (progress_ == target) return;
  // Just after enabling there is no progress yet, so the toggle takes its target look at once.
  // Later changes ease, in unscaled time, so they also run while the game is paused.
  progress_ = MoveTowards(progress_.value_or(target), target, Time::UnscaledDelta() / kToggleSeconds);
  const float eased = SmoothStep(0, 1, *progress_);
  for (const Paint& paint : paints) paint.graphic->color = Lerp(paint.off, paint.on, eased);
  if (knob) knob->SetAnchoredPosition({Lerp(-knobTravel, knobTravel, eased), 0});
}

void SolidButtonLook::OnLateFrame() {
  const bool grey = !Object().Get<Selectable>().IsInteractable();
  if (std::exchange(grey_, grey) == grey) return;
  Image& ground = Object().Get<Image>();
  // The shown and the stored look trade places, which works because this point is reached only
  // when the state flips.
  std::swap(ground.color, otherGround_);
  std::swap(ground.shadow, otherShadow_);
  for (const Ref<Graphic>& part : Object().FindAllInChildren<Graphic>(Inactive::Include))
    if (part.Get() != &ground) part->tint = grey ? Theme::kSecondary : Color::White();
}

void FieldLook::OnLateFrame() {
  const bool focused = Object().Get<InputField>().IsFocused();
  if (std::exchange(focused_, focused) == focused) return;
  Image& ground = Object().Get<Image>();
  ground.borderColor = focused ? Theme::kPrimary : Theme::kOutline;
  // Shifting the width, rather than setting it, brings back the field's own width afterwards.
  ground.borderWidth += focused ? kFocusWidening : -kFocusWidening;
}

}  // namespace orvessa::content
