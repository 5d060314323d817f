#include "input/transforms/set_position_with_input.h"

#include "input/motion/motion_input.h"
#include "input/providers/provider_support.h"

namespace orvessa::input {
namespace {

Vector3 ClampAxes(Vector3 v, Vector3 min, Vector3 max) {
  return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y), Clamp(v.z, min.z, max.z)};
}

}  // namespace

void SetPositionWithInputDelta::OnFrame() {
  const Vector3 delta = Scale(MotionInput::GetVectorValue(inputName), scaleVector) + offset;
  const Vector3 target = ClampAxes(ClampLength(delta, maxDistance), min, max);
  Object().SetLocalPosition(Follow(Object().LocalPosition(), target, updateSpeed));
}

void SetPositionWithInputDirection::OnFrame() {
  Object().SetLocalPosition(ClampAxes(Scale(MotionInput::GetVectorValue(inputName), scaleVector) * distance, min, max));
}

}  // namespace orvessa::input
