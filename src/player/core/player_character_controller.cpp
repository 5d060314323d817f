/*
 * Routes frames and capability calls to whichever behaviour is current, while meters, boosts, tags
 * and the avatar are handled here. A behaviour is swapped through SetPlayerBehaviour, and calls
 * that it may not support look it up by dynamic cast, then do nothing or return a default if the
 * cast fails. OnFrame advances the boosts first, then stops on a paused level, and otherwise runs
 * either the disabled path or the behaviour, the hint and the meters. Carrying an item pauses the
 * player through the DisableForTime tag, which OnFrame counts down.
 */
#include "player/core/player_character_controller.h"

#include <limits>

#include "app/navigation/navigation_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/session/level_tags.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "player/core/collectables_controller.h"
#include "player/core/player_character_visual_parameters.h"
#include "player/core/player_events.h"
#include "player/ground/ground_behaviour_components_holder.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

constexpr Vector3 kCarryPosition{0, 2, 0};

/// The rate at which `amount` lasts so many seconds; 0 seconds means for ever.
float RateToLast(float amount, float seconds) { return seconds > 0 ? amount / seconds : 0; }

// The capsule belongs to the player and not to the model, so it has to be refitted for each
// avatar. A model without parameters is only centred: its scale and the capsule stay as they were.
void FitModel(SceneObject& model, SceneObject& player) {
  const auto fit = model.Find<PlayerCharacterVisualParameters>();
  if (!fit) {
    model.SetLocalPosition({}).SetLocalRotation({});
    return;
  }
  const auto& [position, rotation, scale, collision] = fit->parameters;
  model.SetLocalPosition(position).SetLocalEulerAngles(rotation).SetLocalScale(scale);
  if (const auto capsule = player.Find<CapsuleCollider>()) {
    capsule->SetCenter(collision.colliderCenter);
    capsule->SetHeight(collision.colliderHeight);
    capsule->SetRadius(collision.colliderRadius);
  }
}

}  // namespace

void PlayerCharacterController::OnCreate() {
  // No first update yet: the floor may not exist, and the player would begin its level with a fall and a landing.
  if (const auto holder = visuals->Find<GroundBehaviourComponentsHolder>()) {
    playerGroundBehaviour.UpdateVisualComponentsHolder(holder);
  }
  switch (initialBehaviour) {
    case BehaviourMode::ThirdPersonGround:
      SetPlayerBehaviour(&playerGroundBehaviour);
      break;
    case BehaviourMode::SideScroll:
      SetPlayerBehaviour(&sideScrollBehaviour);
      break;
    case BehaviourMode::GridMovement:
      SetPlayerBehaviour(&gridMovementBehaviour);
      break;
  }
  // Comes after the behaviour is installed, because PrepareVisuals reports the model to the
  // current behaviour.
  PrepareVisuals(*visuals);
  facialEmotionController.Setup();
  if (app::NavigationManager::CurrentLevel()) ConfigureDefaultSettings();

  AddTag<CarryPackTag>();
  AddTag(DisableForTime{.time = 1});
  if (isLocalPlayer) AddTag<IsLocalPlayerTag>();
  // Taken before a vehicle can become the parent; DismountDrivable puts the player back under it.
  originalParent_ = Object().Parent();
}

void PlayerCharacterController::ConfigureDefaultSettings() {
  using Parameters = catalog::ExperienceConfigurationController;
  PlayerGroundBehaviour& ground = playerGroundBehaviour;
  ground.climbController.climbSpeed = Parameters::GetClimbSpeed();
  if (staminaController) {
    // The setting is a duration: 100 stamina that should last 20 seconds gives 5 per second, and 0
    // seconds gives a rate of 0.
    ground.climbController.staminaConsumption =
        RateToLast(staminaController->maxValue, Parameters::GetStaminaConsumption());
  }
  ground.climbController.canFallOff = Parameters::CanFallOff();
  if (oxygenController) oxygenController->autoDrainRate = RateToLast(1, Parameters::GetOxygenDrainRate());
  ground.flipLegs = Parameters::ShouldFlipForwardLeg();
  ground.glideController.canAutoLand = Parameters::ShouldAutoLand();
  damageHandler.blockAll = Parameters::ShouldNoDamage();
  if (Parameters::ShouldUseLeftHand()) AddTag<UseLeftHandForSpaceflight>();
  if (ground.useSurfboard) AddTag<UseSurfboardMovements>();
}

