#pragma once

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "engine/wire/containers.h"
#include "engine/wire/value_codecs.h"

// Included by generated field tables only.
namespace orvessa::engine {

/// The operations on one kind of field. `slot` is the field's storage inside a message.
class FieldCodec {
 public:
  /// Reads the value after `key`. False, with nothing read, when the wire type does not suit the field.
  virtual bool Read(WireReader& input, WireKey key, void* slot) const = 0;
  virtual void Merge(void* slot, const void* from) const = 0;
  /// Zero, empty or absent.
  virtual bool IsZero(const void* slot) const = 0;
  virtual bool Same(const void* a, const void* b) const = 0;
  virtual std::size_t Hash(const void* slot) const = 0;
  virtual std::string ToJson(const void* slot) const = 0;

 protected:
  ~FieldCodec() = default;
};

namespace wire {

/// A number, an enum, a string or bytes.
template <class T>
struct Field {
  /// As written.
  static constexpr WireType kWireType = kTypeOf<T>;

  static bool Read(WireReader& input, WireKey key, T& value) {
    if (key.type != kTypeOf<T>) return false;
    wire::Read(input, value);
    return true;
  }
  static std::size_t Size(int number, const T& value) { return wire::SizeOf(number, value); }
  /// Inlined, so that the key is known where it is written.
  [[gnu::always_inline]] static WireWriter Write(WireWriter output, int number, const T& value) {
    return wire::Write(output, number, value);
  }
  /// False, with nothing appended, when the field is better written backwards: see Coder::Append.
  static bool Append(WireAppender& output, int number, const T& value) {
    wire::Append(output, number, value);
    return true;
  }
  static void Merge(T& value, const T& from) { value = from; }
  static bool IsZero(const T& value) { return wire::Same(value, T{}); }
  static bool Same(const T& a, const T& b) { return wire::Same(a, b); }
  static std::size_t Hash(const T& value) { return wire::Hash(value); }
  static std::string ToJson(const T& value) { return wire::ToJson(value); }
};

template <class T>
struct Field<SubMessage<T>> {
  using Slot = SubMessage<T>;
  static constexpr WireType kWireType = WireType::Delimited;

  static bool Read(WireReader& input, WireKey key, Slot& slot) {
    if (key.type != WireType::Delimited) return false;
    wire::Read(input, slot.Mutable());
    return true;
  }
  static std::size_t Size(int number, const Slot& slot) { return wire::SizeOf(number, *slot.Get()); }
  static WireWriter Write(WireWriter output, int number, const Slot& slot) {
    return wire::Write(output, number, *slot.Get());
  }
  static bool Append(WireAppender& output, int number, const Slot& slot) {
    if constexpr (!T::WireCoder::kHoldsBlobs) return false;
    wire::Append(output, number, *slot.Get());
    return true;
  }
  static void Merge(Slot& slot, const Slot& from) { slot.Mutable().MergeFrom(*from.Get()); }
  static bool IsZero(const Slot& slot) { return !slot; }
  static bool Same(const Slot& a, const Slot& b) { return a && b ? a.Get()->Equals(*b.Get()) : !a && !b; }
  static std::size_t Hash(const Slot& slot) { return slot ? slot.Get()->GetHashCode() : 0; }
  static std::string ToJson(const Slot& slot) { return slot.Get()->ToString(); }
};

template <class T>
  requires(!Blob<std::vector<T>>)
struct Field<std::vector<T>> {
  using List = std::vector<T>;
  static constexpr WireType kWireType = kTypeOf<T>;  ///< Unpacked.
  /// Each element takes the same bytes.
  static constexpr bool kFixedSize = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, bool>;

