#include "level/engine/tavrin_components_manager.h"

#include "app/performance/performance_profile.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "level/status/level_status_controller.h"
#include "pose/descriptors/hand_components.h"

namespace orvessa::level {
namespace {

using app::PerformanceProfile;

constexpr char kLightHandModel[] = "hand-pose.single-21h-2d-3d.1f.general.light_1-default.modelconfigjson";
constexpr char kLightPalmModel[] = "hand-palm.o-box.1f.general.light_1-default.modelconfigjson";
constexpr float kHandednessThreshold = 0.2f;
constexpr int kSmallPictureSide = 640;

void FitToPlayerAndDevice(SceneObject& controller) {
  const bool isLeft = catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  const PerformanceProfile profile = app::PerformanceProfileExtensions::GetProfile();

  if (const auto hand = controller.Find<pose::HandPoseAnalytics>()) {
    using Side = pose::HandPoseAnalytics::HandPosePreferredHandednessType;
    hand->handPoseHandednessThreshold = kHandednessThreshold;
    hand->handPosePreferredHandedness = isLeft ? Side::LEFT : Side::RIGHT;
    if (profile == PerformanceProfile::Snail) hand->handPoseModelParam = kLightHandModel;
  }
  if (const auto palm = controller.Find<pose::HandPalmDetectorAnalytics>()) {
    using Mode = pose::HandPalmDetectorAnalytics::HandPalmDetectionModeType;
    palm->handPalmDetectionMode = isLeft ? Mode::LEFT : Mode::RIGHT;
    if (profile == PerformanceProfile::Snail) palm->handPalmModelParam = kLightPalmModel;
  }
  if (const auto camera = controller.Find<engine::TavrinCameraFrameProvider>()) {
    if (profile <= PerformanceProfile::VeryLow) camera->sideLength = kSmallPictureSide;
  }
}

}  // namespace

void TavrinComponentsManager::DoOnAwake() {
  LoadComponentController(defaultControllerPrefab);
  if (!levelStatusController) levelStatusController = Scene::Find<LevelStatusController>();
}

void TavrinComponentsManager::LoadComponentController(const Template& controller) {
  if (!controller) return;
  Unload();
  const auto setUp = [](SceneObject& root) {
    root.name = "Orvessa-" + root.name;
    FitToPlayerAndDevice(root);
  };
  currentComponentController_ =
      Instantiate(controller, {.parent = &Object(), .name = "TavrinComponentController", .setUp = setUp});
}

void TavrinComponentsManager::Unload() {
  if (const auto controller = std::exchange(currentComponentController_, nullptr)) controller->Destroy();
}

void TavrinComponentsManager::UnloadComponentController() {
  if (Instance()) Instance()->Unload();
}

void TavrinComponentsManager::OnFrame() {
  if (levelStatusController && levelStatusController->LevelHasFinished()) Unload();
}

}  // namespace orvessa::level
