/*
 * Holds tables whose rows each name their own mode, so a lookup searches for the mode and does not
 * depend on the order of rows. Particle effects nest a second table: first the effect is found by
 * name, then its row by mode. The pipeline and frame rate tables are plain data here.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/quality.h"

namespace orvessa::level {

/// A table of graphic settings for each quality mode.
struct GraphicSettingsManager {
  enum class Mode { Performance, Balanced, Fidelity };

  struct PipelineAsset {
    Mode mode = Mode::Performance;
    QualitySettings asset;
  };
  struct EffectInfo {
    Mode mode = Mode::Performance;
    float rateOverTime = 0;  ///< Particles a second.
  };
  struct ParticleEffect {
    std::string name;
    std::vector<EffectInfo> modes;
  };
  struct FrameRate {
    Mode mode = Mode::Performance;
    int fps = 0;
  };

  std::vector<PipelineAsset> pipelineAssets;
  std::vector<ParticleEffect> particleEffects;
  std::vector<FrameRate> frameRates;

  /// Asks only the first effect of that name.
  std::optional<EffectInfo> GetEffectInfoForMode(std::string_view effectName, Mode mode) const {
    const auto effect = std::ranges::find(particleEffects, effectName, &ParticleEffect::name);
    if (effect == particleEffects.end()) return std::nullopt;
    const auto info = std::ranges::find(effect->modes, mode, &EffectInfo::mode);
    // The row is returned as a copy. An effect without a row for the mode gives nothing, not the
    // row of another mode, and of two rows for one mode the first counts.
    return info == effect->modes.end() ? std::nullopt : std::optional(*info);
  }
};

}  // namespace orvessa::level
