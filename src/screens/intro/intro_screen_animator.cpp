/*
 * Brings a page's texts in one after another, each rising into place while it fades in. `OnEnable`
 * makes them transparent until `StartScreenAnimation` has run, which happens once per component
 * however often it is called.
 */
#include "screens/intro/intro_screen_animator.h"

#include "platform/animation/tween/tweens.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {
namespace {

constexpr float kPauseSeconds = 0.5f, kFadeSeconds = 1, kRiseSeconds = 0.6f;

}  // namespace

void IntroScreenAnimator::OnEnable() {
  // Texts that have come in stay when the screens return from behind the app lock: nothing would show them again.
  if (hasStarted_) return;
  for (const Ref<SceneObject>& text : textsToAnimate) DoFade(*text, 0, 0).Complete();
}

Sequence IntroScreenAnimator::DoFade(SceneObject& obj, float endValue, float duration) {
  const Sequence fade(obj);
  // Inserting every tween at 0 makes all graphics fade together.
  for (const Ref<Graphic>& graphic : obj.FindAllInChildren<Graphic>(Inactive::Include))
    fade.Insert(0, TweenAlpha(*graphic, endValue, duration));
  return fade;
}

void IntroScreenAnimator::StartScreenAnimation() {
  if (std::exchange(hasStarted_, true)) return;
  // Positions and heights are read below, so pending layout changes must be settled first.
  Ui::UpdateLayouts();
  const Sequence sequence = Sequence(*this).AppendInterval(kPauseSeconds);
  for (const Ref<SceneObject>& text : textsToAnimate) {
    const Vector3 rest = text->LocalPosition();
    // A text 40 high that rests at 100 starts from 60.
    text->SetLocalPosition(rest - Vector3::Up() * RectOf(*text).Height());
    // The callback does not hold up the sequence: the second text starts after the first one's 0.6
    // second rise, while the first is still fading.
    sequence.AppendCallback([text] { DoFade(*text, 1, kFadeSeconds).WithEase(Ease::OutExpo); })
        .Append(TweenLocalY(*text, rest.y, kRiseSeconds).WithEase(Ease::OutExpo));
  }
}

}  // namespace orvessa::screens
