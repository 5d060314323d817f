/*
 * Plays the gliding game by asking the body for movements anew in each call. Act refreshes the
 * hero, then gives way to a card, a halt in gameplay or a shaking hero. Otherwise ChooseGoal picks
 * a place, and the bearing to it goes to TakeOff on the ground or to Fly in the air, each with its
 * own clock.
 */
#include "main/drive/patients/gliding_patient.h"

#include "content/games/gliding/flight_route.h"
#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "player/core/player_events.h"
#include "requirements/gliding/collect_items_in_sequence.h"

namespace orvessa::main {
namespace {

using Island = world::GlidingGameCollectableTarget;
using simulator::Body;
using simulator::Movement;
using simulator::Side;

constexpr float kThinkingTime = 4.5f;
/// Over an island's top: much lower, and the wings no longer drive the hero on.
constexpr float kCruiseHeight = 3.5f;
// Caps the sink that Fly expects: at most 0.14 * 15 = 2.1, or 0.3 * 15 = 4.5 for weak arms.
constexpr float kLookAhead = 15;
/// This near to an island's middle, it is time to come down.
constexpr float kLandingDistance = 5;
/// Tired arms sag for the last seconds of each such period in the air.
constexpr float kTiringPeriod = 10, kSagTime = 4;

/// Does what the card on screen asks for, if one does.
bool FollowCard(Body& body) {
  for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
    if (!card->IsShown()) continue;
    body.Set(card->guideline == input::GuidelineType::GlidingFlap ? Movement::Flap : Movement::SpreadArms);
    if (card->guideline == input::GuidelineType::GlidingTurn) body.Set(Movement::Bank);
    return true;
  }
  return false;
}

}  // namespace

void GlidingPatient::Act(Body& body) {
  const auto status = level::LevelStatusController::Instance();
  hero_ = status->playerCharacterController;
  // Latched before the early returns, so that a wrong landing counts even while a card is shown.
  hasLandedWrong_ |= player::PlayerEventsTrackingSystem::HasEvent<player::WrongLandingSpotEvent>();
  const bool isWeak = body.ability.range < 1;

  body.Rest();
  if (FollowCard(body) || !status->IsInGameplay()) return;
  if (hero_->IsShaking()) return body.Set(Movement::Shake);
  const auto goal = ChooseGoal(isWeak);
  if (!goal) return;

  const SceneObject& hero = hero_->Object();
  const float bearing = SignedAngle(hero.Forward(), (goal->position - hero.Position()).WithY(0), Vector3::Up());
  if (hero_->playerGroundBehaviour.glideController.isFalling) {
    // Each flight clears the thinking time for the next stand. The time in the air is not cleared,
    // so tiredness carries over from flight to flight.
    timeStanding_ = 0;
    timeFlying_ += Time::Delta();
    Fly(body, *goal, bearing, isWeak);
  } else {
    timeStanding_ += Time::Delta();
    TakeOff(body, bearing, isWeak);
  }
}

std::optional<GlidingPatient::Goal> GlidingPatient::ChooseGoal(bool isWeak) {
  if (const auto route = Scene::Find<content::FlightRoute>()) {
    const SceneObject& next = route->Next();
    return Goal{next.Position(), static_cast<bool>(next.FindInChildren<Island>())};
  }
  const auto puzzle = Scene::Find<requirements::CollectItemsInSequence>();
  if (!puzzle || !puzzle->CurrentItem()) return std::nullopt;
  const Ref<Island> third = puzzle->items.at(2);
  // Errs only on the second pick, while the third island is still locked. One wrong landing ends
  // it, and the right island is the goal again.
  const bool errs = isWeak && !hasLandedWrong_ && puzzle->currentIndex == 1 && third->isLocked;
  return Goal{(errs ? third : puzzle->CurrentItem())->Object().Position(), true};
}

void GlidingPatient::TakeOff(Body& body, float bearing, bool isWeak) const {
  if (!isWeak && std::abs(bearing) > 12) {
    // 40 degrees asks for 0.8; 15 would ask for 0.3 and is raised to 0.45.
    body.Set(Movement::Lean, std::copysign(std::max(std::abs(bearing) / 50, 0.45f), bearing));
  } else if (isWeak || timeStanding_ > kThinkingTime || Scene::Find<content::FlightRoute>()) {
    body.Set(Movement::Flap);
  }
}

void GlidingPatient::Fly(Body& body, const Goal& goal, float bearing, bool isWeak) const {
  const Vector3 offset = goal.position - hero_->Object().Position();
  const float distance = offset.WithY(0).Length();
  if (goal.isIsland && distance < kLandingDistance && offset.y < 0) return;

  // By how much gliding on would overshoot the goal's height. A flap under way has yet to lift.
  const auto& wings = hero_->playerGroundBehaviour.glideController;
  const float sink = (isWeak ? 0.3f : 0.14f) * std::min(distance, kLookAhead);
  // For good arms, an island 10 away and 6 below gives 6 - 1.4 - 3.5 = 1.1: glide on. At 10 below
  // it is 5.1, and the arms draw in to 0.6; a ring 2 above gives -2.4, which calls for a flap.
  const float excess = std::max(wings.currentForce, 0.0f) - offset.y - sink - (goal.isIsland ? kCruiseHeight : -1);
  body.Set(Movement::SpreadArms, excess > 2.5f ? 0.6f : 1);
  if (excess < -1 && !hero_->HasTag<player::InAirFlowTag>()) body.Set(Movement::Flap);

  const float turn = Clamp(bearing / 40, -1, 1);
  body.Set(Movement::Bank, turn);
  if (!isWeak) return;
  if (std::abs(bearing) > 8) body.Set(Movement::Lean, std::copysign(0.7f, bearing));
  // True from second 6 to second 10 of each ten. It stands after the spread chosen above, so that
  // the sag is asked for last.
  if (std::fmod(timeFlying_, kTiringPeriod) > kTiringPeriod - kSagTime) {
    body.Set(Movement::SpreadArms, 0.6f);
    for (const Side side : {Side::Left, Side::Right}) body.Set(Movement::Wave, 0.85f, side);
  }
}

}  // namespace orvessa::main
