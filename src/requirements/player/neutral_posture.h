#pragma once

#include <string>
#include <vector>

#include "input/motion/motion_input_declaration.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Takes the player's own upright posture as the zero of leaning and turning. While it runs, the offset of each
/// centre-delta provider of `keys` follows the posture held, so that it reads 0 on the provider's axis; when it ends,
/// the offset stays. It belongs on the steps at which the player stands ready, such as the framing and the countdown.
class CalibrateNeutralPosture : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  std::vector<std::string> keys = {input::MotionInputDeclaration::Turn, input::MotionInputDeclaration::TurnWhilePickup,
                                   input::MotionInputDeclaration::TurnFromBend, input::MotionInputDeclaration::MoveLeft,
                                   input::MotionInputDeclaration::MoveRight};
  float rate = 3;              ///< Per second: the share of the remaining difference taken into the zero.
  float largestOffset = 0.1f;  ///< In the providers' units: a deeper lean than this is no habit, and stays a lean.

  void OnUpdate() override;
};

}  // namespace orvessa::requirements
