/*
 * Translates between the values of a multiplayer session and JSON text carried as bytes. The
 * writers build JSON without checking limits, while a reader gives up at the first thing that has
 * the wrong type or is out of range, so its caller gets a complete value or none. Reading nests:
 * ReadObject takes its plain fields through IntegerField and TextField and its properties through
 * ReadProperties, which passes each entry to ReadProperty. Nothing is kept between calls.
 */
#include "platform/multiplayer/internal/codec.h"

#include <cmath>

namespace orvessa::multiplayer {

// The pointer leads into this object's own map, so it must not outlive the entry or the object.
const Property* NetworkObject::Find(std::string_view key) const {
  const auto found = properties.find(key);
  return found == properties.end() ? nullptr : &found->second;
}

}  // namespace orvessa::multiplayer

namespace orvessa::multiplayer::internal {

namespace {

// The size counts bytes, not characters, so a name in non-Latin script reaches the limit sooner.
bool IsName(const std::string& text, std::size_t limit) { return !text.empty() && text.size() <= limit; }

std::optional<std::vector<float>> ReadFloats(const Json& json, std::size_t count) {
  // ReadObject indexes the result without looking at its size, so the count has to match exactly.
  if (!json.is_array() || json.size() != count) return std::nullopt;
  std::vector<float> values;
  for (const Json& item : json) {
    if (!item.is_number()) return std::nullopt;
    const float value = item.get<float>();
    // Tested after the narrowing to float, so that a number which is finite as a double but
    // infinite as a float is refused too.
    if (!std::isfinite(value)) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

}  // namespace

Json ParseMessage(std::span<const std::uint8_t> bytes) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // line catches. The checks there run in order, as "t" can be looked up only in an object.
  Json message = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (message.is_discarded() || !message.is_object() || !message.contains("t") || !message["t"].is_string()) {
    return nullptr;
  }
  return message;
}

std::vector<std::uint8_t> Encode(const Json& message) {
  // dump throws when a string in the message is not valid UTF-8.
  const std::string text = message.dump();
  return {text.begin(), text.end()};
}

Json WriteProperty(const Property& value) {
  // The type held by the variant picks the JSON type, which is what ReadProperty later goes by.
  return std::visit([](const auto& v) { return Json(v); }, value);
}

std::optional<Property> ReadProperty(const Json& json, const SessionLimits& limits) {
  if (json.is_boolean()) return Property(json.get<bool>());
  // The way a number is written decides its type: 3 is read as an integer and 3.0 as a double.
  if (json.is_number_integer()) return Property(json.get<std::int64_t>());
  if (json.is_number_float()) {
    const double value = json.get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return Property(value);
  }
  if (json.is_string()) {
    auto text = json.get<std::string>();
    if (text.size() > limits.textBytes) return std::nullopt;
    return Property(std::move(text));
  }
  if (json.is_array() && json.size() <= limits.listLength) {
    // The count is the array's own size, so only the items are tested here. An empty array gives
    // an empty list; one item that is not a number refuses the whole array.
    auto values = ReadFloats(json, json.size());
    if (!values) return std::nullopt;
    return Property(std::move(*values));
  }
  return std::nullopt;
}

Json WriteProperties(const Properties& properties) {
  Json json = Json::object();
  for (const auto& [key, value] : properties) json[key] = WriteProperty(value);
  return json;
}

std::optional<Properties> ReadProperties(const Json& json, const SessionLimits& limits) {
  if (!json.is_object() || json.size() > limits.propertiesPerObject) return std::nullopt;
  Properties properties;
  for (const auto& [key, item] : json.items()) {
    if (!IsName(key, limits.nameBytes)) return std::nullopt;
    auto value = ReadProperty(item, limits);
    if (!value) return std::nullopt;
    properties.emplace(key, std::move(*value));
  }
  return properties;
}

Json WriteObject(const NetworkObject& object) {
  return {
      {"id", object.id},
      {"template", object.templateName},
      {"pos", {object.position.x, object.position.y, object.position.z}},
      {"rot", {object.rotation.x, object.rotation.y, object.rotation.z, object.rotation.w}},
      {"input", object.inputAuthority},
      {"state", object.stateAuthority},
      {"props", WriteProperties(object.properties)},
  };
}

std::optional<NetworkObject> ReadObject(const Json& json, const SessionLimits& limits) {
  if (!json.is_object()) return std::nullopt;
  const auto id = IntegerField(json, "id");
  auto name = TextField(json, "template", limits.nameBytes);
  const auto input = IntegerField(json, "input");
  const auto state = IntegerField(json, "state");
  // The id is tested as a 64-bit value, before the cast to ObjectId below could narrow it. 0 is
  // refused, while an authority of 0 passes, as it stands for no player.
  if (!id || *id <= 0 || *id > 0xFFFFFFFF || !name || name->empty() || !input || !state) return std::nullopt;
  if (*input < 0 || *input > limits.playersPerSession || *state < 0 || *state > limits.playersPerSession) {
    return std::nullopt;
  }
  // A missing field gets a default, the origin or the rotation 0, 0, 0, 1 that turns nothing. A
  // field that is present but malformed refuses the object instead of falling back.
  const auto position = json.contains("pos") ? ReadFloats(json["pos"], 3) : std::vector<float>{0, 0, 0};
  const auto rotation = json.contains("rot") ? ReadFloats(json["rot"], 4) : std::vector<float>{0, 0, 0, 1};
  auto properties = json.contains("props") ? ReadProperties(json["props"], limits) : Properties{};
  if (!position || !rotation || !properties) return std::nullopt;
  return NetworkObject{
      .id = static_cast<ObjectId>(*id),
      .templateName = std::move(*name),
      .position = {(*position)[0], (*position)[1], (*position)[2]},
      .rotation = {(*rotation)[0], (*rotation)[1], (*rotation)[2], (*rotation)[3]},
      .inputAuthority = static_cast<PlayerId>(*input),
      .stateAuthority = static_cast<PlayerId>(*state),
      .properties = std::move(*properties),
  };
}

std::optional<std::int64_t> IntegerField(const Json& message, const char* key) {
  const auto found = message.find(key);
  // A missing field and one of another type look the same to the caller. 4.0 counts as another
  // type, since it is read as a float.
  if (found == message.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<std::int64_t>();
}

std::optional<std::string> TextField(const Json& message, const char* key, std::size_t limit) {
  const auto found = message.find(key);
  if (found == message.end() || !found->is_string()) return std::nullopt;
  auto text = found->get<std::string>();
  // Empty text passes, so a caller that needs a name tests for that itself, as ReadObject does.
  if (text.size() > limit) return std::nullopt;
  return text;
}

}  // namespace orvessa::multiplayer::internal
