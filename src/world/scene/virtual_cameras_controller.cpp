/*
 * Registers a level's views by name and makes one of them live by giving its camera a priority of
 * 10 and the others 1. Setup runs once, on creation or at the first lookup, whichever comes first,
 * so a view can be requested before OnCreate. Lookups go through camerasMap_, where a later view
 * replaces an earlier one of the same name, while allCameras_ keeps both entries. OnFrame swaps
 * the live view's variant when the device is turned.
 */
#include "world/scene/virtual_cameras_controller.h"

#include "platform/core/errors.h"
#include "platform/core/process_state.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::world {

namespace {

constexpr int kIdlePriority = 1, kLivePriority = 10;

struct SharedController {
  Ref<VirtualCamerasController> instance;
};

CameraBlend BlendOf(VirtualCamerasController::BlendType type) {
  if (type == VirtualCamerasController::BlendType::Cut) return {.style = BlendStyle::Cut, .seconds = 0};
  return {.style = BlendStyle::EaseInOut, .seconds = 2};
}

}  // namespace

Ref<VirtualCamera> VirtualCamerasController::CameraInfo::GetCamera() const {
  const bool wantsPortrait = Device::GetOrientation() == Orientation::Portrait;
  // Any orientation but Portrait prefers the landscape variant. The result is null only when both
  // are missing.
  return (wantsPortrait && virtualCameraPortrait) || !virtualCameraLandscape ? virtualCameraPortrait
                                                                             : virtualCameraLandscape;
}

void VirtualCamerasController::CameraInfo::SetPriority(int priority) const {
  if (virtualCameraLandscape) virtualCameraLandscape->priority = priority;
  if (virtualCameraPortrait) virtualCameraPortrait->priority = priority;
}

Ref<VirtualCamerasController> VirtualCamerasController::Shared() { return ProcessState<SharedController>().instance; }

void VirtualCamerasController::OnCreate() {
  Setup();
  ProcessState<SharedController>().instance = this;
}

void VirtualCamerasController::Setup() {
  // The flag is raised before any work because SetCamera below calls GetCamera, which calls Setup
  // again.
  if (std::exchange(isSetUp_, true)) return;
  // Views added before the setup are taken out and put back last. So startIndex still counts from
  // the first configured view, and the early ones replace configured ones of the same name.
  const std::vector<CameraInfo> addedEarly = std::exchange(allCameras_, {});
  for (const CameraInfo& info : cameras) AddCamera(info);
  for (const CameraInfo& info : additionalCameras) AddCamera(info);
  for (const CameraInfo& info : addedEarly) AddCamera(info);
  currentOrientation_ = Device::GetOrientation();
  cameraBrain->defaultBlend = BlendOf(BlendType::Default);
  // Going by name picks up replacements: if both lists hold a view called "main" and startIndex is
  // 0, the one from additionalCameras goes live.
  if (!allCameras_.empty()) SetCamera(At(allCameras_, startIndex).name);
}

bool VirtualCamerasController::SetCamera(std::string_view cameraName, BlendType blendType) {
  return SetCamera(cameraName, BlendOf(blendType));
}

bool VirtualCamerasController::SetCamera(std::string_view cameraName, const CameraBlend& blendDefinition) {
  if (isLocked_) return false;
  if (currentCamera_ && currentCamera_->name == cameraName) return true;
  const CameraInfo* info = GetCamera(cameraName);
  cameraBrain->defaultBlend = blendDefinition;
  if (!info || !info->GetCamera()) return false;
  // Goes through the list, not the map, so that cameras of replaced views are lowered too and none
  // is left at the live priority.
  for (const CameraInfo& other : allCameras_) other.SetPriority(kIdlePriority);
  info->GetCamera()->priority = kLivePriority;
  currentCamera_ = *info;
  return true;
}

void VirtualCamerasController::AddCamera(CameraInfo info) {
  camerasMap_[info.name] = info;
  allCameras_.push_back(std::move(info));
}

// The pointer leads into the map, so it stays valid when further views are added; adding one of
// the same name changes what it points to.
const VirtualCamerasController::CameraInfo* VirtualCamerasController::GetCamera(std::string_view cameraName) {
  Setup();
  const auto found = camerasMap_.find(cameraName);
  return found == camerasMap_.end() ? nullptr : &found->second;
}

void VirtualCamerasController::SetTargetTo(std::string_view cameraName, Ref<SceneObject> targetTransform) {
  const CameraInfo* info = GetCamera(cameraName);
  if (!info) return;
  // Both variants get the target, so that it is kept when the device is turned.
  for (const Ref<VirtualCamera>& variant : {info->virtualCameraLandscape, info->virtualCameraPortrait}) {
    if (variant) variant->follow = variant->lookAt = targetTransform;
  }
}

void VirtualCamerasController::OnFrame() {
  if (currentOrientation_ == Device::GetOrientation()) return;
  currentOrientation_ = Device::GetOrientation();
  if (!currentCamera_) return;
  // Lowers both variants first, since the one for the former orientation still has the live
  // priority.
  currentCamera_->SetPriority(kIdlePriority);
  if (const auto variant = currentCamera_->GetCamera()) variant->priority = kLivePriority;
}

void AssignPlayerToVirtualCamera::OnCreate() {
  const auto camera = Object().Find<VirtualCamera>();
  const auto pawn = Scene::Find<player::PlayerCharacterController>();
  if (camera && pawn) camera->follow = camera->lookAt = pawn->Object();
}

}  // namespace orvessa::world
