/*
 * Takes encoded arrays and maps apart without decoding their values, so that parts can be found,
 * replaced or moved and the rest written out unchanged. The parts are views into text held by
 * `read_`, `owned_` or `shared_`. Map lookups are binary searches, so `fields_` must be sorted by
 * name: reading keeps the order of the text, and `SetHeld` inserts in place. Nested maps and
 * pieces can wait in `unsettled_` and `pieced_`; `Settle` turns them into text when a lookup needs
 * it, and `EncodeInto` writes them out directly.
 */
#include "platform/cloud/encoded_parts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud {
namespace {

[[noreturn]] void Malformed() { throw ConversionError("an encoded value is not in the form that it is written in"); }

/// What the skipping of a value needs to know of a byte.
enum ByteClass : std::uint8_t { kOther, kQuote, kBackslash, kOpen, kClose, kEndOfScalar };
// Bytes not named here stay `kOther`, the colon and white space among them: no white space is
// skipped between values.
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  classes['"'] = kQuote, classes['\\'] = kBackslash;
  classes['{'] = classes['['] = kOpen;
  classes['}'] = classes[']'] = kClose;
  classes[','] = kEndOfScalar;
  return classes;
}();
// Without the cast, bytes from 0x80 up would give a negative index where `char` is signed.
ByteClass ClassOf(char c) { return static_cast<ByteClass>(kByteClasses[static_cast<unsigned char>(c)]); }

/// Just after the string whose opening quote is at `at`.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const ByteClass c = ClassOf(text[i]);
    if (c == kQuote) return i + 1;
    if (c == kBackslash) ++i;
  }
  Malformed();
}

/// Just after the array or map that opens at `at`. Sixteen bytes at a time where SSE2 is: the brackets within strings
/// are told by the quotes before them, and a run of bytes in which the depth cannot fall to nothing is passed at once,
/// as in a long list of points; a run with a backslash is read byte by byte.
std::size_t NestedEnd(std::string_view text, std::size_t at) {
  int depth = 0;
  bool inString = false;
  // Starts on the opening bracket itself, which takes the depth from 0 to 1.
  std::size_t i = at;
  // Reads byte by byte up to `limit`, or one past it after a backslash; gives the end once the depth falls to nothing.
  const auto read = [&](std::size_t limit) -> std::optional<std::size_t> {
    for (; i < limit; ++i) {
      const ByteClass c = ClassOf(text[i]);
      if (inString) {
        if (c == kBackslash) {
          ++i;
        } else if (c == kQuote) {
          inString = false;
        }
      } else if (c == kQuote) {
        inString = true;
      } else if (c == kOpen) {
        ++depth;
      } else if (c == kClose && --depth == 0) {
        return i + 1;
      }
    }
    return std::nullopt;
  };
#if defined(__SSE2__)
  // Bit k of the result is set when byte k equals `c`.
  const auto mask = [](__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
  };
  while (text.size() - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    if (mask(bytes, '\\') != 0) {
      if (const auto end = read(i + 16)) return *end;
      continue;
    }
    const unsigned quotes = mask(bytes, '"');
    const unsigned brackets = mask(bytes, '{') | mask(bytes, '[') | mask(bytes, '}') | mask(bytes, ']');
    // Nothing that opens or closes, such as a run of numbers, or a run within a string.
    if (quotes == 0 && (inString || brackets == 0)) {
      i += 16;
      continue;
    }
    // Each byte from an opening quote up to its closing one lies within a string.
    unsigned inside = quotes;
    // Each bit becomes the parity of the quotes up to and including it. Quotes at bytes 2 and 5
    // give 0x24, and after the four steps the low 16 bits are 0x001C: bytes 2, 3 and 4 are inside,
    // the closing quote is not.
    inside ^= inside << 1, inside ^= inside << 2, inside ^= inside << 4, inside ^= inside << 8;
    // A block that begins within a string has inside and outside swapped. The mask drops what the
    // shifts carried past bit 15.
    inside = (inside ^ (inString ? 0xFFFFu : 0u)) & 0xFFFFu;
    // Bit 15 tells whether the next block begins within a string.
    inString = (inside >> 15) != 0;
    const unsigned opens = (mask(bytes, '{') | mask(bytes, '[')) & ~inside;
    const unsigned closes = (mask(bytes, '}') | mask(bytes, ']')) & ~inside;
    const int opened = std::popcount(opens), closed = std::popcount(closes);
    // Supposes the worst order, with the closing brackets all before the opening ones. At depth 3
    // with two closing, at least 1 is left and the block is passed at once; with three, the end
    // may lie here and the brackets are walked. The first block starts at depth 0 and so is walked
    // too.
    if (depth - closed > 0) {
      depth += opened - closed;
    } else {
      // Clearing the lowest set bit each time visits the brackets from left to right, as the depth
      // requires.
      for (unsigned brackets = opens | closes; brackets != 0; brackets &= brackets - 1) {
        const int k = std::countr_zero(brackets);
        if ((opens >> k) & 1u) {
          ++depth;
        } else if (--depth == 0) {
          return i + static_cast<std::size_t>(k) + 1;
        }
      }
    }
    i += 16;
  }
#endif
  // Reads the tail of fewer than 16 bytes, or the whole value without SSE2, going on from the same
  // `depth` and `inString`. Text that runs out before the depth is back at 0 is malformed.
  if (const auto end = read(text.size())) return *end;
  Malformed();
}

