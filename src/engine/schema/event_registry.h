#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/schema/public_event.h"

namespace orvessa::engine {

/// Binds event ids to message classes. Read-only, so any thread may use it.
/// The tables that name component descriptors are with the descriptors, in pose/.
namespace TavrinComponentUtils {

/// Makes a new event from its bytes, as they are. Throws ParseError.
class EventParser {
 public:
  explicit EventParser(MessageType type) : type_(type) {}
  std::shared_ptr<PublicEvent> ParseFrom(std::span<const std::uint8_t> bytes) const;

 private:
  MessageType type_;
};

const std::unordered_map<std::string_view, MessageType>& EventIdToTypeLookup();
const std::unordered_map<MessageType, std::string_view>& EventTypeToIdLookup();
const std::unordered_map<std::string_view, EventParser>& EventParserLookup();

}  // namespace TavrinComponentUtils

namespace PublicEventGenerator {

/// Parses an event and turns it into the app's axes. Null for an unknown id.
/// Throws for an invalid encoding, and when post-processing misses its data.
PublicEventPtr GeneratePublicEvent(std::span<const std::uint8_t> data, std::string_view type);

}  // namespace PublicEventGenerator
}  // namespace orvessa::engine
