#pragma once

#include "platform/core/enum_names.h"

namespace orvessa::util::EnumUtils {

/// Every value of a scoped enumeration, rising.
template <class Enum>
std::vector<Enum> GetValues() {
  return EnumValues<Enum>();
}

}  // namespace orvessa::util::EnumUtils