  static bool Read(WireReader& input, WireKey key, List& list) {
    if (key.type == kTypeOf<T>) {
      // The elements that follow directly under the same key are read with the first, without the dispatch.
      if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        input.FixedRun(key, list);
      } else if constexpr (std::same_as<T, bool>) {
        do {  // A value written otherwise than as 0 or 1 ends a run; the next one goes on after it.
          input.BoolRun(key, list);
        } while (input.SkipKey(key));
      } else if constexpr (Number<T>) {
        input.VarintRun(key, list);
      } else {
        do {
          wire::Read(input, list.emplace_back());
        } while (input.SkipKey(key));
      }
      return true;
    }
    if constexpr (Number<T>) {
      if (key.type != WireType::Delimited) return false;
      input.Packed(list);
      return true;
    }
    return false;
  }
  static std::size_t Size(int number, const List& list) {
    if constexpr (kFixedSize) {
      return list.size() * SizeOf(number, T{});
    } else if constexpr (Number<T>) {
      return list.size() * KeySize(number) + VarintsSize(list);
    } else {
      std::size_t size = 0;
      for (const T& element : list) size += SizeOf(number, element);
      return size;
    }
  }
  /// Short lists, as most are, inline; longer ones through the out-of-line writers of runs.
  [[gnu::always_inline]] static WireWriter Write(WireWriter output, int number, const List& list) {
    if constexpr (std::same_as<T, bool>) {
      const std::uint32_t key = WireKey{number, WireType::Varint}.Encoded();
      if (key < 0x80) {  // A key of one byte, as nearly every one is: each element is two bytes, the key and 0 or 1.
        WriteBools(output.Claim(2 * list.size()), static_cast<std::uint8_t>(key), list);
        return output;
      }
    }
    if constexpr (std::same_as<T, float> || std::same_as<T, double>) {  // Most of every pose.
      const std::uint32_t key = WireKey{number, kTypeOf<T>}.Encoded();
      if (key < 0x80) {
        std::uint8_t* at = output.Claim(list.size() * (1 + sizeof(T)));
        if (list.size() >= kFewRecords) {
          WireWriter::PutFixedRecords(at, static_cast<std::uint8_t>(key), list);
          return output;
        }
        for (const T element : list) {
          *at = static_cast<std::uint8_t>(key);
          std::memcpy(at + 1, &element, sizeof element);
          at += 1 + sizeof element;
        }
        return output;
      }
    }
    if constexpr (kFixedSize) {
      return WriteFixed(output, number, list);
    } else if constexpr (Number<T>) {
      const std::uint32_t key = WireKey{number, WireType::Varint}.Encoded();
      if (list.size() > kFewVarints) return WriteVarints(output, key, list);
      for (auto element = list.rbegin(); element != list.rend(); ++element) {  // From the last, each sized in place.
        const std::uint64_t bits = Bits(*element);
        WireWriter::PutVarint(WireWriter::PutVarint(output.Claim(VarintSize(key) + VarintSize(bits)), key), bits);
      }
      return output;
    } else {
      for (auto element = list.rbegin(); element != list.rend(); ++element)
        output = wire::Write(output, number, *element);
      return output;
    }
  }
  /// Only messages that hold blobs are appended; lists of values go backwards, as Write is made for them.
  static bool Append(WireAppender& output, int number, const List& list) {
    if constexpr (std::derived_from<T, Message>) {
      if constexpr (!T::WireCoder::kHoldsBlobs) return false;
      for (const T& element : list) wire::Append(output, number, element);
      return true;
    } else {
      return false;
    }
  }
  static void Merge(List& list, const List& from) {
    for (T element : from) list.push_back(std::move(element));
  }

