#pragma once

#include <string>

#include "platform/render/cameras/camera_brain.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Blends to one of the level's named views.
class SetVirtualCameraPriority : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Camera;

  std::string cameraName;
  BlendStyle blendStyle = BlendStyle::EaseInOut;
  float blendTime = 2;

  void OnStart() override;
};

/// Has a camera look at an object, as soon as that exists. Of the three ways to name it, the first one set counts.
class SetCameraAimTarget : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Camera;

  Ref<VirtualCamera> camera;
  Ref<SceneObject> target;
  std::string objectId;
  std::string markerTag;  ///< The tagged object nearest to the camera.

  void OnUpdate() override;
  bool IsMet() override { return didSet_; }

 private:
  Ref<SceneObject> FindTarget() const;

  bool didSet_ = false;
};

}  // namespace orvessa::requirements
