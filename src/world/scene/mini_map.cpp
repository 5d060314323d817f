/*
 * Marks objects on a mini-map and outlines the course. An object announces itself through a
 * process-wide notification, and the creator both listens for that and searches the scene once;
 * both ways lead to CreateTracker. Each marker then copies its object's position in every late
 * frame, while the outline is drawn from the checkpoints and does not follow them afterwards.
 */
#include "world/scene/mini_map.h"

#include "platform/core/process_state.h"
#include "platform/render/camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/scene/scene.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/builders/hover_course/race.h"

namespace orvessa::world {

Notification<MiniMapObject&>& MiniMapObject::OnJoin() { return ProcessState<Notification<MiniMapObject&>>(); }

void MiniMapObjectTracker::Setup(SceneObject& tracked, Quaternion rotation) {
  toTrack = tracked;
  Object().SetRotation(rotation);
  Object().SetPosition(tracked.Position());
}

void MiniMapObjectTracker::OnLateFrame() {
  // When the tracked object is gone, the marker stays at its last place.
  if (toTrack) Object().SetPosition(toTrack->Position());
}

void MiniMapObjectsCreator::OnFirstFrame() {
  Keep(MiniMapObject::OnJoin().Add([this](MiniMapObject& object) { CreateTracker(object); }));
  // Must be filled before the search below, because CreateTracker looks up each object's prefab
  // here.
  for (const auto& entry : types) dict_[entry.type] = entry.prefab;
  for (const auto& object : Scene::FindAll<MiniMapObject>()) CreateTracker(*object);
  DrawCourse();
}

void MiniMapObjectsCreator::CreateTracker(MiniMapObject& object) {
  if (std::ranges::find(marked_, Ref(object)) != marked_.end()) return;
  const auto prefab = dict_.find(object.type);
  // Returns before the object is entered in marked_, so a later call can still give it a marker.
  if (prefab == dict_.end() || !prefab->second) return;
  marked_.emplace_back(object);
  SceneObject& marker = Instantiate(prefab->second, container.Get());
  marker.GetOrAdd<MiniMapObjectTracker>().Setup(object.Object(), camera ? camera->Object().Rotation() : Quaternion{});
}

void MiniMapObjectsCreator::DrawCourse() {
  if (!miniMap) return;
  miniMap->points.clear();
  const auto course = Scene::Find<HoveringCourseCreator>();
  if (!course) return;
  for (const auto& piece : course->course) {
    const auto platform = piece ? piece->Find<HoveringPlatform>() : Ref<HoveringPlatform>();
    if (!platform) continue;
    for (const auto& checkpoint : platform->checkpoints) {
      if (!checkpoint) continue;
      const Vector3 place = checkpoint->Object().Position();
      miniMap->points.push_back({place.x, 0, place.z});
    }
  }
  auto& points = miniMap->points;
  // A lone checkpoint is 0 m from itself, so it counts as closed and is listed twice.
  if (!points.empty() && (points.front() - points.back()).Length() < 10) points.push_back(points.front());
}

}  // namespace orvessa::world
