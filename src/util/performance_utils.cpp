/*
 * Turns a performance profile into frame rate, vsync and resolution settings, which it writes to
 * the shared `QualitySettings`. `ConfigureFor` applies the three in turn; the setters can also be
 * called by themselves, and the last write wins. `CurrentResolution` is worked out from the stored
 * factor on each call.
 */
#include "util/performance_utils.h"

#include "platform/core/enum_names.h"
#include "platform/device/device.h"
#include "platform/render/quality.h"

namespace orvessa::util::PerformanceUtils {

void ConfigureFor(PerformanceProfile profile) {
  Log::Info("PerformanceUtils: Set performance profile {}", EnumName(profile));
  SetVsync(0);
  SetTargetFPS(profile);
  SetResolution(profile);
}

void SetVsync(int vsync) {
  QualitySettings::Get().vsyncCount = vsync;
  Log::Info("PerformanceUtils: Set vsync {}.", vsync);
}

int GetTargetFPS(PerformanceProfile profile) { return profile == PerformanceProfile::High ? 60 : 30; }

void SetTargetFPS(int fps) {
  QualitySettings::Get().targetFrameRate = fps;
  Log::Info("PerformanceUtils: Set target frame rate {}.", fps);
}

Vector2Int NativeResolution() { return Device::ScreenSize(); }

Vector2Int CurrentResolution() {
  // The factor scales width and height alike, so 0.5 leaves a quarter of the pixels.
  const Vector2 size = NativeResolution().ToFloat() * QualitySettings::Get().resolutionFactor;
  return {RoundToInt(size.x), RoundToInt(size.y)};
}

float GetResolution(PerformanceProfile profile) {
  if (profile == PerformanceProfile::High) return AndroidMaxResolutionFactor;
  if (profile == PerformanceProfile::Low) return AndroidMinResolutionFactor;
  const Vector2 native = NativeResolution().ToFloat();
  // `Medium` alone depends on the screen: 1280 x 960 gives 921600 / 1228800 = 0.75, while 1920 x
  // 1080 gives about 0.44, which is raised to 0.5.
  return Clamp(AndroidMinResolution / (native.x * native.y), AndroidMinResolutionFactor, AndroidMaxResolutionFactor);
}

void SetResolution(float factor) {
  // The negated test catches NaN as well, so the stored factor stays within (0, 1].
  if (!(factor > 0 && factor <= 1)) return SetNativeResolution();
  const Vector2Int native = NativeResolution();
  Log::Info("PerformanceUtils: Native resolution {} x {}. Decrease resolution to {}.", native.x, native.y, factor);
  QualitySettings::Get().resolutionFactor = factor;
}

void SetResolutionByHeight(int height) {
  // A height of 540 on a screen 1080 high gives 0.5, and a height above the screen's gives 1. Zero
  // or less gives 0, which `SetResolution` turns into the native resolution.
  const float factor = Clamp01(static_cast<float>(height) / NativeResolution().ToFloat().y);
  Log::Info("PerformanceUtils: Set resolution based on long height of {} => factor {}.", height, factor);
  SetResolution(factor);
}

void SetNativeResolution() {
  Log::Info("PerformanceUtils: Use Native resolution {} x {}.", NativeResolution().x, NativeResolution().y);
  QualitySettings::Get().resolutionFactor = 1;
}

}  // namespace orvessa::util::PerformanceUtils
