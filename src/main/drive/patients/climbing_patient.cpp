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
    const float aside = mayTraverse ? WayToNextMineral(chest).x : 0;
    isTraversing_ = std::abs(aside) > (isTraversing_ ? 0.4f : 1.2f);
    body.Set(isTraversing_ ? Movement::ClimbSideways : Movement::Climb, isTraversing_ ? Sign(aside) : 1);
  }

 private:
  static bool FollowCard(Body& body) {
    for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
      if (!card->IsShown()) continue;
      body.Set(card->guideline == input::GuidelineType::ClimbRight ? Movement::ClimbSideways : Movement::Climb);
      return true;
    }
    return false;
  }

  /// Between two pulls, where stopping spoils neither.
  static bool IsAtFullReach(const Body& body) {
    const auto arms = body.CurrentPosture().arms;
    const float fullReach = 155 * body.ability.range;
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
  int hits_ = 0;
};

}  // namespace

std::unique_ptr<VirtualPatient> MakeClimbingPatient() { return std::make_unique<ClimbingPatient>(); }

}  // namespace orvessa::main
