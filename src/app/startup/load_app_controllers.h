#pragma once

#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa::app {

/// In the main scene: makes the process-wide managers the first time, or goes back to the launcher when the backend
/// has not been set up.
class LoadAppControllers : public Component {
 public:
  /// The managers exist before anything else of the scene is created.
  static constexpr int kExecutionOrder = -10'000;

  Template AppControllerPrefab;

  /// While true, the launcher is on its way back and the rest of the scene should do nothing.
  static bool RequiresReloading();

 private:
  void OnCreate() override;
};

/// Adds the managers of this module that no start-up step makes. The user manager must exist when they are created.
void AddAppServices(SceneObject& bundle);

}  // namespace orvessa::app
