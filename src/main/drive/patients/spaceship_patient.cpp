#include "main/drive/patients/spaceship_patient.h"

#include <algorithm>
#include <cmath>

#include "level/session/level_tags.h"
#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/vehicles/space_ship_controller.h"
#include "requirements/spaceflight/drop_from_orbit.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/obstacles/blocker_component.h"

namespace orvessa::main {
namespace {

using input::GuidelineType;
using simulator::Body;
using simulator::Movement;
using State = player::PlayerSpaceShipDrivingBehaviour::State;

/// How far ahead the patient looks for what to fly to, and for what to fly round.
constexpr float kLookAhead = 75, kDanger = 38;
/// Closer than this to its goal's side, the ship flies straight on; the hand comes back a little before it is there.
constexpr float kNearEnough = 1.4f, kFarEnough = 2.4f;

class SpaceShipPatient : public VirtualPatient {
 public:
  void Act(Body& body) override {
    const bool isWeak = body.ability.range < 1;
    body.Rest();
    time_ += Time::Delta();
    if (FollowCard(body)) return;
    const auto status = level::LevelStatusController::Instance();
    const auto ship = Scene::Find<player::SpaceShipController>();
    if (!status || !status->IsInGameplay() || !ship) return;
    if (!ship->driver) return body.Set(Movement::HandsForward);
    switch (ship->playerBehaviour.CurrentState()) {
      case State::Launch:
        return LiftHands(body);
      case State::Flight:
      case State::Aim:
        return Steer(body, *ship, isWeak);
      default:
        return;
    }
  }

 private:
  /// A launch is a lift of both hands: up for a second, then down again.
  void LiftHands(Body& body) const {
    if (std::fmod(time_, 2.5f) < 1.2f) body.Set(Movement::HandsUp);
  }

  /// Does what a card that teaches a movement asks for.
  bool FollowCard(Body& body) const {
    for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
      if (!card->IsShown()) continue;
      switch (card->guideline) {
        case GuidelineType::Interact:
          body.Set(Movement::HandsForward);
          break;
        case GuidelineType::SpaceshipLaunch:
          LiftHands(body);
          break;
        default:
          body.Set(Movement::Aim);
          body.Set(Movement::Steer, std::fmod(time_, 3.0f) < 1.5f ? -1.0f : 1.0f);
          break;
      }
      return true;
    }
    return false;
  }

  /// Holds the hand out, and moves it across toward the side that the ship must go to.
  void Steer(Body& body, const player::SpaceShipController& ship, bool isWeak) {
    const Vector3 at = ship.Object().Position();
    const float goal = ChooseSide(at);
    const float offset = goal - at.x;
    body.Set(Movement::Aim);
    // Once there, it waits until the goal is well to one side before it reaches again.
    steering_ = std::abs(offset) > (steering_ ? kNearEnough : kFarEnough);
    if (!steering_) return;
    const float toward = offset > 0 ? 1.0f : -1.0f;
    body.Set(Movement::Steer, toward);
    // A weak patient brings the shoulders round with the arm.
    if (isWeak) body.Set(Movement::Twist, toward);
  }

  /// The x to fly at: that of the nearest good item ahead, or else of the nearest clear place.
  static float ChooseSide(Vector3 at) {
    std::optional<Vector3> best;
    const auto consider = [&](const SceneObject& object) {
      const Vector3 place = object.Position();
      if (place.z < at.z + 4 || place.z > at.z + kLookAhead) return;
      if (!best || place.z < best->z) best = place;
    };
    if (const auto* lane = level::LevelTags::Container().GetTag<level::LevelCollectablesAmount>()) {
      for (const auto& item : lane->items) {
        if (!item || !item->IsActive()) continue;
        const auto collectable = item->Find<world::CollectableItem>();
        if (collectable && !collectable->collected) consider(*item);
      }
    }
    for (const auto& drop : Scene::FindAll<requirements::DropFromOrbitItem>()) {
      if (!drop->wasCollected) consider(drop->Object());
    }
    if (best && Clear(at, best->x, best->z)) return best->x;
    for (const float lane : {0.0f, -7.0f, 7.0f}) {
      if (Clear(at, lane, at.z + kDanger)) return lane;
    }
    return at.x;
  }

  /// No asteroid and no item to be left alone stands near that x between the ship and `untilZ`.
  static bool Clear(Vector3 at, float x, float untilZ) {
    const auto inTheWay = [&](const SceneObject& object) {
      const Vector3 place = object.Position();
      return place.z >= at.z && place.z <= std::max(untilZ, at.z + 10) && std::abs(place.x - x) <= 4;
    };
    for (const auto& rock : Scene::FindAll<world::BlockerComponent>()) {
      if (rock->canBlock && inTheWay(rock->Object())) return false;
    }
    if (const auto* bad = level::LevelTags::Container().GetTag<level::LevelBadCollectables>()) {
      for (const auto& item : bad->items) {
        if (item && item->IsActive() && inTheWay(*item)) return false;
      }
    }
    return true;
  }

  float time_ = 0;
  bool steering_ = false;
};

}  // namespace

std::unique_ptr<VirtualPatient> MakeSpaceShipPatient() { return std::make_unique<SpaceShipPatient>(); }

}  // namespace orvessa::main
