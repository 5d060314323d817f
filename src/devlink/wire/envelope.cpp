/*
 * Puts messages into the link's envelope and takes them out again. Wrap stores the prefixed type
 * name beside the serialized bytes; Unwrap strips the prefix, looks the name up among all message
 * types and parses the bytes into a new object of that type.
 */
#include <algorithm>

#include "devlink/messages/all.h"
#include "devlink/messages/web_socket_message.h"

namespace orvessa::devlink {
namespace {

constexpr std::string_view kTypePrefix = "rid.ododoviv.odidez.web.websocket.";

/// The envelope and the event wrapper travel only inside other messages.
bool TravelsInAFrame(engine::MessageType type) {
  return type != engine::TypeOf<WebSocketMessage>() && type != engine::TypeOf<KotlinxSerializationPolymorphic>();
}

}  // namespace

std::string WebSocketMessage::TypeNameOf(const engine::Message& inner) {
  return std::string(kTypePrefix) + std::string(inner.Descriptor().name);
}

// Does not check the type: an envelope wrapped in another is built here, but Unwrap answers it
// with null.
WebSocketMessage WebSocketMessage::Wrap(const engine::Message& inner) {
  WebSocketMessage envelope;
  envelope.SetType(TypeNameOf(inner));
  envelope.SetValue(inner.ToByteArray());
  return envelope;
}

std::shared_ptr<engine::Message> WebSocketMessage::Unwrap(std::span<const std::uint8_t> frame) {
  return Unwrap(Parse(frame));
}

std::shared_ptr<engine::Message> WebSocketMessage::Unwrap(const WebSocketMessage& envelope) {
  const std::string_view type = envelope.Type();
  if (!type.starts_with(kTypePrefix)) return nullptr;
  const std::string_view name = type.substr(kTypePrefix.size());
  const auto types = AllMessageTypes();
  // Names are compared whole and case-sensitively, so a descriptor's name must be the same on both
  // ends of the link.
  const auto found = std::ranges::find_if(types, [&](engine::MessageType t) { return t->name == name; });
  if (found == types.end() || !TravelsInAFrame(*found)) return nullptr;
  std::shared_ptr<engine::Message> inner = (*found)->create();
  inner->MergeFrom(envelope.Value());
  return inner;
}

}  // namespace orvessa::devlink
