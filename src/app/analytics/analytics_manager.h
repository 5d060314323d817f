#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/analytics/analytics_keys.h"
#include "app/navigation/level_runtime_configuration.h"
#include "app/singleton.h"
#include "platform/cloud/value.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::app {

struct UserData;

/// The app's one way to report usage. The client starts by itself once the backend and the user manager are there;
/// events before that are dropped without a word.
class AnalyticsManager : public SingletonAppManager<AnalyticsManager>, public AnalyticsKeys {
 public:
  using Properties = cloud::Map;

  /// Starts the client if it can; harmless when it runs already.
  static void Setup();
  static void UpdateUserRole(std::string_view role);
  static void OnUserChanged(const UserData* user);
  static void MarkUserAsDev();
  /// Takes the played patient's analytics id, which may be empty, or none when the session ends.
  static void PlayAsPatient(const std::optional<std::string>& patientAnalyticsId);

  static void TrackEvent(std::string_view key, Properties properties = {});
  static void TrackEventWithValue(std::string_view key, cloud::Value value);

  /// The screen's name is what follows the last "." of `screenType`.
  static void TrackScreenOpenEvent(std::string_view screenType);
  static void TrackScreenCloseEvent(std::string_view screenType);
  static void TrackScreenEvent(std::string_view eventKey, std::string_view screenType);

  static void TrackStartExperience(const catalog::GameExperienceLevel* level,
                                   const LevelRuntimeConfiguration* levelRuntimeConfiguration);
  static void TrackFinishExperience(const catalog::GameExperienceLevel* level, LevelFinishStatus status, int score,
                                    double durationInSeconds,
                                    const LevelRuntimeConfiguration* levelRuntimeConfiguration);
  static void TrackShowFeedback(std::string_view name, bool isInstruction);
  static void TrackShowPlayerInViewFeedbackEvent(bool isInstruction);
  static void TrackHidePlayerInViewFeedbackEvent(bool isInstruction, float showDuration, bool gameplayStopped);

  static void TrackAddPatientEvent();
  static void TrackAppIntroScreenViewed(int panelIndex);
  static void TrackGameParamChanged(std::string_view paramKey, std::string_view newValue);
  static void LogUserMigrationEvent(std::string_view appVersion, std::string_view userVersion);
  static void LogVersionUpdateRequired(std::string_view minRequiredVersion, std::string_view userVersion);
  static void LogVersionUpdateRequiredBypassed();
  static void LogMaintenanceMode();
  static void LogMaintenanceModeBypassed();

  /// Adds what identifies the level; nothing for null.
  static Properties EnrichedWithLevelProperties(Properties properties, const catalog::GameExperienceLevel* level,
                                                const LevelRuntimeConfiguration* levelRuntimeConfiguration);
  /// The same for the level being played.
  static Properties EnrichedWithLevelProperties(Properties properties = {});

 private:
  void DoOnAwake() override { Setup(); }
};

}  // namespace orvessa::app