/// Just after the value that begins at `at`.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
  if (at >= text.size()) Malformed();
  switch (ClassOf(text[at])) {
    case kQuote:
      return StringEnd(text, at);
    case kOpen:
      return NestedEnd(text, at);
    default: {
      std::size_t end = at;
      while (end < text.size() && ClassOf(text[end]) != kEndOfScalar && ClassOf(text[end]) != kClose) ++end;
      // No byte before the comma or bracket means that a value is missing, as after the comma in
      // `[1,]`.
      if (end == at) Malformed();
      return end;
    }
  }
}

// `encodedName` includes its quotes. Only a name with an escape needs the decoder; otherwise the
// bytes between the quotes are the name.
std::string NameOf(std::string_view encodedName) {
  const std::string_view content = encodedName.substr(1, encodedName.size() - 2);
  if (content.find('\\') == std::string_view::npos) return std::string(content);
  return Decode(encodedName).AsString();
}

}  // namespace

EncodedArray::EncodedArray(std::string_view text) {
  // The items are views into this copy, so the caller's text may go once the constructor returns.
  const std::string_view encoded = owned_.Add(std::string(text));
  if (encoded.size() < 2 || encoded.front() != '[' || encoded.back() != ']') Malformed();
  if (encoded.size() == 2) return;
  for (std::size_t at = 1;;) {
    const std::size_t end = ValueEnd(encoded, at);
    items_.push_back(encoded.substr(at, end - at));
    // The value ends just before the last bracket. In `[1,22]`, six bytes long, the items end at 2
    // and 5, and 5 + 1 is the size.
    if (end + 1 == encoded.size()) return;
    if (end >= encoded.size() || encoded[end] != ',') Malformed();
    at = end + 1;
  }
}

// An `index` equal to the number of items appends; a greater one is not allowed. The text must be
// one encoded value, as it is not examined here.
void EncodedArray::Insert(std::size_t index, std::string encoded) {
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), owned_.Add(std::move(encoded)));
}

void EncodedArray::Replace(std::size_t index, std::string encoded) {
  // Throws `std::out_of_range` when there is no such item.
  items_.at(index) = owned_.Add(std::move(encoded));
}

// Removes from `first` up to but not including `last`; both must lie within the array, in that
// order.
void EncodedArray::Erase(std::size_t first, std::size_t last) {
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.begin() + static_cast<std::ptrdiff_t>(last));
}

std::string EncodedArray::Encoded() const {
  // Two brackets and one comma per item, which is one byte more than a list with items needs.
  std::size_t size = 2 + items_.size();
  for (const std::string_view item : items_) size += item.size();
  std::string out;
  out.reserve(size);
  out.push_back('[');
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += items_[i];
  }
  out.push_back(']');
  return out;
}

EncodedMap::EncodedMap(std::string_view text) : EncodedMap(text, {}) {}

const std::string& SharedText::value() const {
  if (!text_) throw std::bad_optional_access();
  return *text_;
}

EncodedMap::EncodedMap(std::string_view text, std::initializer_list<std::string_view> nested)
    : read_(std::make_shared<const std::string>(text)) {
  ReadAll(nested);
}

