#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "simulator/body/posture.h"

namespace orvessa::simulator {

/// What the body can do. Each is done to an amount from 0 to 1; those marked "signed" take -1 (the person's left, down,
/// or back) to 1 (right, up, or forward). Movements blend, a later one over an earlier one where both need a limb.
enum class Movement {
  // Where the person is.
  ShowHand,  ///< Sits down close to the camera and holds one open hand up to it.
  Sidestep,  ///< Signed; 1 is a metre.
  Approach,  ///< Signed; 1 is a metre and a half closer.
  StepOut,   ///< Walks out of the picture.
  Visitor,   ///< A second person walks in: beside the player at 0.8, right behind them at 1.
  // Trunk and legs.
  Lean,      ///< Signed; 1 is 22 degrees.
  Twist,     ///< Signed; turns the shoulders.
  TurnHips,  ///< Signed.
  StepForward,
  Crouch,  ///< At 1 the hands nearly touch the floor.
  // Arms.
  HandsUp,
  HandsForward,
  OpenArms,  ///< Swings arms that are held forward out to the sides.
  CrossArms,
  SpreadArms,
  Flap,
  Bank,  ///< Signed; tilts spread arms like the wings of a plane.
  Climb,
  ClimbDown,
  ClimbSideways,  ///< Signed; one hand holds on above while the other pulls from the side.
  Wave,
  Shake,
  Drive,      ///< Holds a handlebar.
  Handlebar,  ///< Signed; turns it.
  Aim,        ///< Holds one hand out in front of the chest.
  Steer,      ///< Signed; moves the shown or aiming hand sideways.
  Lift,       ///< Signed; moves it up and down.
  // Fingers.
  PressThumb,
  PressIndex,
  PressMiddle,
  PressRing,
  PressLittle,
  PinchIndex,
  PinchMiddle,
  PinchRing,
  PinchLittle,
  Point,
  Fist,
  // Face.
  Smile,
};
inline constexpr std::size_t kMovementCount = std::size_t(Movement::Smile) + 1;

/// How a movement is paced, and who does it when no side is named.
struct MovementTraits {
  enum class Limbs { WholeBody, Both, Dominant };
  /// How much of a patient's limited range applies.
  enum class Demand { None, Fine, Full };

  std::string_view name;
  Limbs limbs;
  Demand demand;
  float riseSeconds;               ///< From rest to nearly there.
  float cycleSeconds = 0;          ///< Of a repeated movement.
  std::string_view negative = {};  ///< The directions of a signed movement.
  std::string_view positive = {};
  /// A repeated movement that a weaker patient does at the same pace, with less range, as people shake their arms.
  bool keepsPace = false;
};
const MovementTraits& TraitsOf(Movement movement);

/// How far one side is into each movement, after easing and the patient's limits.
struct Effort {
  std::array<float, kMovementCount> amounts{};
  std::array<float, kMovementCount> cycles{};  ///< Of repeated movements, counted from their start.

  float operator[](Movement movement) const { return amounts[std::size_t(movement)]; }
  float Cycle(Movement movement) const { return cycles[std::size_t(movement)]; }
};

/// The posture that results. Whole-body movements are read from the right side.
Posture PostureOf(const BothSides<Effort>& efforts);
/// The second person's, while there is one.
std::optional<Posture> VisitorPostureOf(const BothSides<Effort>& efforts);

/// One movement as a script asks for it.
struct Gesture {
  Movement movement;
  float amount = 1;
  std::optional<Side> side = {};
};

/// Reads "climb", "lean-left", "left-wave" or "step-forward+lean-right:0.4": a name, with a side before it, a direction
/// and an amount after it, and "+" between movements done together. "rest" is none at all.
/// Throws `std::invalid_argument`, listing the names, for anything else.
std::vector<Gesture> ParseGestures(std::string_view text);

}  // namespace orvessa::simulator
