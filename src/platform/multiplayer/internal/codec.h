#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/multiplayer/session_types.h"

namespace orvessa::multiplayer::internal {

using Json = nlohmann::json;

/// Every message is one JSON object, whose "t" names its kind. Null for bytes that are not one.
Json ParseMessage(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Encode(const Json& message);

Json WriteProperty(const Property& value);
/// Empty for a value that no property can hold or that is over the limits.
std::optional<Property> ReadProperty(const Json& json, const SessionLimits& limits);
Json WriteProperties(const Properties& properties);
/// Empty when any entry is unusable, or there are more than the limit allows.
std::optional<Properties> ReadProperties(const Json& json, const SessionLimits& limits);

Json WriteObject(const NetworkObject& object);
/// Empty for an object whose fields are missing, not finite or over the limits.
std::optional<NetworkObject> ReadObject(const Json& json, const SessionLimits& limits);

/// A field of this JSON type, or empty.
std::optional<std::int64_t> IntegerField(const Json& message, const char* key);
std::optional<std::string> TextField(const Json& message, const char* key, std::size_t limit);

}  // namespace orvessa::multiplayer::internal
