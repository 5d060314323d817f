#pragma once

#include "app/singleton.h"
#include "platform/scene/templates.h"

namespace orvessa::level {

class LevelStatusController;

/// Runs the pose engine while a level is played: makes the level's component controller, fits it to the played hand
/// and the device, and destroys it when the level has finished.
class TavrinComponentsManager : public app::TemporarySingleton<TavrinComponentsManager> {
 public:
  Template defaultControllerPrefab;                  ///< Empty: the level runs without the engine.
  Ref<LevelStatusController> levelStatusController;  ///< Looked up on creation when empty.

  /// Replaces the live controller. Does nothing for an empty template.
  void LoadComponentController(const Template& controller);
  void Unload();
  /// Unload, on the running level's manager if there is one.
  static void UnloadComponentController();

  /// Empty while none is live.
  Ref<SceneObject> CurrentComponentController() const { return currentComponentController_; }

 private:
  void DoOnAwake() override;
  void OnFrame() override;

  Ref<SceneObject> currentComponentController_;
};

}  // namespace orvessa::level
