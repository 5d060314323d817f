#include "main/drive/patients/grid_puzzle_patient.h"

#include <deque>
#include <set>

#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "player/modes/grid_movement_states.h"
#include "world/builders/grid/grid_platform.h"
#include "world/builders/hover_course/finish_line.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"
#include "world/objects/switches/activation_switches.h"
#include "world/objects/switches/switch_targets.h"

namespace orvessa::main {
namespace {

using simulator::Body;
using simulator::Movement;
using simulator::Side;
using PlatformType = world::GridPlatform::GridPlatformType;

constexpr float kPitch = 7;
/// A ferry is boarded only this soon after it has come in, so that it is still there when the hop lands.
constexpr float kFerryBoardingWindow = 0.6f;
constexpr float kPressSeconds = 0.35f;

std::pair<int, int> CellOf(Vector3 position) {
  return {RoundToInt(position.x / kPitch), RoundToInt(position.z / kPitch)};
}
bool IsAtCellCentre(Vector3 position, float tolerance) {
  const auto [x, z] = CellOf(position);
  return Distance(position.WithY(0), Vector3{x * kPitch, 0, z * kPitch}) < tolerance;
}

Movement FingerFor(std::pair<int, int> step, Side hand) {
  if (step.second > 0) return Movement::PressMiddle;
  if (step.second < 0) return Movement::PressThumb;
  const bool right = step.first > 0;
  return right == (hand == Side::Right) ? Movement::PressRing : Movement::PressIndex;
}

/// Presses the finger that a card on screen teaches, for as long as it is shown.
bool FollowCard(Body& body) {
  for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
    if (!card->IsShown()) continue;
    const std::string& key = card->motionInput;
    body.Set(key.ends_with("Middle")  ? Movement::PressMiddle
             : key.ends_with("Thumb") ? Movement::PressThumb
             : key.ends_with("Ring")  ? Movement::PressRing
                                      : Movement::PressIndex);
    return true;
  }
  return false;
}

}  // namespace

void GridPuzzlePatient::Act(Body& body) {
  const auto status = level::LevelStatusController::Instance();
  hero_ = status->playerCharacterController;
  const bool isWeak = body.ability.range < 1;
  body.Rest();
  if (FollowCard(body) || !status->IsInGameplay() || !hero_) return;

  if (pressing_) {
    pressTime_ += Time::Delta();
    if (pressTime_ < kPressSeconds) return Press(body, *pressing_);
    pressing_.reset();
  }
  // A weak patient gets restless for a while and presses on and off, faster than the hops can follow.
  if (isWeak && fidgetTime_ < 8 && Time::Game() > 25) {
    fidgetTime_ += Time::Delta();
    if (std::fmod(fidgetTime_, 0.5f) < 0.25f) body.Set(Movement::PressMiddle);
    return;
  }

  const auto state = hero_->gridMovementBehaviour.State();
  const Vector3 at = hero_->Object().Position();
  if (dynamic_cast<player::GridMovementFellInWaterState*>(state.get()) && OnSinkingFloe(at)) sankOnce_ = true;
  const bool resting = dynamic_cast<player::GridMovementIdleState*>(state.get()) != nullptr;
  restTime_ = resting && IsAtCellCentre(at, 0.3f) ? restTime_ + Time::Delta() : 0;
  // A sinking floe hurries the healthy hand at once, and a weak one after it has gone under with it.
  const bool hurry = OnSinkingFloe(at) && (!isWeak || sankOnce_);
  if (restTime_ < (hurry ? 0.15f : isWeak ? 1.4f : 0.4f)) return;
  if (const auto step = PlanHop(isWeak)) {
    pressing_ = step;
    pressTime_ = 0;
    restTime_ = 0;
    Press(body, *step);
  }
}

void GridPuzzlePatient::Press(Body& body, Cell step) const { body.Set(FingerFor(step, body.dominantSide)); }

