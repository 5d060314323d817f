/*
 * Builds the grow and shrink animations of a popup as one sequence per owner, in which panel and
 * background may each be missing.
 */
#include "screens/popups/popup_scale.h"

#include "platform/animation/tween/tween.h"
#include "platform/animation/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {

void PopupScale::Collapse(SceneObject* panel, Image* background) {
  if (panel) panel->SetLocalScale(0.0f);
  if (background) background->Object().SetLocalScale(0.0f);
}

void PopupScale::PlayShow(Component& owner, SceneObject* panel, Image* background) const {
  // Ends a close that is still running, so that its last step cannot collapse the background
  // again.
  KillTweens(owner);
  Sequence sequence(owner);
  if (panel) sequence.Append(TweenScale(*panel, 1.0f, showSeconds).WithEase(showEase));
  if (background) {
    background->Object().SetLocalScale(1.0f);
    background->SetAlpha(0);
    sequence.Join(TweenAlpha(*background, backgroundAlpha, showSeconds));
  }
}

void PopupScale::PlayClose(Component& owner, SceneObject* panel, Image* background, std::function<void()> done) const {
  KillTweens(owner);
  Sequence sequence(owner);
  if (panel) sequence.Append(TweenScale(*panel, 0.0f, closeSeconds).WithEase(closeEase));
  if (background) sequence.Join(TweenAlpha(*background, 0, fadeOutSeconds));
  // Comes after both tweens, and `done` is called even when both parts are null. The background
  // must live until then.
  sequence.AppendCallback([background, done = std::move(done)] {
    if (background) background->Object().SetLocalScale(0.0f);
    if (done) done();
  });
}

}  // namespace orvessa::screens
