/*
 * Works out where the drawing pointer is at the moment of the call. GetInput asks
 * GetPointerPosition, which prefers touch, then a live motion engine, then the mouse. The
 * subclasses supply the motion part: the key of their input and its smoothed screen position. The
 * useRightHand and useTouchInput switches are the only state, so a change to either takes effect
 * at the next call.
 */
#include "games/drawing/graph_motor_input.h"

#include "input/motion/motion_input.h"
#include "input/providers/body/body_part_position_input_provider.h"
#include "input/providers/hand/finger_pinch_input_data.h"
#include "input/providers/hand/finger_point_input_provider.h"
#include "platform/device/input.h"

namespace orvessa::games {
namespace {

namespace Key = input::MotionInputDeclaration;
using input::MotionInput;

Vector2 MousePosition() { return Input::Pointers().front().position; }

}  // namespace

GraphMotorInput::Result GraphMotorInput::GetInput() const {
  (void)MotionInput::GetOnGoing(GetDeclaration());
  return {.pointerPosition = GetPointerPosition(), .action1 = {.start = false, .ongoing = true, .end = false}};
}

Vector2 GraphMotorInput::GetPointerPosition() const {
  if (useTouchInput) {
    // Entry 0 serves as the mouse here and entry 1 as the first touch: a list of one gives the
    // mouse position, a list of two or more gives the second entry.
    const auto pointers = Input::Pointers();
    return pointers.size() > 1 ? pointers[1].position : MousePosition();
  }
  if (MotionInput::IsLive()) return GetPositionFromInput();
  return MousePosition();
}

bool GraphMotorInput::GetInputStart(const std::string& name) { return MotionInput::GetStart(name); }
bool GraphMotorInput::GetInputOnGoing(const std::string& name) { return MotionInput::GetOnGoing(name); }
bool GraphMotorInput::GetInputEnd(const std::string& name) { return MotionInput::GetEnd(name); }

std::string GraphMotorInputPinch::GetDeclaration() const {
  return useRightHand ? Key::PinchRightIndex : Key::PinchLeftIndex;
}

Vector2 GraphMotorInputPinch::GetPositionFromInput() const {
  // Both hands share the FingerPinch key, unlike the per-hand key of GetDeclaration, so the hand
  // is chosen from the fields below.
  const auto data = MotionInput::GetRaw<input::FingerPinchInputData>(Key::FingerPinch);
  // The engine can be live and still have no data for this input; the mouse then stands in.
  if (!data) return MousePosition();
  return (useRightHand ? data->RightSmoothPointerScreenPos : data->LeftSmoothPointerScreenPos).XY();
}

std::string GraphMotorInputFinger::GetDeclaration() const {
  return useRightHand ? Key::RightFingerPoint : Key::LeftFingerPoint;
}

Vector2 GraphMotorInputFinger::GetPositionFromInput() const {
  const auto data = MotionInput::GetRaw<input::FingerPointInputData>(GetDeclaration());
  if (!data) return MousePosition();
  return (useRightHand ? data->RightSmoothPointerScreenPos : data->LeftSmoothPointerScreenPos).XY();
}

std::string GraphMotorInputWrist::GetDeclaration() const {
  return useRightHand ? Key::RightWristPosition : Key::LeftWristPosition;
}

Vector2 GraphMotorInputWrist::GetPositionFromInput() const {
  // The key already selects the wrist, so a single position field is read for either hand.
  const auto data = MotionInput::GetRaw<input::BodyPartPositionInputData>(GetDeclaration());
  if (!data) return MousePosition();
  return data->BodyPartSmoothScreenPos.XY();
}

}  // namespace orvessa::games
