/*
 * Moves the offset of each matching provider a little per update against its current reading,
 * which brings that reading towards 0.
 */
#include "requirements/player/neutral_posture.h"

#include <algorithm>

#include "input/motion/motion_input.h"
#include "input/providers/body/center_delta_input_provider.h"
#include "platform/scene/scene.h"

namespace orvessa::requirements {

using input::CenterDeltaInputProvider;

void CalibrateNeutralPosture::OnUpdate() {
  const Ref registry = Scene::Find<input::MotionInput>();
  if (!registry || !input::MotionInput::IsLive()) return;
  // Capped at 1, so a long frame can't overshoot. At a rate of 3 and a frame of 0.02 s the share
  // is 0.06, and a reading of 0.05 lowers the offset by 0.003.
  const float share = Clamp01(rate * Time::Delta());
  for (const input::MotionInput::InputEntry& entry : registry->assignedInputs) {
    if (std::ranges::find(keys, entry.key) == keys.end()) continue;
    for (const auto& provider : entry.inputs) {
      const auto delta = std::dynamic_pointer_cast<CenterDeltaInputProvider>(provider);
      if (!delta) continue;
      const int axis = int(delta->axis);
      if (axis < 0 || axis > 2) continue;
      float& offset = delta->offset[axis];
      offset = std::clamp(offset - delta->GetVectorValue()[axis] * share, -largestOffset, largestOffset);
    }
  }
}

}  // namespace orvessa::requirements
