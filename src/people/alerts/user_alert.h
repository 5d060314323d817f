#pragma once

#include <map>
#include <string>
#include <vector>

#include "people/patients/patient_view_model.h"
#include "people/statistics/aggregated_statistics.h"
#include "platform/cloud/documents.h"

/// The warnings, achievements and insights that the backend writes about a person's progress. Their texts are keys
/// with named parameters, rendered in the app's language.
namespace orvessa::people {

enum class UserAlertType { Alert = 0, Achievement = 1, Insight = 2 };
/// Where a text's key is looked up.
enum class LocalizationSource { SkillsAlerts = 0, SkillsActions = 1, Local = 2 };

struct UserAlertLocalizedParameter {
  std::string key;    ///< The placeholder's name.
  std::string value;  ///< Final text when `localized`, else a key of the localization table.
  bool localized = false;

  static constexpr std::string_view kRecordName = "UserAlertLocalizedParameter";
};
BOOST_DESCRIBE_STRUCT(UserAlertLocalizedParameter, (), (key, value, localized))

struct UserAlertLocalizedText {
  std::string key;
  std::vector<UserAlertLocalizedParameter> parameters;

  /// The text in the app's language with its parameters filled in; "" when the key leads nowhere. A template that
  /// cannot be filled is logged and given as it is.
  std::string ToLocalizedString(LocalizationSource source) const;

  static constexpr std::string_view kRecordName = "UserAlertLocalizedText";
};
BOOST_DESCRIBE_STRUCT(UserAlertLocalizedText, (), (key, parameters))

struct UserAlertSuggestion {
  UserAlertLocalizedText title, description;

  static constexpr std::string_view kRecordName = "UserAlertSuggestion";
};
BOOST_DESCRIBE_STRUCT(UserAlertSuggestion, (), (title, description))

struct AlertLevelData {
  std::string levelId;
  int count = 0;
  float difficulty = 0;
  std::string handedness;

  /// Every play counted as succeeded, with no time.
  LevelDataViewModel ToLevelDataViewModel() const;

  static constexpr std::string_view kRecordName = "AlertLevelData";
};
BOOST_DESCRIBE_STRUCT(AlertLevelData, (), (levelId, count, difficulty, handedness))

struct UserAlert {
  std::string documentId;
  UserAlertType type = UserAlertType::Alert;
  UserAlertLocalizedText title;
  std::vector<UserAlertLocalizedText> body;
  std::vector<UserAlertSuggestion> suggestions;
  std::vector<std::string> referencedLevels;
  std::map<std::string, std::vector<AlertLevelData>> referencedLevelData;

  static constexpr auto kDocumentId = &UserAlert::documentId;

  /// The patient's "Alerts", or for null the user's own; none while nobody is signed in.
  static std::optional<cloud::CollectionReference> Collection(const PatientViewModel* patient);

  static constexpr std::string_view kRecordName = "UserAlert";
};
BOOST_DESCRIBE_STRUCT(UserAlert, (), (type, title, body, suggestions, referencedLevels, referencedLevelData))

}  // namespace orvessa::people
