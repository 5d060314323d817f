#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::engine {

class FieldCodec;
class Message;
class WireAppender;
class WireReader;
class WireWriter;
namespace wire {
template <class T, class... Fields>
struct Coder;
template <auto Member, int Number, int PresenceBit, bool OmitsZero>
struct FieldOf;
}  // namespace wire

/// The bytes are not a valid protocol-buffer encoding.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FieldDescriptor {
  std::string_view name;
  int number;
  int presenceBit;  ///< -1 for sub-messages, lists and maps, whose storage tells.
  bool omitsZero;   ///< proto3: a zero value is not written.
  const FieldCodec* codec;
  void* (*slot)(Message&);
};

/// What a class compiles for its own fields: see wire::Coder.
struct MessageCoder {
  std::size_t (*size)(const Message&);
  WireWriter (*write)(const Message&, WireWriter);
  void (*read)(Message&, WireReader&);
  /// Appends the encoding, which is to end at `end` of the output.
  void (*append)(const Message&, WireAppender&, std::size_t end);
};

struct MessageDescriptor {
  std::string_view name;                    ///< As in the schema.
  std::string_view eventId;                 ///< Empty unless the class is a PublicEvent.
  std::span<const FieldDescriptor> fields;  ///< By rising number.
  std::shared_ptr<Message> (*create)();
  MessageCoder coder;
};

/// A message class as a value.
using MessageType = const MessageDescriptor*;

template <class T>
constexpr MessageType TypeOf() {
  return &T::kDescriptor;
}

template <class... T>
std::vector<MessageType> TypesOf() {
  return {TypeOf<T>()...};
}

/// A message's encoding in storage of its own, never zeroed before it is written.
struct EncodedMessage {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;

  std::span<const std::uint8_t> View() const { return {bytes.get(), size}; }
};

/// Base of the generated message classes, which are values: a copy is deep.
///
/// Required fields are never enforced. Unknown fields and unlisted enum numbers survive a parse and are written back.
/// Lists are read packed or unpacked, and written unpacked.
class Message {
 public:
  virtual ~Message() = default;
  virtual const MessageDescriptor& Descriptor() const = 0;

  /// This message as a T, or null when it is of another class.
  template <class T>
  const T* As() const {
    return &Descriptor() == TypeOf<T>() ? static_cast<const T*>(this) : nullptr;
  }

  /// Scalars overwrite, lists append, sub-messages merge. Throws ParseError.
  void MergeFrom(std::span<const std::uint8_t> bytes);
  void MergeFrom(WireReader& input);
  /// Throws std::invalid_argument for a message of another class.
  void MergeFrom(const Message& other);

  /// Writes backwards, as WireWriter does.
  void WriteTo(WireWriter& output) const;
  /// A large message is appended front to back, so that its blobs are copied once and nothing zeroed first.
  std::vector<std::uint8_t> ToByteArray() const;
  /// As ToByteArray, without first filling the storage with zeros: for large messages, such as a level's recording.
  EncodedMessage Encode() const;
  /// The length of the encoding, in bytes.
  std::size_t CalculateSize() const { return Descriptor().coder.size(*this); }

  /// An absent scalar equals its zero value; floats compare by their bits.
  bool Equals(const Message& other) const;
  friend bool operator==(const Message& a, const Message& b) { return a.Equals(b); }
  std::size_t GetHashCode() const;

  /// The present fields as JSON, for diagnostics.
  std::string ToString() const;

 protected:
  Message() = default;
  Message(const Message&) = default;
  Message(Message&&) = default;
  Message& operator=(const Message&) = default;
  Message& operator=(Message&&) = default;

  bool IsPresent(int bit) const { return (presence_ >> bit & 1) != 0; }
  void MarkPresent(int bit) { presence_ |= 1u << bit; }
  void MarkAbsent(int bit) { presence_ &= ~(1u << bit); }

 private:
  template <class T, class... Fields>
  friend struct wire::Coder;

  /// Writes the encoding into exactly CalculateSize() bytes.
  void WriteExactly(std::span<std::uint8_t> bytes) const;
  /// From this size on, ToByteArray appends the encoding front to back: zeroing the storage first would cost much.
  static constexpr std::size_t kAppendFrom = 16 * 1024;
  [[gnu::noinline]] std::vector<std::uint8_t> Appended(std::size_t size) const;
  const void* Slot(const FieldDescriptor& field) const { return field.slot(const_cast<Message&>(*this)); }
  bool Has(const FieldDescriptor& field) const;

  std::vector<std::uint8_t> unknownFields_;
  std::uint32_t presence_ = 0;
};

}  // namespace orvessa::engine
