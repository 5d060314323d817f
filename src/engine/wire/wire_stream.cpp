#include "engine/wire/wire_stream.h"

#include <bit>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

/// The number of records of `size` bytes from `at`, before `end`, that begin with `keyByte`.
std::size_t RunLength(const std::uint8_t* at, const std::uint8_t* end, std::uint32_t keyByte, std::size_t size) {
  if (keyByte >= 0x80) return 0;
  const std::size_t room = static_cast<std::size_t>(end - at) / size;
  std::size_t count = 0;
  while (count < room && at[count * size] == keyByte) ++count;
  return count;
}

}  // namespace

// Landmark storage is most of every pose event, so it is worth sizing the list once and skipping the dispatch.
template <class T>
void WireReader::ReadFixedRun(WireKey key, std::vector<T>& values) {
  constexpr std::size_t kRecordSize = 1 + sizeof(T);
  const T first = std::bit_cast<T>(LittleEndian<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>());
  const std::size_t count = RunLength(next_, limit_, key.Encoded(), kRecordSize);
  const std::size_t start = values.size();
  values.resize(start + 1 + count);
  T* out = values.data() + start;
  *out++ = first;
  for (std::size_t i = 0; i < count; ++i) std::memcpy(out++, next_ + i * kRecordSize + 1, sizeof(T));
  next_ += count * kRecordSize;
}

void WireReader::FixedRun(WireKey key, std::vector<float>& values) { ReadFixedRun(key, values); }
void WireReader::FixedRun(WireKey key, std::vector<double>& values) { ReadFixedRun(key, values); }

#if defined(__SSE2__)
namespace {

/// The values of the eight records of two bytes at `at`, each 0 or 1, as the bits of a byte, the first lowest.
std::uint8_t BoolBits(const std::uint8_t* at) {
  const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // The values to the low bytes of the first half, then each one's bit to the top of its byte.
  const __m128i values = _mm_packus_epi16(_mm_srli_epi16(pairs, 8), _mm_setzero_si128());
  return static_cast<std::uint8_t>(_mm_movemask_epi8(_mm_slli_epi16(values, 7)));
}

}  // namespace
#endif

void WireReader::BoolRun(WireKey key, std::vector<bool>& values) {
  constexpr std::size_t kRecordSize = 2;
  const bool first = Varint() != 0;
  const std::uint32_t keyByte = key.Encoded();
  std::size_t count = 0;
  const std::size_t room = keyByte < 0x80 ? static_cast<std::size_t>(limit_ - next_) / kRecordSize : 0;
#if defined(__SSE2__)
  // Eight records at a time: each, as a little-endian pair, is the key alone once the lowest bit of its value is
  // masked off, when the value is 0 or 1.
  const __m128i mask = _mm_set1_epi16(static_cast<short>(0xFEFF)),
                expected = _mm_set1_epi16(static_cast<short>(keyByte));
  while (count + 8 <= room) {
    const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next_ + count * kRecordSize));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(pairs, mask), expected)) != 0xFFFF) break;
    count += 8;
  }
  const std::size_t checked = count;  // Records checked eight at a time, so their values can be taken so.
#endif
  while (count < room && next_[count * kRecordSize] == keyByte && next_[count * kRecordSize + 1] <= 1) ++count;
  // New elements are false, so only the true ones are set.
  const std::size_t start = values.size();
  values.resize(start + 1 + count);
  auto out = values.begin() + static_cast<std::ptrdiff_t>(start);
  *out++ = first;
  std::size_t i = 0;
#if defined(__SSE2__) && defined(__GLIBCXX__)
  // The standard library keeps a list of bools in words, the first bool in the lowest bit: the values of the records
  // checked go into them a byte's worth at a time, gathered into whole words where there are enough.
  auto* const words = values.begin()._M_p;
  static_assert(sizeof(*words) == sizeof(std::uint64_t));
  const auto put = [&](std::size_t index, std::uint64_t bits, std::size_t width) {
    const std::size_t at = start + 1 + index, shift = at % 64;
    words[at / 64] |= bits << shift;
    if (shift + width > 64) words[at / 64 + 1] |= bits >> (64 - shift);
  };
  for (; i + 64 <= checked; i += 64) {
    std::uint64_t bits = 0;
    for (int part = 0; part < 8; ++part)
      bits |= std::uint64_t{BoolBits(next_ + (i + 8 * part) * kRecordSize)} << (8 * part);
    put(i, bits, 64);
  }
  for (; i + 8 <= checked; i += 8) put(i, BoolBits(next_ + i * kRecordSize), 8);
  out += static_cast<std::ptrdiff_t>(i);
#endif
  // The rest through an iterator, which checks no index.
  for (; i < count; ++i, ++out) {
    if (next_[i * kRecordSize + 1] != 0) *out = true;
  }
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

namespace {

/// `value`, which the compiler then takes as unknown. A key shifted into place and joined with a shifted value would
/// otherwise be made one double-width shift, which some processors run several times slower than two shifts.
std::uint64_t Opaque(std::uint64_t value) {
  asm("" : "+r"(value));
  return value;
}

}  // namespace

void WireWriter::PutFixedRecords(std::uint8_t* at, std::uint8_t key, std::span<const float> values) {
  const std::uint64_t k = key, keyAt16 = Opaque(k << 16), keyAt40 = Opaque(k << 40), keyAt56 = Opaque(k << 56);
  const float* value = values.data();
  const float* const end = value + values.size();
  // Eight records, 40 bytes, a turn: each four as two words and the last value.
  for (; end - value >= 8; value += 8, at += 40) {
    for (int half = 0; half < 2; ++half) {
      std::uint64_t first, second;
      std::memcpy(&first, value + 4 * half, sizeof first);
      std::memcpy(&second, value + 4 * half + 2, sizeof second);
      const std::uint64_t words[2] = {k | (first & 0xFFFF'FFFFu) << 8 | keyAt40 | first >> 32 << 48,
                                      first >> 48 | keyAt16 | (second & 0xFFFF'FFFFu) << 24 | keyAt56};
      const auto last = static_cast<std::uint32_t>(second >> 32);
      std::memcpy(at + 20 * half, words, sizeof words);
      std::memcpy(at + 20 * half + 16, &last, sizeof last);
    }
  }
  for (; value != end; ++value, at += 5) {
    *at = key;
    std::memcpy(at + 1, value, sizeof(float));
  }
}

void WireWriter::PutFixedRecords(std::uint8_t* at, std::uint8_t key, std::span<const double> values) {
  const double* value = values.data();
  const double* const end = value + values.size();
  // Four records a turn: a record of nine bytes takes two stores however it is put together.
  for (; end - value >= 4; value += 4, at += 36) {
    for (int i = 0; i < 4; ++i) {
      at[9 * i] = key;
      std::memcpy(at + 9 * i + 1, value + i, sizeof(double));
    }
  }
  for (; value != end; ++value, at += 9) {
    *at = key;
    std::memcpy(at + 1, value, sizeof(double));
  }
}

void WireWriter::Overflow() { throw std::length_error("The message grew while it was written"); }

}  // namespace orvessa::engine