void PlayerCharacterController::OnFrame() {
  // Runs ahead of both early returns, so boosts also expire while the level is paused or the
  // player is disabled.
  UpdateBoosts();
  if (level::LevelTags::LevelIsPaused()) return;

  if (auto* disabled = GetTag<DisableForTime>()) {
    disabled->time -= Time::Delta();
    // The pointer refers to the stored tag and must not be used after this removal. The frame that
    // ends the pause still takes the disabled path; the behaviour's Update resumes in the next
    // one.
    if (disabled->time <= 0) RemoveTag<DisableForTime>();
    if (currentBehaviour_) currentBehaviour_->UpdateWhenDisabled();
    // Returning here also skips the meters, so they neither fill nor drain during the pause, and
    // the last hint stays in place.
    return;
  }

  if (currentBehaviour_) currentBehaviour_->Update();
  currentHint_ = currentBehaviour_ ? currentBehaviour_->GetHint() : std::nullopt;
  for (auto* meter : {&staminaController, &healthController, &oxygenController}) {
    if (*meter) (*meter)->Update(Time::Delta());
  }
}

void PlayerCharacterController::OnLateFrame() {
  if (currentBehaviour_) currentBehaviour_->LateUpdate();
}

void PlayerCharacterController::SetPlayerBehaviour(PlayerBehaviour* newBehaviour) {
  // Assigned before Setup, so that anything Setup calls back into already sees the new behaviour
  // as current.
  currentBehaviour_ = newBehaviour;
  if (!newBehaviour) return;
  // The behaviour gets a pointer into this object's optional, so the stamina meter must not be
  // reset while the behaviour may still use it.
  newBehaviour->Setup(*this, {{AttributeType::Stamina, staminaController ? &*staminaController : nullptr}});
}

void PlayerCharacterController::SetGroundBehaviour(bool setCamera) {
  SetPlayerBehaviour(&playerGroundBehaviour);
  // This update happens at once, outside OnFrame, so neither a paused level nor DisableForTime
  // holds it back.
  playerGroundBehaviour.Update();
  playerGroundBehaviour.StopMovingOverride(true);
  const auto cameras = world::VirtualCamerasController::Shared();
  if (setCamera && cameras) cameras->SetCamera(Cameras::PlayCamera);
}

bool PlayerCharacterController::MountDrivable(DriveableBehaviour& vehicle) {
  SetPlayerBehaviour(&vehicle.GetPlayerBehaviour());
  Object().SetParent(&vehicle.Object());
  // The seat is given relative to the vehicle, so it can only be applied once the vehicle is the
  // parent.
  Object().SetLocalPosition(vehicle.GetDriverPosition()).SetLocalRotation(vehicle.GetDriverRotation());
  if (const auto body = Object().Find<Rigidbody>()) body->SetKinematic(true);
  return true;
}

bool PlayerCharacterController::DismountDrivable(DriveableBehaviour&) {
  SetPlayerBehaviour(&playerGroundBehaviour);
  Object().SetParent(originalParent_.Get());
  // Dropping the vertical part keeps the player upright: a forward of (0.6, -0.8, 0) becomes (1,
  // 0, 0). Facing straight up or down leaves almost no length to normalize, so the rotation falls
  // back to identity.
  const Vector3 level = Object().Forward().WithY(0);
  Object().SetRotation(level.Length() < 1e-5f ? Quaternion{} : Quaternion::LookRotation(level.Normalized()));
  if (const auto body = Object().Find<Rigidbody>()) body->SetKinematic(false);
  return true;
}

