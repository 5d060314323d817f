/*
 * Turns a profile into concrete renderer settings through one table, BudgetOf, which the getters
 * at the end read column by column. ConfigureFor writes the global quality settings, and
 * SetupMission then fits the cameras and lights of the scene. That order matters: ConfigureFor
 * restores the default shadow distance, so running it after SetupMission would undo the cut made
 * by SetupLights.
 */
#include "app/performance/performance_manager.h"

#include <algorithm>

#include "app/ports.h"
#include "app/preferences/app_preferences.h"
#include "platform/render/camera.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/lighting/light.h"
#include "platform/render/quality.h"
#include "util/performance_utils.h"

namespace orvessa::app::PerformanceManager {
namespace {

struct Budget {
  int frameRate;
  int qualityLevel;
  float renderScale;
  float farClipPlane;
  float terrainPixelError;
  bool shadows;
  bool postProcessing;
};

constexpr Budget BudgetOf(PerformanceProfile profile) {
  switch (profile) {
    case PerformanceProfile::Snail:
      return {30, 0, 0.15f, 1'000, 50, false, false};
    case PerformanceProfile::VeryLow:
      return {30, 1, 0.35f, 30'000, 50, true, false};
    case PerformanceProfile::Low:
      return {30, 1, 0.5f, 30'000, 30, true, false};
    case PerformanceProfile::Turbo:
      return {60, 3, 0.7f, 300'000, 5, true, true};
  }
  // Reached when the stored integer names no profile, such as 7, since the cast that reads it
  // checks no range.
  return {30, 0, 0.35f, 1'000'000, 50, false, false};
}

constexpr float kShadowDistanceWithoutShadows = 5;

}  // namespace

void StartApp() { ConfigureForFrameApp(); }

void ConfigureForFrameApp() {
  ConfigureFor(PerformanceProfile::Turbo);
  // Has to follow ConfigureFor, which has just set Turbo's render scale of 0.7.
  SetResolution(1);
}

void ConfigureForInGamePlay() { ConfigureFor(PerformanceProfileExtensions::GetProfile()); }

void ConfigureFor(PerformanceProfile profile) {
  util::PerformanceUtils::SetTargetFPS(GetFrameRateFor(profile));
  QualitySettings& quality = QualitySettings::Get();
  quality.level = GetQualitySettings(profile);
  quality.shadowDistance = QualitySettings().shadowDistance;  // An earlier level may have cut it.
  SetResolution(GetResolutionFactor(profile));
}

QualitySettings QualityFor(PerformanceProfile profile) {
  // Works on a copy of the current settings, so fields not set below keep their present values and
  // the global ones stay untouched.
  QualitySettings quality = QualitySettings::Get();
  quality.targetFrameRate = GetFrameRateFor(profile);
  quality.level = GetQualitySettings(profile);
  quality.shadowDistance = QualitySettings().shadowDistance;
  quality.renderScale = GetResolutionFactor(profile);
  return quality;
}

void SetResolution(float factor) { QualitySettings::Get().renderScale = factor; }

void SetupMission(float minViewingDistanceInMeters) {
  const PerformanceProfile profile = PerformanceProfileExtensions::GetProfile();
  SetupCamera(profile, minViewingDistanceInMeters);
  SetupLights(profile);
  if (!AppPreferences::GetBool(AppPreferences::KeyDebugFPS, false)) return;
  // Without a host in the scene the preference has no effect.
  if (const auto hud = Scene::Find<FpsLabelHost>()) hud->AddFPSLabel();
}

void SetupCamera(PerformanceProfile profile, float minViewingDistanceInMeters) {
  // Views that a level switches on later need the distance too.
  for (const auto& view : Scene::FindAll<VirtualCamera>(Inactive::Include)) {
    // The larger distance wins: with a minimum of 5'000, Snail's 1'000 becomes 5'000, while
    // Turbo's stays at 300'000.
    view->lens.farClip = std::max(GetFarClipPlane(profile), minViewingDistanceInMeters);
  }
  // Unlike the shadows below, post-processing is assigned in both directions, on as well as off.
  for (const auto& brain : Scene::FindAll<CameraBrain>()) {
    if (const auto camera = brain->Object().Find<Camera>()) camera->postProcessing = GetPostProcess(profile);
  }
}

void SetupLights(PerformanceProfile profile) {
  // A profile with shadows leaves the lights as they are; nothing here turns castsShadows back on.
  if (GetShadowsFor(profile)) return;
  QualitySettings::Get().shadowDistance = kShadowDistanceWithoutShadows;
  for (const auto& light : Scene::FindAll<Light>()) light->castsShadows = false;
}

int GetFrameRateFor(PerformanceProfile profile) { return BudgetOf(profile).frameRate; }
int GetQualitySettings(PerformanceProfile profile) { return BudgetOf(profile).qualityLevel; }
float GetResolutionFactor(PerformanceProfile profile) { return BudgetOf(profile).renderScale; }
float GetFarClipPlane(PerformanceProfile profile) { return BudgetOf(profile).farClipPlane; }
float GetPixelErrorFor(PerformanceProfile profile) { return BudgetOf(profile).terrainPixelError; }
bool GetShadowsFor(PerformanceProfile profile) { return BudgetOf(profile).shadows; }
bool GetPostProcess(PerformanceProfile profile) { return BudgetOf(profile).postProcessing; }

}  // namespace orvessa::app::PerformanceManager
