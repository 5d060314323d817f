#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/scene/component.h"

namespace orvessa::world {

/// A level's views, switched by name. Each may have one variant for a portrait and one for a landscape screen.
class VirtualCamerasController : public Component {
 public:
  enum class BlendType { Default, Cut };

  struct CameraInfo {
    std::string name;
    Ref<VirtualCamera> virtualCameraLandscape, virtualCameraPortrait;

    /// The variant for the way the device is held, or else the other one.
    Ref<VirtualCamera> GetCamera() const;
    void SetPriority(int priority) const;
  };

  /// Created ahead of whatever asks for a view on its own creation.
  static constexpr int kExecutionOrder = -100;

  Ref<CameraBrain> cameraBrain;
  std::vector<CameraInfo> cameras;
  std::vector<CameraInfo> additionalCameras;  ///< Replace those of `cameras` that have the same name.
  int startIndex = 0;                         ///< The first live view, counted through both lists.

  /// The current level's; empty between levels.
  static Ref<VirtualCamerasController> Shared();

  /// Answers whether the view is live now: not when it is unknown, or while the controller is locked.
  bool SetCamera(std::string_view cameraName, BlendType blendType = BlendType::Default);
  bool SetCamera(std::string_view cameraName, const CameraBlend& blendDefinition);
  /// Replaces a view of the same name.
  void AddCamera(CameraInfo info);
  /// Null for an unknown name.
  const CameraInfo* GetCamera(std::string_view cameraName);
  /// Has the view follow and look at the target.
  void SetTargetTo(std::string_view cameraName, Ref<SceneObject> targetTransform);
  void Lock() { isLocked_ = true; }
  void Unlock() { isLocked_ = false; }
  /// Empty while no view is live.
  std::string CurrentCameraName() const { return currentCamera_ ? currentCamera_->name : ""; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Setup();

  std::vector<CameraInfo> allCameras_;
  std::map<std::string, CameraInfo, std::less<>> camerasMap_;
  std::optional<CameraInfo> currentCamera_;
  Orientation currentOrientation_ = Orientation::Portrait;
  bool isSetUp_ = false, isLocked_ = false;
};

/// Has the virtual camera on its object follow and look at the player.
class AssignPlayerToVirtualCamera : public Component {
 private:
  void OnCreate() override;
};

}  // namespace orvessa::world
