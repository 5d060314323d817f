/*
 * Maps an `Axis` to vectors, rotations and components by using its number as an index, after
 * `IsListed` has checked the range.
 */
#include "util/geometry/axis.h"

namespace orvessa::util::AxisExtensions {
namespace {

struct AxisRow {
  Vector3 unit;
  Vector3 eulerToForward;
};

// The rows must follow the order of the enumerators, because the value of an `Axis` is the index.
constexpr AxisRow kAxes[] = {
    {Vector3::Right(), {0, -90, 0}}, {Vector3::Left(), {0, 90, 0}},   {Vector3::Up(), {90, 0, 0}},
    {Vector3::Down(), {-90, 0, 0}},  {Vector3::Forward(), {0, 0, 0}}, {Vector3::Back(), {180, 0, 0}},
};

bool IsListed(Axis axis) { return axis >= Axis::X && axis <= Axis::Z_NEG; }

}  // namespace

Vector3 Convert(Axis axis) { return IsListed(axis) ? kAxes[static_cast<int>(axis)].unit : Vector3::Up(); }

Quaternion AsForward(Axis axis) {
  return IsListed(axis) ? Quaternion::Euler(kAxes[static_cast<int>(axis)].eulerToForward) : Quaternion::Identity();
}

float GetAxisValue(Axis axis, Vector3 v) {
  if (!IsListed(axis)) return 0;
  // Each component owns two neighbouring values, the even one positive. `Z_NEG` is 5: 5 / 2 picks
  // component 2, and the odd number flips the sign, giving -v.z.
  const float value = v[static_cast<int>(axis) / 2];
  return static_cast<int>(axis) % 2 == 0 ? value : -value;
}

}  // namespace orvessa::util::AxisExtensions
