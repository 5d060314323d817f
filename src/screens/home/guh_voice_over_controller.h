#pragma once

#include <string>
#include <vector>

#include "screens/home/cockpit_nudge.h"
#include "screens/home/gamified_user_home_controller.h"

namespace orvessa::screens {

/// Asks a patient who sits in the cockpit with a mission not yet begun to start it, once, after a while. Sits on the
/// home's object.
class GUHVoiceOverController final : public Component {
 public:
  float delayMissionNotStartedClips = 6;                ///< Seconds.
  std::vector<std::string> clipsWhenMissionNotStarted;  ///< Voice-over keys; one is picked at random.

  /// Seconds of a voice pause that must run out before the wait even begins.
  float DelayVoices() const { return nudge_.delayVoices; }
  void SetDelayVoices(float seconds) { nudge_.delayVoices = seconds; }
  bool Delivered() const { return nudge_.delivered; }

 private:
  void OnCreate() override;
  void OnFrame() override;

  CockpitNudge nudge_;
  Ref<GamifiedUserHomeController> controller_;
};

}  // namespace orvessa::screens
