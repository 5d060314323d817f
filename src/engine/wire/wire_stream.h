#pragma once

#include <cstddef>
#include <cstdint>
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

/// Appends the protocol-buffer encoding to a buffer or, without a buffer, only measures it.
class WireWriter {
 public:
  WireWriter() = default;
  explicit WireWriter(std::vector<std::uint8_t>& output) : output_(&output) {}

  /// Bytes written so far.
  std::size_t Size() const { return size_; }
  void Key(WireKey key) { Varint(key.Encoded()); }
  void Varint(std::uint64_t value);
  void Fixed32(std::uint32_t value);
  void Fixed64(std::uint64_t value);
  void Raw(std::span<const std::uint8_t> bytes);
  void Delimited(std::span<const std::uint8_t> bytes);

  /// Puts the length of what `write` writes ahead of it.
  template <class Write>
  void Block(Write&& write) {
    const std::size_t start = size_;
    write();
    PrefixLength(size_ - start);
  }

 private:
  void PrefixLength(std::size_t length);

  std::vector<std::uint8_t>* output_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace orvessa::engine