bool GridPuzzlePatient::OnSinkingFloe(Vector3 at) const {
  for (const auto& platform : Scene::FindAll<world::GridPlatform>()) {
    if (platform->type == PlatformType::Sinking && CellOf(platform->GetPosition()) == CellOf(at)) return true;
  }
  return false;
}

std::optional<GridPuzzlePatient::Cell> GridPuzzlePatient::PlanHop(bool isWeak) {
  const auto now = static_cast<float>(Time::Game());
  std::set<Cell> floes, blocked;
  std::map<Cell, float> ferries;
  for (const auto& platform : Scene::FindAll<world::GridPlatform>()) {
    const Vector3 centre = platform->GetPosition();
    if (platform->type == PlatformType::Invisible) {
      // A hidden floe is known once it has been seen, while a switch showed it.
      const auto shown = platform->Object().Find<world::ShowWhileSwitchedOn>();
      if (!shown || (shown->visuals && shown->visuals->IsActive())) seenHidden_.insert(CellOf(centre));
      if (seenHidden_.contains(CellOf(centre))) floes.insert(CellOf(centre));
    } else if (platform->type != PlatformType::Moving) {
      floes.insert(CellOf(centre));
    } else if (IsAtCellCentre(centre, 0.3f)) {
      const Cell cell = CellOf(centre);
      ferries[cell] = ferrySince_.contains(cell) ? ferrySince_[cell] : now;
      ferryCells_.insert(cell);
    }
  }
  ferrySince_ = ferries;
  for (const auto& hazard : Scene::FindAll<world::DamageDealingObstacle>())
    blocked.insert(CellOf(hazard->Object().Position()));
  std::set<Cell> crystals;
  for (const auto& crystal : Scene::FindAll<world::CollectableItem>()) {
    if (!crystal->collected) crystals.insert(CellOf(crystal->Object().Position()));
  }
  std::optional<Cell> finish;
  if (const auto gate = Scene::Find<world::FinishLineObject>()) finish = CellOf(gate->Object().Position());

  const Cell start = CellOf(hero_->Object().Position());
  const auto walkable = [&](Cell cell) {
    return !blocked.contains(cell) && (floes.contains(cell) || ferryCells_.contains(cell));
  };
  // Breadth first, to the nearest crystal, or else to the flag.
  std::map<Cell, Cell> cameFrom{{start, start}};
  std::deque<Cell> frontier{start};
  std::optional<Cell> goal;
  while (!frontier.empty() && !goal) {
    const Cell cell = frontier.front();
    frontier.pop_front();
    for (const Cell step : {Cell{0, 1}, Cell{1, 0}, Cell{-1, 0}, Cell{0, -1}}) {
      const Cell next{cell.first + step.first, cell.second + step.second};
      if (cameFrom.contains(next) || !walkable(next)) continue;
      cameFrom[next] = cell;
      if (crystals.contains(next)) goal = next;
      frontier.push_back(next);
    }
  }
  if (!goal && finish && cameFrom.contains(*finish)) goal = finish;
  // With no way on, a switch that it can reach may show one.
  for (const auto& pad : Scene::FindAll<world::PressureActivationSwitch>()) {
    const Cell cell = CellOf(pad->Object().Position());
    if (cell == start) triedSwitches_.insert(cell);
    if (!goal && cell != start && cameFrom.contains(cell) && !triedSwitches_.contains(cell)) goal = cell;
  }
  if (!goal) return std::nullopt;
  Cell cell = *goal;
  while (cameFrom[cell] != start) cell = cameFrom[cell];
  // Onto a ferry's place only when the ferry has just come in, so that it is still there when the hop lands. A weak
  // hand does not wait for the first ferry, and misses it.
  const bool boards = ferries.contains(cell) && now - ferries[cell] < kFerryBoardingWindow;
  const bool hastes = isWeak && !missedFerry_ && ferryCells_.contains(cell) && !ferries.contains(cell);
  if (!floes.contains(cell) && !boards && !hastes) return std::nullopt;
  if (hastes) missedFerry_ = true;
  return Cell{cell.first - start.first, cell.second - start.second};
}

}  // namespace orvessa::main
