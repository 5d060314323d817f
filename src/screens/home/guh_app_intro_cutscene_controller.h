#pragma once

#include <optional>
#include <vector>

#include "platform/animation/spline/spline.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/animation/tween/tween.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/effects/particle_system.h"
#include "screens/home/guh_cutscene_controller.h"
#include "screens/home/play_audio_sequence_helper.h"

namespace orvessa::screens {

class GUHVoiceOverController;

/// The flight that greets a patient the first time the home opens, once per account: the ship flies its own path
/// under the intro's cameras and narration, and comes to rest where the home had it.
class GUHAppIntroCutsceneController final : public GUHCutsceneController {
 public:
  static constexpr const char* HAS_SEEN_INTRO_KEY = "key-guh-cutscene-app-intro";
  /// Seconds for which the cockpit's nudge keeps quiet, from the start and again from the end.
  static constexpr float kVoicePause = 200;
  static constexpr float kSpeedRaysFadeSeconds = 2;

  enum class State { Waiting, Playing, Finished };

  std::vector<PlayAudioSequenceHelper::AudioClipRef> audioClips;  ///< At their times since the start.
  Ref<TimelineDirector> director;            ///< The cameras and effects; its signals call the speed rays.
  Ref<SplineFollower> shipSplineController;  ///< Carries the ship.
  Ref<Spline> introSpline;
  Ref<ParticleSystem> speedRays;
  std::vector<Ref<VirtualCamera>> vCams;
  float spaceShipTravelTime = 9;  ///< Seconds.

  void DoInitialize() override;
  bool IsFinished() const override { return state_ == State::Finished; }
  bool IsReady() const override { return state_ == State::Waiting && !seenIntro_; }
  void StartCutscene() override;

  void EnableSpeedRays();
  void DisableSpeedRays();
  State CurrentState() const { return state_; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Finish();

  State state_ = State::Waiting;
  bool seenIntro_ = false;
  std::optional<PlayAudioSequenceHelper> audioSequences_;
  Ref<GUHVoiceOverController> voiceController_;
  Tween flight_, raysFade_;
  FloatRange raysRate_, raysLifetime_, raysSpeed_;  ///< As the scene set them.
};

}  // namespace orvessa::screens
