#pragma once

#include "platform/scene/component.h"

namespace orvessa::util {

/// Removes its object after a set time.
class Lifespan : public Component {
 public:
  float time = 0;  ///< Seconds; 0 or less ends the object in its first frame.

  void SetTime(float newTime) { time = newTime; }
  /// Counts the life anew from now.
  void ResetTime() { elapsedTime_ = 0; }

 protected:
  virtual void DestroySelf() { Object().Destroy(); }

 private:
  void OnFrame() override {
    elapsedTime_ += Time::Delta();
    if (time <= elapsedTime_) DestroySelf();
  }

  float elapsedTime_ = 0;
};

}  // namespace orvessa::util
