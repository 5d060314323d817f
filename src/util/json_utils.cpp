/*
 * Parses the text into a tree and prints it again, two spaces per level.
 */
#include "util/json_utils.h"

#include <nlohmann/json.hpp>

#include "platform/core/errors.h"

namespace orvessa::util::JsonUtils {

std::string JsonPrettify(std::string_view json) {
  try {
    // A plain `nlohmann::json` would sort the keys.
    return nlohmann::ordered_json::parse(json).dump(2);
  } catch (const nlohmann::json::exception& error) {
    throw FormatError(error.what());
  }
}

}  // namespace orvessa::util::JsonUtils
