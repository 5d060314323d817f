/*
 * Mirrors layouts, icons, sliders and object visibility when the reading direction changes.
 * DirectionFollower subscribes on enabling and then applies the current direction at once, since
 * it hears of no change while disabled. The overrides compute from saved or configured values and
 * not from the current state, so repeated calls give the same result.
 */
#include "catalog/localization/rtl_components.h"

#include "catalog/localization/localization_manager.h"
#include "platform/ui/layout/layout_group.h"

namespace orvessa::catalog {

void DirectionFollower::OnEnable() {
  const auto apply = [this](Language) { ApplyDirection(LocalizationManager::IsRtlLanguage()); };
  KeepWhileEnabled(LocalizationManager::RegisterForLocaleChangeEvents(apply));
  apply(LocalizationManager::GetApplicationLanguage());
}

void RTLEnable::ApplyDirection(bool rightToLeft) {
  const bool active = rightToLeft ? EnableOnRTLLanguage : EnableOnNoneRTLLanguage;
  for (const Ref<SceneObject>& target : Targets)
    if (target) target->SetActive(active);
  for (const Ref<SceneObject>& target : InvertedTargets)
    if (target) target->SetActive(!active);
}

void RTLHorizontalLayoutGroup::ApplyDirection(bool rightToLeft) {
  const auto group = Object().Find<HorizontalLayoutGroup>();
  if (!group) return;
  if (!originalReverse_) {
    originalReverse_ = group->reverseArrangement;
    originalChildAlignment_ = group->childAlignment;
  }
  // Flips the saved setting in a right-to-left language, true to false and false to true;
  // otherwise the saved setting comes back unchanged.
  group->reverseArrangement = *originalReverse_ != rightToLeft;
  if (overrideChildAlignment) group->childAlignment = rightToLeft ? RTLChildAlignment : originalChildAlignment_;
}

void RTLIcon::OnCreate() {
  if (Approximately(orgScale, Vector3::Zero())) orgScale = Object().LocalScale();
}

void RTLIcon::ApplyDirection(bool rightToLeft) {
  // An x of 2 becomes -2; starting from orgScale keeps a second call from turning it back to 2.
  Object().SetLocalScale(rightToLeft ? orgScale.WithX(-orgScale.x) : orgScale);
}

void RTLSlider::ApplyDirection(bool rightToLeft) {
  Slider& slider = Object().Get<Slider>();
  if (!originalDirection_) originalDirection_ = slider.direction;
  slider.direction = rightToLeft ? rtlDirection : *originalDirection_;
}

}  // namespace orvessa::catalog
