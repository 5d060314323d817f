#pragma once

namespace orvessa::screens {

/// When the cockpit asks a patient who has not begun the mission to begin: once, after a voice pause and then a wait,
/// both counted only in the frames in which the patient sits in the cockpit with the mission not yet begun.
struct CockpitNudge {
  float delayMissionNotStartedClips = 6;  ///< Seconds of the wait.
  float delayVoices = 0;                  ///< Seconds of a pause that must run out first.
  float timer = 6;                        ///< Seconds left of the wait.
  bool delivered = false;

  /// On every change of the home's state or mission.
  void Restart() { timer = delayMissionNotStartedClips; }
  /// Counts down one such frame; true in the one frame in which the nudge is due.
  bool Step(float frameSeconds) {
    if (delivered) return false;
    delayVoices -= frameSeconds;
    if (delayVoices > 0) return false;
    timer -= frameSeconds;
    if (timer >= 0) return false;
    delivered = true;
    return true;
  }
};

}  // namespace orvessa::screens