void PlayerCharacterController::PrepareVisuals(SceneObject& newVisuals) {
  const Ref<SceneObject> old = std::exchange(visuals, newVisuals);
  newVisuals.SetParent(&Object());
  newVisuals.SetSiblingIndex(0);
  FitModel(newVisuals, Object());

  if (const auto holder = newVisuals.Find<GroundBehaviourComponentsHolder>()) {
    playerGroundBehaviour.UpdateVisualComponentsHolder(holder);
  }
  if (const auto animator = newVisuals.Find<Animator>()) {
    const Ref<Animator> oldAnimator = std::exchange(characterAnimator, animator);
    if (oldAnimator && oldAnimator != animator) {
      // Timelines bound to the old animator would lose their target when the old model is
      // destroyed. Inactive directors are included, since they may be played later.
      for (const auto& director : Scene::FindAll<TimelineDirector>(Inactive::Include)) {
        director->Rebind(oldAnimator, animator);
      }
    }
  }
  // OnCreate passes the model that is already in place, and then old and new are the same object,
  // which has to survive. Destruction waits until the timelines have been rebound from the old
  // animator.
  if (old && old != visuals) old->Destroy();
  if (currentBehaviour_) currentBehaviour_->OnVisualsUpdate(*this);
}

bool PlayerCharacterController::CanCollectItem(input::Collectable& collectable) {
  auto* collector = GetCurrentBehaviour<input::CanCollect>();
  return collector && collector->CanCollectItem(collectable);
}

// Books one pickup in separate places: oxygen, the count by exact class, the count by collectable
// type, and the score. An item with amount 5 and score 20 adds 5 to the counts but 20 points.
// CanCollectItem is not consulted here, so that check is left to the caller.
bool PlayerCharacterController::Collect(input::Collectable& collectable) {
  const int amount = collectable.GetAmount();
  if (dynamic_cast<world::RefillsOxygen*>(&collectable)) AddOxygen(static_cast<float>(amount));
  if (const auto counters = Object().Find<CollectablesController>()) {
    counters->AddCollectable(collectable.GetItemType(), amount);
  }
  tags.GetOrAddTag<CollectablesContainer>().map[collectable.GetCollectableType()] += amount;
  AddPoints(collectable.GetScore());
  return true;
}

int PlayerCharacterController::GetCollectableAmount(std::type_index type) const {
  const auto counters = Object().Find<CollectablesController>();
  return counters ? counters->GetCollectableAmount(type) : 0;
}

void PlayerCharacterController::OnEnterTrap() {
  if (auto* trapped = GetCurrentBehaviour<input::CanBeTrapped>()) trapped->OnEnterTrap();
}

void PlayerCharacterController::OnExitTrap() {
  if (auto* trapped = GetCurrentBehaviour<input::CanBeTrapped>()) trapped->OnExitTrap();
}

// An explicit drain starts the cooldown, so the meter's own filling and draining rest for that
// time. DrainStamina does the same.
void PlayerCharacterController::DrainOxygen(float amount) {
  if (oxygenController) oxygenController->DrainAmount(amount, true);
}

void PlayerCharacterController::AddOxygen(float amount) {
  if (oxygenController) oxygenController->AddAmount(amount);
}

void PlayerCharacterController::DrainStamina(float amount) {
  if (staminaController) staminaController->DrainAmount(amount, true);
}

void PlayerCharacterController::AddStamina(float amount) {
  if (staminaController) staminaController->AddAmount(amount);
}

float PlayerCharacterController::RemainingOxygenInSeconds() const {
  return oxygenController ? oxygenController->GetSecondsLeft() : std::numeric_limits<float>::max();
}

float PlayerCharacterController::ApplyDamage(float damage, DamageType type) {
  const float applied = damageHandler.ApplyDamage(damage, type);
  healthController.value().DrainAmount(applied, true);
  return applied;
}

void PlayerCharacterController::SetFocusScore(int value) {
  if (IsFocusPointsLevel()) playerScore.SetFocusScore(value);
}

bool PlayerCharacterController::IsFocusPointsLevel() const {
  return level::LevelTags::Container().HasTag<level::FocusLevelTag>();
}

int PlayerCharacterController::GetMaxPoints(int defaultPoints) const {
  const auto* max = level::LevelTags::Container().GetTag<level::LevelMaxScoreTag>();
  return max ? max->MaxScore() : defaultPoints;
}

