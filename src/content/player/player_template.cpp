/*
 * Assembles the playable character on a scene object: physics components, controller, astronaut
 * model, and then the numbers that tune meters, walking, climbing and gliding. BuildPlayer drives
 * the Tune functions, and its order matters, because the controller is wired to an animator, a
 * face and a components holder that are looked up on the model. AddPlayer runs it as a template
 * under a level and returns the finished controller.
 */
#include "content/player/player_template.h"

#include "content/player/astronaut.h"
#include "level/physics/layer_mask_util.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "player/core/collectables_controller.h"
#include "player/core/player_collider_event_triggerer.h"
#include "player/ground/ground_behaviour_components_holder.h"

namespace orvessa::content {
namespace {

using namespace player;

// Setting the maximum and the current value together makes the meter start full.
GenericMeterController FullMeter(float capacity) {
  GenericMeterController meter;
  meter.maxValue = meter.currentValue = capacity;
  return meter;
}

// A meter is assigned as a whole before its rates are set; the other way round, the assignment
// would wipe them. With these numbers an empty stamina meter refills in 100 / 25 = 4 units of the
// rate's time, and a full oxygen meter lasts 90.
void TuneMeters(PlayerCharacterController& player) {
  player.staminaController = FullMeter(100);
  player.staminaController->autoFillRate = 25;
  player.staminaController->cooldownTime = 1.5f;
  player.healthController = FullMeter(1);
  player.oxygenController = FullMeter(1);
  player.oxygenController->autoDrainRate = 1.0f / 90;
  player.oxygenController->SetActive(false);
}

void TuneWalking(PlayerGroundBehaviour& ground) {
  ground.useSurfboard = false;
  // The chained assignment gives boots and hoverboard the same values.
  ground.bootsConfiguration =
      ground.hoverboardConfiguration = {.minTurn = 6, .maxTurn = 70, .minForward = 0.18f, .compensation = 0};
  ground.movementController.movementSpeed = 4;
  ground.movementController.accelerationSpeed = 2;
  ground.movementController.decelerationSpeed = 4;
  ground.movementController.turnSpeed = 75;
}

/// The therapist's settings replace the speed and the consumption; these are their defaults.
void TuneClimbing(PlayerClimbController& climb) {
  climb.climbSpeed = 4;
  // 2.5 per unit of consumption, so a full stamina meter of 100 covers 40 units while the
  // multiplier is 1. A change to the meter's capacity changes that reach.
  climb.staminaConsumption = 100.0f / 40;
  climb.consumptionMultiplier = 1;
  climb.reachAnimationHeight = 0.7f;
  climb.minStepLength = 0.006f;  // Damps tremor, but lets short, slow pulls count.
}

// The model must already hold a descendant called "Face" with a renderer, since the result is used
// unchecked.
void TuneFace(PlayerFacialEmotionController& face, const SceneObject& model) {
  face.tiles.renderer = model.FindDescendant("Face")->Get<Renderer>();
  using enum Emotion;
  for (const Emotion emotion : {Normal, Sad, Happy, Scared, Determined, Confused, Hurt}) {
    // The tile number is the enum's own value, so a reordered enum needs its tiles reordered too.
    face.emotions.push_back({emotion, static_cast<int>(emotion)});
  }
}

}  // namespace

GlideParameters DefaultGlideParameters() {
  return {.minDistanceFromGround = 0.15f,
          .maxWalkAngle = 50,
          .flapCost = 8,
          .flapPower = 4,
          .pushUpTime = 1.2f,
          .glidePower = 1.2f,
          .acceleration = 2,
          .deceleration = 8,
          .terminalFallVelocity = 12,
          .maxTurnValue = 70,
          .turnSpeed = 70,
          .timeForGlidingStop = 1,
          .glideSpeedMultiplier = 1.6f};
}

void BuildPlayer(SceneObject& root) {
  root.SetLayer(level::LayerMaskUtil::GetLayer(level::GameplayLayers::PlayerCharacter));
  // Gravity is off and the body is frozen in place and rotation, so forces and collisions do not
  // push the player about; movement has to come from the controllers.
  root.Add<Rigidbody>({.useGravity = false, .freezePosition = true, .freezeRotation = true});
  root.Add<CapsuleCollider>();
  root.Add<CollectablesController>();
  root.Add<PlayerColliderEventTriggerer>();

  auto& player = root.Add<PlayerCharacterController>();
  player.visuals = root.AddChild("Astronaut");
  // Has to run before the lookups below: they search the model for its animator, face and
  // components holder.
  BuildAstronaut(*player.visuals);
  player.characterAnimator = player.visuals->Get<Animator>();
  TuneFace(player.facialEmotionController, *player.visuals);
  TuneMeters(player);

  PlayerGroundBehaviour& ground = player.playerGroundBehaviour;
  ground.UpdateVisualComponentsHolder(player.visuals->Get<GroundBehaviourComponentsHolder>());
  ground.followTarget = root.AddChild("FollowTarget", {0, 1.1f, 0});
  TuneWalking(ground);
  TuneClimbing(ground.climbController);
  ground.glideController.SetGlideParameters(DefaultGlideParameters());
}

PlayerCharacterController& AddPlayer(SceneObject& levelRoot) {
  // The controller that BuildPlayer has just added to the new object is fetched back from it, so
  // the reference belongs to the scene.
  return Instantiate(BuildPlayer, {.parent = &levelRoot, .name = "Player"}).Get<PlayerCharacterController>();
}

}  // namespace orvessa::content