  static bool IsZero(const List& list) { return list.empty(); }
  static bool Same(const List& a, const List& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), &wire::Same<T>);
  }
  static std::size_t Hash(const List& list) {
    std::size_t hash = list.size();
    for (const T& element : list) hash = Mix(hash, wire::Hash(element));
    return hash;
  }
  static std::string ToJson(const List& list) {
    std::string json = "[";
    for (const T& element : list) AppendElement(json, wire::ToJson(element));
    return json += ']';
  }

 private:
  /// The bytes of the values of a list of varints, without their keys.
  static std::size_t VarintsSize(const List& list) {
    if (list.size() <= kFewVarints) {
      std::size_t size = 0;
      for (const T element : list) size += VarintSize(Bits(element));
      return size;
    }
    if constexpr (sizeof(T) <= sizeof(std::int32_t)) {
      // By comparisons, which the compiler does four at a time; a step's sum cannot overflow 32 bits.
      constexpr std::size_t kStep = std::size_t{1} << 24;
      std::size_t size = 0;
      for (std::size_t start = 0; start < list.size(); start += kStep) {
        std::uint32_t sum = 0;
        for (std::size_t i = start; i < std::min(list.size(), start + kStep); ++i) {
          const auto value = static_cast<std::int32_t>(list.data()[i]);
          // A negative number travels sign-extended to 64 bits, in ten bytes.
          sum += value < 0 ? 10u : 1u + (value > 0x7F) + (value > 0x3FFF) + (value > 0x1F'FFFF) + (value > 0xFFF'FFFF);
        }
        size += sum;
      }
      return size;
    } else {
      std::size_t size = 0;
      for (const T element : list) size += kVarintSizes[std::bit_width(Bits(element) | 1)];
      return size;
    }
  }
  /// At most this many varints are written one by one, as a step costs more than it saves for them.
  static constexpr std::size_t kFewVarints = 8;
  /// Fewer floats or doubles than this are written one by one, as the call costs more than it saves.
  static constexpr std::size_t kFewRecords = 8;

  /// Each element under a key of any length, with one claim for the run.
  [[gnu::noinline]] static WireWriter WriteFixed(WireWriter output, int number, const List& list) {
    const std::uint32_t key = WireKey{number, kTypeOf<T>}.Encoded();
    std::uint8_t* at = output.Claim(list.size() * SizeOf(number, T{}));
    for (const T element : list) {
      at = WireWriter::PutVarint(at, key);
      if constexpr (std::same_as<T, bool>) {
        *at++ = element ? 1 : 0;
      } else {
        at = WireWriter::PutLittleEndian(
            at, std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(element));
      }
    }
    return output;
  }

  /// More than a few varints, in steps from the last: each step is encoded front to back on the stack, then put ahead
  /// of the one after it, so that no value needs sizing first.
  [[gnu::noinline]] static WireWriter WriteVarints(WireWriter output, std::uint32_t key, const List& list)
    requires Number<T>
  {
    constexpr std::size_t kStep = 64;
    std::uint8_t step[kStep * (VarintSize(0xFFFF'FFFFu) + VarintSize(~std::uint64_t{0})) + sizeof(std::uint64_t)];
    const T* const values = list.data();  // Held here, as the bytes stored might otherwise alias the list.
    for (std::size_t end = list.size(); end > 0;) {
      const std::size_t begin = end > kStep ? end - kStep : 0;
      std::uint8_t* at = step;
      for (std::size_t i = begin; i < end; ++i) {
        if (key < 0x80) {
          *at++ = static_cast<std::uint8_t>(key);
        } else {
          at = WireWriter::PutVarint(at, key);
        }
        at = PutVarintWithSlack(at, Bits(values[i]));
      }
      const auto length = static_cast<std::size_t>(at - step);
      std::memcpy(output.Claim(length), step, length);
      end = begin;
    }
    return output;
  }

  /// WireWriter::PutVarint, where eight bytes past the varint may be overwritten: values of three to eight bytes are
  /// spread to seven bits a byte in a word, and stored at once.
  [[gnu::always_inline]] static std::uint8_t* PutVarintWithSlack(std::uint8_t* at, std::uint64_t value) {
    if (value < 0x80) {
      *at = static_cast<std::uint8_t>(value);
      return at + 1;
    }
    if (value < 0x4000) {
      at[0] = static_cast<std::uint8_t>(value | 0x80);
      at[1] = static_cast<std::uint8_t>(value >> 7);
      return at + 2;
    }
    if (value >= std::uint64_t{1} << 56) [[unlikely]]
      return WireWriter::PutVarint(at, value);
    std::uint64_t word = (value & 0xFFF'FFFF) | (value & 0xFFF'FFFFull << 28) << 4;     // Halves of 28 bits, then
    word = (word & 0x0000'3FFF'0000'3FFFull) | (word & 0x0FFF'C000'0FFF'C000ull) << 2;  // quarters of 14,
    word = (word & 0x007F'007F'007F'007Full) | (word & 0x3F80'3F80'3F80'3F80ull) << 1;  // eighths of 7.
    const int width = std::bit_width(value);
    word |= kContinuations[width];
    std::memcpy(at, &word, sizeof word);
    return at + kVarintSizes[width];
  }
  /// VarintSize by the bit width of the value, which is at least 1.
  static constexpr auto kVarintSizes = [] {
    std::array<std::uint8_t, 65> sizes{};
    for (int width = 1; width <= 64; ++width) sizes[width] = static_cast<std::uint8_t>((width + 6) / 7);
    return sizes;
  }();

  /// By the bit width of a value of at most eight bytes: the top bit of each of its bytes but the last, which says
  /// that the varint goes on. Looked up, as a shift by the size would wait for the size.
  static constexpr auto kContinuations = [] {
    std::array<std::uint64_t, 65> masks{};
    for (int width = 8; width <= 56; ++width) masks[width] = 0x8080'8080'8080'8080ull >> (72 - 8 * kVarintSizes[width]);
    return masks;
  }();

  /// Four bits as the odd bytes of eight, little-endian: the values of four key-and-value pairs.
  static constexpr auto kSpread = [] {
    std::array<std::uint64_t, 16> spread{};
    for (std::uint64_t bits = 0; bits < 16; ++bits) {
      for (int i = 0; i < 4; ++i) spread[bits] |= (bits >> i & 1) << (16 * i + 8);
    }
    return spread;
  }();

  /// Each bool as `key`, then 0 or 1, four at a time.
  static void WriteBools(std::uint8_t* at, std::uint8_t key, const std::vector<bool>& list) {
    const std::uint64_t keys = 0x0001'0001'0001'0001ull * key;
    auto element = list.begin();
    std::size_t left = list.size();
#if defined(__GLIBCXX__)
    // The standard library keeps a list of bools in words, the first bool in the lowest bit: sixty-four at a time,
    // then the rest from the low bits of the last word, whose bits past the end are never looked at.
    static_assert(sizeof(*element._M_p) == sizeof(std::uint64_t));
    const auto* word = element._M_p;
    for (; left >= 64; left -= 64, ++word) {
      std::uint64_t bits = *word;
      for (int quarter = 0; quarter < 16; ++quarter, bits >>= 4, at += 8) {
        const std::uint64_t pairs = keys | kSpread[bits & 15];
        std::memcpy(at, &pairs, 8);
      }
    }
    if (left == 0) return;
    std::uint64_t bits = *word;
    for (; left >= 4; left -= 4, bits >>= 4, at += 8) {
      const std::uint64_t pairs = keys | kSpread[bits & 15];
      std::memcpy(at, &pairs, 8);
    }
    for (; left > 0; --left, bits >>= 1) {
      *at++ = key;
      *at++ = static_cast<std::uint8_t>(bits & 1);
    }
    return;
#endif
    for (; left >= 4; left -= 4, at += 8) {
      const std::uint64_t bits = std::uint64_t{element[0]} | std::uint64_t{element[1]} << 1 |
                                 std::uint64_t{element[2]} << 2 | std::uint64_t{element[3]} << 3;
      element += 4;
      const std::uint64_t pairs = keys | kSpread[bits];
      std::memcpy(at, &pairs, 8);
    }
    for (; left > 0; --left, ++element) {
      *at++ = key;
      *at++ = *element ? 1 : 0;
    }
  }
};

template <class K, class V>
struct Field<OrderedMap<K, V>> {
  using Map = OrderedMap<K, V>;
  static constexpr WireType kWireType = WireType::Delimited;

  static bool Read(WireReader& input, WireKey entryKey, Map& map) {
    if (entryKey.type != WireType::Delimited) return false;
    K key{};
    V value{};
    input.Block([&] {
      while (!input.AtEnd()) {
        const WireKey part = input.Key();
        if (part.number == 1 && Field<K>::Read(input, part, key)) continue;
        if (part.number == 2 && Field<V>::Read(input, part, value)) continue;
        input.Skip(part);
      }
    });
    map.Set(std::move(key), std::move(value));
    return true;
  }
  static std::size_t Size(int number, const Map& map) {
    std::size_t size = 0;
    for (const auto& [key, value] : map) {
      const std::size_t entry = SizeOf(1, key) + SizeOf(2, value);
      size += KeySize(number) + VarintSize(entry) + entry;
    }
    return size;
  }
  static WireWriter Write(WireWriter output, int number, const Map& map) {
    for (auto entry = map.end(); entry != map.begin();) {
      --entry;
      output.Block(
          number, [&](WireWriter inner) { return wire::Write(wire::Write(inner, 2, entry->second), 1, entry->first); });
    }
    return output;
  }
  static bool Append(WireAppender&, int, const Map&) { return false; }
  static void Merge(Map& map, const Map& from) {
    for (const auto& [key, value] : from) map.Set(key, value);
  }
  static bool IsZero(const Map& map) { return map.empty(); }
  static bool Same(const Map& a, const Map& b) {
    return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&](const auto& entry) {
             const V* other = b.Find(entry.first);
             return other && wire::Same(entry.second, *other);
           });
  }
  static std::size_t Hash(const Map& map) {
    std::size_t hash = 0;  // Blind to order, as Same is.
    for (const auto& [key, value] : map) hash ^= Mix(wire::Hash(key), wire::Hash(value));
    return hash;
  }
  static std::string ToJson(const Map& map) {
    std::string json = "{";
    for (const auto& [key, value] : map) AppendMember(json, wire::ToJson(key), wire::ToJson(value));
    return json += '}';
  }
};

