#include "engine/wire/message.h"

#include <fmt/format.h>

#include <limits>
#include <map>

#include "engine/wire/field_codecs.h"

namespace orvessa::engine {
namespace {

/// The records by rising key; those of one key keep their order.
std::vector<std::uint8_t> SortedByKey(std::span<const std::uint8_t> records) {
  if (records.empty()) return {};
  WireReader input(records);
  std::map<std::uint32_t, std::vector<std::uint8_t>> byKey;
  while (!input.AtEnd()) {
    const WireKey key = input.Key();
    input.CopyRecord(key, byKey[key.Encoded()]);
  }
  std::vector<std::uint8_t> sorted;
  for (const auto& [key, bytes] : byKey) sorted.insert(sorted.end(), bytes.begin(), bytes.end());
  return sorted;
}

}  // namespace

MissingFieldError::MissingFieldError(std::string_view messageName)
    : std::runtime_error(fmt::format("The message lacks its {}", messageName)) {}

bool Message::Has(const FieldDescriptor& field) const {
  return field.presenceBit < 0 || field.omitsZero ? !field.codec->IsZero(Slot(field)) : IsPresent(field.presenceBit);
}

void Message::MergeFrom(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= std::numeric_limits<int>::max()) throw ParseError("The message is too long");
  WireReader input(bytes);
  MergeFrom(input);
}

void Message::MergeFrom(WireReader& input) { Descriptor().coder.read(*this, input); }

void Message::MergeFrom(const Message& other) {
  if (&other.Descriptor() != &Descriptor()) {
    throw std::invalid_argument(fmt::format("Cannot merge {} into {}", other.Descriptor().name, Descriptor().name));
  }
  if (&other == this) return MergeFrom(ToByteArray());  // Its lists would grow while they are walked.
  for (const FieldDescriptor& field : Descriptor().fields) {
    if (!other.Has(field)) continue;
    field.codec->Merge(field.slot(*this), other.Slot(field));
    if (field.presenceBit >= 0) MarkPresent(field.presenceBit);
  }
  unknownFields_.insert(unknownFields_.end(), other.unknownFields_.begin(), other.unknownFields_.end());
}

void Message::WriteTo(WireWriter& output) const { output = Descriptor().coder.write(*this, output); }

void Message::WriteExactly(std::span<std::uint8_t> bytes) const {
  if (Descriptor().coder.write(*this, WireWriter(bytes)).Next() != bytes.data()) {
    throw std::length_error("The message shrank while it was written");
  }
}

std::vector<std::uint8_t> Message::ToByteArray() const {
  const MessageCoder& coder = Descriptor().coder;
  const std::size_t size = coder.size(*this);
  if (size >= kAppendFrom) return Appended(size);
  std::vector<std::uint8_t> bytes(size);
  if (coder.write(*this, WireWriter(bytes)).Next() != bytes.data()) {
    throw std::length_error("The message shrank while it was written");
  }
  return bytes;
}

std::vector<std::uint8_t> Message::Appended(std::size_t size) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  WireAppender output(bytes);
  Descriptor().coder.append(*this, output, size);
  output.Flush();
  return bytes;
}

EncodedMessage Message::Encode() const {
  EncodedMessage encoded;
  encoded.size = CalculateSize();
  encoded.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(encoded.size);
  WriteExactly({encoded.bytes.get(), encoded.size});
  return encoded;
}

bool Message::Equals(const Message& other) const {
  const auto same = [&](const FieldDescriptor& field) { return field.codec->Same(Slot(field), other.Slot(field)); };
  return &other.Descriptor() == &Descriptor() && std::ranges::all_of(Descriptor().fields, same) &&
         SortedByKey(unknownFields_) == SortedByKey(other.unknownFields_);
}

std::size_t Message::GetHashCode() const {
  std::size_t hash = 1;
  for (const FieldDescriptor& field : Descriptor().fields) hash = wire::Mix(hash, field.codec->Hash(Slot(field)));
  return hash ^ wire::Hash(SortedByKey(unknownFields_));
}

std::string Message::ToString() const {
  std::string json = "{";
  for (const FieldDescriptor& field : Descriptor().fields) {
    if (Has(field)) wire::AppendMember(json, std::string(field.name), field.codec->ToJson(Slot(field)));
  }
  return json + '}';
}

}  // namespace orvessa::engine
