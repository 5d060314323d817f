/*
 * Builds the race's metrics from the tuning and registers them with the base collection.
 */
#include "games/gatherers/race/race_measurement.h"

#include "input/motion/motion_input_declaration.h"
#include "player/core/player_controller.h"

namespace orvessa::games {

using InputMode = missions::MotionInputMetric::Mode;

// Turning compares the size of the input with 0.3, so that -0.4 counts as a turn just as 0.4 does.
RaceMetrics::RaceMetrics(player::IPlayerController& player, const RaceTuning& tuning)
    : Turning({input::MotionInputDeclaration::HoverbikeTurn, InputMode::AbsValue, 0.3f}),
      Driving({input::MotionInputDeclaration::HoverbikeMoveForward, InputMode::OnGoing}),
      GlideroDistanceTravelledMetric(player.GetTransform(), tuning.distanceTravelledConfig),
      CollisionCountMetric(tuning.collisionCountConfig),
      TorsoBendingMetric(tuning.torsoBendingConfig),
      WristsOutsideShoulderMetric(tuning.wristsOutsideShoulderMetric),
      WristsAboveShoulderMetric(tuning.wristsAboveShoulderMetric) {
  Turning.SetName("turning");
  Driving.SetName("driving");
  // These are pointers to this object's own members, so the object has to stay where it was built.
  // A new metric must be entered here too, at the place where it should be updated, or the
  // collection does not know of it.
  metrics_ = {&Turning,
              &Driving,
              &GlideroDistanceTravelledMetric,
              &BodyBasedAttentionMetric,
              &CollisionCountMetric,
              &TorsoBendingMetric,
              &WristsOutsideShoulderMetric,
              &WristsAboveShoulderMetric};
}

}  // namespace orvessa::games
