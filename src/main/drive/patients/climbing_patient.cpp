#include "main/drive/patients/climbing_patient.h"

#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::main {
namespace {

using simulator::Body;
using simulator::Movement;

constexpr float kChestHeight = 0.9f;
/// Heights of a bomb above the chest: from the first down to the second, there is still time to stop. A slower patient
/// goes nearer, to be past it sooner.
constexpr float kNoticeHeight = 3.6f, kCommitHeight = 1.3f;
/// A bomb that is moving away leaves time to pass while it is this far to the side.
constexpr float kClearFrom = 0.6f, kClearTo = 3.5f;
constexpr int kHitsToLearn = 2;
/// Where the patient looks for rock overhead: from about the top of the head, as far as a pull reaches.
constexpr float kHeadHeight = 1.4f, kOverheadReach = 0.6f;
/// Half the climber's width, with a margin: this much rock must be clear beside the head before it can climb on.
constexpr float kHalfWidth = 0.6f;
/// How far along the wall it looks for the end of an overhang.
constexpr float kFarthestDetour = 8, kDetourStep = 0.5f;

class ClimbingPatient : public VirtualPatient {
 public:
  void Act(Body& body) override {
    const auto status = level::LevelStatusController::Instance();
    hits_ += player::PlayerEventsTrackingSystem::HasEvent<player::PlayerHitByClimbBombEvent>();
    body.Rest();
    if (FollowCard(body) || !status->IsInGameplay()) return;

    const player::PlayerCharacterController& hero = *status->playerCharacterController;
    const auto& ground = hero.playerGroundBehaviour;
    if (!ground.canClimb) return;
    const Vector3 chest = hero.Object().Position() + Vector3::Up() * kChestHeight;
    const bool isCareful = body.ability.range >= 1 || hits_ >= kHitsToLearn;
    if (MustWait(chest, body.ability.speed) && isCareful && IsAtFullReach(body)) body.Freeze();

    const bool mayTraverse = ground.climbController.IsClimbing() &&
                             ground.climbController.climbMode != player::PlayerClimbController::ClimbMode::UpOnly;
    const Vector3 head = hero.Object().Position() + Vector3::Up() * kHeadHeight;
    if (mayTraverse && GoRound(head)) {
      isTraversing_ = false;
      body.Set(Movement::ClimbSideways, detour_);
      return;
    }
    const Vector3 way = mayTraverse ? WayToNextMineral(chest) : Vector3{};
    // A mineral above an overhang is reached by climbing past the overhang's end first.
    const bool isBarred = IsBarred(chest + way, hero.Object().Position().y);
    const float aside = isBarred ? 0 : way.x;
    isTraversing_ = std::abs(aside) > (isTraversing_ ? 0.4f : 1.2f);
    body.Set(isTraversing_ ? Movement::ClimbSideways : Movement::Climb, isTraversing_ ? Sign(aside) : 1);
  }

 private:
  /// A lesson is done as shown. A hint to go round is left to GoRound, which knows which way is shorter.
  static bool FollowCard(Body& body) {
    for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
      if (!card->IsShown()) continue;
      body.Set(card->guideline == input::GuidelineType::ClimbRight ? Movement::ClimbSideways : Movement::Climb);
      return true;
    }
    return false;
  }

  static bool IsCovered(Vector3 head) {
    return static_cast<bool>(Physics::Raycast(head, Vector3::Up(), kOverheadReach, Triggers::Ignore));
  }

  /// Nothing overhead across the climber's whole width.
  static bool IsClear(Vector3 head) {
    return !IsCovered(head) && !IsCovered(head + Vector3::Right() * kHalfWidth) &&
           !IsCovered(head - Vector3::Right() * kHalfWidth);
  }

  /// Rock lies between the mineral and the climber's feet.
  static bool IsBarred(Vector3 mineral, float feet) {
    return mineral.y > feet && Physics::Raycast(mineral, Vector3::Down(), mineral.y - feet, Triggers::Ignore);
  }

  /// Under rock, it climbs sideways towards the nearer end of the rock until its head is clear. Answers whether it
  /// does.
  bool GoRound(Vector3 head) {
    if (detour_ != 0 && IsClear(head)) detour_ = 0;
    if (detour_ == 0 && IsCovered(head)) {
      for (float along = kDetourStep; detour_ == 0 && along <= kFarthestDetour; along += kDetourStep) {
        for (const float side : {1.0f, -1.0f}) {
          if (detour_ == 0 && IsClear(head + Vector3::Right() * (side * along))) detour_ = side;
        }
      }
    }
    return detour_ != 0;
  }

  /// Between two pulls, where stopping spoils neither: one arm is near the top of its reach, which is 145 degrees up.
  static bool IsAtFullReach(const Body& body) {
    const auto arms = body.CurrentPosture().arms;
    const float fullReach = 135 * body.ability.range;
    return std::max(arms.left.elevation, arms.right.elevation) > fullReach;
  }

  /// The trail's next one is the lowest that has not been left behind, and of those in a row the nearest.
  static Vector3 WayToNextMineral(Vector3 chest) {
    std::optional<Vector3> best;
    const auto effort = [](Vector3 way) { return 100 * way.y + std::abs(way.x); };
    for (const auto& item : Scene::FindAll<world::CollectableItem>()) {
      const Vector3 way = item->Object().Position() - chest;
      if (!item->collected && way.y > -1.6f && (!best || effort(way) < effort(*best))) best = way;
    }
    return best.value_or(Vector3{});
  }

  bool MustWait(Vector3 chest, float pace) {
    for (const auto& bomb : Scene::FindAll<world::DamageDealingObstacle>()) {
      const Vector3 way = bomb->Object().Position() - chest;
      if (way.y > kNoticeHeight * pace || way.y < kCommitHeight) continue;
      const float gap = std::abs(way.x);
      const bool isLeaving = bomb == watched_ && gap > lastGap_;
      if (bomb != watched_) isPassing_ = false;
      watched_ = bomb;
      lastGap_ = gap;
      isPassing_ |= isLeaving && gap > kClearFrom && gap < kClearTo;
      return !isPassing_;
    }
    return false;
  }

  Ref<world::DamageDealingObstacle> watched_;
  float lastGap_ = 0;
  bool isPassing_ = false, isTraversing_ = false;
  float detour_ = 0;  ///< The way round the rock overhead: 1 to the right, -1 to the left.
  int hits_ = 0;
};

}  // namespace

std::unique_ptr<VirtualPatient> MakeClimbingPatient() { return std::make_unique<ClimbingPatient>(); }

}  // namespace orvessa::main
