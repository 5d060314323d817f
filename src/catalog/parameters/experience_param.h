/*
 * Names the text keys under which game parameters are stored, overridden and given defaults.
 * ExperienceConfigurationController inherits them, so its getters use them unqualified, and the
 * table of defaults is searched by the same text. A key carries no type: whether its value is a
 * switch or a number is decided by the getter that reads it.
 */
#pragma once

namespace orvessa::catalog {

/// The named keys of the parameter store. Their spelling is stored in users' preferences and must stay.
struct ExperienceParam {
  // Has no built-in default, so when nothing is stored it reads as an empty text, which counts as
  // false for a switch.
  static constexpr char KeyAppShowInstructionCard[] = "key-app-show-instructions-card";
  static constexpr char KeyAppShowFeedbackCard[] = "key-app-show-feedback-card";
  // Without a built-in default: an empty text means that no layer has set it.
  static constexpr char KeyMiniGameFocusLevelConfig[] = "key-mgsetting-focus-level-config";
  static constexpr char KeyMiniGameDevelopDebugView[] = "key-mgsetting-dev-debug-mode";
  static constexpr char KeyMiniGameDevelopDebugShowFocusScore[] = "key-mgsetting-dev-debug-show-focus-score";
  // Read as a float, so fractions such as 1.5 count; the built-in default is 4.
  static constexpr char KeyMiniGameSettingClimbSpeed[] = "key-mgsetting-climb-speed";
  static constexpr char KeyMiniGameSettingStaminaConsumption[] = "key-mgsetting-stamina-consumption";
  /// "1" means rest mode: the player cannot fall off.
  static constexpr char KeyMiniGameSettingRestModeOn[] = "key-mgsetting-can-fall-off";
  static constexpr char KeyMiniGameSettingOxygenDrainRate[] = "key-mgsetting-oxygen-drain-rate";
  static constexpr char KeyMiniGameSettingFlipForwardLeg[] = "key-mgsetting-flip-forward-leg";
  // Read as a whole number: a fraction in the stored text is dropped.
  static constexpr char KeyMiniGameSettingMineralSize[] = "key-mgsetting-mineral-size";
  static constexpr char KeyMiniGameSettingTeleportOnDelivery[] = "key-mgsetting-teleport-on-delivery";
  static constexpr char KeyMiniGameSettingHorizontalMovement[] = "key-mgsetting-horizontal-movement";
  static constexpr char KeyMiniGameSettingAutoLand[] = "key-mgsetting-auto-land";
  static constexpr char KeyMiniGameSettingShowMemorySequence[] = "key-mgsetting-show-memory-sequence";
  static constexpr char KeyMiniGameSettingShakeOnIslandSequence[] = "key-mgsetting-shake-on-island";
  // Its default is not fixed: for a physician it follows the patient's hand when that is known,
  // and is "0" otherwise.
  static constexpr char KeyMiniGameSettingUseLeftHand[] = "key-mgsetting-use-left-hand";
  static constexpr char KeyMiniGameSettingGlidingAddDistractions[] = "key-mgsetting-gliding-add-distractions";
  static constexpr char KeyMiniGameSettingsGlidingActiveNumbers[] = "key-mgsetting-active-numbers";
  static constexpr char KeyMiniGameSettingsGlidingDifficulty[] = "key-mgsetting-gliding-abudction-difficulty";
  // Read through GetParamInt, unlike the start-from-first key below, which is read as a switch.
  static constexpr char KeyMiniGameSettingsGlidingNumbersNumericalOrder[] =
      "key-mgsetting-glidig-numbers-numerical-order";
  static constexpr char KeyMiniGameSettingsGlidingNumbersStartFromFirstNumber[] =
      "key-mgsetting-glidig-numbers-start-from-first-number";
  static constexpr char KeyMiniGameSettingNoDamage[] = "key-mgsetting-no-damage";
  static constexpr char KeyMiniGameSpaceshipSteerMode[] = "key-mgsetting-spaceship-steer-mode";
  static constexpr char KeyMiniGameSettingGlideroSpeed[] = "key-mgsetting-glidero-speed";
  static constexpr char KeyMiniGameSettingGlideroAllowBots[] = "key-mgsetting-glidero-allow-bots";
  /// The drawing games are played by touch instead of by movement.
  static constexpr char KeyMiniGameSettingUseTouchInputControls[] =
      "key-mgsetting-graph-motor-general-use-touch-input-controls";
};

}  // namespace orvessa::catalog
