/*
 * Flies the ship by turning input powers into small displacements and rotations, each checked
 * before it is applied. Thrust eases currentSpeed toward a target and passes the step to Move,
 * which the sideways and vertical forces share and which zeroes currentSpeed when the way is
 * blocked. Yaw also feeds turnForce, which lowers the thrust target in later calls. Points,
 * collected items and oxygen go to whoever is stored as driver, found by casting to the ability
 * needed.
 */
#include "player/vehicles/space_ship_controller.h"

#include <cmath>

#include "catalog/parameters/experience_configuration_controller.h"
#include "level/session/level_tags.h"
#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/rect_transform.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

constexpr const char* CameraName(SpaceShipController::Camera camera) {
  switch (camera) {
    case SpaceShipController::Camera::FlightCamera2:
      return "FlightCamera2";
    case SpaceShipController::Camera::FlightCamera3:
      return "FlightCamera3";
    default:
      return "FlightCamera";
  }
}

/// Every layer but the one that casts leave out.
constexpr LayerMask kVerticalLayers = ~LayerMask::Of({kIgnoreCastsLayer});

}  // namespace

void SpaceShipUI::SetSteerTarget(float target) {
  if (!steerTarget) return;
  const Vector2 position = steerTarget->AnchoredPosition();
  // At a frame of 0.02 seconds the mark covers a tenth of the gap: from 0 toward 1 it goes to 0.1,
  // then 0.19.
  steerTarget->SetAnchoredPosition({position.x + (target - position.x) * Time::Delta() * 5, position.y});
}

void SpaceshipDashboard::OnInteraction(input::CanInteract& theObject) {
  // Boarding comes before the state change, so a camera chosen by the new state replaces the one
  // chosen on boarding.
  if (const auto driver = theObject.GetTransform().Find<CanDrive>()) ship->MountPlayer(*driver, true, true);
  ship->playerBehaviour.ChangeState(onInteractionState);
}

void SpaceShipController::OnCreate() {
  playerBehaviour.SetController(this);
  for (const auto& delegate : Object().FindAllInChildren<SpaceshipDelegate>()) delegate->Setup(*this);
  damageHandler.blockAll = catalog::ExperienceConfigurationController::ShouldNoDamage();
  // The up direction at creation becomes the plane that GetNewRotation later draws the roll back
  // to.
  planeNormal = Object().Up();
}

void SpaceShipController::OnUpdate() {
  if (level::LevelTags::LevelIsPaused()) return;
  if (driver) {
    // The amount is per frame and not scaled by time; a driver that uses no oxygen is passed over.
    if (auto* breather = dynamic_cast<ConsumesOxygen*>(driver.Get())) breather->AddOxygen(1);
  }
  if (!HasMoreHealth()) currentSpeed = 0;
}

void SpaceShipController::UpdateCurrentSpeed(float newSpeed) {
  if (Input::IsHeld(Key::Space)) newSpeed *= 5;
  // The rate follows the sign of the target, not whether the ship is gaining speed. From 0 toward
  // 50 at rate 2, a frame of 0.02 seconds adds 2; a target of zero or below uses
  // decelerationSpeed.
  const float rate = newSpeed > 0 ? accelerationSpeed : decelerationSpeed;
  currentSpeed += (newSpeed - currentSpeed) * rate * Time::Delta();
}

void SpaceShipController::Move(Vector3 displacement, LayerMask castLayers) {
  const Vector3 center = centerPoint ? centerPoint->Position() : Object().Position();
  const float length = displacement.Length();
  // Looks ahead twice the step, and the length test keeps a zero displacement from being divided
  // by zero. The stop applies to sideways and vertical moves too, and the landing state waits for
  // that zero.
  if (length > 0 && Physics::SphereCast(center, sphereCastRadius, displacement / length, 2 * length,
                                        {castLayers, Triggers::Ignore})) {
    currentSpeed = 0;
    return;
  }
  if (!Physics::OverlapSphere(center, sphereCastRadius, {kMotionLayers, Triggers::Ignore}).empty()) return;
  Object().SetPosition(Object().Position() + displacement);
}

void SpaceShipController::AddThrustForce(float power) {
  if (!HasMoreHealth()) return;
  // A hard turn costs at most a fifth of the target: with turnForce at 1, a movementSpeed of 50
  // becomes 40.
  UpdateCurrentSpeed(std::max(0.8f, 1 - turnForce) * movementSpeed * power);
  Move(Object().Forward() * currentSpeed * Time::Delta(), kMotionLayers);
}

