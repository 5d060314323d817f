#pragma once

#include "missions/metrics/scorers/raw_data.h"
#include "platform/math/scalar.h"

namespace orvessa::missions {

/// The two raw values between which a score runs through 0..1.
struct Cutoffs {
  float low = 0, high = 1;

  /// 0 at the low cutoff and 1 at the high one; not clamped.
  float Position(float raw) const { return (raw - low) / (high - low); }
  float HigherIsBetter(float raw) const { return Clamp01(Position(raw)); }
  float LowerIsBetter(float raw) const { return 1 - Clamp01(Position(raw)); }

  /// Raw data that holds these cutoffs, and any further parameters, under "config".
  RawDataMap ToRawData(RawDataMap parameters = {}) const {
    parameters.emplace(RawKeys::LowCutoff, low);
    parameters.emplace(RawKeys::HighCutoff, high);
    return {{RawKeys::Config, std::move(parameters)}};
  }
};

}  // namespace orvessa::missions
