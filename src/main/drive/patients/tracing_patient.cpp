#include "main/drive/patients/tracing_patient.h"

#include <cmath>

#include "games/tracing/trace_input.h"
#include "input/motion/motion_input.h"
#include "input/providers/hand/finger_pinch_input_data.h"
#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace orvessa::main {
namespace {

using simulator::Body;
using simulator::Movement;

/// How far ahead of the brush the hand leads it along the track, in canvas units: beyond the brush's own reach,
/// within which every frame of the pinch takes the brush anew.
constexpr float kLead = 170;
/// Canvas units of pointer travel that one unit of the hand's movement gives, as first guessed; it is learnt on.
constexpr float kFirstGain = 600;

class TracingPatient : public VirtualPatient {
 public:
  void Act(Body& body) override;

 private:
  /// Moves the hand so that the pointer comes to `target`, in screen pixels.
  void Reach(Body& body, Vector2 pointer, Vector2 target, float pixelsPerUnit);
  Ref<games::TraceInput> ActiveFigure() const;
  std::optional<Vector2> AheadOfBrush(const games::TraceInput& input, float lead) const;

  enum class State { Approach, Take, Lead };

  Vector2 hand_;  ///< The amounts of sideways and upward movement asked for.
  State state_ = State::Approach;
  float stateTime_ = 0;
  float pinchTime_ = 0;
};

void TracingPatient::Act(Body& body) {
  // The hand goes on from where it is, also when something else, such as the keys, has moved it.
  hand_ = {body.Asked(Movement::Steer), body.Asked(Movement::Lift)};
  body.Set(Movement::ShowHand);
  body.Set(Movement::Steer, hand_.x);
  body.Set(Movement::Lift, hand_.y);
  const auto status = level::LevelStatusController::Instance();
  const auto pinches =
      input::MotionInput::GetRaw<input::FingerPinchInputData>(input::MotionInputDeclaration::FingerPinch);
  const auto side =
      body.dominantSide == simulator::Side::Left ? missions::Handedness::Left : missions::Handedness::Right;

  // A card that teaches the pinch: pinch and let go, again and again.
  for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
    if (!card->IsShown()) continue;
    pinchTime_ += Time::Delta();
    body.Set(Movement::PinchIndex, std::fmod(pinchTime_, 1.6f) < 1 ? 1.0f : 0.0f);
    return;
  }
  const auto figure = ActiveFigure();
  if (!status || !status->IsInGameplay() || !figure || !pinches) {
    body.Set(Movement::PinchIndex, 0);
    return;
  }
  const auto canvas = Scene::Find<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1;
  const Vector2 pointer = pinches->PointerScreenPos(side).XY();
  const Vector2 brush = figure->TracePainter->BrushObject->Position().XY();
  const float weak = body.ability.range < 1 ? 1.0f : 0.0f;

  stateTime_ += Time::Delta();
  const auto enter = [this](State state) {
    state_ = state;
    stateTime_ = 0;
  };
  switch (state_) {
    case State::Approach:
      // Brings the pointer onto the brush, and pinches once it is there.
      if (Distance(pointer, brush) < 24 * scale && stateTime_ > 0.3f) enter(State::Take);
      break;
    case State::Take:
      if (figure->IsDragging()) enter(State::Lead);
      if (stateTime_ > 1.5f) enter(State::Approach);  // Missed: let go and look again.
      break;
    case State::Lead:
      // Holds the pinch while the brush follows; when it jumps to the next stroke, lets go.
      if (!figure->IsDragging() && stateTime_ > 0.2f) enter(State::Approach);
      break;
  }
  body.Set(Movement::PinchIndex, state_ == State::Approach ? 0.0f : 1.0f);
  if (state_ != State::Lead) return Reach(body, pointer, brush, kFirstGain * scale);

  // Leads the brush along the track; a weak hand wavers off it.
  const auto time = static_cast<float>(Time::Game());
  const Vector2 waver = Vector2{std::sin(time * 2.3f), std::cos(time * 1.7f)} * (18 * scale * weak);
  Reach(body, pointer, AheadOfBrush(*figure, kLead * scale).value_or(brush) + waver, kFirstGain * scale);
}

void TracingPatient::Reach(Body& body, Vector2 pointer, Vector2 target, float pixelsPerUnit) {
  // A person corrects the hand by what they see, a little at a time.
  const Vector2 error = (target - pointer) / pixelsPerUnit;
  const float step = std::min(Time::Delta() * 6, 1.0f);
  hand_ = Vector2{std::clamp(hand_.x + error.x * step, -1.0f, 1.0f), std::clamp(hand_.y + error.y * step, -1.0f, 1.0f)};
  body.Set(Movement::Steer, hand_.x);
  body.Set(Movement::Lift, hand_.y);
}

Ref<games::TraceInput> TracingPatient::ActiveFigure() const {
  for (const auto& input : Scene::FindAll<games::TraceInput>()) {
    if (input->IsActiveAndEnabled() && !input->IsFinished()) return input;
  }
  return {};
}

std::optional<Vector2> TracingPatient::AheadOfBrush(const games::TraceInput& input, float lead) const {
  const auto& segments = input.GeometryContainer->SegmentsData;
  if (input.GeometryIndex() >= int(segments.size())) return std::nullopt;
  // Walks the track ahead of the brush, within the stroke that it is in.
  Vector2 from = input.TracePainter->BrushObject->Position().XY();
  float left = lead;
  for (int g = input.GeometryIndex(); g < int(segments.size()); ++g) {
    if (g > input.GeometryIndex() && !(segments[g].Object && segments[g].Object->ShouldContinue)) break;
    const auto& points = segments[g].Points;
    for (int i = g == input.GeometryIndex() ? input.PointIndex() + 1 : 1; i < int(points.size()); ++i) {
      const Vector2 to = points[i].XY();
      const float length = Distance(from, to);
      if (length >= left) return LerpUnclamped(from, to, left / length);
      left -= length;
      from = to;
    }
  }
  // Past the stroke's end, on along its last direction, so that the brush reaches the end.
  return from + (from - input.CurrentPoint().XY()).Normalized() * left;
}

}  // namespace

std::unique_ptr<VirtualPatient> MakeTracingPatient() { return std::make_unique<TracingPatient>(); }

}  // namespace orvessa::main
