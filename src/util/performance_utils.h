#pragma once

#include "platform/scene/component.h"

namespace orvessa::util {

enum class PerformanceProfile { High, Medium, Low };

/// Sets the drawing budget. A resolution is that of the 3D picture; the UI stays sharp.
namespace PerformanceUtils {

inline constexpr int AndroidMinResolution = 1280 * 720;  ///< Pixels.
inline constexpr float AndroidMinResolutionFactor = 0.5f;
inline constexpr float AndroidMaxResolutionFactor = 1.0f;

/// Vertical sync off, and the profile's frame rate and resolution.
void ConfigureFor(PerformanceProfile profile);

/// Vertical blanks to wait for each frame; 0 turns the sync off.
void SetVsync(int vsync);
int GetTargetFPS(PerformanceProfile profile);
void SetTargetFPS(int fps);
inline void SetTargetFPS(PerformanceProfile profile) { SetTargetFPS(GetTargetFPS(profile)); }

/// The screen's own size, which lowering the resolution never changes.
Vector2Int NativeResolution();
/// The size that the last setting asks for.
Vector2Int CurrentResolution();
/// The profile's share of the native width and height.
float GetResolution(PerformanceProfile profile);
/// A factor outside (0, 1] means the native resolution.
void SetResolution(float factor);
inline void SetResolution(PerformanceProfile profile) { SetResolution(GetResolution(profile)); }
void SetResolutionByHeight(int height);
void SetNativeResolution();

}  // namespace PerformanceUtils

/// Applies a profile when its scene starts.
class PerformanceController : public Component {
 public:
  PerformanceProfile profile = PerformanceProfile::High;
  bool enablePerformanceProfile = true;

 private:
  void OnFirstFrame() override {
    if (enablePerformanceProfile) PerformanceUtils::ConfigureFor(profile);
  }
};

}  // namespace orvessa::util
