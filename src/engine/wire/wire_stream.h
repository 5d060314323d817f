#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace orvessa::engine {

enum class WireType { Varint = 0, Fixed64 = 1, Delimited = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };

/// The key ahead of each value.
struct WireKey {
  int number;
  WireType type;

  constexpr std::uint32_t Encoded() const {
    return static_cast<std::uint32_t>(number) << 3 | static_cast<std::uint32_t>(type);
  }
};

/// Reads the protocol-buffer encoding in place. Every read throws ParseError on malformed input.
class WireReader {
 public:
  /// Blocks and groups nest at most this deep.
  static constexpr int kMaxDepth = 100;

  explicit WireReader(std::span<const std::uint8_t> input) : next_(input.data()), limit_(input.data() + input.size()) {}

  /// At the end of the input, or of the block being read.
  bool AtEnd() const { return next_ == limit_; }
  WireKey Key() {
    const std::uint64_t key = Varint();
    Require(key >> 3 != 0 && key <= 0xFFFF'FFFFu, "bad field number");
    return {static_cast<int>(key >> 3), static_cast<WireType>(key & 7)};
  }
  std::uint64_t Varint() {
    if (next_ != limit_ && *next_ < 0x80) [[likely]]
      return *next_++;
    return LongVarint();
  }
  std::uint32_t Fixed32() { return LittleEndian<std::uint32_t>(); }
  std::uint64_t Fixed64() { return LittleEndian<std::uint64_t>(); }
  /// A view into the input.
  std::span<const std::uint8_t> Delimited() {
    const std::size_t length = Length();
    const std::span<const std::uint8_t> bytes(next_, length);
    next_ += length;
    return bytes;
  }
  /// Whether `key` comes next, as one byte; then it is read.
  bool SkipKey(WireKey key) {
    const std::uint32_t encoded = key.Encoded();
    if (encoded >= 0x80 || next_ == limit_ || *next_ != encoded) return false;
    ++next_;
    return true;
  }
  /// Appends the float under the key just read, and all that follow it directly under the same key.
  void FloatRun(WireKey key, std::vector<float>& values);
  /// As FloatRun, for bools: the one under the key just read, and those that follow it directly as 0 or 1.
  void BoolRun(WireKey key, std::vector<bool>& values);
  /// Skips the value of the key just read, and returns its bytes.
  std::span<const std::uint8_t> Skip(WireKey key);
  /// Skips the value of the key just read, and appends the key and the value to `records`.
  void CopyRecord(WireKey key, std::vector<std::uint8_t>& records);

  /// Runs `read`, which must read up to AtEnd(), on a length-delimited block.
  template <class Read>
  void Block(Read&& read) {
    const std::size_t length = Length();
    Require(++depth_ <= kMaxDepth, "nested too deeply");
    const std::uint8_t* outerLimit = limit_;
    limit_ = next_ + length;
    read();
    limit_ = outerLimit;
    --depth_;
  }

 private:
  /// Inlined, since every value read passes through it.
  static void Require(bool condition, const char* fault) {
    if (!condition) [[unlikely]]
      Fail(fault);
  }
  [[noreturn, gnu::noinline, gnu::cold]] static void Fail(const char* fault);
  std::uint64_t LongVarint();
  std::size_t Length() {
    const std::uint64_t length = Varint();
    Require(length <= static_cast<std::size_t>(limit_ - next_), "length runs past the end");
    return static_cast<std::size_t>(length);
  }
  template <class T>
  T LittleEndian() {
    static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
    Require(static_cast<std::size_t>(limit_ - next_) >= sizeof(T), "truncated value");
    T value;
    std::memcpy(&value, next_, sizeof value);
    next_ += sizeof value;
    return value;
  }

  const std::uint8_t* next_;
  const std::uint8_t* limit_;
  int depth_ = 0;
};

/// The bytes of a varint: a seventh of its bits, rounded up. Most are one byte.
constexpr std::size_t VarintSize(std::uint64_t value) {
  return value < 0x80 ? 1 : (static_cast<std::size_t>(std::bit_width(value)) * 9 + 64) / 64;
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
    for (; value >= 0x80; value >>= 7) *at++ = static_cast<std::uint8_t>(value | 0x80);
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
