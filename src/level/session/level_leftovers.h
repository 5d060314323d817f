#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orvessa::level {

/// Takes with its level whatever was spawned without a parent meanwhile, such as effects that outlive their cause.
/// Canvases stay: dialogs and toasts belong to the app.
class LevelLeftovers : public Component {
 private:
  void OnCreate() override;
  void OnDestroy() override;

  std::vector<Ref<SceneObject>> earlierRoots_;
};

}  // namespace orvessa::level
