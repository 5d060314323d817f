/*
 * Fills a pattern in one pass from left to right: plain characters are copied, and a placeholder
 * is split at its first colon into a name and a format. The two public functions differ only in
 * the lookup they hand to Fill, by index or by name. A null from the lookup or from Formatted
 * means that the placeholder is wrong, and Fill alone turns it into a FormatError that quotes the
 * pattern.
 */
#include "platform/core/text_template.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace orvessa {
namespace {

using ArgumentLookup = std::function<const TextArgument*(std::string_view name)>;

// Zeros go in after the minus sign, which does not count as a digit: -5 with three digits becomes
// "-005". A longer number is not cut.
std::string ZeroPadded(double number, size_t digits) {
  std::string text = FixedText(number, 0);
  const size_t sign = text.starts_with('-') ? 1 : 0;
  if (text.size() - sign < digits) text.insert(sign, digits - (text.size() - sign), '0');
  return text;
}

/// "00.000": at least two digits before the point and exactly three after it. None for any other pattern.
std::optional<std::string> ZerosPattern(double number, std::string_view format) {
  // Without a point, `point` is the format's length and the fraction is empty. The inner min keeps
  // substr from starting past the end, which would throw.
  const size_t point = std::min(format.find('.'), format.size());
  const std::string_view whole = format.substr(0, point), fraction = format.substr(std::min(point + 1, format.size()));
  const auto onlyZeros = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of('0') == part.npos;
  };
  // A point must have zeros on both sides, so "00." is refused while "00" passes.
  if (!onlyZeros(whole) || (point < format.size() && !onlyZeros(fraction)) || fraction.size() > 30) return std::nullopt;

  // For 7.5 and "00.000", the text is "7.500"; it has one digit before the point where two are
  // asked for, so one zero makes it "07.500".
  std::string text = FixedText(number, static_cast<int>(fraction.size()));
  const size_t sign = text.starts_with('-') ? 1 : 0, digits = std::min(text.find('.'), text.size()) - sign;
  if (digits < whole.size()) text.insert(sign, whole.size() - digits, '0');
  return text;
}

// None means an unknown format. An argument without a number gives its text whatever the format
// says, so a malformed format goes unnoticed there.
std::optional<std::string> Formatted(const TextArgument& argument, std::string_view format) {
  if (format.empty() || !argument.number) return argument.text;
  const double number = *argument.number;
  std::optional<std::string> text;
  if (format.front() == '0') {
    text = ZerosPattern(number, format);
  } else if (const auto count = ParseInt(format.substr(1)); count && *count >= 0 && *count <= 30) {
    if (format.front() == 'F') text = FixedText(number, *count);
    if (format.front() == 'D') text = ZeroPadded(number, *count);
  }
  // Infinity and NaN read the same in every format that is well formed.
  return text && !std::isfinite(number) ? argument.text : text;
}

std::string Fill(std::string_view pattern, const ArgumentLookup& lookUp) {
  const auto fail = [&](std::string_view why) { return FormatError(fmt::format("{} in \"{}\"", why, pattern)); };
  std::string result;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '{' && c != '}') {
      result += c;
    } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
      // A doubled brace gives one: the index steps over the first here and over the second in the
      // loop, so "{{0}}" becomes "{0}".
      result += pattern[i++];
    } else {
      const size_t close = pattern.find('}', i);
      if (c == '}' || close == pattern.npos) throw fail("Unmatched brace");
      const std::string_view placeholder = pattern.substr(i + 1, close - i - 1);
      const size_t colon = placeholder.find(':');

      const TextArgument* argument = lookUp(placeholder.substr(0, colon));
      if (!argument) throw fail(fmt::format("No argument for {{{}}}", placeholder));
      const auto text = Formatted(*argument, colon == placeholder.npos ? "" : placeholder.substr(colon + 1));
      if (!text) throw fail(fmt::format("Unknown format {{{}}}", placeholder));
      // The argument's text is appended without being scanned, so braces inside it stay as they
      // are.
      result += *text;
      i = close;
    }
  }
  return result;
}

}  // namespace

// The number is read back from the text, so that formats work on the decimal that is shown and not
// on the widened float. This needs `text` declared before `number`, as members are initialized in
// that order.
TextArgument::TextArgument(float value) : text(NumberText(value)), number(ParseDouble(text)) {}

TextArgument::TextArgument(double value) : text(NumberText(value)), number(value) {}

std::string FillTemplate(std::string_view pattern, const std::vector<TextArgument>& arguments) {
  return Fill(pattern, [&](std::string_view name) {
    // A name that is not an integer becomes -1, which is out of range and so ends as a missing
    // argument.
    const int index = ParseInt(name).value_or(-1);
    return index >= 0 && index < std::ssize(arguments) ? &arguments[index] : nullptr;
  });
}

std::string FillNamedTemplate(std::string_view pattern, const OrderedMap<std::string, TextArgument>& arguments) {
  return Fill(pattern, [&](std::string_view name) { return arguments.Find(name); });
}

}  // namespace orvessa
