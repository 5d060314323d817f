/*
 * Turns a rider's input into a hover bike's motion, and that motion into tilt, flames, sound and
 * camera. The rider's behaviour, or its auto-pilot, calls the force methods, which clear flags
 * that the bike's own update reads to decide whether to brake or straighten. That update also ages
 * the modifiers, applies gravity and publishes `currentSpeed` for the checks and effects that read
 * it. `driver` ties the two sides together: it is set on mounting and cleared last on dismounting.
 */
#include "player/vehicles/hoverbike_controller.h"

#include <algorithm>
#include <cmath>

#include "input/motion/motion_input.h"
#include "input/motion/motion_input_declaration.h"
#include "level/session/level_tags.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "player/core/player_events.h"
#include "world/objects/marked_collider.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {

namespace {

constexpr std::string_view CameraName(HoverbikeController::CameraType type) {
  switch (type) {
    case HoverbikeController::CameraType::HoverCamera:
      return "HoverCamera";
    case HoverbikeController::CameraType::HoverCameraFast:
      return "HoverCameraFast";
    case HoverbikeController::CameraType::PlayCamera:
      break;
  }
  return "PlayCamera";
}

}  // namespace

// Modifiers

void HoverbikeSpeedModifier::OnStart(HoverbikeController& controller) {
  // Boosts multiply, so overlapping ones can end in any order: two of 2 take 1 to 4, and each end
  // halves it. `multiplier` must not be 0, since OnEnd divides by it.
  controller.speedMultiplier *= multiplier;
  controller.SwitchCamera(HoverbikeController::CameraType::HoverCameraFast);
  controller.effectsManager.SpawnSpeedEffect(controller.Object());
}

void HoverbikeSpeedModifier::OnEnd(HoverbikeController& controller) {
  controller.speedMultiplier /= multiplier;
  controller.SwitchCamera(HoverbikeController::CameraType::HoverCamera);
}

void HoverbikeSpeedOverAllSpeedModifier::OnStart(HoverbikeController& controller) {
  // Nothing takes this factor out again, as its OnEnd is empty; adding a second such modifier
  // compounds with the first.
  controller.speedMultiplier *= multiplier;
}

void HoverbikeModiferManager::AddModifier(HoverbikeController& controller,
                                          std::shared_ptr<HoverbikeModifier> modifier) {
  modifiers.push_back(modifier);
  modifier->OnStart(controller);
}

void HoverbikeModiferManager::Update(HoverbikeController& controller, float deltaTime) {
  for (auto it = modifiers.begin(); it != modifiers.end();) {
    const auto modifier = *it;
    // Ageing comes before the update, so a modifier still gets OnUpdate on the frame in which it
    // expires; one with a duration of 0 gets exactly one.
    modifier->elapsedTime += deltaTime;
    // Neither this call nor OnEnd may add or remove modifiers, because that would invalidate `it`.
    modifier->OnUpdate(controller, deltaTime);
    if (modifier->IsExpired()) {
      modifier->OnEnd(controller);
      it = modifiers.erase(it);
    } else {
      ++it;
    }
  }
}

void HoverbikeModiferManager::Clear(HoverbikeController& controller) {
  // Modifiers that still have time left are ended too, so that each can undo its change.
  for (const auto& modifier : modifiers) modifier->OnEnd(controller);
  modifiers.clear();
}

// Effects and sound

void HoverbikeEffectsManager::AddEffects() {
  // An effect without a template never gets a spawner, and the spawn methods then do nothing.
  if (hitEffect) hitSpawnEffects.emplace(hitEffect);
  if (speedEffect) speedSpawnEffects.emplace(speedEffect);
}

void HoverbikeEffectsManager::SpawnHitEffect(Vector3 position, Vector3 direction) {
  if (hitSpawnEffects) hitSpawnEffects->MakeEffect(position, Quaternion::LookRotation(direction));
}

void HoverbikeEffectsManager::SpawnSpeedEffect(SceneObject& transformToAttach) {
  if (speedSpawnEffects) speedSpawnEffects->MakeEffect(transformToAttach);
}

