#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orvessa::app {

/// Runs one level template inside a development scene, without the rest of the app.
class AppInterface : public Component {
 public:
  Ref<SceneObject> simulatorCanvas;  ///< Shown while no level runs.
  std::string levelPrefab;           ///< The template's address.
  Ref<SceneObject> gameLevelContainer;

  void StartExperience();
  void ExitExperience();

 private:
  Ref<SceneObject> loadedLevel_;
};

}  // namespace orvessa::app
