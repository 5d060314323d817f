#pragma once

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::input {
class PosePresenceAggregator;
}

namespace orvessa::level {

/// Arrows that tell the player where to move, and a warning while other people disturb the camera.
class GuidanceUIController : public Component {
 public:
  Ref<CanvasGroup> moveLeftWarning, moveRightWarning, moveTopWarning;  ///< The top one means "move back".
  float speed = 2;                                                     ///< Of their fades, in alpha per second.
  Ref<input::PosePresenceAggregator> posePresenceAggregator;           ///< The scene's when empty.

  Ref<SceneObject> interferenceContainer;
  std::vector<Ref<Image>> inferenceColorableElements;
  Color interferenceGreenColor, interferenceYellowColor, interferenceRedColor;

  Ref<SceneObject> debugContainer;
  Ref<Image> posePresenceDebug, posePresenceInstruction;  ///< Marks for the number of persons and for the suggestion.
  float debugUpdateTime = 0.3f;                           ///< Seconds between two looks at the framing.
  Color singlePosePresentColor{0, 1, 0, 0.3f}, multiPosePresentColor{1, 1, 0, 1}, noPosesPresentColor{1, 0, 0, 1};
  Color isMatchingNoSuggestion{0, 1, 0, 0.3f}, isMatchingMoveBackColor{0.5f, 0, 0, 0.3f};
  Color isMatchingMoveLeftColor{0, 0.5f, 0.5f, 0.3f}, isMatchingMoveRightColor{0, 0, 0.5f, 0.3f};
  Color isNotMatchingNoSuggestion{1, 1, 1, 1}, isNotMatchingMoveBackColor{1, 0, 0, 1};
  Color isNotMatchingMoveLeftColor{0, 1, 1, 1}, isNotMatchingMoveRightColor{0, 0, 1, 1};

  void ShowMoveLeftWarning(bool show) { showLeftWarning_ = show; }
  void ShowMoveRightWarning(bool show) { showRightWarning_ = show; }
  void ShowMoveBackWarning(bool show) { showBackWarning_ = show; }
  void HideAll() { showLeftWarning_ = showRightWarning_ = showBackWarning_ = false; }
  void ShowPoseDebug(bool show) { debugContainer->SetActive(show); }

 private:
  void OnCreate() override;
  void OnFrame() override;

  void Fade(CanvasGroup& warning, bool show) const;
  Color PersonsColor() const;
  Color SuggestionColor() const;
  void UpdateInterference();

  bool showLeftWarning_ = false, showRightWarning_ = false, showBackWarning_ = false;
  double timeToUpdateDebug_ = 0;
};

}  // namespace orvessa::level
