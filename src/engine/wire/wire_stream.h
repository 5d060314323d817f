#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <utility>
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
  /// Appends the float or double under the key just read, and all that follow it directly under the same key.
  void FixedRun(WireKey key, std::vector<float>& values);
  void FixedRun(WireKey key, std::vector<double>& values);
  /// As FixedRun, for bools: the one under the key just read, and those that follow it directly as 0 or 1.
  void BoolRun(WireKey key, std::vector<bool>& values);
  /// As FixedRun, for varints: whole numbers and enums.
  template <class T>
  void VarintRun(WireKey key, std::vector<T>& values) {
    const std::uint32_t keyByte = key.Encoded() < 0x80 ? key.Encoded() : 0x100;  // A longer key is never one byte.
    // The values go straight into room made ahead in the list, which is cut to what was read at the end, also when
    // a read fails. The places in the input and in the room are kept in registers, and go back to next_ and to the
    // list only where the end of either is near.
    const std::uint8_t* const limit = limit_;
    const std::uint8_t* at = next_;
    // Up to here a whole varint lies ahead, and a byte after it.
    const std::uint8_t* const roomy = limit - at > kLongestVarint ? limit - kLongestVarint : at;
    T* room = values.data() + values.size();  // The first element not yet read.
    T* roomEnd = room;
    try {
      for (bool more = true; more;) {
        if (room == roomEnd) std::tie(room, roomEnd) = Grow(values, room);
        if (at < roomy) [[likely]] {
          // As many as surely begin before `roomy`, a key and a varint taking at most kLongestVarint + 1 bytes, and
          // fit in the room: these are read with no check but whether the key follows. That is a branch, not a value
          // added to the place, so that the next read need not wait for it.
          const auto sure = static_cast<std::size_t>(roomy - at + kLongestVarint) / (kLongestVarint + 1);
          T* const stop = room + std::min(sure, static_cast<std::size_t>(roomEnd - room));
          do {
            *room++ = static_cast<T>(RoomyVarint(at));
            if (*at != keyByte) {
              more = false;
              break;
            }
            ++at;
          } while (room != stop);
        } else {
          next_ = at;
          *room++ = static_cast<T>(Varint());
          at = next_;
          more = at != limit && *at == keyByte;
          if (more) ++at;
        }
      }
    } catch (...) {
      values.resize(static_cast<std::size_t>(room - values.data()));
      throw;
    }
    values.resize(static_cast<std::size_t>(room - values.data()));
    next_ = at;
  }
  /// Appends the packed numbers of a block: fixed-width ones copied at once, varints into room made for all of them.
  template <class T>
  void Packed(std::vector<T>& values) {
    const std::size_t length = Length();
    const std::uint8_t* const end = next_ + length;
    const std::size_t start = values.size();
    if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
      Require(length % sizeof(T) == 0, "truncated value");
      values.resize(start + length / sizeof(T));
      if (length != 0) std::memcpy(&values[start], next_, length);
    } else {
      // Each varint ends in the one of its bytes below 0x80.
      std::size_t count = 0;
      for (const std::uint8_t* at = next_; at != end; ++at) count += *at < 0x80;
      // Growing as a list grows, so that many small blocks of one field cost no more than one large one.
      if (start + count > values.capacity()) values.reserve(std::max(start + count, 2 * values.capacity()));
      const std::uint8_t* const outerLimit = limit_;
      limit_ = end;
      while (next_ != end)
        values.push_back(static_cast<T>(end - next_ >= kLongestVarint ? RoomyVarint(next_) : Varint()));
      limit_ = outerLimit;
    }
    next_ = end;
  }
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
  static constexpr std::ptrdiff_t kLongestVarint = 10;
  template <class T>
  void ReadFixedRun(WireKey key, std::vector<T>& values);
  std::uint64_t LongVarint();
  /// The varint at `at`, moving past it, where at least kLongestVarint bytes are left: none needs a check of the end.
  [[gnu::always_inline]] static std::uint64_t RoomyVarint(const std::uint8_t*& at) {
    const std::uint64_t first = at[0];
    if (first < 0x80) {
      at += 1;
      return first;
    }
    const std::uint64_t second = at[1];
    if (second < 0x80) {
      at += 2;
      return first - 0x80 + (second << 7);
    }
    std::uint64_t value = (first & 0x7F) | (second & 0x7F) << 7;
    for (int i = 2; i < kLongestVarint; ++i) {  // Bits past 64 are dropped, as LongVarint drops them.
      const std::uint64_t byte = at[i];
      value |= (byte & 0x7F) << (7 * i);
      if (byte < 0x80) {
        at += i + 1;
        return value;
      }
    }
    Fail("truncated or overlong varint");
  }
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

  /// Makes room ahead in a list that is filled up to `room`, in steps that grow with the list; returns the room.
  template <class T>
  [[gnu::noinline]] static std::pair<T*, T*> Grow(std::vector<T>& list, T* room) {
    const auto size = static_cast<std::size_t>(room - list.data());
    list.resize(size + std::max<std::size_t>(size, 16));
    return {list.data() + size, list.data() + list.size()};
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
  [[gnu::always_inline]] void Prefix(int number, std::size_t length) {
    const std::uint32_t key = WireKey{number, WireType::Delimited}.Encoded();
    // Nearly always: the key, known where this is inlined, and the length in one store.
    if (key < 0x80 && length < 0x80) {
      PutShortPrefix(Claim(2), key, length);
      return;
    }
    PutVarint(PutVarint(Claim(VarintSize(key) + VarintSize(length)), key), length);
  }

  /// Puts the length of what `write`, a function from writer to writer, writes ahead of it, and the key of `number`
  /// ahead of that.
  template <class Write>
  [[gnu::always_inline]] void Block(int number, Write&& write) {
    const std::uint8_t* end = next_;
    *this = write(*this);
    Prefix(number, static_cast<std::size_t>(end - next_));
  }

  /// Puts each value after `key`, a key of one byte, from `at` on: 5 bytes a float, 9 a double. A turn of the loop
  /// puts several records, so that it is not bound by how the processor fetches a loop that small, which varied with
  /// where the loop fell in the code; floats go as words put together in registers, about half as many stores.
  static void PutFixedRecords(std::uint8_t* at, std::uint8_t key, std::span<const float> values);
  static void PutFixedRecords(std::uint8_t* at, std::uint8_t key, std::span<const double> values);

  /// Copies `count` bytes to `at`, as memcpy would, but without a call for the few bytes of most strings: then as two
  /// pieces or less, one from each end, which meet or overlap in the middle.
  [[gnu::always_inline]] static void PutBytes(std::uint8_t* at, const std::uint8_t* bytes, std::size_t count) {
    if (count > 32) {
      std::memcpy(at, bytes, count);
    } else if (count > 16) {
      PutEnds<Piece16>(at, bytes, count);
    } else if (count >= 8) {
      PutEnds<std::uint64_t>(at, bytes, count);
    } else if (count >= 4) {
      PutEnds<std::uint32_t>(at, bytes, count);
    } else if (count >= 2) {
      PutEnds<std::uint16_t>(at, bytes, count);
    } else if (count == 1) {
      *at = *bytes;
    }
  }

  /// A key and a length, each below 0x80, as one store of two bytes; returns the byte after them.
  static std::uint8_t* PutShortPrefix(std::uint8_t* at, std::uint32_t key, std::size_t length) {
    const auto pair = static_cast<std::uint16_t>(key | length << 8);
    std::memcpy(at, &pair, sizeof pair);
    return at + sizeof pair;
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
  /// Sixteen bytes, which the compiler moves in one register.
  using Piece16 [[gnu::vector_size(16)]] = std::uint64_t;
  /// PutBytes for `Word` <= `count` <= 2 * `Word`.
  template <class Word>
  static void PutEnds(std::uint8_t* at, const std::uint8_t* bytes, std::size_t count) {
    Word first, last;
    std::memcpy(&first, bytes, sizeof first);
    std::memcpy(&last, bytes + count - sizeof last, sizeof last);
    std::memcpy(at, &first, sizeof first);
    std::memcpy(at + count - sizeof last, &last, sizeof last);
  }

  std::uint8_t* start_;
  std::uint8_t* next_;
};

/// Writes an encoding front to back onto the end of a list with its room reserved, so that a large message is not
/// zeroed first: a blob is copied straight from its owner, and what is better written backwards goes into room that a
/// WireWriter fills. Small pieces gather on the stack, and Flush puts them in the list.
class WireAppender {
 public:
  explicit WireAppender(std::vector<std::uint8_t>& list) : list_(list) {}
  WireAppender(const WireAppender&) = delete;
  WireAppender& operator=(const WireAppender&) = delete;

  /// The bytes appended so far, gathered ones included.
  std::size_t Size() const { return list_.size() + staged_; }
  /// Room for `count` more bytes, to be filled before anything else is appended.
  std::span<std::uint8_t> Extend(std::size_t count) {
    if (count > kStage - staged_) {
      Flush();
      if (count > kStage) {
        const std::size_t at = list_.size();
        list_.resize(at + count);
        return {list_.data() + at, count};
      }
    }
    const std::span<std::uint8_t> room(stage_ + staged_, count);
    staged_ += count;
    return room;
  }
  void Append(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= kStage - staged_) {
      if (!bytes.empty()) std::memcpy(stage_ + staged_, bytes.data(), bytes.size());
      staged_ += bytes.size();
      return;
    }
    Flush();
    list_.insert(list_.end(), bytes.begin(), bytes.end());
  }
  void Flush() {
    list_.insert(list_.end(), stage_, stage_ + staged_);
    staged_ = 0;
  }

 private:
  static constexpr std::size_t kStage = 256;

  std::vector<std::uint8_t>& list_;
  std::size_t staged_ = 0;
  std::uint8_t stage_[kStage];
};

}  // namespace orvessa::engine
