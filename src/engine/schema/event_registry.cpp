#include "engine/schema/event_registry.h"

#include "engine/messages/all.h"

namespace orvessa::engine {
namespace TavrinComponentUtils {
namespace {

struct Tables {
  std::unordered_map<std::string_view, MessageType> types;
  std::unordered_map<MessageType, std::string_view> ids;
  std::unordered_map<std::string_view, EventParser> parsers;

  Tables() {
    for (const MessageType type : AllMessageTypes()) {
      if (type->eventId.empty()) continue;
      types.emplace(type->eventId, type);
      ids.emplace(type, type->eventId);
      parsers.emplace(type->eventId, EventParser(type));
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

std::shared_ptr<PublicEvent> EventParser::ParseFrom(std::span<const std::uint8_t> bytes) const {
  auto event = std::static_pointer_cast<PublicEvent>(type_->create());
  event->MergeFrom(bytes);
  return event;
}

const std::unordered_map<std::string_view, MessageType>& EventIdToTypeLookup() { return GetTables().types; }
const std::unordered_map<MessageType, std::string_view>& EventTypeToIdLookup() { return GetTables().ids; }
const std::unordered_map<std::string_view, EventParser>& EventParserLookup() { return GetTables().parsers; }

}  // namespace TavrinComponentUtils

PublicEventPtr PublicEventGenerator::GeneratePublicEvent(std::span<const std::uint8_t> data, std::string_view type) {
  const auto& parsers = TavrinComponentUtils::EventParserLookup();
  const auto parser = parsers.find(type);
  if (parser == parsers.end()) return nullptr;
  const auto event = parser->second.ParseFrom(data);
  if (auto* processor = dynamic_cast<TavrinSdkObjPostProcessor*>(event.get())) processor->PostProcess();
  return event;
}

}  // namespace orvessa::engine