// Shares the text instead of copying it; the views then rest on `read_`.
EncodedMap::EncodedMap(const SharedText& text, std::initializer_list<std::string_view> nested) : read_(text.Shared()) {
  if (!read_) Malformed();
  ReadAll(nested);
}

void EncodedMap::ReadAll(std::initializer_list<std::string_view> nested) {
  std::string_view encoded = *read_;
  // A map of one field whose name begins with '$' is wrapped, so that it does not read as a tagged value.
  constexpr std::string_view kWrapped = R"({"$map":)";
  bool wrapped = false;
  if (encoded.starts_with(kWrapped) && encoded.size() > kWrapped.size() + 1 && encoded[kWrapped.size()] == '{' &&
      ValueEnd(encoded, kWrapped.size()) + 1 == encoded.size() && encoded.back() == '}') {
    encoded = encoded.substr(kWrapped.size(), encoded.size() - kWrapped.size() - 1);
    wrapped = true;
  }
  // The map must fill the whole text, so anything after its closing brace is malformed.
  if (ReadFields(encoded, 0, fields_, nested) != encoded.size()) Malformed();
  // Wrapper and name must agree. `{"$map":{"$a":1}}` is a map with the field `$a`; `{"$a":1}`
  // without the wrapper and `{"$map":{"a":1}}` with a needless one are both refused.
  const bool looksTagged = fields_.size() == 1 && fields_.front().name.starts_with('$');
  if (looksTagged != wrapped) Malformed();  // A tagged value such as a time, not a map.
}

// Reads the map that opens at `at` and gives the place just after its closing brace. Fields named
// in `nested` whose value is a plain map are also taken apart into `nested_`, while their whole
// text stays the value of the field.
std::size_t EncodedMap::ReadFields(std::string_view text, std::size_t at, std::vector<Field>& fields,
                                   std::initializer_list<std::string_view> nested) {
  if (at + 1 >= text.size() || text[at] != '{') Malformed();
  if (text[at + 1] == '}') return at + 2;
  for (std::size_t i = at + 1;;) {
    if (i >= text.size() || text[i] != '"') Malformed();
    const std::size_t nameEnd = StringEnd(text, i);
    if (nameEnd >= text.size() || text[nameEnd] != ':') Malformed();
    const std::string_view name = text.substr(i, nameEnd - i);
    std::string decodedName = NameOf(name);
    const std::size_t valueAt = nameEnd + 1;
    std::size_t end = 0;
    if (std::ranges::find(nested, decodedName) != nested.end() && text.substr(valueAt).starts_with('{') &&
        !text.substr(valueAt).starts_with(R"({"$map":)")) {
      Nested& map = nested_.emplace_back(Nested{decodedName, {}, {}});
      // The empty list keeps the reading one level deep. It also keeps `map` valid: the inner call
      // adds nothing to `nested_`, which could otherwise move its elements.
      end = ReadFields(text, valueAt, map.fields, {});
      map.text = text.substr(valueAt, end - valueAt);
      if (map.fields.size() == 1 && map.fields.front().name.starts_with('$')) nested_.pop_back();  // No map.
    } else {
      end = ValueEnd(text, valueAt);
    }
    fields.push_back({std::move(decodedName), name, text.substr(valueAt, end - valueAt)});
    if (end >= text.size()) Malformed();
    if (text[end] == '}') return end + 1;
    if (text[end] != ',') Malformed();
    i = end + 1;
  }
}

// Hands out the nested map as one of its own. The field stays in this map with its old value until
// it is set or erased.
EncodedMap EncodedMap::TakeNested(std::string_view name) {
  // Settling moves a waiting map into `nested_`, where the search below can find it.
  if (IsUnsettled(name)) Settle();
  joined_.reset();
  const auto found = std::ranges::find(nested_, name, &Nested::name);
  // Not taken apart before, so its text is read now. A missing field gives an empty map, and a
  // value that is no map throws.
  if (found == nested_.end()) return EncodedMap(Find(name).value_or("{}"));
  EncodedMap map;
  // Within the text read, shared; otherwise copied.
  std::string_view text;
  if (read_ && found->text.data() >= read_->data() &&
      found->text.data() + found->text.size() <= read_->data() + read_->size()) {
    map.read_ = read_;
    text = found->text;
  } else {
    text = map.owned_.Add(std::string(found->text));
  }
  // Carries a view over to the same offset in `text`, which works for the shared and the copied
  // text alike.
  const auto moved = [&](std::string_view part) {
    return text.substr(static_cast<std::size_t>(part.data() - found->text.data()), part.size());
  };
  map.fields_.reserve(found->fields.size());
  for (Field& field : found->fields) {
    map.fields_.push_back({std::move(field.name), moved(field.encodedName), moved(field.value)});
  }
  // Comes last, because the loop and `moved` still read from `found`.
  nested_.erase(found);
  return map;
}

