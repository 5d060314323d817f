#pragma once

namespace orvessa::missions {

/// The side that a metric or a hand input is about. Not the engine's `Handedness`, whose `Left` is 1.
enum class Handedness { Left = 0, Right = 1 };
enum class OptionalHandedness { None = 0, Left = 1, Right = 2 };

inline constexpr Handedness kBothSides[] = {Handedness::Left, Handedness::Right};

constexpr Handedness Opposite(Handedness side) {
  return side == Handedness::Left ? Handedness::Right : Handedness::Left;
}
constexpr Handedness ToHandedness(OptionalHandedness side, Handedness defaultHandedness = Handedness::Left) {
  if (side == OptionalHandedness::None) return defaultHandedness;
  return side == OptionalHandedness::Left ? Handedness::Left : Handedness::Right;
}
constexpr OptionalHandedness ToOptional(Handedness side) {
  return side == Handedness::Left ? OptionalHandedness::Left : OptionalHandedness::Right;
}

/// One value for each side.
template <class T>
struct Handed {
  T left{}, right{};

  T& GetHanded(Handedness side) { return side == Handedness::Right ? right : left; }
  const T& GetHanded(Handedness side) const { return side == Handedness::Right ? right : left; }
};

class IHandednessAware {
 public:
  /// The one side that is measured, if it is only one.
  virtual OptionalHandedness ConfiguredHandedness() const = 0;

 protected:
  ~IHandednessAware() = default;
};

}  // namespace orvessa::missions
