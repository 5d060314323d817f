#pragma once

#include "platform/scene/component.h"

namespace orvessa::missions {

/// Spaces the correction cards that share it. Times are seconds.
class FeedbackCooldownController : public Component {
 public:
  float minTimeBetweenFeedbacks = 6;
  float minTimeBeforeFirstFeedback = 6;  ///< From each enabling.
  bool localAutoRegister = true;         ///< Serves every correction card on its own object.

  bool InCooldown() const { return timeLeft_ > 0; }
  void NotifyOnFeedback() { timeLeft_ = minTimeBetweenFeedbacks; }

 private:
  void OnEnable() override { timeLeft_ = minTimeBeforeFirstFeedback; }
  void OnFirstFrame() override;
  void OnFrame() override { timeLeft_ -= Time::Delta(); }

  float timeLeft_ = 0;
};

}  // namespace orvessa::missions
