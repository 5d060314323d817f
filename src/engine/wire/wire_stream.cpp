#include "engine/wire/wire_stream.h"

#include <google/protobuf/io/coded_stream.h>

#include <bit>
#include <limits>
#include <stdexcept>

#include "engine/wire/message.h"

namespace orvessa::engine {
namespace {

using google::protobuf::io::CodedInputStream;

[[noreturn, gnu::noinline, gnu::cold]] void Fail(const char* fault) {
  throw ParseError(std::string("Invalid message encoding: ") + fault);
}

/// Inlined, since every value read passes through it.
inline void Require(bool condition, const char* fault) {
  if (!condition) [[unlikely]]
    Fail(fault);
}

}  // namespace

bool WireReader::AtEnd() const { return Rest().empty(); }

WireKey WireReader::Key() {
  // Every key of a small field number is one byte.
  const auto rest = Rest();
  std::uint64_t key = 0;
  if (!rest.empty() && rest[0] < 0x80) {
    key = rest[0];
    stream_.Skip(1);
  } else {
    key = Varint();
  }
  Require(key >> 3 != 0 && key <= std::numeric_limits<std::uint32_t>::max(), "bad field number");
  return {static_cast<int>(key >> 3), static_cast<WireType>(key & 7)};
}

std::uint64_t WireReader::Varint() {
  std::uint64_t value = 0;
  Require(stream_.ReadVarint64(&value), "truncated or overlong varint");
  return value;
}

std::uint32_t WireReader::Fixed32() {
  std::uint32_t value = 0;
  Require(stream_.ReadLittleEndian32(&value), "truncated value");
  return value;
}

std::uint64_t WireReader::Fixed64() {
  std::uint64_t value = 0;
  Require(stream_.ReadLittleEndian64(&value), "truncated value");
  return value;
}

int WireReader::Length() {
  const std::uint64_t length = Varint();
  Require(length <= Rest().size(), "length runs past the end");
  return static_cast<int>(length);
}

std::span<const std::uint8_t> WireReader::Rest() const {
  const void* data = nullptr;
  int size = 0;
  stream_.GetDirectBufferPointerInline(&data, &size);
  return {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)};
}

std::span<const std::uint8_t> WireReader::Delimited() {
  const int length = Length();
  const auto bytes = Rest().first(length);
  stream_.Skip(length);
  return bytes;
}

// Landmark storage is most of every pose event, so it is worth sizing the list once and skipping the dispatch.
void WireReader::FloatRun(WireKey key, std::vector<float>& values) {
  constexpr std::size_t kRecordSize = 5;
  const float first = std::bit_cast<float>(Fixed32());
  const auto rest = Rest();
  const std::uint32_t keyByte = key.Encoded();
  std::size_t count = 0;
  while (keyByte < 0x80 && (count + 1) * kRecordSize <= rest.size() && rest[count * kRecordSize] == keyByte) ++count;

  const std::size_t start = values.size();
  values.resize(start + 1 + count);
  float* next = &values[start];
  *next++ = first;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bits = 0;
    CodedInputStream::ReadLittleEndian32FromArray(rest.data() + i * kRecordSize + 1, &bits);
    *next++ = std::bit_cast<float>(bits);
  }
  stream_.Skip(static_cast<int>(count * kRecordSize));
}

std::span<const std::uint8_t> WireReader::Skip(WireKey key) {
  const auto before = Rest();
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
      Require(stream_.IncrementRecursionDepth(), "nested too deeply");
      WireKey inner = Key();
      for (; inner.type != WireType::EndGroup; inner = Key()) Skip(inner);
      Require(inner.number == key.number, "mismatched end of group");
      stream_.DecrementRecursionDepth();
      break;
    }
    default:
      Require(false, "bad wire type");
  }
  return before.first(before.size() - Rest().size());
}

void WireReader::CopyRecord(WireKey key, std::vector<std::uint8_t>& records) {
  const auto value = Skip(key);
  std::uint8_t keyBytes[VarintSize(std::numeric_limits<std::uint32_t>::max())];
  records.insert(records.end(), keyBytes, WireWriter::PutVarint(keyBytes, key.Encoded()));
  records.insert(records.end(), value.begin(), value.end());
}

int WireReader::EnterBlock() {
  const int length = Length();
  Require(stream_.IncrementRecursionDepth(), "nested too deeply");
  return stream_.PushLimit(length);
}

void WireReader::LeaveBlock(int outerLimit) {
  stream_.PopLimit(outerLimit);
  stream_.DecrementRecursionDepth();
}

void WireWriter::Overflow() { throw std::length_error("The message grew while it was written"); }

}  // namespace orvessa::engine
