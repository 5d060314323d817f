/*
 * Drops a veil from above the canvas to its place and lifts it away again, scaling it at the same
 * time; no veil is shown without a suitable camera.
 */
#include "screens/popups/blur_background_controller.h"

#include "platform/animation/tween/tweens.h"
#include "platform/render/camera.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/scene/scene.h"

namespace orvessa::screens {
namespace {

constexpr float kSeconds = 0.6f;

}  // namespace

Ref<Camera> BlurBackgroundController::FindCamera() {
  for (const Ref<Camera>& camera : Scene::FindAll<Camera>())
    if (camera->IsActiveAndEnabled() && camera->Object().Find<CameraBrain>()) return camera;
  return nullptr;
}

void BlurBackgroundController::ShowBlurBackground() {
  if (!FindCamera()) return;
  SceneObject& veil = image->Object();
  KillTweens(veil);
  // Starts one canvas height up: on a canvas 1920 high the veil moves from y 1920 to 0.
  veil.SetLocalPosition({veil.LocalPosition().x, RectOf(*canvas).Height(), 0});
  TweenScale(veil, 1, kSeconds);
  TweenLocalY(veil, 0, kSeconds);
}

void BlurBackgroundController::HideBlurBackground(bool animate) {
  SceneObject& veil = image->Object();
  KillTweens(veil);
  const Tween hiding = Sequence(veil)
                           .Append(TweenScale(veil, 0, kSeconds))
                           .Join(TweenLocalY(veil, RectOf(*canvas).Height(), kSeconds))
                           .OnComplete([this] { Object().SetActive(false); });
  // Jumps to the end state, so the same completion step deactivates the object.
  if (!animate) hiding.Complete();
}

}  // namespace orvessa::screens
