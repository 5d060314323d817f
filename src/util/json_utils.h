#pragma once

#include <string>
#include <string_view>

namespace orvessa::util::JsonUtils {

/// The same JSON, indented, with its keys in their order. Throws `FormatError` for malformed text.
std::string JsonPrettify(std::string_view json);

}  // namespace orvessa::util::JsonUtils
