#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace google::protobuf::io {
class CodedInputStream;
}

namespace orvessa::engine {

enum class WireType { Varint = 0, Fixed64 = 1, Delimited = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };

/// The key ahead of each value.
struct WireKey {
  int number;
  WireType type;

  std::uint32_t Encoded() const { return static_cast<std::uint32_t>(number) << 3 | static_cast<std::uint32_t>(type); }
};

/// Reads the protocol-buffer encoding in place. Every read throws ParseError on malformed input.
class WireReader {
 public:
  explicit WireReader(google::protobuf::io::CodedInputStream& stream) : stream_(stream) {}

  /// At the end of the input, or of the block being read.
  bool AtEnd() const;
  WireKey Key();
  std::uint64_t Varint();
  std::uint32_t Fixed32();
  std::uint64_t Fixed64();
  /// A view into the input.
  std::span<const std::uint8_t> Delimited();
  /// Appends the float under the key just read, and all that follow it directly under the same key.
  void FloatRun(WireKey key, std::vector<float>& values);
  /// Skips the value of the key just read, and returns its bytes.
  std::span<const std::uint8_t> Skip(WireKey key);
  /// Skips the value of the key just read, and appends the key and the value to `records`.
  void CopyRecord(WireKey key, std::vector<std::uint8_t>& records);

  /// Runs `read`, which must read up to AtEnd(), on a length-delimited block.
  template <class Read>
  void Block(Read&& read) {
    const int outerLimit = EnterBlock();
    read();
    LeaveBlock(outerLimit);
  }

 private:
  int Length();
  std::span<const std::uint8_t> Rest() const;
  int EnterBlock();
  void LeaveBlock(int outerLimit);

  google::protobuf::io::CodedInputStream& stream_;
};

/// The bytes of a varint.
constexpr std::size_t VarintSize(std::uint64_t value) {
  return value < 0x80 ? 1 : (static_cast<std::size_t>(std::bit_width(value)) + 6) / 7;
}
constexpr std::size_t KeySize(int number) { return VarintSize(static_cast<std::uint32_t>(number) << 3); }

/// Writes the protocol-buffer encoding backwards, from the end of a buffer toward its start, so that the length of a
/// block is known when the block is done. Each value therefore goes ahead of its key, and a message's last field goes
/// first. Throws std::length_error rather than write past the start.
///
/// A writer is a value that the writing functions take and give back, so that its position stays in a register while
/// bytes are stored.
class WireWriter {
 public:
  explicit WireWriter(std::span<std::uint8_t> buffer) : start_(buffer.data()), next_(buffer.data() + buffer.size()) {}

  /// The first byte written so far.
  const std::uint8_t* Next() const { return next_; }
  /// Room for `count` more bytes, to be filled front to back.
  std::uint8_t* Claim(std::size_t count) {
    if (static_cast<std::size_t>(next_ - start_) < count) [[unlikely]]
      Overflow();
    return next_ -= count;
  }

  void Key(WireKey key) { Varint(key.Encoded()); }
  void Varint(std::uint64_t value) { PutVarint(Claim(VarintSize(value)), value); }
  void Fixed32(std::uint32_t value) { PutLittleEndian(Claim(sizeof value), value); }
  void Fixed64(std::uint64_t value) { PutLittleEndian(Claim(sizeof value), value); }
  void Raw(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(Claim(bytes.size()), bytes.data(), bytes.size());
  }
  /// The key and the length ahead of a length-delimited value of that length, which is written already.
  void Prefix(int number, std::size_t length) {
    const std::uint32_t key = WireKey{number, WireType::Delimited}.Encoded();
    PutVarint(PutVarint(Claim(VarintSize(key) + VarintSize(length)), key), length);
  }

  /// Puts the length of what `write`, a function from writer to writer, writes ahead of it, and the key of `number`
  /// ahead of that.
  template <class Write>
  void Block(int number, Write&& write) {
    const std::uint8_t* end = next_;
    *this = write(*this);
    Prefix(number, static_cast<std::size_t>(end - next_));
  }

  /// Returns the byte after the varint.
  static std::uint8_t* PutVarint(std::uint8_t* at, std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) [[unlikely]]
      *at++ = static_cast<std::uint8_t>(value | 0x80);
    *at++ = static_cast<std::uint8_t>(value);
    return at;
  }
  template <class T>
  static std::uint8_t* PutLittleEndian(std::uint8_t* at, T value) {
    static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
  }

 private:
  [[noreturn]] static void Overflow();

  std::uint8_t* start_;
  std::uint8_t* next_;
};

}  // namespace orvessa::engine
