#include "platform/cloud/encoded_parts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud {
namespace {

[[noreturn]] void Malformed() { throw ConversionError("an encoded value is not in the form that it is written in"); }

/// What the skipping of a value needs to know of a byte.
enum ByteClass : std::uint8_t { kOther, kQuote, kBackslash, kOpen, kClose, kEndOfScalar };
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  classes['"'] = kQuote, classes['\\'] = kBackslash;
  classes['{'] = classes['['] = kOpen;
  classes['}'] = classes[']'] = kClose;
  classes[','] = kEndOfScalar;
  return classes;
}();
ByteClass ClassOf(char c) { return static_cast<ByteClass>(kByteClasses[static_cast<unsigned char>(c)]); }

/// Just after the string whose opening quote is at `at`.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const ByteClass c = ClassOf(text[i]);
    if (c == kQuote) return i + 1;
    if (c == kBackslash) ++i;
  }
  Malformed();
}

/// Just after the value that begins at `at`.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
  if (at >= text.size()) Malformed();
  switch (ClassOf(text[at])) {
    case kQuote:
      return StringEnd(text, at);
    case kOpen:
      break;
    default: {
      std::size_t end = at;
      while (end < text.size() && ClassOf(text[end]) != kEndOfScalar && ClassOf(text[end]) != kClose) ++end;
      if (end == at) Malformed();
      return end;
    }
  }
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    switch (ClassOf(text[i])) {
      case kQuote:
        i = StringEnd(text, i) - 1;
        break;
      case kOpen:
        ++depth;
        break;
      case kClose:
        if (--depth == 0) return i + 1;
        break;
      default:
        break;
    }
  }
  Malformed();
}

std::string NameOf(std::string_view encodedName) {
  const std::string_view content = encodedName.substr(1, encodedName.size() - 2);
  if (content.find('\\') == std::string_view::npos) return std::string(content);
  return Decode(encodedName).AsString();
}

}  // namespace

EncodedArray::EncodedArray(std::string_view text) {
  const std::string_view encoded = owned_.emplace_back(text);
  if (encoded.size() < 2 || encoded.front() != '[' || encoded.back() != ']') Malformed();
  if (encoded.size() == 2) return;
  for (std::size_t at = 1;;) {
    const std::size_t end = ValueEnd(encoded, at);
    items_.push_back(encoded.substr(at, end - at));
    if (end + 1 == encoded.size()) return;
    if (end >= encoded.size() || encoded[end] != ',') Malformed();
    at = end + 1;
  }
}

void EncodedArray::Insert(std::size_t index, std::string encoded) {
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), owned_.emplace_back(std::move(encoded)));
}

void EncodedArray::Replace(std::size_t index, std::string encoded) {
  items_.at(index) = owned_.emplace_back(std::move(encoded));
}

void EncodedArray::Erase(std::size_t first, std::size_t last) {
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.begin() + static_cast<std::ptrdiff_t>(last));
}

std::string EncodedArray::Encoded() const {
  std::size_t size = 2 + items_.size();
  for (const std::string_view item : items_) size += item.size();
  std::string out;
  out.reserve(size);
  out.push_back('[');
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += items_[i];
  }
  out.push_back(']');
  return out;
}

EncodedMap::EncodedMap(std::string_view text) {
  std::string_view encoded = owned_.emplace_back(text);
  // A map of one field whose name begins with '$' is wrapped, so that it does not read as a tagged value.
  constexpr std::string_view kWrapped = R"({"$map":)";
  bool wrapped = false;
  if (encoded.starts_with(kWrapped) && encoded.size() > kWrapped.size() + 1 && encoded[kWrapped.size()] == '{' &&
      ValueEnd(encoded, kWrapped.size()) + 1 == encoded.size() && encoded.back() == '}') {
    encoded = encoded.substr(kWrapped.size(), encoded.size() - kWrapped.size() - 1);
    wrapped = true;
  }
  if (encoded.size() < 2 || encoded.front() != '{' || encoded.back() != '}') Malformed();
  for (std::size_t at = 1; encoded.size() > 2;) {
    if (encoded[at] != '"') Malformed();
    const std::size_t nameEnd = StringEnd(encoded, at);
    if (nameEnd >= encoded.size() || encoded[nameEnd] != ':') Malformed();
    const std::string_view name = encoded.substr(at, nameEnd - at);
    const std::size_t end = ValueEnd(encoded, nameEnd + 1);
    fields_.push_back({NameOf(name), name, encoded.substr(nameEnd + 1, end - nameEnd - 1)});
    if (end + 1 == encoded.size()) break;
    if (end >= encoded.size() || encoded[end] != ',') Malformed();
    at = end + 1;
  }
  const bool looksTagged = fields_.size() == 1 && fields_.front().name.starts_with('$');
  if (looksTagged != wrapped) Malformed();  // A tagged value such as a time, not a map.
}

std::vector<EncodedMap::Field>::iterator EncodedMap::Place(std::string_view name) {
  return std::ranges::lower_bound(fields_, name, {}, [](const Field& field) { return std::string_view(field.name); });
}

std::optional<std::string_view> EncodedMap::Find(std::string_view name) const {
  const auto place =
      std::ranges::lower_bound(fields_, name, {}, [](const Field& field) { return std::string_view(field.name); });
  if (place == fields_.end() || place->name != name) return std::nullopt;
  return place->value;
}

void EncodedMap::Set(std::string_view name, std::string encoded) {
  const auto place = Place(name);
  const std::string_view value = owned_.emplace_back(std::move(encoded));
  if (place != fields_.end() && place->name == name) {
    place->value = value;
    return;
  }
  const std::string_view encodedName = owned_.emplace_back(Encode(std::string(name)));
  fields_.insert(place, {std::string(name), encodedName, value});
}

void EncodedMap::Erase(std::string_view name) {
  const auto place = Place(name);
  if (place != fields_.end() && place->name == name) fields_.erase(place);
}

std::string EncodedMap::Encoded() const {
  const bool wrap = fields_.size() == 1 && fields_.front().name.starts_with('$');
  std::size_t size = 12 + 2 * fields_.size();
  for (const Field& field : fields_) size += field.encodedName.size() + field.value.size();
  std::string out;
  out.reserve(size);
  if (wrap) out += R"({"$map":)";
  out.push_back('{');
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += fields_[i].encodedName;
    out.push_back(':');
    out += fields_[i].value;
  }
  out.push_back('}');
  if (wrap) out.push_back('}');
  return out;
}

}  // namespace orvessa::cloud
