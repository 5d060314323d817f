/*
 * Translates keys between the two sides by searching one table of pairs, forwards or backwards. A
 * key that the table lacks comes back as it was, which InvertHandedness uses to tell whether the
 * first search found anything.
 */
#include "input/motion/motion_input_declaration.h"

#include <algorithm>

namespace orvessa::input::MotionInputDeclaration {
namespace {

struct Twins {
  std::string_view right, left;
};
// Each key may stand in one pair only, as the search stops at the first match.
constexpr Twins RightToLeftMap[]{
    {RightHandSlash, LeftHandSlash},         {MoveRight, MoveLeft},
    {SteerSpaceShip, SteerSpaceShipLeft},    {SteerVerticalSpaceShip, SteerVerticalSpaceShipLeft},
    {RightArmDirection, LeftArmDirection},   {RightForeArmDirection, LeftForeArmDirection},
    {RightWaveHand, LeftWaveHand},           {PinchRightIndex, PinchLeftIndex},
    {PinchRightMiddle, PinchLeftMiddle},     {PressRightThumb, PressLeftThumb},
    {PressRightIndex, PressLeftIndex},       {PressRightMiddle, PressLeftMiddle},
    {PressRightRing, PressLeftRing},         {RightFingerPoint, LeftFingerPoint},
    {RightWristPosition, LeftWristPosition},
};

}  // namespace

std::string ToLeft(std::string_view key) {
  const auto twins = std::ranges::find(RightToLeftMap, key, &Twins::right);
  return std::string(twins == std::end(RightToLeftMap) ? key : twins->left);
}

std::string ToRight(std::string_view key) {
  const auto twins = std::ranges::find(RightToLeftMap, key, &Twins::left);
  return std::string(twins == std::end(RightToLeftMap) ? key : twins->right);
}

std::string InvertHandedness(std::string_view key) {
  const std::string left = ToLeft(key);
  // "LeftHandSlash" passes ToLeft unchanged, so ToRight gives "RightHandSlash"; "Defend" passes
  // both unchanged.
  return left != key ? left : ToRight(key);
}

}  // namespace orvessa::input::MotionInputDeclaration
