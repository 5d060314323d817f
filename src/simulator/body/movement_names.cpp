/*
 * Reads the text in which a script asks for movements, and holds the table of pace, limbs and
 * range behind them. `ParseGestures` splits the text at "+" and hands each piece to
 * `ParseGesture`, which takes off the side and the amount and looks up the rest among names
 * generated from that same table. Rows are found by enum value alone, so a row out of place would
 * give one movement the name and pace of another.
 */
#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/core/number_text.h"
#include "platform/core/strings.h"
#include "simulator/body/movement.h"

namespace orvessa::simulator {
namespace {

using enum MovementTraits::Limbs;
using enum MovementTraits::Demand;

/// In the order of `Movement`.
constexpr std::array<MovementTraits, kMovementCount> kTraits{{
    {"show-hand", Dominant, None, 0.8f},
    {"sidestep", WholeBody, None, 1, 0, "left", "right"},
    {"walk", WholeBody, None, 1.2f, 0, "back", "closer"},
    {"step-out", WholeBody, None, 2},
    {"visitor", WholeBody, None, 2},
    {"lean", WholeBody, Full, 0.45f, 0, "left", "right"},
    {"twist", WholeBody, Full, 0.5f, 0, "left", "right"},
    {"turn-hips", WholeBody, Full, 0.5f, 0, "left", "right"},
    {"step-forward", Dominant, Full, 0.5f},
    {"crouch", WholeBody, None, 0.8f},
    {"hands-up", Both, Full, 1.1f},
    {"hands-forward", Both, Full, 0.6f},
    {"open-arms", Both, Full, 0.9f},
    {"cross-arms", Both, Fine, 0.6f},
    {"spread-arms", Both, Full, 0.6f},
    {"flap", Both, Full, 0.5f, 1.4f},
    {"bank", Both, Full, 0.45f, 0, "left", "right"},
    {"climb", Both, Full, 0.6f, 3, {}, {}, true},
    {"climb-down", Both, Full, 0.6f, 3, {}, {}, true},
    {"climb-sideways", Both, Full, 0.6f, 1.6f, "left", "right"},
    {"wave", Dominant, Fine, 0.5f, 0.8f},
    {"shake", Both, Fine, 0.3f, 0.27f, {}, {}, true},
    {"drive", Both, Full, 0.5f},
    {"handlebar", Both, Full, 0.4f, 0, "left", "right"},
    {"aim", Dominant, None, 0.5f},
    {"steer", Dominant, Full, 0.35f, 0, "left", "right"},
    {"lift", Dominant, Full, 0.35f, 0, "down", "up"},
    {"press-thumb", Dominant, Fine, 0.15f},
    {"press-index", Dominant, Fine, 0.15f},
    {"press-middle", Dominant, Fine, 0.15f},
    {"press-ring", Dominant, Fine, 0.15f},
    {"press-little", Dominant, Fine, 0.15f},
    {"pinch-index", Dominant, Fine, 0.15f},
    {"pinch-middle", Dominant, Fine, 0.15f},
    {"pinch-ring", Dominant, Fine, 0.15f},
    {"pinch-little", Dominant, Fine, 0.15f},
    {"point", Dominant, Fine, 0.25f},
    {"fist", Dominant, Fine, 0.25f},
    {"smile", WholeBody, None, 0.3f},
}};

// A movement without a `positive` word gets its bare name and the default amount of 1. A signed
// one gets two names and no bare one: "lean-left" is -1 and "lean-right" is 1, while "lean" alone
// is unknown.
std::vector<std::pair<std::string, Gesture>> NamedGestures() {
  std::vector<std::pair<std::string, Gesture>> named;
  for (std::size_t i = 0; i < kTraits.size(); ++i) {
    const MovementTraits& traits = kTraits[i];
    if (traits.positive.empty()) {
      named.emplace_back(traits.name, Gesture{Movement(i)});
    } else {
      named.emplace_back(fmt::format("{}-{}", traits.name, traits.negative), Gesture{Movement(i), -1});
      named.emplace_back(fmt::format("{}-{}", traits.name, traits.positive), Gesture{Movement(i), 1});
    }
  }
  return named;
}

// Shortens the view only on a match, so that after a miss the caller can try another prefix on the
// same text.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

float ParseAmount(std::string_view text) {
  // Text that is not a number becomes -1 and fails the same range test. The test is negated so
  // that NaN, for which both comparisons are false, is turned away too.
  const float amount = ParseFloat(text).value_or(-1);
  if (!(amount >= 0 && amount <= 1)) {
    throw std::invalid_argument(fmt::format("\"{}\" is not an amount from 0 to 1", text));
  }
  return amount;
}

Gesture ParseGesture(std::string_view text) {
  const std::size_t colon = text.find(':');
  std::string_view name = text.substr(0, colon);
  std::optional<Side> side;
  // The side comes off before the lookup, while a direction stays part of the name:
  // "right-lean-left:0.4" gives the right side, the name "lean-left" and the amount -1 * 0.4 =
  // -0.4.
  if (TakePrefix(name, "left-")) {
    side = Side::Left;
  } else if (TakePrefix(name, "right-")) {
    side = Side::Right;
  }

  std::string known = "rest";
  for (auto [candidate, gesture] : NamedGestures()) {
    if (candidate == name) {
      gesture.side = side;
      if (colon != std::string_view::npos) gesture.amount *= ParseAmount(text.substr(colon + 1));
      return gesture;
    }
    known += ", " + candidate;
  }
  throw std::invalid_argument(fmt::format("\"{}\" is not a movement; there are {}", text, known));
}

}  // namespace

// The table lasts as long as the program, so the reference stays valid. A value outside the enum
// throws `std::out_of_range`.
const MovementTraits& TraitsOf(Movement movement) { return kTraits.at(std::size_t(movement)); }

std::vector<Gesture> ParseGestures(std::string_view text) {
  std::vector<Gesture> gestures;
  // Matched against the whole text only: "rest" has no row in the table, so as one piece among
  // others it throws.
  if (text == "rest") return gestures;
  for (const std::string& each : Split(text, '+')) gestures.push_back(ParseGesture(each));
  return gestures;
}

}  // namespace orvessa::simulator
