#pragma once

#include <vector>

#include "platform/render/quality.h"

namespace orvessa::util {

enum class RenderFeatureType { Outline };

struct RenderFeatureToggle {
  bool QualitySettings::* feature = &QualitySettings::outlines;  ///< The switch among the drawing settings.
  RenderFeatureType type = RenderFeatureType::Outline;
};

/// Switches drawing features by their type.
struct RenderFeatureToggleScriptableObject {
  std::vector<RenderFeatureToggle> renderFeatures;

  void ToggleFeature(RenderFeatureType type, bool on) const {
    for (const RenderFeatureToggle& toggle : renderFeatures) {
      if (toggle.type == type) QualitySettings::Get().*toggle.feature = on;
    }
  }
};

}  // namespace orvessa::util