// The first field whose name is not less than `name`, or the end. Callers must compare the name
// themselves; when it differs, this is where the field belongs.
std::vector<EncodedMap::Field>::iterator EncodedMap::Place(std::string_view name) {
  return std::ranges::lower_bound(fields_, name, {}, [](const Field& field) { return std::string_view(field.name); });
}

// Gives the encoded value, as a view into text that the map holds. A waiting field is settled
// first, for until then its value is not in `fields_`.
std::optional<std::string_view> EncodedMap::Find(std::string_view name) const {
  if (IsUnsettled(name)) Settle();
  const auto place =
      std::ranges::lower_bound(fields_, name, {}, [](const Field& field) { return std::string_view(field.name); });
  if (place == fields_.end() || place->name != name) return std::nullopt;
  return place->value;
}

void EncodedMap::Set(std::string_view name, std::string encoded) { SetHeld(name, owned_.Add(std::move(encoded))); }

void EncodedMap::SetShared(std::string_view name, SharedText encoded) {
  if (!encoded) Malformed();
  const std::string_view value = *encoded;
  // Holding a share keeps the text alive for as long as the field views it, without a copy.
  shared_.push_back(encoded.Shared());
  SetHeld(name, value);
}

// `value` must view text that the map already keeps alive, since only the view is stored.
void EncodedMap::SetHeld(std::string_view name, std::string_view value) {
  joined_.reset();
  // What was kept under this name must go: `EncodeInto` looks at waiting maps and pieces before
  // the field's own value and would write the old one.
  std::erase_if(nested_, [&](const Nested& map) { return map.name == name; });
  std::erase_if(unsettled_, [&](const auto& map) { return map.first == name; });
  std::erase_if(pieced_, [&](const Pieces& pieces) { return pieces.name == name; });
  const auto place = Place(name);
  if (place != fields_.end() && place->name == name) {
    place->value = value;
    return;
  }
  // A new name is encoded once and then written out as it is. The insertion at `place` keeps the
  // fields sorted.
  const std::string_view encodedName = owned_.Add(Encode(std::string(name)));
  fields_.insert(place, {std::string(name), encodedName, value});
}

// Reckons where names and values will lie when the map is written at offset `at`, calls `each`
// with the index and both places, and returns the encoded size. For `{"a":1,"b":22}` at 0 the
// calls are (0, 1, 5) and (1, 7, 11), and the size is 14.
template <class Each>
std::size_t EncodedMap::Places(std::size_t at, const Each& each) const {
  // As `Encoded` writes them.
  const bool wrap = fields_.size() == 1 && fields_.front().name.starts_with('$');
  // The opening brace, preceded by the eight bytes of `{"$map":` when the map is wrapped.
  std::size_t place = at + (wrap ? 9 : 1);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Field& field = fields_[i];
    each(i, place, place + field.encodedName.size() + 1);
    // The last 1 is the comma, or the closing brace after the last field; an empty map has its
    // brace added below.
    place += field.encodedName.size() + 1 + ValueSize(field) + 1;
  }
  if (fields_.empty()) ++place;
  return place + (wrap ? 1 : 0) - at;
}

void EncodedMap::SetNested(std::string_view name, const EncodedMap& map) {
  const bool wrapped = map.fields_.size() == 1 && map.fields_.front().name.starts_with('$');
  Set(name, map.Encoded());
  if (wrapped) return;  // Read as a map of its own, it would not be one.
  // `Set` has just stored the field, so it is there. The nested views must point into this text
  // and not into that of `map`, which may go away.
  const std::string_view stored = *Find(name);
  Nested& nested = nested_.emplace_back(Nested{std::string(name), stored, {}});
  nested.fields.reserve(map.fields_.size());
  map.Places(0, [&](std::size_t i, std::size_t namedAt, std::size_t valueAt) {
    const Field& field = map.fields_[i];
    nested.fields.push_back(
        {field.name, stored.substr(namedAt, field.encodedName.size()), stored.substr(valueAt, map.ValueSize(field))});
  });
}

