/*
 * Defines each key once as a text constant, so that the code asking for an input and the table of
 * twins share one spelling. MotionInput compares keys as whole, case-sensitive strings, and a
 * misspelt one is not reported: it simply answers false, zero or null. A new key also belongs in
 * `kAll`, whose size is written out by hand: too small a number fails to compile, too large a one
 * leaves empty views at the end. A new pair needs a row in the table behind ToLeft and ToRight
 * too.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

/// The keys of the motion inputs that the games use.
namespace orvessa::input::MotionInputDeclaration {

// The text is what an assigned entry's key must equal, so changing it cuts off entries that still
// carry the old text, even though the code compiles.
inline constexpr char RightHandSlash[] = "RightHandSlash";
inline constexpr char LeftHandSlash[] = "LeftHandSlash";
// Has no twin, so all three conversion functions return it unchanged.
inline constexpr char Defend[] = "Defend";
inline constexpr char PickUp[] = "PickUp";
// GuidelineZoneController polls this key's pulse while its MoveForward card shows.
inline constexpr char MoveForward[] = "MoveForward";
// Ends in "s", unlike the surfboard key below; without that letter the lookup finds nothing.
inline constexpr char MoveBackwards[] = "MoveBackwards";
// Registered apart from MoveForward: a provider under one of the two keys does not answer for the
// other.
inline constexpr char MoveForwardSurfboard[] = "MoveForwardSurfboard";
inline constexpr char MoveBackwardSurfboard[] = "MoveBackwardSurfboard";
// Twins, though they name directions and not hands: InvertHandedness turns "MoveLeft" into
// "MoveRight" and back.
inline constexpr char MoveLeft[] = "MoveLeft";
inline constexpr char MoveRight[] = "MoveRight";
// This pulse and that of Climb also drive the guideline zones: each hides its card, or adds to the
// dwell where a duration is set.
inline constexpr char Interact[] = "Interact";
inline constexpr char Climb[] = "Climb";
// No turning key has a twin, so inverting the handedness leaves the key as it is.
inline constexpr char Turn[] = "Turn";
// Written "Pickup" with a small u, while the key above is "PickUp"; the comparison tells them
// apart.
inline constexpr char TurnWhilePickup[] = "TurnWhilePickup";
inline constexpr char TurnWhileGlide[] = "TurnWhileGlide";
inline constexpr char GlidePushUp[] = "GlidePushUp";
// Not a prefix that covers the other gliding keys: each of them needs an entry of its own.
inline constexpr char Glide[] = "Glide";
// Counts as the right-hand key although its name does not say so: ToLeft gives
// "SteerSpaceShipLeft", and ToRight leaves it alone.
inline constexpr char SteerSpaceShip[] = "SteerSpaceShip";
inline constexpr char SteerSpaceShipLeft[] = "SteerSpaceShipLeft";
// Paired in the same way as the key above, with the unmarked name on the right-hand side.
inline constexpr char SteerVerticalSpaceShip[] = "SteerVerticalSpaceShip";
inline constexpr char SteerVerticalSpaceShipLeft[] = "SteerVerticalSpaceShipLeft";
inline constexpr char OpenDoubleDoor[] = "OpenDoubleDoor";
// Concerns both sides at once and has no twin, unlike the arm directions that follow.
inline constexpr char ShouldersDirection[] = "ShouldersDirection";
// Upper arm and forearm keys are paired separately, so changing sides keeps the part:
// "LeftForeArmDirection" becomes "RightForeArmDirection".
inline constexpr char LeftArmDirection[] = "LeftArmDirection";
inline constexpr char LeftForeArmDirection[] = "LeftForeArmDirection";
inline constexpr char RightArmDirection[] = "RightArmDirection";
inline constexpr char RightForeArmDirection[] = "RightForeArmDirection";
inline constexpr char HoverbikeMoveForward[] = "HoverbikeMoveForward";
// Independent of Turn; a provider registered there is not asked for this key.
inline constexpr char HoverbikeTurn[] = "HoverbikeTurn";
inline constexpr char LeftWaveHand[] = "LeftWaveHand";
inline constexpr char RightWaveHand[] = "RightWaveHand";
inline constexpr char Shake[] = "Shake";
inline constexpr char TurnFromBend[] = "TurnFromBend";
// This key and the one below are looked up separately, so a level that uses both has to assign
// both.
inline constexpr char HandsExpansion[] = "HandsExpansion";
inline constexpr char HandsExpansionActive[] = "HandsExpansionActive";
// Names no side and has no twin, whereas the pinch keys further down name both the side and the
// finger.
inline constexpr char FingerPinch[] = "FingerPinch";
inline constexpr char HandMatching[] = "HandMatching";
// Its twin is PinchLeftIndex, not the next constant; use ToLeft rather than the order of these
// lines.
inline constexpr char PinchRightIndex[] = "PinchRightIndex";
inline constexpr char PinchRightMiddle[] = "PinchRightMiddle";
inline constexpr char PinchLeftIndex[] = "PinchLeftIndex";
inline constexpr char PinchLeftMiddle[] = "PinchLeftMiddle";
// From thumb to ring finger, each press has a twin for the same finger: "PressRightRing" becomes
// "PressLeftRing".
inline constexpr char PressRightThumb[] = "PressRightThumb";
inline constexpr char PressLeftThumb[] = "PressLeftThumb";
inline constexpr char PressRightIndex[] = "PressRightIndex";
inline constexpr char PressLeftIndex[] = "PressLeftIndex";
inline constexpr char PressRightMiddle[] = "PressRightMiddle";
inline constexpr char PressLeftMiddle[] = "PressLeftMiddle";
inline constexpr char PressRightRing[] = "PressRightRing";
inline constexpr char PressLeftRing[] = "PressLeftRing";
// Absent from the table of twins, so ToLeft("PressRightLittle") returns "PressRightLittle". Code
// that needs the other side must name PressLeftLittle itself.
inline constexpr char PressRightLittle[] = "PressRightLittle";
inline constexpr char PressLeftLittle[] = "PressLeftLittle";
inline constexpr char RightFingerPoint[] = "RightFingerPoint";
inline constexpr char LeftFingerPoint[] = "LeftFingerPoint";
// Paired with the key below, so a game written for the right wrist can serve the left by passing
// its key through ToLeft.
inline constexpr char RightWristPosition[] = "RightWristPosition";
inline constexpr char LeftWristPosition[] = "LeftWristPosition";

/// Every key. The order is part of the interface: some games take the key after a right-hand one for its left twin.
inline constexpr std::array<std::string_view, 55> kAll{RightHandSlash,
                                                       LeftHandSlash,
                                                       Defend,
                                                       PickUp,
                                                       MoveForward,
                                                       MoveBackwards,
                                                       MoveForwardSurfboard,
                                                       MoveBackwardSurfboard,
                                                       MoveLeft,
                                                       MoveRight,
                                                       Interact,
                                                       Climb,
                                                       Turn,
                                                       TurnWhilePickup,
                                                       TurnWhileGlide,
                                                       GlidePushUp,
                                                       Glide,
                                                       SteerSpaceShip,
                                                       SteerSpaceShipLeft,
                                                       SteerVerticalSpaceShip,
                                                       SteerVerticalSpaceShipLeft,
                                                       OpenDoubleDoor,
                                                       ShouldersDirection,
                                                       LeftArmDirection,
                                                       LeftForeArmDirection,
                                                       RightArmDirection,
                                                       RightForeArmDirection,
                                                       HoverbikeMoveForward,
                                                       HoverbikeTurn,
                                                       LeftWaveHand,
                                                       RightWaveHand,
                                                       Shake,
                                                       TurnFromBend,
                                                       HandsExpansion,
                                                       HandsExpansionActive,
                                                       FingerPinch,
                                                       HandMatching,
                                                       PinchRightIndex,
                                                       PinchRightMiddle,
                                                       PinchLeftIndex,
                                                       PinchLeftMiddle,
                                                       PressRightThumb,
                                                       PressLeftThumb,
                                                       PressRightIndex,
                                                       PressLeftIndex,
                                                       PressRightMiddle,
                                                       PressLeftMiddle,
                                                       PressRightRing,
                                                       PressLeftRing,
                                                       PressRightLittle,
                                                       PressLeftLittle,
                                                       RightFingerPoint,
                                                       LeftFingerPoint,
                                                       RightWristPosition,
                                                       LeftWristPosition};

/// The left twin of a right-hand key; any other key unchanged. The little finger's presses are no twins.
std::string ToLeft(std::string_view key);
/// The right twin of a left-hand key; any other key unchanged.
std::string ToRight(std::string_view key);
/// The twin on the other side, or the key itself when it has none.
std::string InvertHandedness(std::string_view key);

}  // namespace orvessa::input::MotionInputDeclaration
