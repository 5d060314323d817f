// The card's camera picture and the outlines over it.
#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/guidelines/outline_placement.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::input {
namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kInactiveOutlineAlpha = 0.9f;

}  // namespace

void ExperienceGuidelinesController::ShowCameraFeed() {
  cameraWrapper->SetActive(true);
  for (const auto& outline : {cameraGuidelineActive, cameraGuidelineInActive}) {
    KillTweens(outline);
    outline->Object().SetActive(true);
    outline->SetAlpha(0);
  }
  TweenAlpha(*cameraGuidelineInActive, kInactiveOutlineAlpha, kFadeSeconds).WithUnscaledTime();
  cameraFeed->Object().SetActive(true);
  cameraFeed->sprite = {};  // It may hold the last picture of an earlier level.

  if (!frameProvider_) frameProvider_ = Scene::Find<engine::TavrinCameraFrameProvider>();
  if (!frameProvider_) return;
  oldCameraFeed_ = frameProvider_->Image();
  frameProvider_->SetImage(cameraFeed);
  if (!oldCameraFeed_) return;
  oldWasActive_ = oldCameraFeed_->Object().IsActiveSelf();
  oldCameraFeed_->Object().SetActive(false);
}

void ExperienceGuidelinesController::HideCameraFeed() {
  cameraWrapper->SetActive(false);
  cameraFeed->Object().SetActive(false);
  KillTweens(panelFrameImage);
  panelFrameImage->color = standardPanelColor;

  if (oldCameraFeed_) oldCameraFeed_->Object().SetActive(oldWasActive_);
  if (frameProvider_ && frameProvider_->Image() == cameraFeed) frameProvider_->SetImage(oldCameraFeed_);
  oldCameraFeed_ = nullptr;
  oldWasActive_ = false;
}

void ExperienceGuidelinesController::ShowCameraGuidanceActiveOutline(bool isActive) {
  KillTweens(cameraGuidelineActive);
  KillTweens(panelFrameImage);
  TweenAlpha(*cameraGuidelineActive, isActive ? 1 : 0, kFadeSeconds).WithUnscaledTime();
  TweenColor(*panelFrameImage, isActive ? standardPanelColor : errorPanelColor, kFadeSeconds).WithUnscaledTime();
}

void ExperienceGuidelinesController::SetCameraGuidanceStyle(CameraGuidelineType type) {
  infoWrapper->SetActive(false);
  const auto pictures = std::ranges::find(cameraImages, type, &CameraGuidelineImageType::type);
  if (pictures != cameraImages.end()) {
    cameraGuidelineActive->sprite = pictures->imageActive;
    cameraGuidelineInActive->sprite = pictures->image;
  }
  const OutlinePlacement place =
      OutlinePlacementOf(type, catalog::ExperienceConfigurationController::ShouldUseLeftHand());
  for (const auto& outline : {cameraGuidelineActive, cameraGuidelineInActive}) {
    RectOf(*outline).SetOffsets(place.offsetMin, place.offsetMax).Object().SetLocalScale(place.scale);
  }
}

}  // namespace orvessa::input