void SpaceShipController::AddHorizontalForce(float power) {
  Move(Object().Right() * (Time::Delta() * power * thrustParameters.horizontalPower), kMotionLayers);
}

void SpaceShipController::AddVerticalForce(float power) {
  Move(Object().Up() * (Time::Delta() * power * thrustParameters.verticalPower), kVerticalLayers);
}

void SpaceShipController::AddHorizontalRotationForce(float power) {
  if (!HasMoreHealth()) return;
  if (uiController) uiController->SetSteerTarget(power);
  Object().SetRotation(
      GetNewRotation({0, Time::Delta() * power * steerParameters.horizontalSteerPower, 0}, SteerLimit()));
  turnForce += (std::abs(power) - turnForce) * 2 * Time::Delta();
}

void SpaceShipController::AddVerticalRotationForce(float power) {
  if (!HasMoreHealth()) return;
  Object().SetRotation(
      GetNewRotation({Time::Delta() * power * steerParameters.verticalSteerPower, 0, 0}, SteerLimit()));
}

// Takes the turned nose direction and rebuilds the rotation around an up vector blended toward the
// plane. The weight is the squared cosine of the tilt: a level ship takes the plane's normal
// fully, one tilted by 60 degrees a quarter of the way, and one at 90 degrees keeps its own up.
Quaternion SpaceShipController::GetNewRotation(Vector3 eulerAngles, float limit) const {
  const Quaternion current = Object().Rotation();
  const Vector3 forward = (current * Quaternion::Euler(eulerAngles)) * Vector3::Forward();
  const Vector3 up = Object().Up();
  const float k = Dot(up, planeNormal);
  const float w = std::min(k * k, 1.0f);
  // An inverted ship is drawn to the opposite normal, so it stays inverted rather than rolling
  // over.
  const float side = k >= 0 ? 1.0f : -1.0f;
  const Quaternion result = Quaternion::LookRotation(forward, up + (planeNormal * side - up) * w);
  const Vector3 reached = result * Vector3::Forward();
  // The bound applies to world components of a unit vector: 80 gives 0.889, reached at about 63
  // degrees, while 180 gives 2 and can never refuse. A refused turn is dropped whole.
  const float bound = limit / 90;
  if (std::abs(reached.y) > bound || std::abs(reached.x) > bound) return current;
  return result;
}

void SpaceShipController::MountPlayer(CanDrive& newDriver, bool autoChangeCamera, bool) {
  // A driver that declines leaves the stored driver, the camera and the seat untouched.
  if (!newDriver.MountDrivable(*this)) return;
  driver = newDriver;
  const auto cameras = world::VirtualCamerasController::Shared();
  if (autoChangeCamera && cameras) cameras->SetCamera(CameraName(cameraType));
  // The parent is set first because the local position that follows is measured from the seat.
  newDriver.GetTransform().SetParent(playerSeat.Get());
  newDriver.GetTransform().SetLocalPosition({});
}

void SpaceShipController::DismountPlayer(CanDrive& oldDriver) {
  if (oldDriver.DismountDrivable(*this)) driver = nullptr;
}

bool SpaceShipController::Collect(input::Collectable& collectable) {
  auto* collector = driver ? dynamic_cast<input::CanCollect*>(driver.Get()) : nullptr;
  // With no driver able to collect, the answer is still true.
  return collector ? collector->Collect(collectable) : true;
}

void SpaceShipController::OnBlockerHit(Blocker& blocker) {
  if (!blocker.CanBlock()) return;
  currentSpeed = -0.5f * movementSpeed;
  // With a hitLimit of 3, a block power of 1 does a third of a point of damage; the cast keeps
  // that fraction.
  ApplyDamage(blocker.GetBlockPower() / static_cast<float>(hitLimit), DamageType::Normal);
}

void SpaceShipController::AddPoints(int value) {
  if (auto* score = driver ? dynamic_cast<HasScore*>(driver.Get()) : nullptr) score->AddPoints(value);
}

void SpaceShipController::ReducePoints(int value) {
  if (auto* score = driver ? dynamic_cast<HasScore*>(driver.Get()) : nullptr) score->ReducePoints(value);
}

int SpaceShipController::GetPoints() const {
  const auto* score = driver ? dynamic_cast<const HasScore*>(driver.Get()) : nullptr;
  return score ? score->GetPoints() : 0;
}

}  // namespace orvessa::player
