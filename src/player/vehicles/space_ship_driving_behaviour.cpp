/*
 * Runs the ship's idle, aim, launch, flight and landing states, each a controller that reads input
 * and calls the ship's force methods. ChangeState ends one controller, sets up and starts the
 * next, and adds that state's animation flag or camera; Update then drives the current controller
 * each time it is called. Launch and landing step through smaller states of their own, while
 * flight turns keys or body motion into thrust and steering. The player, its animator and its arms
 * are refreshed by Setup and OnVisualsUpdate.
 */
#include "player/vehicles/space_ship_driving_behaviour.h"

#include <algorithm>
#include <cmath>

#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "input/motion/motion_input.h"
#include "input/motion/motion_input_declaration.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "platform/render/effects/particle_system.h"
#include "platform/scene/scene.h"
#include "player/ground/ground_behaviour_components_holder.h"
#include "player/vehicles/space_ship_controller.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

namespace Motion = input::MotionInputDeclaration;

void SetActive(const std::vector<Ref<ParticleSystem>>& effects, bool active) {
  for (const auto& effect : effects) {
    if (effect) effect->Object().SetActive(active);
  }
}

// Zero stays zero, so a missing input never gains a direction.
float Sign(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }

void SetShipBool(const PlayerSpaceShipDrivingBehaviour& behaviour, const char* name, bool value) {
  if (behaviour.spaceshipAnimator) behaviour.spaceshipAnimator->SetBool(name, value);
}

}  // namespace

// The input size that counts as full steering. GetHorizontalInput divides by it, so a motion value
// of 0.1 steers at about 0.67 in Short, 0.4 in the default and 0.29 in Long.
float GetUpperBound(SpaceshipSteerLengthMode mode) {
  switch (mode) {
    case SpaceshipSteerLengthMode::Short:
      return 0.15f;
    case SpaceshipSteerLengthMode::Long:
      return 0.35f;
    default:
      return 0.25f;
  }
}

Ref<IPlayerController> SpaceShipStateController::GetPlayer() const {
  return data.playerBehaviour ? data.playerBehaviour->player : nullptr;
}

void SpaceShipIdleController::OnStart() { GetSpaceShipController().Break(0); }

void SpaceShipAimController::OnStart() { SetShipBool(GetPlayerBehaviour(), "Wings", true); }

// Zero power does not stop the ship at once: it eases the speed toward zero at the ship's
// deceleration rate.
void SpaceShipAimController::Update() { GetSpaceShipController().AddThrustForce(0); }

void SpaceShipLaunchController::OnStart() {
  if (movementKey.empty()) movementKey = Motion::PickUp;
  SetActive(smokeEffects, true);
}

bool SpaceShipLaunchController::GetLaunchInput() const {
  // Without a player neither the key nor the motion can launch the ship.
  if (!data.playerBehaviour || !GetPlayer()) return false;
  // A pulse launch reacts only to the moment the input begins; otherwise holding the input keeps
  // renewing the thrust.
  if (pulseLaunch) return Input::WentDown(Key::Space) || input::MotionInput::GetStart(movementKey);
  return Input::IsHeld(Key::Space) || input::MotionInput::GetOnGoing(movementKey);
}

void SpaceShipLaunchController::Update() {
  GetPlayerBehaviour().EnableArms();
  if (GetLaunchInput()) {
    // Input restarts the timer from any step, even Slowdown, and currentThrust goes on from where
    // it was. Thrust therefore lasts for maxThrustTime after the last input.
    elapsedTime = 0;
    state = State::Thrust;
  }
  const float delta = Time::Delta();
  switch (state) {
    case State::None:
      SetActive(thrustEffects, false);
      break;
    case State::Thrust:
      SetActive(thrustEffects, true);
      elapsedTime += delta;
      if (elapsedTime > maxThrustTime) {
        state = State::Slowdown;
        break;
      }
      currentThrust += (launchPower - currentThrust) * delta;
      GetSpaceShipController().AddVerticalForce(currentThrust);
      break;
    case State::Slowdown:
      // Thrust fades by a share each frame and would never reach exactly zero, hence the small
      // margin below. From 10 it takes about nine seconds to fall under 0.001, and the flames stay
      // on until then.
      currentThrust += (0 - currentThrust) * delta;
      GetSpaceShipController().AddVerticalForce(currentThrust);
      if (currentThrust - 0.001f <= 0) state = State::None;
      break;
  }
}

void SpaceShipFlightController::OnStart() {
  GetPlayerBehaviour().EnableArms();
  SetShipBool(GetPlayerBehaviour(), "Wings", true);
  if (flyingSource) {
    // Starts silent; Move raises the volume with the speed once the waiting time is over.
    flyingSource->volume = 0;
    flyingSource->Play();
  }
  // The parameter is a plain integer, so it is clamped before the cast to keep the mode among the
  // values 0 to 2.
  steerLengthMode = static_cast<SpaceshipSteerLengthMode>(std::clamp(
      catalog::ExperienceConfigurationController::GetParamInt(catalog::ExperienceParam::KeyMiniGameSpaceshipSteerMode),
      0, 2));
}

