#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Follows the flyer along a course, and keeps a signpost on what comes next.
class FlightRoute : public Component {
 public:
  /// In order, each facing the way the course goes on. A landing island must be collected; the others need only be
  /// left behind, so a missed ring or a short cut holds nobody up.
  std::vector<Ref<SceneObject>> waypoints;
  Ref<SceneObject> flyer, signpost;

  SceneObject& Next() const { return *waypoints.at(next_); }

 private:
  void OnFrame() override;

  size_t next_ = 0;
};

}  // namespace orvessa::content
