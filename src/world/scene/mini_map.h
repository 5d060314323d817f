#pragma once

#include <map>
#include <vector>

#include "platform/core/notification.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa {
class Camera;
class LineRenderer;
}  // namespace orvessa

namespace orvessa::world {

/// Something that the mini-map marks: it announces itself when it starts.
class MiniMapObject : public Component {
 public:
  enum class MiniMapObjectType { Player = 0, Bot = 1 };

  MiniMapObjectType type = MiniMapObjectType::Player;

  /// Every object that starts, process-wide.
  static Notification<MiniMapObject&>& OnJoin();

 private:
  void OnFirstFrame() override { OnJoin().Notify(*this); }
};

/// A marker that stays where its object is.
class MiniMapObjectTracker : public Component {
 public:
  Ref<SceneObject> toTrack;

  void Setup(SceneObject& tracked, Quaternion rotation);

 private:
  void OnLateFrame() override;
};

/// Draws a hover course from above through its checkpoints, and puts a marker on every object that the mini-map marks.
/// An object that it finds when it starts and that also announces itself gets one marker.
class MiniMapObjectsCreator : public Component {
 public:
  struct TypeToElement {
    MiniMapObject::MiniMapObjectType type = MiniMapObject::MiniMapObjectType::Player;
    Template prefab;  ///< Gets a MiniMapObjectTracker.
  };

  Ref<Camera> camera;  ///< The markers turn as it does.
  std::vector<TypeToElement> types;
  Ref<SceneObject> container;  ///< The markers' parent.
  Ref<LineRenderer> miniMap;   ///< The course's outline.

  void CreateTracker(MiniMapObject& object);
  /// The outline through the first active course's checkpoints, on the ground plane; closed when its ends are less
  /// than 10 m apart.
  void DrawCourse();

 private:
  void OnFirstFrame() override;

  std::map<MiniMapObject::MiniMapObjectType, Template> dict_;
  std::vector<Ref<MiniMapObject>> marked_;
};

}  // namespace orvessa::world