// Keeps the map itself and puts off its encoding, so that nested maps can be written straight into
// the final text. The overload above encodes at once.
void EncodedMap::SetNested(std::string_view name, EncodedMap&& map) {
  if (map.fields_.size() == 1 && map.fields_.front().name.starts_with('$')) {
    Set(name, map.Encoded());  // Read as a map of its own, it would not be one.
    return;
  }
  // Puts the field in its sorted place and drops what was kept under the name; the real value
  // waits in `unsettled_`.
  Set(name, std::string());
  Place(name)->value = {};
  unsettled_.emplace_back(std::string(name), std::move(map));
}

// The pieces, joined in order, must form one encoded value. Only the views are kept, so the text
// behind them must live until the field is settled, replaced or erased, or the map is written for
// the last time.
void EncodedMap::SetPieces(std::string_view name, std::vector<std::string_view> pieces) {
  Set(name, std::string());
  Place(name)->value = {};
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  pieced_.push_back({std::string(name), std::move(pieces), size});
}

const EncodedMap::Pieces* EncodedMap::Pieced(std::string_view name) const {
  const auto found = std::ranges::find(pieced_, name, &Pieces::name);
  return found == pieced_.end() ? nullptr : &*found;
}

const EncodedMap* EncodedMap::Unsettled(std::string_view name) const {
  const auto found = std::ranges::find(unsettled_, name, &std::pair<std::string, EncodedMap>::first);
  return found == unsettled_.end() ? nullptr : &found->second;
}

// Looks in the same order as `EncodeInto`, so that size and output agree. The tests for emptiness
// spare the search by name in the usual case of nothing waiting.
std::size_t EncodedMap::UnsettledSize(const Field& field) const {
  if (const EncodedMap* map = unsettled_.empty() ? nullptr : Unsettled(field.name)) return map->EncodedSize();
  if (const Pieces* pieces = pieced_.empty() ? nullptr : Pieced(field.name)) return pieces->size;
  return field.value.size();
}

// Turns waiting values into held text. It is const but changes the fields, so even const calls on
// one map must not overlap between threads. The encoded form stays the same, which is why
// `joined_` is kept.
void EncodedMap::Settle() const {
  for (const auto& [name, pieces, size] : pieced_) {
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) text += piece;
    const std::string_view stored = owned_.Add(std::move(text));
    // The result needs no check: a waiting name has its field, because setting makes both and
    // `Erase` removes both.
    std::ranges::lower_bound(fields_, name, {}, [](const Field& field) {
      return std::string_view(field.name);
    })->value = stored;
  }
  pieced_.clear();
  for (auto& [name, map] : unsettled_) {
    const std::string_view stored = owned_.Add(map.Encoded());
    std::ranges::lower_bound(fields_, name, {}, [](const Field& field) {
      return std::string_view(field.name);
    })->value = stored;
    // Recorded as a nested map too, so that `TakeNested` can hand it out without reading the text
    // again.
    Nested& nested = nested_.emplace_back(Nested{name, stored, {}});
    nested.fields.reserve(map.fields_.size());
    map.Places(0, [&](std::size_t i, std::size_t namedAt, std::size_t valueAt) {
      const Field& field = map.fields_[i];
      nested.fields.push_back(
          {field.name, stored.substr(namedAt, field.encodedName.size()), stored.substr(valueAt, map.ValueSize(field))});
    });
  }
  unsettled_.clear();
}

void EncodedMap::Erase(std::string_view name) {
  joined_.reset();
  std::erase_if(nested_, [&](const Nested& map) { return map.name == name; });
  std::erase_if(unsettled_, [&](const auto& map) { return map.first == name; });
  std::erase_if(pieced_, [&](const Pieces& pieces) { return pieces.name == name; });
  const auto place = Place(name);
  if (place != fields_.end() && place->name == name) fields_.erase(place);
}

