/*
 * Animates and fills small display parts: fades, camera-facing rotation, vertical slides, star
 * rows and a level bar. A fade runs through `FadeTo`, which moves `alpha_`, and `Apply`, which
 * writes it to the text, the renderer or the material. Fades and slides each hold one tween and
 * kill it before starting another, so two never write the same value.
 */
#include "screens/home/home_parts.h"

#include <fmt/format.h>

#include <limits>

#include "platform/animation/tween/ease.h"
#include "platform/animation/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {

void FadeComponent::OnCreate() {
  if (!text) renderer_ = Object().Find<Renderer>();
}

void FadeComponent::FadeIn() { FadeTo(fadeOutType == FadeOutType::Custom ? borderFadeInAlpha : fadeInAlpha); }
void FadeComponent::FadeOut() { FadeTo(fadeOutType == FadeOutType::Custom ? borderFadeOutAlpha : fadeOutAlpha); }

void FadeComponent::FadeOutInstant() {
  fade_.Kill();
  alpha_ = fadeOutAlpha;
  Apply();
}

// Starts from `alpha_`, the value applied last, so a fade reversed halfway goes on from there
// without a jump.
void FadeComponent::FadeTo(float alpha) {
  fade_.Kill();
  fade_ = TweenNumber(*this, alpha_, alpha, duration, [this](float value) {
            alpha_ = value;
            Apply();
          }).WithEase(Ease::Linear);
}

void FadeComponent::Apply() {
  if (text) {
    text->tint.a = alpha_;
    return;
  }
  if (!renderer_) return;
  if (fadeOutType != FadeOutType::Custom) {
    renderer_->tint.a = alpha_;
    return;
  }
  const MaterialPtr& material = renderer_->OwnMaterial();
  for (const char* name : {"_InnerColor", "_Outline_Color"})
    material->SetColor(name, material->GetColor(name).WithAlpha(alpha_));
}

void BillboardComponent::OnCreate() {
  defaultRotation_ = Object().Rotation();
  if (!camera) camera = Camera::Main();
}

void BillboardComponent::OnLateFrame() {
  if (!camera) return;
  const Vector3 forward = camera->Object().Forward();
  if (pivotAxis == PivotAxis::Free) {
    Object().SetRotation(Quaternion::LookRotation(forward, camera->Object().Up()));
    return;
  }
  const Vector3 axis = pivotAxis == PivotAxis::Y ? Object().Up() : Object().Right();
  Vector3 along = forward;
  // Takes out the part of the view that lies along the axis: with axis (0, 1, 0), forward (0,
  // -0.6, 0.8) becomes (0, 0, 0.8), then (0, 0, 1) once normalized.
  if (axis.SqrLength() >= std::numeric_limits<float>::min()) along = along - axis * Dot(along, axis);
  along = along.Normalized();
  // A camera looking straight along the axis leaves no direction, so the last rotation stays.
  if (along == Vector3::Zero()) return;
  Object().SetRotation(Quaternion::LookRotation(along, pivotAxis == PivotAxis::Y ? axis : Cross(along, axis)));
}

void AnchorTweenerComponent::OnFirstFrame() { initial_ = Object().Get<RectTransform>().AnchoredPosition(); }

void AnchorTweenerComponent::MoveY(float y, float seconds) {
  move_.Kill();
  move_ = TweenAnchoredPosition(Object().Get<RectTransform>(), {initial_.x, y}, seconds);
}

void StarsContainerComponent::ShowAchievedStars(int maxStars, int fullStars) {
  // The shorter list bounds the loop, so lists of unequal length are not overrun.
  for (int i = 0; i < maxStars && i < static_cast<int>(std::min(emptyStars.size(), achievedStars.size())); ++i) {
    const bool achieved = i < fullStars;
    if (achievedStars[i]) achievedStars[i]->SetActive(achieved);
    if (emptyStars[i]) emptyStars[i]->SetActive(!achieved);
  }
}

void BarDisplayComponent::SetValue(int value, int forNextLevel, int thresholdForNextLevel) {
  value_ = value;
  SetText(forNextLevel, thresholdForNextLevel);
  if (barImage) {
    // A threshold of 0 or less shows a full bar instead of dividing by it; 12 of 10 is clamped to
    // 1, though the label still reads 12/10.
    barImage->SetFillAmount(thresholdForNextLevel > 0
                                ? Clamp01(static_cast<float>(forNextLevel) / static_cast<float>(thresholdForNextLevel))
                                : 1);
  }
}

void BarDisplayComponent::SetText(int value, int maxValue) {
  if (label) label->SetText(fmt::format("{}/{}", value, maxValue));
}

}  // namespace orvessa::screens
