#include "engine/wire/wire_stream.h"

#include <bit>
#include <limits>
#include <stdexcept>

#include "engine/wire/message.h"

namespace orvessa::engine {

void WireReader::Fail(const char* fault) { throw ParseError(std::string("Invalid message encoding: ") + fault); }

std::uint64_t WireReader::LongVarint() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {  // At most ten bytes; bits past 64 are dropped.
    Require(next_ != limit_, "truncated or overlong varint");
    const std::uint8_t byte = *next_++;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return value;
  }
  Fail("truncated or overlong varint");
}

// Landmark storage is most of every pose event, so it is worth sizing the list once and skipping the dispatch.
void WireReader::FloatRun(WireKey key, std::vector<float>& values) {
  constexpr std::size_t kRecordSize = 5;
  const float first = std::bit_cast<float>(Fixed32());
  const std::uint32_t keyByte = key.Encoded();
  std::size_t count = 0;
  const std::size_t rest = static_cast<std::size_t>(limit_ - next_);
  while (keyByte < 0x80 && (count + 1) * kRecordSize <= rest && next_[count * kRecordSize] == keyByte) ++count;

  const std::size_t start = values.size();
  values.resize(start + 1 + count);
  float* out = &values[start];
  *out++ = first;
  for (std::size_t i = 0; i < count; ++i) std::memcpy(out++, next_ + i * kRecordSize + 1, sizeof(float));
  next_ += count * kRecordSize;
}

void WireReader::BoolRun(WireKey key, std::vector<bool>& values) {
  constexpr std::size_t kRecordSize = 2;
  const bool first = Varint() != 0;
  const std::uint32_t keyByte = key.Encoded();
  std::size_t count = 0;
  const std::size_t rest = static_cast<std::size_t>(limit_ - next_);
  while (keyByte < 0x80 && (count + 1) * kRecordSize <= rest && next_[count * kRecordSize] == keyByte &&
         next_[count * kRecordSize + 1] <= 1) {
    ++count;
  }
  const std::size_t start = values.size();
  values.resize(start + 1 + count);
  values[start] = first;
  for (std::size_t i = 0; i < count; ++i) values[start + 1 + i] = next_[i * kRecordSize + 1] != 0;
  next_ += count * kRecordSize;
}

std::span<const std::uint8_t> WireReader::Skip(WireKey key) {
  const std::uint8_t* before = next_;
  switch (key.type) {
    case WireType::Varint:
      Varint();
      break;
    case WireType::Fixed64:
      Fixed64();
      break;
    case WireType::Fixed32:
      Fixed32();
      break;
    case WireType::Delimited:
      Delimited();
      break;
    case WireType::StartGroup: {
      Require(++depth_ <= kMaxDepth, "nested too deeply");
      WireKey inner = Key();
      for (; inner.type != WireType::EndGroup; inner = Key()) Skip(inner);
      Require(inner.number == key.number, "mismatched end of group");
      --depth_;
      break;
    }
    default:
      Require(false, "bad wire type");
  }
  return {before, next_};
}

void WireReader::CopyRecord(WireKey key, std::vector<std::uint8_t>& records) {
  const auto value = Skip(key);
  std::uint8_t keyBytes[VarintSize(std::numeric_limits<std::uint32_t>::max())];
  records.insert(records.end(), keyBytes, WireWriter::PutVarint(keyBytes, key.Encoded()));
  records.insert(records.end(), value.begin(), value.end());
}

void WireWriter::Overflow() { throw std::length_error("The message grew while it was written"); }

}  // namespace orvessa::engine
