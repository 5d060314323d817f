/*
 * Places objects from motion input vectors each frame, one easing toward its target and the other
 * jumping straight to it.
 */
#include "input/transforms/set_position_with_input.h"

#include "input/motion/motion_input.h"
#include "util/geometry/vector_extensions.h"

namespace orvessa::input {

void SetPositionWithInputDelta::OnFrame() {
  const Vector3 delta = Scale(MotionInput::GetVectorValue(inputName), scaleVector) + offset;
  // The offset counts toward maxDistance: a delta of length 1 is shortened to 0.52 by default,
  // then held within the box.
  const Vector3 target = util::VectorExtensions::Clamp(ClampLength(delta, maxDistance), min, max);
  Object().SetLocalPosition(Follow(Object().LocalPosition(), target, updateSpeed, Time::Delta()));
}

void SetPositionWithInputDirection::OnFrame() {
  Object().SetLocalPosition(
      util::VectorExtensions::Clamp(Scale(MotionInput::GetVectorValue(inputName), scaleVector) * distance, min, max));
}

}  // namespace orvessa::input
