/*
 * Turns dotted text into a Version and back, with kAbsent marking the numbers that the text leaves
 * out.
 */
#include "app/device/version.h"

#include <fmt/core.h>

#include <array>

#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"

namespace orvessa::app {

std::optional<Version> Version::TryParse(std::string_view text) {
  const std::vector<std::string> pieces = Split(text, '.');
  // Slots without a piece stay absent: "1.16" gives {1, 16, -1, -1}, which ToString prints as
  // "1.16" again.
  std::array numbers{kAbsent, kAbsent, kAbsent, kAbsent};
  if (pieces.size() < 2 || pieces.size() > numbers.size()) return std::nullopt;
  for (size_t i = 0; i < pieces.size(); ++i) {
    numbers[i] = ParseInt(pieces[i]).value_or(kAbsent);
    // One test refuses both a negative number and a piece that is no number, which has just become
    // -1.
    if (numbers[i] < 0) return std::nullopt;
  }
  return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

Version Version::Parse(std::string_view text) {
  if (const auto version = TryParse(text)) return *version;
  throw FormatError(fmt::format("\"{}\" is not a version", text));
}

std::string Version::ToString() const {
  std::string text = fmt::format("{}.{}", majorNumber, minorNumber);
  for (const int number : {build, revision}) {
    if (number != kAbsent) text += fmt::format(".{}", number);
  }
  return text;
}

}  // namespace orvessa::app
