#pragma once

#include <string_view>

namespace orvessa::catalog {

/// A parameter's value when nobody has set it; empty for a key without one.
std::string_view BuiltInParameterDefault(std::string_view key);

}  // namespace orvessa::catalog
