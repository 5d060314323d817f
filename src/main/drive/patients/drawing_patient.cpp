#include "main/drive/patients/drawing_patient.h"

#include "games/drawing/graph_motor_states.h"
#include "level/status/level_status_controller.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

namespace orvessa::main {
namespace {

using games::GraphMotorInputType;
using simulator::Body;
using simulator::Movement;

/// A hand that draws moves its pointer at about a fifth of the screen's width a second, some 10 cm of the hand; a weak
/// one at an eighth.
constexpr float kGoodPace = 0.14f, kWeakPace = 0.09f;
/// How fast the hand corrects what it sees of the pointer: amount per second for an error of the screen's width.
constexpr float kGain = 2.4f;
/// A weak hand stops for this long after so many seconds of drawing.
constexpr float kWeakStop = 1.1f, kWeakStopEvery = 2.2f;
/// Seconds over which a weak hand strays from its first line, and how far, in cells.
constexpr float kWanderSeconds = 6, kWanderReach = 1.4f;

template <class S>
bool IsIn(const games::GraphMotorController& game) {
  return dynamic_cast<const S*>(game.State()) != nullptr;
}

}  // namespace

std::optional<Vector2Int> DrawingPatient::Target(const games::GraphMotorController& game) const {
  if (game.IsFinished()) return std::nullopt;
  auto& model = const_cast<games::GraphMotorController&>(game).GetCurrentChallenge();
  // While a shape is shown, the hand goes to where it begins and waits there, as a person watching it would.
  if (IsIn<games::GraphMotorPrepareEntryState>(game) || IsIn<games::GraphMotorPresentHintState>(game)) {
    if (model.RequiredLinks().empty()) return std::nullopt;
    return model.RequiredLinks().front().point1;
  }
  if (!IsIn<games::GraphMotorWaitToDrawState>(game) && !IsIn<games::GraphMotorDrawState>(game)) return std::nullopt;
  // The first link of the shape not drawn yet: a pinch that moves between parts of a shape draws a link on the way.
  const auto& drawn = model.pathLinks;
  const auto next = std::ranges::find_if(model.RequiredLinks(), [&](const games::GraphMotorData::PathLink& link) {
    return std::ranges::find(drawn, link) == drawn.end();
  });
  if (next == model.RequiredLinks().end()) return std::nullopt;
  // A stroke goes on from the last anchor it reached; otherwise the next one begins where its link does.
  if (model.isActive && model.lastValidCell == next->point1) return next->point2;
  return next->point1;
}

void DrawingPatient::Hold(Body& body, GraphMotorInputType input) const {
  if (input == GraphMotorInputType::Wrist) {
    body.Set(Movement::Aim);
  } else {
    body.Set(Movement::ShowHand);
    body.Set(input == GraphMotorInputType::Pinch ? Movement::PinchIndex : Movement::Point);
  }
  body.Set(Movement::Steer, steer_);
  body.Set(Movement::Lift, lift_);
}

void DrawingPatient::Act(Body& body) {
  if (!game_) game_ = Scene::Find<games::GraphMotorController>();
  const auto status = level::LevelStatusController::Instance();
  // The hand goes on from where it is, also when something else, such as the keys, has moved it.
  steer_ = body.Asked(Movement::Steer);
  lift_ = body.Asked(Movement::Lift);
  body.Rest();
  if (!game_) return;
  games::GraphMotorController& game = *game_;
  Hold(body, game.inputType);
  if (!status || !status->IsInGameplay()) return;

  const bool weak = body.ability.range < 1;
  const float dt = Time::Delta();
  const Vector2 pointer = game.input->GetInput().pointerPosition;
  const auto target = Target(game);
  if (!target) {
    aim_.reset();
    return;
  }
  const Vector2 goal = game.GetAnchorScreenPosition(*target);
  if (!aim_) aim_ = pointer;

  // A weak hand stops now and then while it draws.
  if (weak && IsIn<games::GraphMotorDrawState>(game)) {
    if (pause_ > 0) {
      pause_ -= dt;
      return;
    }
    if ((sinceStop_ += dt) > kWeakStopEvery) {
      sinceStop_ = 0;
      pause_ = kWeakStop;
    }
  }

  const float width = game.mainContainer ? std::max(1.0f, game.mainContainer->ScreenRect().width) : 1280;
  const float pace = (weak ? kWeakPace : kGoodPace) * width;
  const Vector2 toGoal = goal - *aim_;
  const float step = pace * dt;
  *aim_ = toGoal.Length() <= step ? goal : *aim_ + toGoal.Normalized() * step;

  Vector2 wanted = *aim_;
  // On its first line, a weak hand drifts off for a few seconds.
  if (weak && IsIn<games::GraphMotorDrawState>(game) && wanderedShape_ < 0) {
    wander_ += dt;
    const float cell = Distance(game.GetAnchorScreenPosition({0, 0}), game.GetAnchorScreenPosition({1, 0}));
    const Vector2 across{-toGoal.Normalized().y, toGoal.Normalized().x};
    wanted +=
        across * (std::sin(std::numbers::pi_v<float> * std::min(1.0f, wander_ / kWanderSeconds)) * kWanderReach * cell);
    if (wander_ >= kWanderSeconds) {
      wander_ = 0;
      wanderedShape_ = game.currentIndex;
    }
  }

  const Vector2 error = (wanted - pointer) / width;
  // Steering is the same way for either hand: more of it moves the shown hand, and the pointer, to the screen's right.
  steer_ = std::clamp(steer_ + kGain * error.x * dt * 60 * 0.1f, -1.0f, 1.0f);
  lift_ = std::clamp(lift_ + kGain * error.y * dt * 60 * 0.1f, -1.0f, 1.0f);
  body.Set(Movement::Steer, steer_);
  body.Set(Movement::Lift, lift_);
}

}  // namespace orvessa::main
