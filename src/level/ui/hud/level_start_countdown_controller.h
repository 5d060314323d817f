#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orvessa::level {

/// Shows the steps of the countdown before play, one at a time.
class LevelStartCountdownController : public Component {
 public:
  std::vector<Ref<SceneObject>> elements;

  void StartCountdown() { ShowOnly(0); }
  /// The steps share 0..1 evenly; from 1 on none is shown.
  void ShowElement(float progress);
  void EndCountdown() { Object().SetActive(false); }

 private:
  void ShowOnly(int index);

  int currentElement_ = 0;
};

}  // namespace orvessa::level