/// Field<S> behind the FieldCodec interface.
template <class S>
class Codec final : public FieldCodec {
  static S& Of(void* slot) { return *static_cast<S*>(slot); }
  static const S& Of(const void* slot) { return *static_cast<const S*>(slot); }

  bool Read(WireReader& input, WireKey key, void* slot) const override { return Field<S>::Read(input, key, Of(slot)); }
  void Merge(void* slot, const void* from) const override { Field<S>::Merge(Of(slot), Of(from)); }
  bool IsZero(const void* slot) const override { return Field<S>::IsZero(Of(slot)); }
  bool Same(const void* a, const void* b) const override { return Field<S>::Same(Of(a), Of(b)); }
  std::size_t Hash(const void* slot) const override { return Field<S>::Hash(Of(slot)); }
  std::string ToJson(const void* slot) const override { return Field<S>::ToJson(Of(slot)); }
};

template <class S>
inline constexpr Codec<S> kCodec;

/// One field of a message class, as Coder takes it.
template <auto Member, int Number, int PresenceBit, bool OmitsZero>
struct FieldOf {
  static constexpr auto kMember = Member;
  static constexpr int kNumber = Number;
  static constexpr int kPresenceBit = PresenceBit;  ///< As in FieldDescriptor.
  static constexpr bool kOmitsZero = OmitsZero;
};

