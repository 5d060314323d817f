/*
 * Builds three tables once from the list of message types, and uses them to turn an event id and
 * its bytes into an event. GeneratePublicEvent finds the parser for the id, lets it fill a new
 * object, and then runs the post-processing of those events that have one.
 */
#include "engine/schema/event_registry.h"

#include <algorithm>
#include <iterator>

#include "engine/messages/all.h"

namespace orvessa::engine {
namespace TavrinComponentUtils {
namespace {

/// The two ids outside the engine's own root belong to its camera packages.
std::string SortKey(MessageType type) {
  constexpr std::string_view kRoot = "rid.ododoviv.odidez.";
  const std::string id(type->eventId);
  // Without the root, the key starts at the package, so events sort by package rather than by
  // their common prefix.
  return id.starts_with(kRoot) ? id.substr(kRoot.size()) : "camera." + id;
}

struct Tables {
  Lookup<std::string_view, MessageType> types;
  Lookup<MessageType, std::string_view> ids;
  Lookup<std::string_view, EventParser> parsers;

  Tables() {
    std::vector<MessageType> events;
    std::ranges::copy_if(AllMessageTypes(), std::back_inserter(events),
                         [](MessageType type) { return !type->eventId.empty(); });
    // Lookup enumerates in the order of filling, so the sort must come before the loop.
    std::ranges::sort(events, {}, SortKey);
    for (const MessageType type : events) {
      types.Add(type->eventId, type);
      ids.Add(type, type->eventId);
      parsers.Add(type->eventId, EventParser(type));
    }
  }
};

const Tables& GetTables() {
  // Built by the first caller; the language makes concurrent first calls wait for it.
  static const Tables tables;
  return tables;
}

}  // namespace

std::shared_ptr<PublicEvent> EventParser::ParseFrom(std::span<const std::uint8_t> bytes) const {
  // The cast is unchecked. It holds because the tables make parsers only for types with an event
  // id.
  auto event = std::static_pointer_cast<PublicEvent>(type_->create());
  event->MergeFrom(bytes);
  return event;
}

const Lookup<std::string_view, MessageType>& EventIdToTypeLookup() { return GetTables().types; }
const Lookup<MessageType, std::string_view>& EventTypeToIdLookup() { return GetTables().ids; }
const Lookup<std::string_view, EventParser>& EventParserLookup() { return GetTables().parsers; }

}  // namespace TavrinComponentUtils

PublicEventPtr PublicEventGenerator::GeneratePublicEvent(std::span<const std::uint8_t> data, std::string_view type) {
  const auto* parser = TavrinComponentUtils::EventParserLookup().Find(type);
  if (!parser) return nullptr;
  const auto event = parser->ParseFrom(data);
  if (auto* processor = dynamic_cast<TavrinSdkObjPostProcessor*>(event.get())) processor->PostProcess();
  return event;
}

}  // namespace orvessa::engine
