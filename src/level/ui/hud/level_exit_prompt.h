#pragma once

#include "platform/ui/controls/button.h"

namespace orvessa::level {

/// The way out of a level that is over and shows no score panel: one won without progression, or a mission's level
/// that failed and may not restart.
class LevelExitPrompt : public Component {
 public:
  Ref<SceneObject> prompt;
  Ref<Button> doneButton, resultsButton;
  float delay = 2;  ///< Real seconds, so that the score or the reason is seen first.

 private:
  void OnCreate() override;
  void OnFrame() override;

  float strandedFor_ = 0;
};

}  // namespace orvessa::level
