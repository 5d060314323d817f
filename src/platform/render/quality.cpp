/*
 * Keeps the one drawing budget and works out from it how finely the 3D picture is drawn.
 */
#include "platform/render/quality.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/math/scalar.h"

namespace orvessa {

QualitySettings& QualitySettings::Get() { return ProcessState<QualitySettings>(); }

float QualitySettings::SceneScale(int screenWidth, int screenHeight) const {
  constexpr float kPhoneLongSide = 1920;
  constexpr float kSmallest = 0.05f;
  const float longSide = static_cast<float>(std::max({screenWidth, screenHeight, 1}));
  // With renderScale 0.4, a 960-pixel window gets 0.4 * 2 = 0.8, and a 3840-pixel one 0.4.
  const float scale = std::min(1.0f, renderScale * std::max(1.0f, kPhoneLongSide / longSide));
  return std::max(kSmallest, scale * Clamp01(resolutionFactor));
}

}  // namespace orvessa