void HoverbikeAudioController::UpdateEngineForce(float currentForce) {
  const float delta = Time::Delta();
  force += (currentForce - force) * delta;
  for (const AudioComponent& component : components) {
    if (!component.source) break;
    // At full force with the default pitches and a turn multiplier of 1.25, the target is 0.6 +
    // (1.25 - 0.6) = 1.25. At force 0 turning has no influence and the target is `minPitch`.
    const float target = component.minPitch + force * (component.maxPitch * turnMultiplier - component.minPitch);
    component.source->pitch += (target - component.source->pitch) * delta * 3;
    // Volume needs no smoothing of its own, since `force` is already smoothed.
    component.source->volume = component.minVolume + (component.maxVolume - component.minVolume) * force;
  }
}

// The rider

void PlayerHoverbikeBehaviour::SetController(HoverbikeController& bike) {
  hoverbike = &bike;
  autoPilot.racer = bike;
}

void PlayerHoverbikeBehaviour::Setup(IPlayerController& controller, const std::vector<AttributeInfo>&) {
  player = controller;
  playerTransform = controller.GetTransform();
  OnVisualsUpdate(controller);
}

void PlayerHoverbikeBehaviour::OnVisualsUpdate(IPlayerController& controller) {
  animator = controller.GetAnimator();
  // New visuals may bring another animator, so the controller is assigned again each time.
  if (animator && animatorController) animator->SetController(animatorController);
}

// Keys override the motion input, and A wins when both A and D are held.
float PlayerHoverbikeBehaviour::GetTurnInput() const {
  if (Input::IsHeld(Key::A)) return -1;
  if (Input::IsHeld(Key::D)) return 1;
  return input::MotionInput::GetValue(input::MotionInputDeclaration::HoverbikeTurn);
}

float PlayerHoverbikeBehaviour::GetForwardInput() const {
  if (Input::IsHeld(Key::W)) return 1;
  return input::MotionInput::GetValue(input::MotionInputDeclaration::HoverbikeMoveForward);
}

bool PlayerHoverbikeBehaviour::GetDismountInput() const {
  return allowDismount &&
         (Input::WentDown(Key::F) || input::MotionInput::GetStart(input::MotionInputDeclaration::Defend));
}

bool PlayerHoverbikeBehaviour::UpdateAutoPilot() {
  auto* tag = player ? player->GetTag<UseAutoPilotData>() : nullptr;
  if (!tag || !hoverbike) return false;
  tag->time -= Time::Delta();
  // The pilot still steers on the frame in which the time runs out: 0.01 s left and a frame of
  // 0.02 s remove the tag, and the rider's input counts from the next frame. `tag` must not be
  // read after the removal.
  if (tag->time <= 0) player->RemoveTag<UseAutoPilotData>();
  autoPilot.UpdateAutoPilot(hoverbike->Object());
  return true;
}

void PlayerHoverbikeBehaviour::CorrectWrongWay() {
  const auto* course = player->GetTag<CourseForwardIndication>();
  // A zero course vector has no direction to compare with or to turn to.
  if (!course || course->forward.Length() < 1e-5f) return;
  const float angle = SignedAngle(playerTransform->Forward(), course->forward, Vector3::Up());
  // Facing 120 degrees off the course snaps the bike round at once; 60 degrees off is left to the
  // rider.
  if (std::abs(angle) > 90) hoverbike->RotateTowards(course->forward);
}

void PlayerHoverbikeBehaviour::Update() {
  // While the auto-pilot drives, the rider's input is ignored, including the one for getting off.
  if (UpdateAutoPilot()) return;
  if (!hoverbike || !player || !level::LevelTags::LevelIsRunning()) return;
  CorrectWrongWay();
  // Called even without input, so that power 0 eases the tilt back and the bike's update does not
  // straighten it as well.
  hoverbike->AddHorizontalRotationForce(GetTurnInput());
  const float forward = GetForwardInput();
  if (forward > 0) hoverbike->AddThrustForce(forward);
  if (GetDismountInput()) {
    hoverbike->Break(0);
    const auto rider = playerTransform->Find<CanDrive>();
    // `currentSpeed` is the value from the bike's last update, so the braking just applied does
    // not show in it yet.
    if (hoverbike->GetCurrentSpeed() <= 0.1f && rider) hoverbike->DismountPlayer(*rider);
  }
}