float PlayerCharacterController::GetScoreRatio() const {
  // The default of -1 stands for a level without a maximum. Testing for less than 1 also keeps a
  // maximum of 0 out of the division.
  const int max = GetMaxPoints(-1);
  return max < 1 ? 1 : static_cast<float>(GetPoints()) / static_cast<float>(max);
}

Ref<Carriable> PlayerCharacterController::GetCarriedItem() const {
  const auto* pack = tags.GetTag<CarryPackTag>();
  return pack ? pack->current : nullptr;
}

bool PlayerCharacterController::CarryItem(Carriable& carriable) {
  if (IsCarryingItem()) return false;
  AddTag(CarryPackTag{.current = carriable});
  carriable.GetTransform().SetParent(&Object());
  carriable.OnCarry(Object(), kCarryPosition);
  if (IsOnFoot()) {
    // AddTag replaces an earlier DisableForTime, so the animation's length overrides whatever
    // pause was left instead of adding to it.
    AddTag(DisableForTime{.time = carriable.GetCarryAnimationTime()});
    playerGroundBehaviour.SetCarryCamera();
  }
  return true;
}

Ref<Carriable> PlayerCharacterController::UnpackCarriedItem() {
  const Ref<Carriable> item = GetCarriedItem();
  if (!item) return nullptr;
  if (IsOnFoot()) AddTag(DisableForTime{.time = 1});
  // Replacing the pack with an empty one is what frees the player to carry again. The item is
  // still a child of the player at this point, so placing it is up to the caller.
  AddTag<CarryPackTag>();
  return item;
}

void PlayerCharacterController::JumpOffTarget(JumpableTarget& target, Vector3 jumpPower, float pauseMovementTime) {
  if (auto* jumper = GetCurrentBehaviour<CanJumpOnTarget>())
    jumper->JumpOffTarget(target, jumpPower, pauseMovementTime);
}

float PlayerCharacterController::GetJumpPower() const {
  const auto* jumper = GetCurrentBehaviour<CanJumpOnTarget>();
  return jumper ? jumper->GetJumpPower() : 1;
}

void PlayerCharacterController::OnStartGrabbing(world::Grabbable& grabbable) {
  if (auto* grabber = GetCurrentBehaviour<world::CanGrab>()) grabber->OnStartGrabbing(grabbable);
}

void PlayerCharacterController::StartShake(float time) {
  // The ground behaviour's shake controller is used whichever behaviour is current.
  playerGroundBehaviour.ShakeController().StartShake(time);
  AddTag<IsInShakeMode>();
  PlayerEventsTrackingSystem::AddEvent<PlayerStartShakingEvent>();
}

void PlayerCharacterController::StopShake() {
  playerGroundBehaviour.ShakeController().StopShake();
  RemoveTag<IsInShakeMode>();
  AddTag(WingsFlapCooldown{.time = 2});
}

void PlayerCharacterController::Boost(float amount, float time) {
  // The base speed is taken only when no boost is running; taken during one, it would already be
  // multiplied, and the speed would never come back down.
  if (boosts_.empty()) unboostedSpeed_ = playerGroundBehaviour.movementController.movementSpeed;
  boosts_.push_back({amount, time});
  ApplyBoosts();
}

void PlayerCharacterController::UpdateBoosts() {
  for (ActiveBoost& boost : boosts_) boost.timeLeft -= Time::Delta();
  // The speed is recalculated only when a boost has expired. After the last one the product is
  // empty, which restores the base speed.
  if (std::erase_if(boosts_, [](const ActiveBoost& boost) { return boost.timeLeft <= 0; }) > 0) ApplyBoosts();
}

void PlayerCharacterController::ApplyBoosts() {
  // Starts from the base each time, so boosts may end in any order: a base of 4 with boosts of 2
  // and 1.5 gives 12, then 6 once the first ends, then 4. A speed set elsewhere during a boost is
  // overwritten by the next recalculation.
  float speed = unboostedSpeed_;
  for (const ActiveBoost& boost : boosts_) speed *= boost.amount;
  playerGroundBehaviour.movementController.movementSpeed = speed;
}

}  // namespace orvessa::player
