#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::cloud {
class CollectionReference;
}

namespace orvessa::app {

/// Role documents name a flag as it is spelt here.
enum class FeatureFlag {
  None = 0,
  DeprecatedNewHomeScreen = 1,
  AnalyticsLog = 2,
  PatientList = 3,
  MultiUserOption = 4,
  DataRecording = 5,
  UserProgression = 6,
  StatisticsScreen = 8,
  TherapyPlan = 9,
  UserMissions = 10,
  PlayAsGuest = 11,
  Login = 12,
  InsightScreen = 13,
  DeleteUser = 14,
  AppIntro = 15,
  GamifiedHomeScreen = 16,
  MinFpsCheck = 17,
  TherapistHasStudies = 18,
  AllowOffline = 19,
  FocusLevels = 20,
  FocusLevelsInPlan = 21,
  BiometricAuth = 22,
  PlacementLevelsInPlan = 23,
  GamifiedAppIntro = 24,
  AnalyticsResultButton = 25,
  OTReportProgression = 26,
};

/// A study in which a therapist can enrol patients.
struct StudyMetadata {
  std::string id;
};
BOOST_DESCRIBE_STRUCT(StudyMetadata, (), (id))

/// The document "AppAccess/{role}": what a role may see and do. AL is an allow list and DL a deny list.
struct AppAccess {
  std::string role;
  std::vector<std::string> gameModeAL;  ///< Ids of games or modes, like the next two.
  std::vector<std::string> gameModeDL;
  std::vector<std::string> planGameModeDL;  ///< Kept out of therapy plans.
  std::vector<std::string> levelDL;
  std::vector<std::string> featureFlagAL;
  std::vector<std::string> featureFlagDL;
  std::vector<StudyMetadata> studies;

  static constexpr auto kDocumentId = &AppAccess::role;
  static constexpr std::array<std::string_view, 6> DefaultEnabledFeatures = {
      "PatientList", "UserProgression", "PlayAsGuest", "Login", "AnalyticsResultButton", "OTReportProgression"};

  static cloud::CollectionReference Collection();

  /// A default feature is on unless denied; any other is on only when allowed.
  bool HasFlag(std::string_view flag) const;
  /// True for None.
  bool HasFlag(FeatureFlag flag) const;

  bool EnableLargeModelOption() const { return HasFlag(FeatureFlag::MultiUserOption); }
  bool EnableDataRecording() const { return HasFlag(FeatureFlag::DataRecording); }
  bool EnableUserProgression() const { return HasFlag(FeatureFlag::UserProgression); }
  bool EnableTherapyPlan() const { return HasFlag(FeatureFlag::TherapyPlan); }
  bool EnableUserMissions() const { return HasFlag(FeatureFlag::UserMissions); }
  bool EnableLogin() const { return HasFlag(FeatureFlag::Login); }
  bool EnableInsightScreen() const { return HasFlag(FeatureFlag::InsightScreen); }
  bool EnableAppIntro() const { return HasFlag(FeatureFlag::AppIntro); }
  bool EnableGamifiedHomeScreen() const { return HasFlag(FeatureFlag::GamifiedHomeScreen); }
  bool EnableMinFpsCheck() const { return HasFlag(FeatureFlag::MinFpsCheck); }
  bool CanCreateStudyPatients() const { return HasFlag(FeatureFlag::TherapistHasStudies); }
  bool HasFocusLevels() const { return HasFlag(FeatureFlag::FocusLevels); }
  bool HasFocusLevelsInPlan() const { return HasFlag(FeatureFlag::FocusLevelsInPlan); }
  bool HasBiometricAuth() const { return HasFlag(FeatureFlag::BiometricAuth); }
  bool HasPlacementLevelsInPlan() const { return HasFlag(FeatureFlag::PlacementLevelsInPlan); }
  bool HasGamifiedAppIntro() const { return HasFlag(FeatureFlag::GamifiedAppIntro); }
  bool HasAnalyticsResultButton() const { return HasFlag(FeatureFlag::AnalyticsResultButton); }
  bool HasOTReportProgression() const { return HasFlag(FeatureFlag::OTReportProgression); }
  bool IsEnforceInternet() const { return !HasFlag(FeatureFlag::AllowOffline); }
};
BOOST_DESCRIBE_STRUCT(AppAccess, (),
                      (gameModeAL, gameModeDL, planGameModeDL, levelDL, featureFlagAL, featureFlagDL, studies))

}  // namespace orvessa::app