template <class Pointer>
struct MemberOf;
template <class Class, class S>
struct MemberOf<S Class::*> {
  using Storage = S;
};
template <class F>
using StorageOf = typename MemberOf<std::remove_const_t<decltype(F::kMember)>>::Storage;

/// Reading, sizing and writing of message class T, compiled for its fields, which are FieldOfs by rising number.
/// Everything else that a message does goes by its FieldDescriptors.
template <class T, class... Fields>
struct Coder {
  /// A field of the class is a string or bytes, so that appending it pays.
  static constexpr bool kHoldsBlobs = (Blob<StorageOf<Fields>> || ... || false);

  static std::size_t Size(const Message& message) {
    const T& self = static_cast<const T&>(message);
    std::size_t size = message.unknownFields_.size();
    ((size += Has<Fields>(self) ? Field<StorageOf<Fields>>::Size(Fields::kNumber, self.*Fields::kMember) : 0), ...);
    return size;
  }

  static WireWriter Write(const Message& message, WireWriter output) {
    output.Raw(message.unknownFields_);
    return WriteFields(static_cast<const T&>(message), output, std::index_sequence_for<Fields...>());  // Last first.
  }

  /// Front to back, field by field, until a field is better written backwards: that one, those after it and the
  /// unknown fields then go backwards into the room that is left before `end`.
  static void Append(const Message& message, WireAppender& output, std::size_t end) {
    AppendFields(static_cast<const T&>(message), output, end, std::index_sequence_for<Fields...>());
  }

  static void Read(Message& message, WireReader& input) {
    T& self = static_cast<T&>(message);
    // Writers put the fields in order, so this takes most messages whole, with no dispatch on the key.
    (ReadInOrder<Fields>(self, input), ...);
    while (!input.AtEnd()) {
      const WireKey key = input.Key();
      bool read = false;  // Stays false for an unknown number, or a known one under another wire type.
      static_cast<void>(((key.number == Fields::kNumber && (read = ReadField<Fields>(self, input, key), true)) || ...));
      if (!read) input.CopyRecord(key, message.unknownFields_);
    }
  }

