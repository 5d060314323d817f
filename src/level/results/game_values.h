#pragma once

#include <string>
#include <variant>

#include "missions/metrics/handedness.h"
#include "platform/cloud/value.h"
#include "platform/core/ordered_map.h"

namespace orvessa::level {

/// A game's statistic or setting. These are all the kinds that a result screen can show.
using GameValue = std::variant<std::string, bool, double, float, int, missions::Handedness>;
/// By label key, in display order.
using GameValues = OrderedMap<std::string, GameValue>;

/// As a result document stores them; a side goes by its name.
cloud::Map ToDocumentFields(const GameValues& values);

}  // namespace orvessa::level
