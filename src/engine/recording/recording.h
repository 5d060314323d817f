#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "engine/runtime/raw_event.h"

/// The recording file: one event a line, as "timestamp,event id,Base64 of the bytes".
namespace orvessa::engine::Recording {

inline constexpr std::string_view RecordingFileExtension = "cr";

/// The timestamp keeps 15 significant digits.
void WriteEvent(std::ostream& output, const RawEvent& event);
/// A malformed line is logged as an error and gives none.
std::optional<RawEvent> TryParseCsvLine(std::string_view line);

}  // namespace orvessa::engine::Recording
