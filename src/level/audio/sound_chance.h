#pragma once

#include "platform/core/process_state.h"
#include "platform/core/random.h"

namespace orvessa::level {

/// Chance for choosing sounds, apart from the game's own so that a sound can never change a result.
inline RandomSource& SoundChance() {
  struct Source : RandomSource {};
  return ProcessState<Source>();
}

}  // namespace orvessa::level
