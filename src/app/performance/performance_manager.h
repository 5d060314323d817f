#pragma once

#include "app/performance/performance_profile.h"
#include "platform/render/quality.h"

/// Applies a performance profile to the renderer and to a level's scene.
namespace orvessa::app::PerformanceManager {

void StartApp();
/// For the app's screens: the strongest profile at full resolution, whatever the user chose.
void ConfigureForFrameApp();
/// For a level: the stored profile.
void ConfigureForInGamePlay();
/// Sets the frame rate, the quality level and the render scale.
void ConfigureFor(PerformanceProfile profile);
/// The drawing budget that ConfigureFor(profile) would set, leaving the current one as it is.
QualitySettings QualityFor(PerformanceProfile profile);
void SetResolution(float factor);

/// Fits a starting level's cameras and lights to the stored profile, and adds the frame-rate label if wanted.
void SetupMission(float minViewingDistanceInMeters);
void SetupCamera(PerformanceProfile profile, float minViewingDistanceInMeters);
void SetupLights(PerformanceProfile profile);

int GetFrameRateFor(PerformanceProfile profile);
int GetQualitySettings(PerformanceProfile profile);
float GetResolutionFactor(PerformanceProfile profile);
/// Metres.
float GetFarClipPlane(PerformanceProfile profile);
/// How coarse terrain may be, in pixels of error: for whoever generates it.
float GetPixelErrorFor(PerformanceProfile profile);
bool GetShadowsFor(PerformanceProfile profile);
bool GetPostProcess(PerformanceProfile profile);

}  // namespace orvessa::app::PerformanceManager
