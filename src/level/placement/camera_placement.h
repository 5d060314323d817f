#pragma once

#include <string>

#include "level/placement/area_data.h"
#include "platform/scene/component.h"

namespace orvessa {
class Camera;
}

namespace orvessa::level {

/// Places its object, when it is created, so that a level's whole area is in view. An empty area leaves it alone.
class CameraFullGridView : public Component {
 public:
  Ref<SceneObject> referenceObject;  ///< Holds the IAreaDataProvider; without it, the scene's first one counts.
  Ref<SceneObject> referenceCamera;  ///< The view comes no closer to the area's centre than this is.
  float cameraAngle = 0;             ///< Degrees downward.
  float fov = 60;                    ///< Used when the object has no camera.
  float bottomScreenOffset = 0;      ///< Moves the view back by this share of its distance.

 private:
  void OnCreate() override;
  void FrameFromAbove(const AreaData& area, Camera& camera);
  void FrameInPerspective(const AreaData& area);
};

/// Points its object's virtual camera at a course's start, finish line or last piece.
class AssignCourseEndToVirtualCamera : public Component {
 public:
  std::string courseId = "hover_course_1";
  bool assignToCourseStart = false, assignToFinishLine = false;

 private:
  void OnFirstFrame() override;
};

}  // namespace orvessa::level
