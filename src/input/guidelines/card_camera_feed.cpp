// The card's camera picture and the outlines over it.
#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/runtime/tavrin_component_runtime.h"
#include "engine/sdk/tavrin_sdk.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/guidelines/outline_placement.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::input {
namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kInactiveOutlineAlpha = 0.9f;
/// A problem must last this long to be shown, so that a person lost for a frame or two makes nothing flicker.
constexpr float kProblemSeconds = 0.5f;

struct ProblemText {
  engine::SdkCameraProblem problem;
  std::string_view key;   ///< Of "camera_problem_{key}_title" and "_info".
  std::string_view icon;  ///< Of the Material Design Icons.
};

constexpr ProblemText kProblemTexts[] = {
    {engine::SdkCameraProblem::ModelMissing, "model_missing", "puzzle"},
    {engine::SdkCameraProblem::ModelDamaged, "model_damaged", "alert-circle"},
    {engine::SdkCameraProblem::NoCamera, "no_camera", "camera-off"},
    {engine::SdkCameraProblem::CameraBusy, "camera_busy", "camera-off"},
    {engine::SdkCameraProblem::NotAllowed, "not_allowed", "lock"},
    {engine::SdkCameraProblem::CameraGone, "camera_gone", "camera-off"},
    {engine::SdkCameraProblem::FileUnreadable, "file_unreadable", "movie"},
    {engine::SdkCameraProblem::TooDark, "too_dark", "lightbulb-outline"},
    {engine::SdkCameraProblem::Nobody, "nobody", "account-search"},
    {engine::SdkCameraProblem::NoHand, "no_hand", "hand-pointing-right"},
};

/// Whether the camera still gives pictures, in which the person and the outline are to be seen.
bool FramesCome(engine::SdkCameraProblem problem) {
  return problem == engine::SdkCameraProblem::None || problem == engine::SdkCameraProblem::Nobody ||
         problem == engine::SdkCameraProblem::NoHand || problem == engine::SdkCameraProblem::TooDark;
}

}  // namespace

/// The problem of the engine that runs the level's components: a companion's camera, when one runs them and has said
/// how it sees, else this device's.
engine::SdkCameraProblem ExperienceGuidelinesController::EngineProblem() {
  if (!components_) components_ = Scene::Find<engine::TavrinComponentController>();
  if (engine::TavrinComponentRuntime* runtime = components_ ? components_->Runtime() : nullptr) {
    if (const auto told = runtime->CameraProblem()) {
      companionWatches_ = true;
      return *told;
    }
  }
  companionWatches_ = false;
  const auto& sdk = engine::InstalledSdk();
  return sdk ? sdk->Camera().GetProblem() : engine::SdkCameraProblem::None;
}

void ExperienceGuidelinesController::ShowCameraProblem() {
  if (!cameraProblem) return;
  const bool feedShows = cameraWrapper && cameraWrapper->IsActiveSelf() && isShowing_;
  const engine::SdkCameraProblem now = feedShows ? EngineProblem() : engine::SdkCameraProblem::None;
  cameraProblemSeconds_ = now == cameraProblem_ ? cameraProblemSeconds_ + Time::UnscaledDelta() : 0;
  cameraProblem_ = now;
  const engine::SdkCameraProblem shown =
      now == engine::SdkCameraProblem::None || cameraProblemSeconds_ >= kProblemSeconds ? now : shownProblem_;
  // Without frames there is no picture to fit into.
  const bool framesCome = FramesCome(shown);
  // Until the first frame the picture stays dark, not a white field. While a companion watches, this device's picture
  // is not of the player, and the companion's frames never leave it: the outline stands on the dark picture.
  if (cameraFeed) cameraFeed->SetEnabled(bool(cameraFeed->sprite) && framesCome && !(feedShows && companionWatches_));
  if (shown == shownProblem_) return;
  shownProblem_ = shown;
  const auto text = std::ranges::find(kProblemTexts, shown, &ProblemText::problem);
  cameraProblem->SetActive(text != std::end(kProblemTexts));
  if (SceneObject* outlines = cameraGuidelineInActive ? cameraGuidelineInActive->Object().Parent() : nullptr) {
    outlines->SetActive(framesCome);
  }
  const CameraProblemPlace& place = framesCome ? cameraProblemAside : cameraProblemCentered;
  if (place.width > 0) {
    RectTransform& card = RectOf(*cameraProblem);
    card.Pin(place.where, place.offset).SetMirrorable(true).SetSizeDelta({place.width, card.SizeDelta().y});
  }
  // Nor does the card's own title then apply; it comes back with the frames.
  if (title && !framesCome && title->Object().IsActiveSelf()) {
    title->Object().SetActive(false);
    titleHeldBack_ = true;
  } else if (title && framesCome && std::exchange(titleHeldBack_, false)) {
    title->Object().SetActive(true);
  }
  if (text == std::end(kProblemTexts)) return;
  Log::Info("The camera picture says: {}", EnumName(shown));
  catalog::LocalizedTMPExtension::LocalizeTMP(cameraProblemTitle, fmt::format("camera_problem_{}_title", text->key));
  catalog::LocalizedTMPExtension::LocalizeTMP(cameraProblemInfo, fmt::format("camera_problem_{}_info", text->key));
  if (cameraProblemIcon) cameraProblemIcon->sprite = Sprite::Icon(std::string(text->icon));
}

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
