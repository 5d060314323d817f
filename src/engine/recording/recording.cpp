/*
 * Converts events to text lines and back. ParseLine throws at the first field it cannot use, and
 * TryParseCsvLine catches that, so one bad line need not end a replay.
 */
#include "engine/recording/recording.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"

namespace orvessa::engine::Recording {
namespace {

RawEvent ParseLine(std::string_view line) {
  std::vector<std::string> parts = Split(line, ',');
  // WriteEvent does not escape the event id, so an id must hold no comma: it would make a fourth
  // field.
  if (parts.size() != 3) throw FormatError("a line has three fields");
  const auto timestamp = ParseDouble(parts[0]);
  // NaN and infinity are refused too, as no replay could order events by them or wait for them.
  if (!timestamp || !std::isfinite(*timestamp)) throw FormatError("the timestamp is not a number");
  std::erase_if(parts[2], [](char c) { return IsBlank({&c, 1}); });
  auto bytes = DecodeBase64(parts[2]);
  if (!bytes) throw FormatError("the payload is not Base64");
  return {std::move(parts[1]), std::move(*bytes), *timestamp};
}

}  // namespace

void WriteEvent(std::ostream& output, const RawEvent& event) {
  output << fmt::format("{:.15G},{},{}\n", event.Timestamp, event.Type, EncodeBase64(event.Data));
}

std::optional<RawEvent> TryParseCsvLine(std::string_view line) {
  std::optional<RawEvent> event;
  Guarded("Error at parsing csv line!", [&] { event = ParseLine(line); });
  return event;
}

}  // namespace orvessa::engine::Recording