void PlayerHoverbikeBehaviour::UpdateWhenDisabled() {
  UpdateAutoPilot();
  if (const auto rider = player ? player->GetTransform().Find<CanDrive>() : nullptr) {
    // Holds the rider at the driver's place while this behaviour is disabled.
    rider->GetTransform().SetLocalPosition(hoverbike ? hoverbike->GetDriverPosition() : Vector3{});
  }
}

// The bike

void HoverbikeController::OnCreate() {
  // Until this has run, the behaviour has no bike and its Update does nothing.
  playerBehaviour.SetController(*this);
  effectsManager.AddEffects();
}

void HoverbikeController::AddModifier(std::shared_ptr<HoverbikeModifier> modifier) {
  modiferManager_->AddModifier(*this, std::move(modifier));
}

void HoverbikeController::SwitchCamera(CameraType type) const {
  // The rider is looked up through `driver`, so mounting must set it before a switch and
  // dismounting must clear it after.
  if (!driver) return;
  const auto rider = driver->GetPlayer();
  if (!rider || !rider->HasTag<IsLocalPlayerTag>()) return;
  if (const auto cameras = world::VirtualCamerasController::Shared()) cameras->SetCamera(CameraName(type));
}

void HoverbikeController::OnUpdate() {
  if (level::LevelTags::LevelIsPaused()) return;
  const float delta = Time::Delta();
  modiferManager_->Update(*this, delta);
  // AddThrustForce clears `shouldBreak` and each update raises it again, so the bike brakes when
  // no thrust has come since the last update.
  if (shouldBreak) {
    Break(0);
  } else {
    shouldBreak = true;
  }
  if (shouldStraighten) {
    AddHorizontalRotationForce(0);
  } else {
    shouldStraighten = true;
  }
  hoveringController.UpdateGravity(delta);
  hoveringController.ApplyGravityForce(Object(), delta);
  if (driver) {
    if (auto* breathing = dynamic_cast<ConsumesOxygen*>(driver.Get())) breathing->AddOxygen(1);
  }
  currentSpeed = hoveringController.currentSpeed;

  // Shifting both speeds by 2 leaves a short flame at rest: with a `movementSpeed` of 15, speed 0
  // gives 2/17, about 0.12, and 6.5 gives 0.5. The test for -2 avoids a division by zero.
  const float ratio = movementSpeed == -2 ? 0 : std::clamp((currentSpeed + 2) / (movementSpeed + 2), 0.0f, 1.0f);
  if (burners.root) burners.root->SetLocalScale({1, 1, 2 * ratio});
  for (const auto& renderer : burners.renderers) {
    if (renderer) renderer->OwnMaterial()->SetFloat("_Bend", currentTurn / -3);
  }
  // This share is not capped, so a speed above `movementSpeed` raises pitch and volume past their
  // usual top.
  audioController.UpdateEngineForce(movementSpeed == 0 ? 0 : currentSpeed / movementSpeed);
  // Set after the engine's sound has been updated, so a turn reaches the pitch one frame later.
  audioController.turnMultiplier = std::abs(currentTurn) * 0.25f + 1;
}

void HoverbikeController::AddThrustForce(float power) {
  shouldBreak = false;
  // At the default speed, power 0.8 under a boost of 2 asks for 15 * 0.8 * 2 = 24.
  const auto result = hoveringController.UpdateForwardForce(Object(), movementSpeed * power * speedMultiplier,
                                                            accelerationSpeed, Time::Delta(), 20);
  if (!result.didHit) return;
  effectsManager.SpawnHitEffect(result.objectHit.point, -result.objectHit.normal);
  // The local rider's hits are the player's, as the metrics count them.
  const auto rider = GetPlayer();
  if (!rider || !rider->HasTag<IsLocalPlayerTag>() || !result.objectHit.collider) return;
  // A collider without a mark is still reported, with the type None.
  const auto mark = result.objectHit.collider->Object().Find<world::MarkedCollider>();
  PlayerEventsTrackingSystem::AddEvent(PlayerHitMarkedCollider{
      .status = CollisionStatus::Enter,
      .ColliderTypes = mark ? mark->colliderTypes : world::MarkedCollider::ColliderTypes::None,
      .collision = {
          .collider = result.objectHit.collider, .point = result.objectHit.point, .normal = result.objectHit.normal}});
}

