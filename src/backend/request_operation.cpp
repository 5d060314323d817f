#include "backend/request_operation.h"

#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::backend {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// The decoder's whitespace between tokens.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

/// Reads an encoded value from its end towards its start. Each step is given where something ends (one past its last
/// byte) and gives where it begins, or `kNone` when the decoder would not read it so. Each byte is looked at a bounded
/// number of times, so hostile input costs no more than its length.
class Backwards {
 public:
  explicit Backwards(std::string_view text) : text_(text) {}

  char operator[](std::size_t at) const { return text_[at]; }
  std::string_view Span(std::size_t begin, std::size_t end) const { return text_.substr(begin, end - begin); }

  /// Where the whitespace that ends at `end` begins.
  std::size_t Trim(std::size_t end) const {
    while (end > 0 && IsSpace(text_[end - 1])) --end;
    return end;
  }

  /// The opening quote of the text whose closing quote is at `end - 1`: the nearest quote before it that no backslash
  /// escapes. Within a text a quote is escaped by an odd run of backslashes, and no backslash stands before a text.
  std::size_t TextStart(std::size_t end) const {
    std::size_t before = end - 1;
    while (before > 0) {
      const void* found = ::memrchr(text_.data(), '"', before);
      if (!found) return kNone;
      const auto quote = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
      std::size_t run = quote;
      while (run > 0 && text_[run - 1] == '\\') --run;
      if ((quote - run) % 2 == 0) return quote;
      before = run;
    }
    return kNone;
  }

  /// Where the value that ends at `end` begins.
  std::size_t ValueStart(std::size_t end) const {
    if (end == 0) return kNone;
    const char last = text_[end - 1];
    if (last == '"') return TextStart(end);
    if (last == '}' || last == ']') return ContainerStart(end);
    // A number or a literal.
    std::size_t at = end;
    while (at > 0 && !IsSpace(text_[at - 1]) && !IsStructural(text_[at - 1]) && text_[at - 1] != ',' &&
           text_[at - 1] != ':') {
      --at;
    }
    return at == end ? kNone : at;
  }

 private:
  static bool IsStructural(char c) { return c == '"' || c == '{' || c == '}' || c == '[' || c == ']'; }

  /// The bracket that opens the map or array whose closing bracket is at `end - 1`; the texts within are passed over
  /// whole.
  std::size_t ContainerStart(std::size_t end) const {
    std::size_t depth = 0;
    for (std::size_t at = end; (at = StructuralBefore(at)) != kNone;) {
      const char c = text_[at];
      if (c == '"') {
        at = TextStart(at + 1);
        if (at == kNone) return kNone;
      } else if (c == '}' || c == ']') {
        ++depth;
      } else if (--depth == 0) {
        return at;
      }
    }
    return kNone;
  }

  /// The last quote or bracket before `end`.
  std::size_t StructuralBefore(std::size_t end) const {
#if defined(__SSE2__)
    // Sixteen bytes at a time, for a large body that stands after the operation. A byte with 0x20 set is '{' or '['
    // exactly when it is 0x7B, and '}' or ']' exactly when it is 0x7D.
    const __m128i lower = _mm_set1_epi8(0x20), opening = _mm_set1_epi8(0x7B), closing = _mm_set1_epi8(0x7D),
                  quote = _mm_set1_epi8('"');
    while (end >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + end - 16));
      const __m128i folded = _mm_or_si128(bytes, lower);
      const __m128i found = _mm_or_si128(
          _mm_cmpeq_epi8(bytes, quote), _mm_or_si128(_mm_cmpeq_epi8(folded, opening), _mm_cmpeq_epi8(folded, closing)));
      if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found))) {
        return end - 16 + static_cast<std::size_t>(31 - __builtin_clz(mask));
      }
      end -= 16;
    }
#endif
    while (end > 0) {
      if (IsStructural(text_[--end])) return end;
    }
    return kNone;
  }

  std::string_view text_;
};

/// The text that `encoded` decodes to, if it is one.
std::optional<std::string> DecodedText(std::string_view encoded) {
  if (encoded.size() < 2 || encoded.front() != '"') return std::nullopt;
  try {
    cloud::Value value = cloud::Decode(encoded);
    if (auto* text = value.TryGet<std::string>()) return std::move(*text);
  } catch (const cloud::ConversionError&) {
  }
  return std::nullopt;
}

/// The operation of the map whose braces are at `open` and `close`, from its last member back.
std::string OperationIn(const Backwards& text, std::size_t open, std::size_t close, bool mayBeWrapped) {
  std::size_t end = text.Trim(close);
  for (int members = 1; end > open + 1; ++members) {
    const std::size_t value = text.ValueStart(end);
    if (value == kNone) return {};
    std::size_t at = text.Trim(value);
    if (at == 0 || text[at - 1] != ':') return {};
    at = text.Trim(at - 1);
    if (at == 0 || text[at - 1] != '"') return {};
    const std::size_t nameAt = text.TextStart(at);
    if (nameAt == kNone) return {};
    const std::optional<std::string> name = DecodedText(text.Span(nameAt, at));
    if (!name) return {};
    // The decoder keeps the last of members with one name. An operation that is no text is refused, or read as none
    // when it is null.
    if (*name == "op") return DecodedText(text.Span(value, end)).value_or("");
    at = text.Trim(nameAt);
    if (at == 0) return {};
    if (text[at - 1] == ',') {
      end = text.Trim(at - 1);
      continue;
    }
    if (at - 1 != open) return {};
    // The decoder reads a map that is the only member "$map" of another as the map itself, once.
    if (mayBeWrapped && members == 1 && *name == "$map" && text[value] == '{' && text[end - 1] == '}') {
      return OperationIn(text, value, end - 1, false);
    }
    return {};
  }
  return {};
}

}  // namespace

std::string RequestOperation(std::string_view request) {
  const Backwards text(request);
  const std::size_t end = text.Trim(request.size());
  std::size_t begin = 0;
  while (begin < end && IsSpace(request[begin])) ++begin;
  if (end - begin < 2 || request[begin] != '{' || request[end - 1] != '}') return {};
  return OperationIn(text, begin, end - 1, true);
}

}  // namespace orvessa::backend
