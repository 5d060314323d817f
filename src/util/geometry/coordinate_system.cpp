/*
 * Compares a coordinate system with the expected ones and merely logs a mismatch, so the caller
 * carries on with its value either way; an empty list of expected systems matches nothing and
 * warns.
 */
#include "util/geometry/coordinate_system.h"

#include <algorithm>

#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace orvessa::util {

void WarnUnlessIs(CoordinateSystem value, std::initializer_list<CoordinateSystem> expected) {
  if (std::ranges::find(expected, value) != expected.end()) return;
  std::vector<std::string> names;
  for (const CoordinateSystem system : expected) names.push_back(EnumName(system));
  Log::Warn("Assuming coordinate system of {} but got {}. Expect errors.", Join(names, ", "), EnumName(value));
}

}  // namespace orvessa::util
