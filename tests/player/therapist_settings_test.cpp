/*
 * Stores level parameters, starts a level that holds the player and checks that the settings reach
 * the player's controllers. The parameters go through a static controller before StartLevel, so
 * the player is expected to have them as soon as the level is up. The message system then reports
 * the active modes to a recorder, but not until BeginPlay.
 */
#include "catalog/parameters/experience_configuration_controller.h"
#include "content/audio/sound_effects.h"
#include "content/player/player_template.h"
#include "player/core/player_message_system.h"
#include "player/feedback_recorder.h"
#include "support/level_test.h"

namespace orvessa::player {
namespace {

using Param = catalog::ExperienceParam;

using TherapistSettingsTest = test::LevelTest;

TEST_F(TherapistSettingsTest, TuneThePlayerAndAreAnnouncedWhenPlayStarts) {
  content::RegisterSoundEffects();
  levelTemplate = [](SceneObject& root) {
    BuildMinimalLevel(root);
    content::AddPlayer(root);
    auto& messages = root.Add<PlayerMessageSystem>();
    messages.eventSounds = root.Add<FeedbackRecorder>();
    messages.modeConfigurations.events = {AvailableEvent::ClimbingRestMode, AvailableEvent::AutoLandingMode,
                                          AvailableEvent::ShieldMode};
  };
  for (const auto& [key, value] : app::LevelParameters{{Param::KeyMiniGameSettingClimbSpeed, "6"},
                                                       {Param::KeyMiniGameSettingStaminaConsumption, "20"},
                                                       {Param::KeyMiniGameSettingOxygenDrainRate, "0"},
                                                       {Param::KeyMiniGameSettingRestModeOn, "1"},
                                                       {Param::KeyMiniGameSettingAutoLand, "0"},
                                                       {Param::KeyMiniGameSettingNoDamage, "1"}}) {
    catalog::ExperienceConfigurationController::SetParamInternal(key, value, "mode");
  }
  PlayerCharacterController& player = *StartLevel().playerCharacterController;

  const PlayerClimbController& climb = player.playerGroundBehaviour.climbController;
  EXPECT_EQ(climb.climbSpeed, 6);
  // The setting acts as a divisor, not an amount: 20 makes the consumption a twentieth of the
  // maximum, which would be 5 for a maximum of 100.
  EXPECT_EQ(climb.staminaConsumption * 20, player.staminaController->maxValue);
  EXPECT_FALSE(climb.canFallOff);
  EXPECT_FALSE(player.AutoLandActive());
  EXPECT_FALSE(player.CanApplyDamage(DamageType::Normal));
  EXPECT_EQ(player.oxygenController->autoDrainRate, 0);

  // Held by reference, so events recorded later show up here without another lookup.
  const auto& played = Scene::Find<FeedbackRecorder>()->played;
  RunFor(1);
  EXPECT_TRUE(played.empty());
  BeginPlay();
  RunFor(1);
  // AutoLandingMode is configured as well, but its parameter is 0, so it is left out. The modes
  // that are on come in the configured order.
  EXPECT_THAT(played, testing::ElementsAre(AvailableEvent::ClimbingRestMode, AvailableEvent::ShieldMode));
}

}  // namespace
}  // namespace orvessa::player
