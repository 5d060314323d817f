#pragma once

#include <array>
#include <bitset>

#include "engine/messages/enums.h"
#include "platform/math/vector.h"

namespace orvessa::simulator {

using Joint = engine::LandmarkDefinition;

/// The person's own left and right.
enum class Side { Left, Right };
inline constexpr std::array kSides{Side::Left, Side::Right};

constexpr Side Opposite(Side side) { return side == Side::Left ? Side::Right : Side::Left; }
/// The sign of x on that side of a person who faces the camera.
constexpr float Outward(Side side) { return side == Side::Left ? 1.0f : -1.0f; }
/// `left` itself or its right-hand twin.
constexpr Joint OnSide(Joint left, Side side) { return Joint(int(left) + int(side)); }

/// One `T` for each side.
template <class T>
struct BothSides {
  T left{};
  T right{};

  T& operator[](Side side) { return side == Side::Left ? left : right; }
  const T& operator[](Side side) const { return side == Side::Left ? left : right; }
};

enum class Digit { Thumb, Index, Middle, Ring, Little };
inline constexpr std::array kDigits{Digit::Thumb, Digit::Index, Digit::Middle, Digit::Ring, Digit::Little};
inline constexpr std::array kFingers{Digit::Index, Digit::Middle, Digit::Ring, Digit::Little};

/// The joints of a digit, from its end to the palm.
enum class Knuckle { Tip, Upper, Middle, Base };
inline constexpr std::array kKnucklesFromPalm{Knuckle::Base, Knuckle::Middle, Knuckle::Upper, Knuckle::Tip};

constexpr Joint JointOf(Side side, Digit digit, Knuckle knuckle) {
  return OnSide(Joint(int(Joint::LeftThumbTip) + 8 * int(digit) + 2 * int(knuckle)), side);
}

/// The wrist, then each digit from the palm outward.
constexpr std::array<Joint, 21> HandJoints(Side side) {
  std::array<Joint, 21> joints{OnSide(Joint::LeftWrist, side)};
  std::size_t next = 1;
  for (Digit digit : kDigits) {
    for (Knuckle knuckle : kKnucklesFromPalm) joints[next++] = JointOf(side, digit, knuckle);
  }
  return joints;
}

/// Every joint but those of the digits.
inline constexpr std::array kBodyJoints{
    Joint::Nose,       Joint::LeftEye,         Joint::RightEye,         Joint::LeftEar,
    Joint::RightEar,   Joint::LeftMouthCorner, Joint::RightMouthCorner, Joint::Head,
    Joint::Neck,       Joint::LeftShoulder,    Joint::RightShoulder,    Joint::LeftElbow,
    Joint::RightElbow, Joint::LeftWrist,       Joint::RightWrist,       Joint::Hip,
    Joint::LeftHip,    Joint::RightHip,        Joint::LeftKnee,         Joint::RightKnee,
    Joint::LeftAnkle,  Joint::RightAnkle,      Joint::LeftHeel,         Joint::RightHeel,
    Joint::LeftBigToe, Joint::RightBigToe};

/// One person's joints at one moment, in camera space: metres, x toward the right of the unmirrored image, y up and
/// z negative in front of the lens. Someone who faces the camera looks along +z and has their left side at +x.
class Skeleton {
 public:
  static constexpr std::size_t kJointCount = std::size_t(Joint::Neck) + 1;

  bool Has(Joint joint) const { return present_.test(std::size_t(joint)); }
  bool HasAll(const auto& joints) const {
    for (Joint joint : joints) {
      if (!Has(joint)) return false;
    }
    return true;
  }
  /// The zero vector for an absent joint.
  Vector3 operator[](Joint joint) const { return positions_.at(std::size_t(joint)); }
  /// Halfway between a left joint and its twin.
  Vector3 Between(Joint left) const { return ((*this)[left] + (*this)[OnSide(left, Side::Right)]) * 0.5f; }

  void Set(Joint joint, Vector3 position) {
    positions_.at(std::size_t(joint)) = position;
    present_.set(std::size_t(joint));
  }
  void Remove(Joint joint) {
    positions_.at(std::size_t(joint)) = {};
    present_.reset(std::size_t(joint));
  }

 private:
  std::array<Vector3, kJointCount> positions_{};
  std::bitset<kJointCount> present_;
};

}  // namespace orvessa::simulator
