/*
 * Aims cameras at built levels. One component reads a level's box once, on creation, and either
 * sets an orthographic camera above it or backs a perspective view off until the box fits. The
 * other waits for its first frame and then gives a virtual camera a part of a course to follow and
 * look at.
 */
#include "level/placement/camera_placement.h"

#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/scene/scene.h"
#include "world/builders/hover_course/finish_line.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/scene/object_id.h"

namespace orvessa::level {

void CameraFullGridView::OnCreate() {
  const auto provider = referenceObject ? referenceObject->Find<IAreaDataProvider>() : Scene::Find<IAreaDataProvider>();
  if (!provider) return;
  const AreaData area = provider->GetAreaData();
  // Rejects a box with infinite or undefined extents, or one that is inverted along x, before its
  // size is used in the framing.
  if (!IsFinite(area.maxPos - area.minPos) || area.maxPos.x < area.minPos.x) return;

  const auto camera = Object().Find<Camera>();
  if (camera && camera->lens.orthographic) return FrameFromAbove(area, *camera);
  // The camera's own angle replaces the configured one, so the distance suits the lens that is in
  // use.
  if (camera) fov = camera->lens.fieldOfView;
  FrameInPerspective(area);
}

void CameraFullGridView::FrameFromAbove(const AreaData& area, Camera& camera) {
  constexpr float kHeight = 200;
  const Vector3 size = area.maxPos - area.minPos;
  const bool isElongated = size.z / size.x > 1.1f;
  // A 30 by 0 by 40 area has a ratio of 1.33, so its diagonal of 50 gives 50 / 1.5 / 2 = 16.7. A
  // 40 by 0 by 40 area is not elongated and gives 20.
  camera.lens.orthographicSize = (isElongated ? size.Length() / 1.5f : std::max({size.x, size.y, size.z})) / 2;
  Object().SetPosition(area.Center() + Vector3{0, kHeight, 0});
  // An elongated area is turned by the angle of its diagonal to the x axis: about 53 degrees for
  // 30 by 0 by 40.
  Object().SetEulerAngles({90, isElongated ? Angle(size, Vector3::Right()) : 0, 0});
}

void CameraFullGridView::FrameInPerspective(const AreaData& area) {
  const Vector3 size = area.maxPos - area.minPos, center = area.Center();
  const Vector2 screen = Device::ScreenSize().ToFloat();
  const float vertical = std::tan(fov * kDegToRad / 2),
              horizontal = std::tan(fov * screen.x / screen.y * kDegToRad / 2);
  const float nearest = referenceCamera ? Distance(referenceCamera->Position(), center) : 0;
  // The largest demand wins. With a 60 degree fov, a depth of 40 needs 40 / (2 * 0.577), about
  // 34.6.
  const float distance = std::max({nearest, size.z / (2 * vertical), size.x / (2 * horizontal)});

  Object().SetPosition(center - Quaternion::Euler(cameraAngle, 0, 0) * Vector3::Forward() * distance).LookAt(center);
  // This follows LookAt and does not aim again, so the centre moves away from the middle of the
  // picture.
  Object().Translate(Vector3::Back() * distance * bottomScreenOffset, Space::World);
}

void AssignCourseEndToVirtualCamera::OnFirstFrame() {
  const auto course = world::ObjectId::FindWithId(courseId);
  const auto builder = course ? course->Find<world::HoveringCourseCreator>() : nullptr;
  const auto camera = Object().Find<VirtualCamera>();
  if (!builder || !camera) return;

  const auto finishLine = assignToFinishLine ? course->FindInChildren<world::FinishLineComponent>() : nullptr;
  // The start wins when both flags are set. A finish line that is not wanted or not found falls
  // through to the last piece, and an empty course leaves the camera as it was.
  if (assignToCourseStart) {
    camera->follow = camera->lookAt = course;
  } else if (finishLine) {
    camera->follow = camera->lookAt = finishLine->Object();
  } else if (!builder->course.empty()) {
    camera->follow = camera->lookAt = builder->course.back();
  }
}

}  // namespace orvessa::level
