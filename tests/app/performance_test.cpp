/*
 * Drives the stored performance profile through both of its consumers: the global quality, camera
 * and light settings of a mission, and the components that tune a single effect. In both tests the
 * profile is stored first, because the scene is fitted while it is being set up. The first test
 * then leaves gameplay mode and expects the default quality back.
 */
#include "app/performance/performance_aware.h"
#include "app/performance/performance_manager.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/lighting/light.h"
#include "platform/render/lighting/post_process_volume.h"
#include "platform/render/quality.h"
#include "support/scene_test.h"

namespace orvessa::app {
namespace {

using enum PerformanceProfile;
using PerformanceTest = test::SceneTest;

TEST_F(PerformanceTest, ALevelIsFittedToTheStoredProfileAndTheScreensGetEverythingBack) {
  // The case without a stored profile has to come first: the loop stores profiles but does not
  // clear one between rounds.
  const struct {
    std::optional<PerformanceProfile> stored;
    float renderScale, farClip;
    bool shadows;
  } cases[] = {{{}, 0.35f, 30'000, true},
               {Turbo, 0.7f, 300'000, true},
               {Snail, 0.15f, 2'000, false},
               {PerformanceProfile(7), 0.35f, 1'000'000, false}};
  for (const auto& c : cases) {
    if (c.stored) PerformanceProfileExtensions::SetToAppPreferences(*c.stored);
    const auto& view = Scene::Create("View").Add<VirtualCamera>();
    const auto& sun = Scene::Create("Sun").Add<Light>();
    // The camera and the light already exist here, so that the mission setup finds them to adjust.
    PerformanceManager::ConfigureForInGamePlay();
    PerformanceManager::SetupMission(2'000);
    EXPECT_EQ(QualitySettings::Get().renderScale, c.renderScale);
    EXPECT_EQ(view.lens.farClip, c.farClip);
    EXPECT_EQ(sun.castsShadows, c.shadows);
  }
  PerformanceManager::ConfigureForFrameApp();
  EXPECT_EQ(QualitySettings::Get().renderScale, 1);
  EXPECT_EQ(QualitySettings::Get().shadowDistance, QualitySettings().shadowDistance);
}

TEST_F(PerformanceTest, EffectsScaleThemselvesDown) {
  for (const auto& [profile, maxParticles, rate] : {std::tuple{VeryLow, 50, 4.0f}, {Low, 200, 10.0f}}) {
    PerformanceProfileExtensions::SetToAppPreferences(profile);
    SceneObject& effect = Instantiate([](SceneObject& root) {
      root.Add<ParticleSystem>().rateOverTime = 10;
      auto& limits = root.Add<PerformanceAwareParticleSystem>();
      // VeryLow has no entry here and ends up with Snail's 50, while Low gets its own 200 although
      // it is listed last.
      limits.maxParticlesList = {{Snail, 50}, {Turbo, 500}, {Low, 200}};
      // A listed rate is a ceiling, not a new value: the base rate of 10 stays 10 under Low's 20
      // but drops to 4 under VeryLow.
      limits.rateOverTimeList = {{Low, 20}, {VeryLow, 4}};
      root.Add<PostProcessVolume>();
      root.Add<PerformanceAwarePostProcessing>().disableBloom = true;
      root.AddChild("Detail").Add<PerformanceAware>();
    });
    EXPECT_EQ(effect.Get<ParticleSystem>().maxParticles, maxParticles);
    EXPECT_EQ(effect.Get<ParticleSystem>().rateOverTime.max, rate);
    EXPECT_EQ(effect.Get<PostProcessVolume>().bloom, profile == Low);
    EXPECT_EQ(effect.Child(0).IsActive(), profile == Low);
  }
}

}  // namespace
}  // namespace orvessa::app
