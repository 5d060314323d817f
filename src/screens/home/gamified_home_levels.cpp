// Into a mission level and back: the dive, the rise, the wait for the result, and what follows it.
#include "app/device/camera_permission_manager.h"
#include "platform/animation/tween/tweens.h"
#include "screens/home/gamified_user_home_container.h"
#include "screens/home/gamified_user_home_controller.h"
#include "screens/progression/user_progression_ui_controller.h"

namespace orvessa::screens {
namespace {

// In sequence these give a dive of 0.5 + 0.25 + 1.5 = 2.25 seconds. kDiveDepth is the local height
// that the ship ends at, not a distance to travel.
constexpr float kPitchSeconds = 0.5f, kIgnition = 0.25f, kDiveSeconds = 1.5f, kDiveDepth = -0.1f;
// The slow rise applies while the result is still missing and gives it 1.5 more seconds to arrive.
constexpr float kQuickRise = 1.5f, kSlowRise = 3;
// One wait lasts 1 + 2 + 1 = 4 seconds, so four of them hold the ship for at most 16 seconds after
// the rise.
constexpr int kMostWaits = 4;

}  // namespace

// SelectExperience has already locked the input when it calls this, so each path that does not
// reach Dive has to unlock it again.
void GamifiedUserHomeController::StartExperience() {
  if (!selectedMissionViewModel_ || !selectedMissionViewModel_->level) {
    lockInput_ = false;
    return;
  }
  const app::MissionLevelStart start{.level = selectedMissionViewModel_->level,
                                     .missionId = selectedMissionViewModel_->missionId,
                                     .levelReference = selectedMissionViewModel_->levelReference,
                                     .levelPreferences = selectedMissionViewModel_->levelPreferences.levelPreferences};
  // A mission level needs the camera as much as any other.
  const auto permissions = app::CameraPermissionManager::GetInstance();
  // Captures start by value and tests self, so the answer depends neither on this stack frame nor
  // on the controller still being there.
  const auto begin = [self = Ref(*this), start](bool granted) {
    if (!self) return;
    if (!granted) {
      self->ResetScaleOfLastSelectedIcon();
      self->lockInput_ = false;
      return;
    }
    self->Dive(start);
  };
  if (permissions) {
    permissions->RunIfCameraPermissionGranted(begin);
  } else {
    begin(true);
  }
}

// Hands the mission to the navigation manager first and animates afterwards. The two meet again in
// the container's WaitForDive, which holds the level back until the sequence below completes.
void GamifiedUserHomeController::Dive(const app::MissionLevelStart& start) {
  StopAllFeedbacks();
  shipComponent->EnableShaking(false);
  shipComponent->EnableThrusters(true);
  if (musicAudioSource && musicAudioSource->IsPlaying()) {
    // A fade in may still be raising the volume. It is stopped first, or two routines would write
    // to the same volume.
    music_.Stop();
    music_ = StartRoutine(FadeMusicOut());
  }
  // Has to be false before StartMission receives the container: WaitForDive polls this flag, and a
  // true left from OnEnable would end that wait before the ship has moved.
  intoLevelAnimationFinished_ = false;
  // The card keeps the standing from before the level until the return counts the new stars in.
  if (userProgressionUIController) userProgressionUIController->DontUpdateOnComponentEnabled(true);
  if (app::NavigationManager::HasInstance()) app::NavigationManager::Instance()->StartMission(start, container_);

  // The ship keeps the heading that it took toward the chosen item.
  const float yaw = iconTurn_.IsActive() ? iconYaw_ : ShipEuler().y;
  iconTurn_.Kill();
  SceneObject& ship = shipComponent->Object();
  const Ref<ShipComponent> shipRef = shipComponent;
  shipSequence_.Kill();
  shipSequence_ = Sequence(ship)
                      .Append(TurnShipTo({90, yaw, 0}, kPitchSeconds))
                      .AppendCallback([shipRef] {
                        if (shipRef) shipRef->EnableThrusters(true);
                      })
                      .AppendInterval(kIgnition)
                      .Append(TweenLocalY(ship, kDiveDepth, kDiveSeconds))
                      .AppendCallback([this] { ResetScaleOfLastSelectedIcon(); })
                      .WithEase(Ease::Linear)
                      .OnComplete([this] { intoLevelAnimationFinished_ = true; });
}

// With no result id or no active mission there is nothing to wait for. The answer can change
// between calls, because OnActiveMissionsUpdated replaces activeMission_ while the ship is rising
// or waiting.
bool GamifiedUserHomeController::AwaitsResult(const std::optional<std::string>& lastResultID) const {
  return lastResultID && activeMission_ && !activeMission_->HasResultForLogId(*lastResultID);
}

// In orbit the visuals are refreshed at the end of the chain that starts here, through
// BackInOrbit. In the cockpit this does nothing, and Show refreshes the items itself.
void GamifiedUserHomeController::ReturnToOrbitIfRequired(std::optional<std::string> lastResultID) {
  if (!IsShipInOrbit()) return;
  shipComponent->EnableThrusters(true);
  SceneObject& ship = shipComponent->Object();
  // The ship comes back up nose first, heading along the orbit again.
  ship.SetLocalEulerAngles({-90, 0, 0});
  const float rise = AwaitsResult(lastResultID) ? kSlowRise : kQuickRise;
  shipSequence_.Kill();
  shipSequence_ = Sequence(ship)
                      .Append(TweenLocalY(ship, shipComponent->InitialPosition().y, rise))
                      .Append(TurnShipTo({0, 0, 0}, kPitchSeconds))
                      .WithEase(Ease::Linear)
                      .OnComplete([this, lastResultID] {
                        // Asked again, since the result may have arrived during the rise.
                        if (AwaitsResult(lastResultID)) {
                          WaitWithShip(1, lastResultID);
                        } else {
                          BackInOrbit();
                        }
                      });
}

// Turns the ship 45 degrees to one side, 45 to the other and back. The middle turn covers 90
// degrees in 2 seconds, so the speed stays the same throughout. count starts at 1.
void GamifiedUserHomeController::WaitWithShip(int count, std::optional<std::string> lastResultID) {
  SceneObject& ship = shipComponent->Object();
  const Vector3 q = ShipEuler();
  shipSequence_.Kill();
  shipSequence_ = Sequence(ship)
                      .Append(TurnShipTo({q.x, q.y + 45, q.z}, 1))
                      .Append(TurnShipTo({q.x, q.y - 45, q.z}, 2))
                      .Append(TurnShipTo(q, 1))
                      .OnComplete([this, count, lastResultID] {
                        // After the fourth wait the ship settles even if the result is still
                        // missing, so a result that never comes cannot hold up the home.
                        if (count < kMostWaits && AwaitsResult(lastResultID)) {
                          WaitWithShip(count + 1, lastResultID);
                        } else {
                          BackInOrbit();
                        }
                      });
}

void GamifiedUserHomeController::BackInOrbit() {
  shipComponent->EnableThrusters(false);
  shipComponent->EnableShaking(true);
  // The visuals depend on the mission, so without one they are put off. A wait left from an
  // earlier return is stopped first, to avoid refreshing twice.
  if (!activeMission_) {
    visualsWait_.Stop();
    visualsWait_ = StartRoutine(UpdateVisualsOnceMissionArrives());
    return;
  }
  UpdateVisualsIfRequired();
}

Routine GamifiedUserHomeController::UpdateVisualsOnceMissionArrives() {
  co_await Until([this] { return activeMission_ != nullptr; });
  UpdateVisualsIfRequired();
}

// Celebrates only a mission that was seen unfinished before. One that was already complete when it
// first arrived is not in nonCompletedMissionIds_ and gets the plain update.
void GamifiedUserHomeController::UpdateVisualsIfRequired() {
  if (IsShipInOrbit() && activeMission_ && activeMission_->hasCompleted() && MissionCelebrationNotYetSeen()) {
    showCelebrationSequence_ = true;
    UpdateVisuals(true);
  } else {
    UpdateVisuals(false);
  }
}

void GamifiedUserHomeController::UpdateVisuals(bool justCompleted) {
  // UpdateItems has to stand first: with the operands swapped, a just completed mission would
  // short-circuit the || and its stages would not be rebuilt.
  const bool fly = UpdateItems() || justCompleted;
  const Ref<UserProgressionUIController> card = userProgressionUIController;
  // Read before UpdateTopBar refreshes the display at the end, so the card starts from the count
  // shown so far.
  if (card && totalStarsDisplay) card->SetCurrentUserStars(totalStarsDisplay->Value());
  if (card && card->NeedsToUpdateUI()) {
    ShowProgressionBar();
    // The card counts first, and the flight or the unlocking waits for its callback.
    card->UpdateUI(true, [self = Ref(*this), fly] {
      if (self) self->MoveOn(fly);
    });
  } else {
    MoveOn(fly);
  }
  UpdateTopBar();
}

// Unlocks the input only when no flight follows; otherwise the lock is left as it stands.
void GamifiedUserHomeController::MoveOn(bool fly) {
  ShowProgressCard();
  if (fly) {
    FlyToLastItemContainer(manualFlySpeed);
  } else {
    lockInput_ = false;
  }
}

void GamifiedUserHomeController::PlayCelebrationSequence() {
  if (musicAudioSource) {
    music_.Stop();
    musicAudioSource->Stop();
  }
  const auto index = static_cast<std::size_t>(AudioClipTypes::Celebrate);
  const AudioClipPtr clip = index < soundEffects.size() ? soundEffects[index] : nullptr;
  PlayClip(AudioClipTypes::Celebrate);
  // The spin of two full turns lasts as long as the clip, or 2 seconds without one. A clip of 4
  // seconds gives 180 degrees a second.
  const float length = clip ? clip->Length() : 2;
  shipComponent->EnableShaking(false);
  shipComponent->EnableThrusters(false);
  onCelebration.Notify();
  shipSequence_.Kill();
  shipSequence_ = TweenSpin(shipComponent->Object(), {0, 720, 0}, length).WithEase(Ease::Linear).OnComplete([this] {
    showCelebrationSequence_ = false;
    if (musicEnabled && musicAudioSource) {
      // A fade stopped at the start of the celebration may have left the volume partway, so it is
      // set to full again.
      musicAudioSource->volume = 1;
      musicAudioSource->Play();
    }
    // From here on MissionCelebrationNotYetSeen is false for this mission, which keeps the
    // celebration from repeating.
    if (activeMission_) nonCompletedMissionIds_.erase(activeMission_->missionId);
    ShowProgressCard();
    LeaveOrbit();
  });
}

}  // namespace orvessa::screens
