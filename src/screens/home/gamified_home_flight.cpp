// The view's flights: up to the orbit, between the stages, and back down to the cockpit.
#include "platform/animation/tween/tweens.h"
#include "screens/home/gamified_user_home_controller.h"

namespace orvessa::screens {
namespace {

constexpr float kShipTurnSeconds = 0.5f;
// Runs from the start of a flight, not from its arrival.
constexpr float kForwardTurnDelay = 1.2f;

}  // namespace

SplineFollower& GamifiedUserHomeController::View() const { return cameraContainerEntry->Get<SplineFollower>(); }

// The place is read from the spline that the view follows, not from the state. It becomes true in
// ArriveInOrbit, before the flight along the stages, and stays true until WayDown changes the
// spline.
bool GamifiedUserHomeController::IsShipInOrbit() const {
  return cameraContainerEntry && orbitSpline && View().FollowedSpline() == orbitSpline;
}

bool GamifiedUserHomeController::IsShipInCockpit() const {
  return cameraContainerEntry && entrySpline && View().FollowedSpline() == entrySpline;
}

// With a gap of 0.1 and an offset of 0.05, stage 2 stands at 0.25.
float GamifiedUserHomeController::StagePosition(int index) const {
  return containerGap * static_cast<float>(index) + containerOffset;
}

Vector3 GamifiedUserHomeController::ShipEuler() const { return shipComponent->Object().LocalEulerAngles(); }

Tween GamifiedUserHomeController::TurnShipTo(Vector3 eulerDegrees, float seconds) {
  return TweenLocalRotation(shipComponent->Object(), Quaternion::Euler(eulerDegrees), seconds);
}

// Changes the heading alone and keeps the other two angles. Callers pass the value of a
// ShipDirection as degrees, so the enum's values must remain headings.
void GamifiedUserHomeController::RotateShipToFlyingDirection(float degrees) {
  const Vector3 euler = ShipEuler();
  shipTurn_.Kill();
  shipTurn_ = TurnShipTo({euler.x, degrees, euler.z}, kShipTurnSeconds);
}

// The way up from the cockpit. The view runs along the entry spline to its end, where
// ArriveInOrbit takes over.
void GamifiedUserHomeController::OnFlyToPlanet() {
  SetState(State::Transition);
  StopCockpitAmbience();
  StopAllFeedbacks();
  shipComponent->EnableShaking(true);
  if (flyingCamera) flyingCamera->SetEnabled(true);
  if (cockpitCamera) cockpitCamera->SetEnabled(false);
  for (const Ref<SceneObject>& button : {exitButton, flyToOrbitButton, flyToOrbitButtonInactive}) {
    if (button) button->SetActive(false);
  }
  shipComponent->EnableThrusters(true);
  SplineFollower& view = View();
  const float from = view.Position(), to = entrySpline->Length();
  // The time is distance over speed, so the pace is the same from any starting point: 100 units at
  // 20 a second take 5 seconds, the last 50 take 2.5. Each move of the view is kept in viewMove_
  // and ends the one before, so two never set the position together.
  viewMove_.Kill();
  viewMove_ = TweenNumber(*this, from, to, (to - from) / kClimbSpeed, [&view](float at) { view.SetPosition(at); })
                  .WithEase(Ease::Linear)
                  .OnComplete([this] { ArriveInOrbit(); });
}

void GamifiedUserHomeController::ArriveInOrbit() {
  // From here a position is a share of the orbit, no longer a distance, so the stage gap and the
  // flight speeds are read as shares too.
  View().SetSpline(orbitSpline).SetMode(SplineFollower::Mode::Fraction).SetPosition(0);
  if (minimap) {
    minimap->Show(true);
    minimap->UpdateSpline(static_cast<int>(experienceContainers_.size()));
  }
  shipComponent->EnableShaking(true);
  if (leaveOrbitButton) leaveOrbitButton->SetActive(true);
  FlyToLastItemContainer(autoFlySpeed);
}

// Starts a chain of single hops, which ArriveAtStage continues for as long as the next stage is
// open.
void GamifiedUserHomeController::FlyToLastItemContainer(float speed) {
  if (WaypointExist(ShipDirection::Forward, currentContainerIndex_ + 1)) {
    FlyToWaypoint(ShipDirection::Forward, speed, -1, true);
    return;
  }
  // No flight means no arrival, so the ship is brought to rest and the input released here.
  shipComponent->EnableThrusters(false);
  lockInput_ = false;
}

// Flies one stage only; ArriveAtStage goes on from there to the target or to the last open stage.
// The result is true only if a flight between stages began. It is false for a closed way and also
// when the orbit is left.
bool GamifiedUserHomeController::FlyToWaypoint(ShipDirection direction, float speed, int targetIndex, bool flyToLast) {
  if (flyToLast) {
    if (targetIndex != -1) Log::Warn("Expected target to be -1");
    targetIndex = -1;
  }
  const int next = direction == ShipDirection::Forward ? currentContainerIndex_ + 1 : currentContainerIndex_ - 1;
  // Going back from stage 0 gives -1. This must come before WaypointExist, which refuses negative
  // numbers.
  if (direction == ShipDirection::Backward && next == -1) {
    LeaveOrbit();
    return false;
  }
  if (!WaypointExist(direction, next)) return false;

  StopAllFeedbacks();
  ResetScaleOfLastSelectedIcon();
  shipComponent->EnableThrusters(true);
  SplineFollower& view = View();
  // Taking the offset off again leaves containerGap * next: with a gap of 0.1, stage 3 puts the
  // view at 0.3. From 0.2 at a speed of 0.05 that takes 2 seconds.
  const float from = view.Position(), to = StagePosition(next) - containerOffset;
  viewMove_.Kill();
  viewMove_ =
      TweenNumber(*this, from, to, std::abs(to - from) / speed, [&view](float at) { view.SetPosition(at); })
          .WithEase(Ease::Linear)
          .OnComplete([this, direction, targetIndex, flyToLast] { ArriveAtStage(direction, targetIndex, flyToLast); });
  if (minimap) minimap->RotateShip(direction == ShipDirection::Forward ? 0.0f : 180.0f);
  // The index names the destination from takeoff on, so during a flight it is not the stage that
  // was left. ArriveAtStage relies on this when it compares it with the target.
  currentContainerIndex_ = next;
  SetContainerAlpha();
  if (minimap) minimap->MoveShip(next);
  return true;
}

// Ends each hop, also at stages that are only passed. A celebration comes first and breaks off the
// chain; then a further hop is tried. Only if none starts do the thrusters stop and the input open
// again.
void GamifiedUserHomeController::ArriveAtStage(ShipDirection direction, int targetIndex, bool flyToLast) {
  SetState(State::AtLevelStage);
  if (showCelebrationSequence_) return PlayCelebrationSequence();
  if (flyToLast && FlyToWaypoint(ShipDirection::Forward, autoFlySpeed, -1, true)) return;
  // A flight from stage 1 to target 3 arrives at 2, hops again and rests at 3. A closed stage on
  // the way ends it early, and a target of -1 means a single hop.
  if (targetIndex >= 0 && targetIndex != currentContainerIndex_ &&
      FlyToWaypoint(direction, manualFlySpeed, targetIndex, false)) {
    return;
  }
  shipComponent->EnableThrusters(false);
  lockInput_ = false;
}

bool GamifiedUserHomeController::WaypointExist(ShipDirection direction, int nextIndex) const {
  const auto holdsOpenLevels = [this](int index) {
    const Ref<SceneObject>& stage = experienceContainers_[static_cast<std::size_t>(index)];
    const auto items = stage ? stage->Find<ExperienceItemsContainerComponent>() : nullptr;
    // A missing stage, or one without an items container, counts as closed.
    return items && items->HoldsOpenLevels();
  };
  const int count = static_cast<int>(experienceContainers_.size());
  switch (direction) {
    case ShipDirection::Forward:
      // The range is tested before the lookup, which indexes the stages unchecked.
      if (nextIndex < 0 || nextIndex >= count) return false;
      // During a celebration a forward flight may enter a stage that is still locked; a backward
      // flight may not.
      return showCelebrationSequence_ || holdsOpenLevels(nextIndex);
    case ShipDirection::Backward:
      if (nextIndex < 0 || nextIndex >= count) return false;
      return holdsOpenLevels(nextIndex);
  }
  return false;
}

void GamifiedUserHomeController::OnSwipeUp() {
  if (lockInput_ || shipComponent->Flying() || !allowMissionNavigation || !IsShipInOrbit()) return;
  RotateShipToFlyingDirection(static_cast<float>(ShipDirection::Backward));
  // From stage 0 this leaves the orbit and returns false. The ship must then keep its backward
  // heading, so no forward turn is scheduled.
  if (FlyToWaypoint(ShipDirection::Backward, manualFlySpeed, -1, false)) ScheduleForwardTurn();
}

void GamifiedUserHomeController::OnSwipeDown() {
  // The last stage is turned away before the ship moves: with 5 stages, at index 4.
  if (lockInput_ || shipComponent->Flying() || !allowMissionNavigation || !IsShipInOrbit() ||
      currentContainerIndex_ == containerCount_ - 1) {
    return;
  }
  RotateShipToFlyingDirection(static_cast<float>(ShipDirection::Forward));
  FlyToWaypoint(ShipDirection::Forward, manualFlySpeed, -1, false);
}

void GamifiedUserHomeController::OnFlyToIndex(int index) {
  if (lockInput_ || shipComponent->Flying() || index == currentContainerIndex_) return;
  const ShipDirection direction = currentContainerIndex_ < index ? ShipDirection::Forward : ShipDirection::Backward;
  RotateShipToFlyingDirection(static_cast<float>(direction));
  // The index is not checked here; WaypointExist tests every hop toward it.
  if (FlyToWaypoint(direction, manualFlySpeed, index, false)) ScheduleForwardTurn();
}

void GamifiedUserHomeController::ScheduleForwardTurn() {
  // Only the latest request counts, so both the waiting call and a turn already running are
  // dropped.
  forwardTurn_.Stop();
  rotateShipAfterDelayTween_.Kill();
  forwardTurn_ = CallAfter(kForwardTurnDelay, [this] {
    // The angles are read when the delay is over, so the turn keeps the tilt the ship has then.
    const Vector3 euler = ShipEuler();
    rotateShipAfterDelayTween_ = TurnShipTo({euler.x, 0, euler.z}, kShipTurnSeconds);
    if (minimap) minimap->TurnForward();
  });
}

void GamifiedUserHomeController::OnLeaveOrbitButtonClicked() {
  if (shipComponent->Flying()) return;
  LeaveOrbit();
}

// Reached by the button and by flying back from stage 0. A forward turn still waiting is stopped
// first, or it would swing the ship round during the flight back.
void GamifiedUserHomeController::LeaveOrbit() {
  forwardTurn_.Stop();
  // The next climb counts its hops from stage 0.
  currentContainerIndex_ = 0;
  shipComponent->EnableThrusters(true);
  if (minimap) {
    minimap->MoveShip(0);
    minimap->Show(false);
  }
  if (leaveOrbitButton) leaveOrbitButton->SetActive(false);
  ResetContainersScaleAndAlpha();
  RotateShipToFlyingDirection(static_cast<float>(ShipDirection::Backward));
  SplineFollower& view = View();
  // Set before the position is read, so that it is taken as a distance, which divided by the speed
  // gives seconds.
  view.SetMode(SplineFollower::Mode::WorldUnits);
  const float from = view.Position();
  viewMove_.Kill();
  viewMove_ = TweenNumber(*this, from, 0, from / kLeaveOrbitSpeed, [&view](float at) { view.SetPosition(at); })
                  .WithEase(Ease::Linear)
                  .OnComplete([this] { WayDown(); });
}

void GamifiedUserHomeController::WayDown() {
  SetContainerAlpha();
  SplineFollower& view = View();
  const float length = entrySpline->Length();
  // The descent runs the entry spline backward, from its end to 0.
  view.SetSpline(entrySpline).SetMode(SplineFollower::Mode::WorldUnits).SetPosition(length);
  const Ref<ShipComponent> ship = shipComponent;
  viewMove_.Kill();
  // The sequence turns the ship itself, and a turn still running would work against it.
  shipTurn_.Kill();
  // The view comes down first, then the ship turns level. Only after both do the cameras change
  // back and the state become InCockpit, so whatever reacts to that state finds the ship at rest.
  viewMove_ =
      Sequence(*this)
          .Append(TweenNumber(*this, length, 0, length / kDescentSpeed, [&view](float at) { view.SetPosition(at); })
                      .WithEase(Ease::Linear)
                      .OnComplete([ship] {
                        if (ship) ship->EnableThrusters(false);
                      }))
          .Append(TurnShipTo({0, 0, 0}, kShipTurnSeconds))
          .WithEase(Ease::Linear)
          .OnComplete([this] {
            if (flyingCamera) flyingCamera->SetEnabled(false);
            if (cockpitCamera) cockpitCamera->SetEnabled(true);
            shipComponent->EnableShaking(false);
            shipComponent->ResetPosition();
            SetState(State::InCockpit);
          });
}

void GamifiedUserHomeController::UpdateMinimap(float progress) {
  if (!minimap) return;
  minimap->UpdateProgress(progress);
  // The stages are updated only in orbit, while the progress is passed on anywhere.
  if (IsShipInOrbit()) minimap->UpdateSpline(static_cast<int>(experienceContainers_.size()));
}

}  // namespace orvessa::screens
