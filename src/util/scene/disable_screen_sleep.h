#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "util/screen_utils.h"

namespace orvessa::util {

/// Keeps the screen on from its first frame until it is destroyed.
class DisableScreenSleep : public Component {
 private:
  void OnFirstFrame() override { oldSleepSetting_ = ScreenUtils::AllowSleep(false); }
  void OnDestroy() override {
    if (oldSleepSetting_) ScreenUtils::AllowSleep(*oldSleepSetting_);
  }

  std::optional<int> oldSleepSetting_;
};

}  // namespace orvessa::util
