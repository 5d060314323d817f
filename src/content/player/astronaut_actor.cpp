/*
 * Acts out the player's state frame by frame. OnFrame reads the controller and the ground
 * behaviour, advances its own timers and writes parameters to the body and wings animators, and
 * while climbing it also moves the two grips. Bus events then become sounds and one-second
 * reactions. The face comes last because it weighs those reactions against the state gathered
 * before.
 */
#include "content/player/astronaut_actor.h"

#include "content/audio/sound_effects.h"
#include "content/player/astronaut_animations.h"
#include "input/motion/motion_input.h"
#include "level/audio/play_sound.h"
#include "level/session/level_tags.h"
#include "player/core/player_events.h"
#include "player/ground/ground_animations.h"
#include "player/ground/ground_behaviour_components_holder.h"

namespace orvessa::content {
namespace {

using namespace player;
using Bus = PlayerEventsTrackingSystem;
namespace Acting = astronaut::Acting;
namespace Keys = input::MotionInputDeclaration;

/// A drop that is over sooner, such as a step down, is not worth flailing for.
constexpr float kFallBeforeFlailing = 0.3f;
constexpr float kMetresPerClimbCycle = 1.6f;
constexpr float kBlinkInterval = 3.7f, kBlinkLength = 0.13f;

/// How high the patient holds that hand: -1 at the shoulder, 1 at full stretch.
float RealReach(const char* upperArm, const char* foreArm) {
  const auto rise = [](const char* key) { return input::MotionInput::GetVectorValue(key).Normalized().y; };
  // Each rise lies between -1 and 1. Two level segments give -0.8, while a fully raised arm gives
  // 1.2 and is clamped, so full reach comes before the arm is quite straight.
  return Clamp(rise(upperArm) + rise(foreArm) - 0.8f, -1, 1);
}

}  // namespace

void AstronautActor::OnFrame() {
  const auto player = Object().FindInParents<PlayerCharacterController>();
  if (!player) return;
  const PlayerGroundBehaviour& ground = player->playerGroundBehaviour;
  const PlayerGlideController& glide = ground.glideController;
  const auto& parts = Object().Get<GroundBehaviourComponentsHolder>();
  Animator& body = *parts.mainAnimator;

  celebrationLeft_ -= Time::Delta();
  fallTime_ = glide.isFalling ? fallTime_ + Time::Delta() : 0;
  flap_ = MoveTowards(flap_, glide.isPushingUp ? 1 : 0, 4 * Time::Delta());
  const bool falling = fallTime_ > kFallBeforeFlailing;
  const bool climbing = ground.actionState == PlayerGroundBehaviour::ActionState::Climbing;
  const bool defeated = player->tags.HasAnyTag<RestartLevelTag, FellIntoTheLava>();
  const bool celebrating = celebrationLeft_ > 0 || level::LevelTags::Container().HasTag<level::LevelIsFinishedTag>();

  body.SetBool(Acting::IsFalling, falling);
  body.SetBool(Acting::IsShaking, player->IsShaking());
  body.SetBool(Acting::IsCarrying, player->IsCarryingItem() || ground.pickupController.currentPickupable);
  body.SetBool(Acting::IsDefeated, defeated);
  body.SetBool(Acting::IsCelebrating, celebrating);
  // Weighting by the glide rig lets the bank fade in and out with flight; at weight 0 a hard turn
  // on the ground gives no bank.
  body.SetFloat(Acting::Bank, body.GetFloat(Animations::TurnDirection) * parts.glideRig->weight);
  body.SetFloat(Acting::Flap, flap_);
  parts.wingsAnimator->SetFloat(Acting::Flap, flap_ * parts.wingsRig->weight);
  parts.hoverboardAnimator->Object().SetActive(ground.IsUsingSurfboardMovements());
  if (climbing) PlaceGrips(body);

  // Must precede ShowMood, which reads the reaction set here, so a hit shows on the face in its
  // own frame.
  ReactToEvents();
  // The first match wins. Someone hit during a long fall looks Hurt for a second and then Scared,
  // but defeat hides even a fresh reaction.
  ShowMood(*player, defeated                                                  ? Emotion::Sad
                    : reactionLeft_ > 0                                       ? reaction_
                    : celebrating || glide.IsGliding() || player->IsShaking() ? Emotion::Happy
                    : falling                                                 ? Emotion::Scared
                    : climbing                                                ? Emotion::Determined
                                                                              : Emotion::Normal);
}

/// The hands mirror the patient's; with keys alone they alternate as the wall goes by.
void AstronautActor::PlaceGrips(Animator& body) {
  const Vector3 place = Object().Position();
  // One sine period spans 1.6 m of travel. With keys, going from a sum of 0 to 0.4 takes the
  // stroke from 0 to 1, right hand high and left hand low.
  const float stroke = std::sin((place.x + place.y + place.z) * 2 * kPi / kMetresPerClimbCycle);
  const bool live = input::MotionInput::IsLive();
  const float follow = 14 * Time::Delta();
  leftReach_ = Lerp(leftReach_, live ? RealReach(Keys::LeftArmDirection, Keys::LeftForeArmDirection) : -stroke, follow);
  rightReach_ =
      Lerp(rightReach_, live ? RealReach(Keys::RightArmDirection, Keys::RightForeArmDirection) : stroke, follow);

  const auto grip = [](float side, float reach) {
    return Vector3{side * (0.52f + 0.02f * reach), 0.93f + 0.3f * reach, 0.24f};
  };
  leftGrip->SetLocalPosition(grip(-1, leftReach_));
  rightGrip->SetLocalPosition(grip(1, rightReach_));
  // Half the difference keeps this within -1..1. Right 1 and left -1 give 1; hands at equal height
  // give 0, which leaves the legs even.
  body.SetFloat(Acting::ClimbStroke, (rightReach_ - leftReach_) / 2);
}

// Time is taken off before events are read, so a new reaction gets its full second. Later checks
// overwrite earlier ones: an item collected in the same frame as a hit leaves Hurt.
void AstronautActor::ReactToEvents() {
  reactionLeft_ -= Time::Delta();
  const auto react = [this](Emotion emotion) {
    reaction_ = emotion;
    reactionLeft_ = 1;
  };
  if (Bus::HasEvent<PlayerCollectedItemEvent>() || Bus::HasEvent<PlayerPickedUpFlower>()) react(Emotion::Happy);
  if (Bus::HasEvent<WrongLandingSpotEvent>() || Bus::HasEvent<PlayerWrongPositionUnpackAttempt>())
    react(Emotion::Confused);
  if (Bus::HasEvent<PlayerHitByObstacleEvent>() || Bus::HasEvent<PlayerHitByLavaEvent>()) react(Emotion::Hurt);
  if (Bus::HasEvent<LandedOnGroundEvent>()) level::PlaySound(Sfx("game/land"), 0.5f);
  if (Bus::HasEvent<StartClimbingEvent>()) level::PlaySound(Sfx("game/grab"), 0.6f);
  if (Bus::HasEvent<ClimbingReachTopEvent>()) level::PlaySound(Sfx("game/jump"), 0.6f);
}

void AstronautActor::ShowMood(const PlayerCharacterController& player, Emotion mood) {
  const PlayerFacialEmotionController& face = player.facialEmotionController;
  // Any other emotion set on the controller owns the tiles, so nothing is written over it.
  if (face.current != Emotion::Normal) return;
  // Blinking borrows the None tile for 0.13 s in every 3.7 s; its mouth is the same as Normal's,
  // so just the eyes change.
  const bool blinks = mood == Emotion::Normal && std::fmod(Time::Game(), kBlinkInterval) < kBlinkLength;
  face.tiles.SetIndex(static_cast<int>(blinks ? Emotion::None : mood));
}

}  // namespace orvessa::content