// The same sum as in `Places`. Both must follow the layout of `EncodeInto`, or views cut by these
// sizes would fall on the wrong bytes.
std::size_t EncodedMap::EncodedSize() const {
  const bool wrap = fields_.size() == 1 && fields_.front().name.starts_with('$');
  std::size_t size = wrap ? 9 : 1;
  for (const Field& field : fields_) size += field.encodedName.size() + 1 + ValueSize(field) + 1;
  if (fields_.empty()) ++size;
  return size + (wrap ? 1 : 0);
}

// Gives a copy whose names, values and nested maps all view one new text, so it depends on nothing
// that this map holds. Pieces become plain values in it.
EncodedMap EncodedMap::Joined() const {
  EncodedMap joined;
  joined.read_ = std::make_shared<const std::string>(Encoded());
  const std::string_view text = *joined.read_;
  joined.fields_.reserve(fields_.size());
  joined.nested_.reserve(unsettled_.size() + nested_.size());
  Places(0, [&](std::size_t i, std::size_t namedAt, std::size_t valueAt) {
    const Field& field = fields_[i];
    joined.fields_.push_back(
        {field.name, text.substr(namedAt, field.encodedName.size()), text.substr(valueAt, ValueSize(field))});
  });
  // Where the value of the field at that place of `fields_` lies in the joined text.
  const auto valueAt = [&](std::vector<Field>::const_iterator field) {
    return static_cast<std::size_t>(joined.fields_[static_cast<std::size_t>(field - fields_.begin())].value.data() -
                                    text.data());
  };
  // The maps kept as they are, read as maps of their own where they lie.
  for (const auto& [name, map] : unsettled_) {
    const std::size_t at = valueAt(std::ranges::find(fields_, name, &Field::name));
    Nested& nested = joined.nested_.emplace_back(Nested{name, {}, {}});
    nested.fields.reserve(map.fields_.size());
    // Starting from `at` makes the places count from the beginning of the joined text.
    const std::size_t size = map.Places(at, [&](std::size_t i, std::size_t namedAt, std::size_t eachAt) {
      const Field& each = map.fields_[i];
      nested.fields.push_back(
          {each.name, text.substr(namedAt, each.encodedName.size()), text.substr(eachAt, map.ValueSize(each))});
    });
    nested.text = text.substr(at, size);
  }
  for (const Nested& map : nested_) {
    const auto field = std::ranges::find(fields_, map.name, &Field::name);
    // Only a map whose text is still the field's value.
    if (field == fields_.end() || field->value.data() != map.text.data() || field->value.size() != map.text.size()) {
      continue;
    }
    const std::size_t at = valueAt(field);
    // Shifts a part by the new place of its map: a part 3 bytes into a map that now lies at 40 is
    // found at 43.
    const auto moved = [&](std::string_view part) {
      return text.substr(at + static_cast<std::size_t>(part.data() - map.text.data()), part.size());
    };
    Nested& nested = joined.nested_.emplace_back(Nested{map.name, moved(map.text), {}});
    nested.fields.reserve(map.fields.size());
    for (const Field& each : map.fields)
      nested.fields.push_back({each.name, moved(each.encodedName), moved(each.value)});
  }
  // The text is held through a shared pointer, so the views stay good when the map is moved.
  joined.joined_ = text;
  return joined;
}

std::string EncodedMap::Encoded() const {
  std::string out;
  out.reserve(EncodedSize());
  EncodeInto(out);
  return out;
}

// Appends to `out` and calls itself for waiting maps, so nested levels go into one string without
// copies between them. A map with only the field `$a` of value 1 comes out as `{"$map":{"$a":1}}`,
// 17 bytes, as `EncodedSize` reckons: 9 + 7 + 1.
void EncodedMap::EncodeInto(std::string& out) const {
  const bool wrap = fields_.size() == 1 && fields_.front().name.starts_with('$');
  if (wrap) out += R"({"$map":)";
  out.push_back('{');
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += fields_[i].encodedName;
    out.push_back(':');
    if (const EncodedMap* map = unsettled_.empty() ? nullptr : Unsettled(fields_[i].name)) {
      map->EncodeInto(out);
    } else if (const Pieces* pieces = pieced_.empty() ? nullptr : Pieced(fields_[i].name)) {
      for (const std::string_view piece : pieces->pieces) out += piece;
    } else {
      out += fields_[i].value;
    }
  }
  out.push_back('}');
  if (wrap) out.push_back('}');
}

}  // namespace orvessa::cloud