 private:
  /// `presence` is the message's presence bits.
  template <class F>
  [[gnu::always_inline]] static bool Has(const T& self, std::uint32_t presence) {
    if constexpr (F::kPresenceBit >= 0 && !F::kOmitsZero) {
      return (presence >> F::kPresenceBit & 1) != 0;
    } else {
      return !Field<StorageOf<F>>::IsZero(self.*F::kMember);
    }
  }
  template <class F>
  [[gnu::always_inline]] static bool Has(const T& self) {
    return Has<F>(self, static_cast<const Message&>(self).presence_);
  }

  template <std::size_t... index>
  static WireWriter WriteFields(const T& self, WireWriter output, std::index_sequence<index...>) {
    // Read once, as the bytes stored might otherwise alias them.
    const std::uint32_t presence = static_cast<const Message&>(self).presence_;
    ((output = WriteField<std::tuple_element_t<sizeof...(Fields) - 1 - index, std::tuple<Fields...>>>(self, output,
                                                                                                      presence)),
     ...);
    return output;
  }

  /// As WriteFields, from the field at `first` on.
  template <std::size_t... index>
  static WireWriter WriteFieldsFrom(const T& self, WireWriter output, std::size_t first,
                                    std::index_sequence<index...>) {
    constexpr std::size_t kLast = sizeof...(Fields) - 1;
    ((output = kLast - index >= first
                   ? WriteField<std::tuple_element_t<kLast - index, std::tuple<Fields...>>>(self, output)
                   : output),
     ...);
    return output;
  }

  template <std::size_t... index>
  static void AppendFields(const T& self, WireAppender& output, std::size_t end, std::index_sequence<index...>) {
    std::size_t rest = sizeof...(Fields);
    static_cast<void>(((AppendField<Fields>(self, output) || (rest = index, false)) && ...));
    const std::size_t start = output.Size();
    if (start > end) throw std::length_error("The message grew while it was written");
    const std::span<std::uint8_t> room = output.Extend(end - start);
    WireWriter backwards(room);
    backwards.Raw(static_cast<const Message&>(self).unknownFields_);
    if (WriteFieldsFrom(self, backwards, rest, std::index_sequence_for<Fields...>()).Next() != room.data()) {
      throw std::length_error("The message shrank while it was written");
    }
  }

  template <class F>
  [[gnu::always_inline]] static bool AppendField(const T& self, WireAppender& output) {
    return !Has<F>(self) || Field<StorageOf<F>>::Append(output, F::kNumber, self.*F::kMember);
  }

  template <class F>
  [[gnu::always_inline]] static WireWriter WriteField(const T& self, WireWriter output) {
    return WriteField<F>(self, output, static_cast<const Message&>(self).presence_);
  }
  template <class F>
  [[gnu::always_inline]] static WireWriter WriteField(const T& self, WireWriter output, std::uint32_t presence) {
    return Has<F>(self, presence) ? Field<StorageOf<F>>::Write(output, F::kNumber, self.*F::kMember) : output;
  }

  template <class F>
  [[gnu::always_inline]] static void ReadInOrder(T& self, WireReader& input) {
    constexpr WireKey key{F::kNumber, Field<StorageOf<F>>::kWireType};
    if (input.SkipKey(key)) ReadField<F>(self, input, key);
  }

  template <class F>
  [[gnu::always_inline]] static bool ReadField(T& self, WireReader& input, WireKey key) {
    if (!Field<StorageOf<F>>::Read(input, key, self.*F::kMember)) return false;
    if constexpr (F::kPresenceBit >= 0) static_cast<Message&>(self).presence_ |= 1u << F::kPresenceBit;
    return true;
  }
};

/// A class's Coder behind the descriptor.
template <class C>
inline constexpr MessageCoder kCoderOf{&C::Size, &C::Write, &C::Read, &C::Append};

}  // namespace wire

template <class T, auto Member>
constexpr FieldDescriptor DescribeField(std::string_view name, int number, int presenceBit, bool omitsZero) {
  using Storage = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
  const auto slot = [](Message& message) -> void* { return &(static_cast<T&>(message).*Member); };
  return {name, number, presenceBit, omitsZero, &wire::kCodec<Storage>, slot};
}

template <class T>
std::shared_ptr<Message> NewMessage() {
  return std::make_shared<T>();
}

}  // namespace orvessa::engine
