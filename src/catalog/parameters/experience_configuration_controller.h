#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/navigation/level_runtime_configuration.h"
#include "catalog/parameters/experience_param.h"
#include "platform/core/notification.h"

namespace orvessa::catalog {

class GameExperience;

/// For what, and for whom, a parameter is read. By default: the running level's mode, and whoever is playing.
struct ParamScope {
  const GameExperience* game = nullptr;
  const app::LevelParameters* overrides = nullptr;
  std::optional<std::string> patientRefId;
};

/// The therapist's and the levels' game parameters. Values are texts: switches "1" and "0", numbers with a point.
///
/// The first layer that has a key answers: the caller's overrides; the running level's; the cloud preferences of the
/// game or mode; those of a mode's game; the preference under the bare key; the default. With no game and no running
/// level, the preferences are skipped.
class ExperienceConfigurationController : public ExperienceParam {
 public:
  static constexpr char True[] = "1";
  static constexpr char False[] = "0";
  static constexpr char GameExperienceScope[] = "game_preferences";

  /// The running level's presets, overlaid by its run's overrides. Empty between levels.
  static app::LevelParameters& CurrentOverrides();
  /// With the key and its new value.
  static Notification<const std::string&, const std::string&>& OnParamValueChanged();

  static std::optional<std::string> GetParamInternal(std::string_view key, std::optional<std::string> defaultValue,
                                                     const ParamScope& scope = {});
  /// Without a default value, the key's own counts.
  static std::string GetParamString(std::string_view key, std::optional<std::string> defaultValue = std::nullopt,
                                    const ParamScope& scope = {});
  static bool GetParamBool(std::string_view key, const ParamScope& scope = {});
  /// A text that is no number logs an error and gives 0.
  static float GetParamFloat(std::string_view key, std::optional<std::string> defaultValueStr = std::nullopt,
                             const ParamScope& scope = {});
  /// Drops the fraction.
  static int GetParamInt(std::string_view key, const GameExperience* game = nullptr);
  static bool HasParam(std::string_view key, const ParamScope& scope = {});
  /// Empty for a key without a default. For a therapist, the hand follows the patient's dominant one.
  static std::string GetDefaultForParamKey(std::string_view keyParam,
                                           const std::optional<std::string>& patientRefId = std::nullopt);

  /// These write for the played patient, else for the user, and tell the listeners.
  static void SetParamString(const std::string& key, const std::string& value, const GameExperience& game);
  static void RemoveParam(const std::string& key, const GameExperience& game);
  static void RemoveParamIfExists(const std::string& key, const GameExperience& game);
  /// Tells nobody.
  static void SetParamInternal(std::string_view key, std::string_view value, std::string_view gameId);

  /// All that is stored for one game or mode. A stored value that is no text reads as none.
  static std::map<std::string, std::optional<std::string>> GetGameExperienceParameters(
      std::string_view gameId, const std::optional<std::string>& patientRefId = std::nullopt);
  static void SetGameExperienceParameters(std::string_view gameId, const app::LevelParameters& parameters);

  /// "[patient.]game_preferences.[game.]key"; without a reference, the played patient's is taken.
  static std::string MakeScopedKey(std::string_view key, std::string_view gameId,
                                   std::optional<std::string> patientRefId = std::nullopt);
  static std::string BoolToString(bool value) { return value ? True : False; }
  static bool StringToBool(std::string_view value) { return value == True; }
  static std::string GetCurrentLabelForClimbingSpeedConfiguration(float climbingSpeed);

  // For the running level.

  static bool ShouldShowFeedbackCard() { return GetParamBool(KeyAppShowFeedbackCard); }
  static float GetClimbSpeed() { return GetParamFloat(KeyMiniGameSettingClimbSpeed); }
  static float GetStaminaConsumption() { return GetParamFloat(KeyMiniGameSettingStaminaConsumption); }
  static float GetOxygenDrainRate() { return GetParamFloat(KeyMiniGameSettingOxygenDrainRate); }
  static bool CanFallOff() { return !GetParamBool(KeyMiniGameSettingRestModeOn); }
  static bool ShouldFlipForwardLeg() { return GetParamBool(KeyMiniGameSettingFlipForwardLeg); }
  static bool ShouldAutoLand() { return GetParamBool(KeyMiniGameSettingAutoLand); }
  static bool ShouldShowMemorySequence() { return GetParamBool(KeyMiniGameSettingShowMemorySequence); }
  static bool ShouldShakeOnIslandSequence() { return GetParamBool(KeyMiniGameSettingShakeOnIslandSequence); }
  static bool ShouldUseLeftHand() { return GetParamBool(KeyMiniGameSettingUseLeftHand); }
  static bool ShouldNoDamage() { return GetParamBool(KeyMiniGameSettingNoDamage); }
  static bool ShouldGlidingAddDistractions() { return GetParamBool(KeyMiniGameSettingGlidingAddDistractions); }
  static int GetMineralSize() { return GetParamInt(KeyMiniGameSettingMineralSize); }
  static bool GetTeleportOnDelivery() { return GetParamBool(KeyMiniGameSettingTeleportOnDelivery); }
  static int GetGlideroSpeed() { return GetParamInt(KeyMiniGameSettingGlideroSpeed); }
  static int GetGlidingNumberOption() { return GetParamInt(KeyMiniGameSettingsGlidingActiveNumbers); }
  static int GetGlidingDifficulty() { return GetParamInt(KeyMiniGameSettingsGlidingDifficulty); }
  static int GetGldidingNumberIsNumericalOrder() {
    return GetParamInt(KeyMiniGameSettingsGlidingNumbersNumericalOrder);
  }
  static bool GetGldidingNumberStartFromFirstNumber() {
    return GetParamBool(KeyMiniGameSettingsGlidingNumbersStartFromFirstNumber);
  }
};

}  // namespace orvessa::catalog
