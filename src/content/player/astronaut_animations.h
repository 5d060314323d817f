#pragma once

#include "platform/animation/animator/animator.h"

namespace orvessa::content::astronaut {

/// What `AstronautActor` tells the animators, beside the ground behaviour's own parameters.
namespace Acting {
inline constexpr char IsFalling[] = "IsFalling";
inline constexpr char IsShaking[] = "IsShaking";
inline constexpr char IsCarrying[] = "IsCarrying";
inline constexpr char IsCelebrating[] = "IsCelebrating";
inline constexpr char IsDefeated[] = "IsDefeated";
inline constexpr char ClimbStroke[] = "ClimbStroke";  ///< 1 with the right hand high, -1 with the left.
inline constexpr char Bank[] = "Bank";                ///< -1..1, into a turn in flight.
inline constexpr char Flap[] = "Flap";                ///< 0..1: how hard the wings beat.
}  // namespace Acting

/// Cut-scenes may also cross-fade to "Wave", "Cheer" and "IdleAction3", which play once.
AnimatorControllerRef BodyController();
AnimatorController WingsController();
AnimatorController HoverboardController();

}  // namespace orvessa::content::astronaut
