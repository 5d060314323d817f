#pragma once

/// The animator parameters and states that the ground behaviour uses.
namespace orvessa::player::Animations {

/// The values of `AnimationMode`.
enum class MovementMode { Standard, SkateboardRight, SkateboardLeft };

// Bools.
inline constexpr char IsMovingForward[] = "IsMovingForward";
inline constexpr char IsClimbing[] = "IsClimbing";
inline constexpr char IsTrapped[] = "IsTrapped";
inline constexpr char IsGliding[] = "IsGliding";
inline constexpr char Somersault[] = "Somersault";
inline constexpr char AirSpin[] = "AirSpin";
inline constexpr char IsHandsExpanding[] = "IsHandsExpanding";
inline constexpr char CanIdleAction[] = "CanIdleAction";

// Floats: the two directions run from -1 to 1, the last three from 0 to 1.
inline constexpr char AnimationMode[] = "AnimationMode";
inline constexpr char ThrustDirection[] = "ThrustDirection";
inline constexpr char TurnDirection[] = "TurnDirection";
inline constexpr char HandsExpansionValue[] = "HandsExpansionValue";
inline constexpr char GlidePower[] = "GlidePower";
inline constexpr char NormalizedSpeed[] = "NormalizedSpeed";

// States.
inline constexpr char Landing[] = "Landing";
inline constexpr char TouchLava[] = "TouchLava";
inline constexpr char HitByBomb[] = "HitByBomb";
inline constexpr char IdleAction1[] = "IdleAction1";
inline constexpr char IdleAction2[] = "IdleAction2";
inline constexpr char IdleAction3[] = "IdleAction3";
inline constexpr char IdleAction4[] = "IdleAction4";

// Bools of the wings' and the hover-board's own animators.
inline constexpr char IsWingsOpen[] = "IsOpen";
inline constexpr char IsHoverboardOpen[] = "IsOpen";
inline constexpr char FlipHoverLegs[] = "FlipLegs";

}  // namespace orvessa::player::Animations
