#pragma once

/// The numbers of these enumerations are stored, so new values go at the end.
namespace orvessa::input {

/// The four hand presets have rules of their own. All others judge a body, by the distances that the level sets.
enum class FramingPreset {
  Custom,
  UpperBody,
  UpperBodyLenient,
  UpperBodyArmsStretchedWide,
  UpperBodyArmsStretchedHigh,
  UpperBodyArmsStretched,
  Shoulders,
  ShouldersArmsStretchedWide,
  ShouldersArmsStretchedHigh,
  FullBody,
  FullBodyArmsClose,
  AnyHand,
  HandFromConfiguration,
  AnyHandPresence,
  HandPresenceFromConfiguration,
  UpperBodyHalfSide,
};

/// Left and right are the screen's, which in the mirrored picture are the player's own.
enum class MoveSuggestion {
  None,
  MoveBack,
  MoveLeft,
  MoveRight,
  GetIntoFieldOfView,
  RotateHand,
  SwitchHand,
  TwoHandsDetected,
  MoveCloser,
};

/// How much other people disturb the tracking of the player.
enum class InterferenceClass { Green, Yellow, Red };

/// How far a landmark must stay from the picture's borders, as a share of its width or height.
struct MinDistance {
  float minDistance = -1;  ///< -1 or less switches the restriction off.
  float grace = -1;        ///< Needed on top of that to become framed, but not to stay so.

  bool IsActive() const { return minDistance > -1; }
  float MinDistancePlusGrace() const { return minDistance + grace; }
};

}  // namespace orvessa::input