void SpaceShipFlightController::Update() {
  elapsedTime += Time::Delta();
  if (elapsedTime < moveAfterSec) return;
  // Thrust comes before steering, so each step follows the heading and turnForce left by the
  // previous frame.
  Move();
  Turn();
}

void SpaceShipFlightController::OnEnd() {
  if (!flyingSource) return;
  flyingSource->Stop();
  flyingSource->volume = 0;
}

void SpaceShipFlightController::Move() const {
  SpaceShipController& ship = GetSpaceShipController();
  ship.AddThrustForce(GetForwardThrustValue());
  // Half of movementSpeed plays at half volume.
  if (flyingSource) flyingSource->volume = ship.GetCurrentSpeed() / ship.movementSpeed;
}

void SpaceShipFlightController::Turn() const {
  using Mode = SpaceShipController::FlightMode;
  SpaceShipController& ship = GetSpaceShipController();
  const float h = GetHorizontalInput();
  // Input up to minTurn is ignored, and the rest is stretched over the range up to maxTurn, so
  // steering starts from zero without a jump. With limits of 0.1 and 0.6, an input of 0.35 gives
  // 0.5. maxTurn has to be larger than minTurn.
  const float power =
      std::abs(h) <= minTurn ? 0 : Sign(h) * std::clamp((std::abs(h) - minTurn) / (maxTurn - minTurn), 0.0f, 1.0f);
  switch (ship.flightMode) {
    case Mode::HorizontalSteer:
    case Mode::HorizontalAndVerticalSteerLimited:
    case Mode::FullRangeSteer:
      ship.AddHorizontalRotationForce(power);
      // The three steering modes share the yaw, and only plain HorizontalSteer leaves out the
      // pitch. The thrust modes below follow the same pattern with displacements instead of
      // rotations.
      if (ship.flightMode != Mode::HorizontalSteer) ship.AddVerticalRotationForce(GetVerticalInput());
      break;
    case Mode::HorizontalThrust:
    case Mode::HorizontalAndVerticalThrust:
      ship.AddHorizontalForce(power);
      if (ship.flightMode != Mode::HorizontalThrust) ship.AddVerticalForce(GetVerticalInput());
      break;
  }
}

bool SpaceShipFlightController::IsUsingLeftHand() const {
  const auto player = GetPlayer();
  return player && player->HasTag<UseLeftHandForSpaceflight>();
}

float SpaceShipFlightController::GetForwardThrustValue() const {
  const char* steer = IsUsingLeftHand() ? Motion::SteerSpaceShipLeft : Motion::SteerSpaceShip;
  if (input::MotionInput::IsLive() && input::MotionInput::GetVectorValue(steer).y > -yDistance) return 1;
  // The ship keeps cruising without input: 0.2 of a movementSpeed of 50 aims for 10.
  return Input::IsHeld(Key::W) ? 1 : 0.2f;
}

float SpaceShipFlightController::GetHorizontalInput() const {
  // A and D steer only while W is held. W alone falls through to the motion input.
  if (Input::IsHeld(Key::W)) {
    if (Input::IsHeld(Key::A)) return -1;
    if (Input::IsHeld(Key::D)) return 1;
  }
  if (!input::MotionInput::IsLive()) return 0;
  const char* steer = IsUsingLeftHand() ? Motion::SteerSpaceShipLeft : Motion::SteerSpaceShip;
  // A steering motion below this height gives no turn, and in GetForwardThrustValue it also gives
  // up full thrust unless W is held.
  if (input::MotionInput::GetVectorValue(steer).y < -yDistance) return 0;
  const float value = input::MotionInput::GetValue(steer);
  return Sign(value) * std::clamp(std::abs(value) / GetUpperBound(steerLengthMode), 0.0f, 1.0f);
}

float SpaceShipFlightController::GetVerticalInput() const {
  // W also asks for full thrust, so in modes with vertical control it does both at once. The keys
  // win over the motion value, which is passed on without a dead zone or scaling.
  if (Input::IsHeld(Key::W)) return 1;
  if (Input::IsHeld(Key::S)) return -1;
  return input::MotionInput::GetValue(IsUsingLeftHand() ? Motion::SteerVerticalSpaceShipLeft
                                                        : Motion::SteerVerticalSpaceShip);
}

void SpaceShipLandingController::OnStart() {
  state = State::Break;
  // Only the first two effects are changed, and the bound copes with a shorter list.
  for (std::size_t i = 0; i < std::min<std::size_t>(2, thrustEffects.size()); ++i) {
    if (!thrustEffects[i]) continue;
    thrustEffects[i]->rateOverTime = 10;
    thrustEffects[i]->startLifetime = 2.2f;
  }
}

