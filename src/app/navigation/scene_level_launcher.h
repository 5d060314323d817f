#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::app {

/// Replaces its scene with another as soon as it starts.
class SceneLevelLauncher : public Component {
 public:
  std::string sceneName;

  void StartScene() const { SceneLoader::Load(sceneName); }

 private:
  void OnFirstFrame() override { StartScene(); }
};

}  // namespace orvessa::app
