#pragma once

#include <optional>
#include <span>
#include <vector>

#include "simulator/body/movement.h"

namespace orvessa::simulator {

/// How well the patient moves, and how well the camera sees it.
struct Ability {
  float range = 1;             ///< The fraction of each movement that is achieved.
  float speed = 1;             ///< Scales the pace of every movement.
  float asymmetry = 0;         ///< The fraction of range that the left side lacks; negative for the right.
  float tremor = 0;            ///< Degrees at the arms and fingers.
  float sensorNoise = 0.003f;  ///< The standard deviation of a joint seen from 2.8 m, in metres.

  static constexpr Ability Good() { return {}; }
  static constexpr Ability Weak() {
    return {.range = 0.78f, .speed = 0.65f, .asymmetry = 0.12f, .tremor = 1.5f, .sensorNoise = 0.005f};
  }
};

/// The person in front of the camera. Whoever steers says what to do and how much, at any rate; the body gets there at
/// its own pace and keeps at it until told otherwise:
///
///     body.Set(Movement::StepForward);
///     body.Set(Movement::Lean, 0.4f);
class Body {
 public:
  Ability ability;
  /// Does the one-sided movements for which no side is named.
  Side dominantSide = Side::Right;

  /// Amounts beyond the movement's range are cut to it; 0 lets go.
  void Set(Movement movement, float amount = 1, std::optional<Side> side = {});
  void Set(std::span<const Gesture> gestures);
  /// Lets go of every movement but `ShowHand`, which says where the person sits.
  void Rest();
  /// Stops in the middle of whatever it is doing, to go on from there after the next `Rest`.
  void Freeze() { isFrozen_ = true; }
  /// Sits the person before the camera with that hand shown, or with none stands them across the room, at once.
  void TakePlace(std::optional<Side> shownHand);
  /// Holds this posture in place of the movements, until called with none.
  void Hold(std::optional<Posture> posture) { held_ = posture; }

  /// What was last asked of that side, by default the one that would do the movement.
  float Asked(Movement movement, std::optional<Side> side = {}) const;

  void Advance(float seconds);
  Posture CurrentPosture() const;
  /// The player, then the visitor while there is one.
  std::vector<Skeleton> People() const;

 private:
  /// Two lags in series, so that a movement starts and ends gently.
  struct Easing {
    float asked = 0;
    float leading = 0;
    float reached = 0;
    float cycles = 0;
  };

  Side DefaultSide(Movement movement) const;
  BothSides<Effort> Efforts() const;

  BothSides<std::array<Easing, kMovementCount>> easings_;
  std::optional<Posture> held_;
  bool isFrozen_ = false;
  double time_ = 0;
};

}  // namespace orvessa::simulator
