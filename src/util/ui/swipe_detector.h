#pragma once

#include "platform/scene/component.h"

namespace orvessa::util {

/// Reports quick strokes anywhere on the screen. An exact diagonal counts as vertical.
class SwipeDetector : public Component {
 public:
  float maxSwipeTime = 0.5f;       ///< Seconds.
  float minSwipeDistance = 0.17f;  ///< Screen widths, in both directions.
  Notification<> onSwipeUp, onSwipeDown, onSwipeLeft, onSwipeRight;

 private:
  void OnFrame() override;
  void Judge(Vector2 stroke) const;

  Vector2 startPos_;
  double startTime_ = 0;
  std::optional<int> pointerId_;  ///< The first pointer down; further fingers are ignored.
};

}  // namespace orvessa::util