void HoverbikeController::Break(float) {
  // The `power` argument is ignored; braking heads for speed 0 at `decelerationSpeed`.
  hoveringController.UpdateForwardForce(Object(), 0, decelerationSpeed, Time::Delta(), 20);
}

void HoverbikeController::AddHorizontalRotationForce(float power) {
  shouldStraighten = false;
  hoveringController.Turn(Object(), turnSpeed * power, Time::Delta(), 5);
  UpdateTilt(power);
}

void HoverbikeController::UpdateTilt(float power) {
  const float delta = Time::Delta();
  const float p = std::clamp(power, -maxHorizontalRotationForce, maxHorizontalRotationForce);
  const float t = std::min(std::abs(power) / 3, 1.0f);
  const Vector3 up = Object().Up();
  // Blends from the bike's up toward its side. Power 1 gives p = 0.5 and t = 1/3, so up weighs 2/3
  // and right 1/6, a lean of about 14 degrees into the turn. The result only serves as an up hint,
  // so its length does not matter.
  const Vector3 tiltedUp = up + (Object().Right() * p - up) * t;
  if (visuals) {
    visuals->SetRotation(Slerp(visuals->Rotation(), Quaternion::LookRotation(Object().Forward(), tiltedUp), delta * 5));
  }
  // This smoothed turn, not the raw power, feeds the animator, the burners and the sound.
  currentTurn += (power - currentTurn) * delta * 5;
  if (playerBehaviour.animator) playerBehaviour.animator->SetFloat("Turn", currentTurn);
}

void HoverbikeController::MountPlayer(CanDrive& newDriver, bool autoChangeCamera, bool useSeat) {
  // A refusal leaves the bike as it was, with its present driver and camera.
  if (!newDriver.MountDrivable(*this)) return;
  driver = newDriver;
  if (useSeat && seat1) {
    // The parent is set first because the local pose that follows is relative to the seat.
    newDriver.GetTransform().SetParent(seat1.Get());
    newDriver.GetTransform().SetLocalRotation(GetDriverRotation()).SetLocalPosition(driverLocalPosition);
  }
  if (autoChangeCamera) SwitchCamera(CameraType::HoverCamera);
}

void HoverbikeController::MountCarried(SceneObject& carried) {
  if (!seat2) return;
  carried.SetParent(seat2.Get());
  carried.SetLocalPosition({});
}

void HoverbikeController::DismountPlayer(CanDrive& oldDriver) {
  if (!oldDriver.DismountDrivable(*this)) return;
  SceneObject& body = oldDriver.GetTransform();
  // Moves the rider one unit to the side and one up, so that they do not stand inside the bike.
  body.SetPosition(body.Position() + body.Right() + body.Up());
  SwitchCamera(CameraType::PlayCamera);
  driver = nullptr;
}

// Collecting is passed on to the driver; with none, or one who cannot collect, the answer is no.
bool HoverbikeController::CanCollectItem(input::Collectable& collectable) {
  auto* collector = driver ? dynamic_cast<input::CanCollect*>(driver.Get()) : nullptr;
  return collector && collector->CanCollectItem(collectable);
}

bool HoverbikeController::Collect(input::Collectable& collectable) {
  auto* collector = driver ? dynamic_cast<input::CanCollect*>(driver.Get()) : nullptr;
  // Without a collector this still returns true, unlike CanCollectItem.
  return collector ? collector->Collect(collectable) : true;
}

void HoverbikeController::OnInteraction(input::CanInteract& theObject) {
  // Whoever has no CanDrive cannot mount, and the interaction then does nothing.
  if (const auto rider = theObject.GetTransform().Find<CanDrive>()) MountPlayer(*rider, true, true);
}

std::string HoverbikeController::InteractionMotionName(input::CanInteract&) const {
  return input::MotionInputDeclaration::Interact;
}

Ref<IPlayerController> HoverbikeController::GetPlayer() const { return driver ? driver->GetPlayer() : nullptr; }

}  // namespace orvessa::player
