/*
 * Takes the ship off the home's path for a one-time flight along the intro's own, then hands the
 * path back. StartCutscene sets narration, flight tween and director going together, and OnFrame
 * ends the scene once narration and director are both done. The flight's own completion puts the
 * follower back, so that step does not depend on Finish. The speed rays can be switched on and off
 * repeatedly, because OnCreate stores their settings before a fade alters them.
 */
#include "screens/home/guh_app_intro_cutscene_controller.h"

#include "app/preferences/app_preferences.h"
#include "platform/animation/tween/tweens.h"
#include "screens/home/gamified_user_home_controller.h"
#include "screens/home/guh_voice_over_controller.h"

namespace orvessa::screens {

using app::AppPreferences;

void GUHAppIntroCutsceneController::OnCreate() {
  // The cloud's copy first, so that a patient who saw it on another device does not see it again.
  seenIntro_ = AppPreferences::GetBool(HAS_SEEN_INTRO_KEY, false, false);
  if (speedRays) {
    raysRate_ = speedRays->rateOverTime;
    raysLifetime_ = speedRays->startLifetime;
    raysSpeed_ = speedRays->startSpeed;
    speedRays->Object().SetActive(false);
  }
}

// Relies on `controller`, which Initialize sets just before this call.
void GUHAppIntroCutsceneController::DoInitialize() {
  voiceController_ = controller->Object().Find<GUHVoiceOverController>();
}

void GUHAppIntroCutsceneController::StartCutscene() {
  // Marked at the start rather than in Finish, so a flight that is cut short does not play again.
  seenIntro_ = true;
  AppPreferences::SetBool(HAS_SEEN_INTRO_KEY, true, true);
  if (voiceController_) voiceController_->SetDelayVoices(kVoicePause);

  state_ = State::Playing;
  controller->LockInputs();
  controller->ShowMaskImmediate();
  audioSequences_.emplace(audioClips, PlayAudioSequenceHelper::TimingMode::Absolute);

  ShipComponent& ship = *controller->shipComponent;
  ship.EnableShaking(false);
  ship.EnableThrusters(true);

  // The ship leaves the home's path for the intro's, measured in world units, and comes back to where it was.
  SplineFollower& follower = *shipSplineController;
  follower.SetMode(SplineFollower::Mode::WorldUnits);
  // Read before SetSpline and SetPosition replace them; the completion callback carries these
  // copies until the flight ends.
  const Ref<Spline> homePath = follower.FollowedSpline();
  const float homePosition = follower.Position();
  const bool followedOn = follower.continuesOnFollowUp;
  follower.SetSpline(introSpline).SetPosition(0);
  follower.continuesOnFollowUp = true;
  flight_ = TweenNumber(*this, 0, introSpline->Length(), spaceShipTravelTime,
                        [path = shipSplineController](float distance) { path->SetPosition(distance); })
                .WithEase(Ease::InOutExpo)
                .OnComplete([this, homePath, homePosition, followedOn] {
                  shipSplineController->SetSpline(homePath).SetPosition(homePosition);
                  shipSplineController->continuesOnFollowUp = followedOn;
                  controller->shipComponent->EnableThrusters(false);
                });
  director->Play();
}

void GUHAppIntroCutsceneController::OnFrame() {
  if (state_ != State::Playing) return;
  audioSequences_->Update(Time::Delta());
  // The flight may end before the narration and the cameras; the view waits for both.
  if (audioSequences_->IsFinished() && !director->IsPlaying()) Finish();
}

void GUHAppIntroCutsceneController::Finish() {
  state_ = State::Finished;
  for (const Ref<VirtualCamera>& camera : vCams)
    if (camera) camera->priority = 0;
  if (voiceController_) voiceController_->SetDelayVoices(kVoicePause);
}

void GUHAppIntroCutsceneController::EnableSpeedRays() {
  if (!speedRays) return;
  // A fade still running would keep writing its falling values over the ones restored here.
  raysFade_.Kill();
  speedRays->rateOverTime = raysRate_;
  speedRays->startLifetime = raysLifetime_;
  speedRays->startSpeed = raysSpeed_;
  speedRays->Object().SetActive(true);
  speedRays->emissionEnabled = true;
  speedRays->Play();
}

// Fades from the current values, not the stored ones, so a call during an earlier fade carries on
// without a jump. At t = 0.5 a rate of 40 has dropped to 20 and a lifetime of 3 to 2. The object
// stays active until the fade is through, so the rays thin out instead of vanishing.
void GUHAppIntroCutsceneController::DisableSpeedRays() {
  if (!speedRays) return;
  raysFade_.Kill();
  const Ref<ParticleSystem> rays = speedRays;
  const FloatRange rate = rays->rateOverTime, lifetime = rays->startLifetime, speed = rays->startSpeed;
  raysFade_ = TweenNumber(*this, 0, 1, kSpeedRaysFadeSeconds, [rays, rate, lifetime, speed](float t) {
                rays->rateOverTime = {Lerp(rate.min, 0, t), Lerp(rate.max, 0, t)};
                rays->startLifetime = {Lerp(lifetime.min, 1, t), Lerp(lifetime.max, 1, t)};
                rays->startSpeed = {Lerp(speed.min, 0.01f, t), Lerp(speed.max, 0.01f, t)};
              }).OnComplete([rays] { rays->Object().SetActive(false); });
}

}  // namespace orvessa::screens