void SpaceShipLandingController::Update() {
  SpaceShipController& ship = GetSpaceShipController();
  switch (state) {
    case State::Break:
      Time::SetScale(1);
      ship.decelerationSpeed = 50;
      // A negative target pulls the speed through zero instead of toward it. From 50 toward -50 at
      // rate 50, a frame of 0.01 seconds lands on 0, which passes the test below.
      ship.AddThrustForce(-1);
      if (ship.GetCurrentSpeed() <= 0.1f) {
        // The height is taken once braking is done, as the reference for the descent.
        flightHeight = ship.Object().Position().y;
        if (ship.Object().ChildCount() > 0) {
          if (const auto wings = ship.Object().Child(0).Find<Animator>()) wings->SetBool("Wings", false);
        }
        state = State::Landing;
      }
      break;
    case State::Landing:
      // Descends until a tenth of the world height is lost: from 100, the next step begins below
      // 90.
      if (ship.Object().Position().y >= 0.9f * flightHeight) {
        ship.AddVerticalForce(verticalForce);
        break;
      }
      if (const auto cameras = world::VirtualCamerasController::Shared()) {
        // Replaces the landing camera that ChangeState chose on entering this state.
        cameras->SetCamera("FlightCamera", world::VirtualCamerasController::BlendType::Cut);
      }
      verticalForce = -30;
      state = State::LandingInside;
      if (dustEffects) dustEffects->SetActive(true);
      break;
    case State::LandingInside:
      ship.AddVerticalForce(-30);
      // The exact comparison works because the speed is assigned zero, not eased to it: Move does
      // so when the descent meets something, and the ship's update does so when no health is left.
      if (ship.GetCurrentSpeed() == 0) state = State::None;
      break;
    case State::None:
      break;
  }
}

void PlayerSpaceShipDrivingBehaviour::Setup(IPlayerController& controller, const std::vector<AttributeInfo>&) {
  player = controller;
  playerTransform = controller.GetTransform();
  developmentLink_ = Scene::Find<app::DevelopmentLinkStatus>();
  // The visuals come before the first state, since a starting state such as Flight enables the
  // arms at once and needs their controller.
  OnVisualsUpdate(controller);
  ChangeState(startState);
}

void PlayerSpaceShipDrivingBehaviour::OnVisualsUpdate(IPlayerController& controller) {
  animator = controller.GetAnimator();
  if (animator && animatorController) animator->SetController(animatorController);
  const auto parts = controller.GetTransform().FindInChildren<GroundBehaviourComponentsHolder>();
  // A player without the holder leaves this empty, and the arm calls then do nothing.
  armsController = parts ? parts->freeArmsController : nullptr;
}

void PlayerSpaceShipDrivingBehaviour::Update() { CurrentController().Update(); }

void PlayerSpaceShipDrivingBehaviour::LateUpdate() {
  // In an editor the keys fly, and an engine on another device poses the arms itself.
  if (Device::IsEditor() || (developmentLink_ && developmentLink_->HasConnectedClient())) return;
  if (armsController) armsController->ManualUpdate();
}

void PlayerSpaceShipDrivingBehaviour::EnableArms() const {
  if (armsController) armsController->weight = 1;
}

SpaceShipStateController& PlayerSpaceShipDrivingBehaviour::ControllerOf(State state) {
  switch (state) {
    case State::Launch:
      return stateControllers.launchController;
    case State::Aim:
      return stateControllers.aimController;
    case State::Flight:
      return stateControllers.flightController;
    case State::Landing:
      return stateControllers.landingController;
    // Any state not listed above is served by the idle controller.
    default:
      return stateControllers.idleController;
  }
}

void PlayerSpaceShipDrivingBehaviour::ChangeState(State state) {
  SpaceShipStateController& leaving = CurrentController();
  // A controller that was never set up has no ship and nothing to end, as on the first change.
  // Changing to the state already running ends it and starts it again.
  if (leaving.data.spaceShipController) leaving.OnEnd();
  currentState_ = state;
  SpaceShipStateController& entering = CurrentController();
  // Setup has to precede OnStart, which may already use the ship, as Idle does to brake. The ship
  // reference must be set by then.
  entering.Setup(*this, *spaceship);
  entering.OnStart();
  switch (state) {
    case State::Launch:
      SetShipBool(*this, "GoUp", true);
      break;
    case State::Aim:
    case State::Flight:
      SetShipBool(*this, "Wings", true);
      break;
    case State::Landing:
      if (const auto cameras = world::VirtualCamerasController::Shared()) {
        cameras->SetCamera("LandingCamera", world::VirtualCamerasController::BlendType::Cut);
      }
      break;
    default:
      break;
  }
}

}  // namespace orvessa::player
