#pragma once

#include "app/navigation/level_runtime_configuration.h"
#include "catalog/parameters/experience_param.h"
#include "people/patients/patient_view_model.h"

namespace orvessa::people {

/// One level of a mission.
struct UserMissionLevelSpec {
  bool locked = false;
  std::string id;       ///< Its reference inside the mission, which results carry.
  std::string levelId;  ///< In the catalog.
  app::LevelParameters settings;

  /// It is to be played as a focus level.
  bool HasFocus() const { return settings.contains(catalog::ExperienceParam::KeyMiniGameFocusLevelConfig); }
};
BOOST_DESCRIBE_STRUCT(UserMissionLevelSpec, (), (locked, id, levelId, settings))

/// What may be played instead of the mission's level at the same position.
struct UserMissionAlternativeLevels {
  std::vector<UserMissionLevelSpec> levels;
};
BOOST_DESCRIBE_STRUCT(UserMissionAlternativeLevels, (), (levels))

/// The summary of a stored level result.
struct LevelResultLogReference {
  DateTime startedAt, finishedAt;
  double playtime = 0;  ///< Seconds.
  int score = 0;
  float scoreRatio = 0;
  int stars = 0;
  std::string logId;  ///< Of the result document.
  app::LevelFinishStatus status = app::LevelFinishStatus::Success;
};
BOOST_DESCRIBE_STRUCT(LevelResultLogReference, (),
                      (startedAt, finishedAt, playtime, score, scoreRatio, stars, logId, status))

/// One finished play of a mission's level.
struct UserMissionLevelResult {
  std::string id;  ///< The level's reference.
  LevelResultLogReference logReference;
  bool success = false;
};
BOOST_DESCRIBE_STRUCT(UserMissionLevelResult, (), (id, logReference, success))

/// A short programme of levels that the backend composes and keeps current. The app only reads it.
struct UserMission {
  enum class Status { Active, Expired };
  enum class Type { Daily };

  static constexpr const char* kCollectionName = "UserMissions";

  std::string missionId;
  DateTime createdAt, startedAt, finishedAt;
  double progress = 0;  ///< 0..1.
  double playTime = 0, totalPlayTime = 0;
  Status status = Status::Active;
  Type type = Type::Daily;
  cloud::Map typeMeta, strategyMeta;
  std::vector<UserMissionLevelSpec> levels;  ///< In play order.
  std::vector<UserMissionAlternativeLevels> alternateLevels;
  std::vector<UserMissionLevelResult> levelResults;

  static constexpr auto kDocumentId = &UserMission::missionId;

  /// The patient's missions or, for null, the user's; none while nobody is signed in.
  static std::optional<cloud::CollectionReference> Collection(const PatientViewModel* patient) {
    return PlayerSubCollection(patient, kCollectionName);
  }

  bool hasStarted() const { return progress > 0; }
  bool hasCompleted() const { return progress >= 1; }
  /// Null when every level is locked.
  const UserMissionLevelSpec* GetLastUnlocked() const;
  /// Never on a completed mission.
  bool HasLockedLevel() const;
  /// Whether the backend has counted this stored result.
  bool HasResultForLogId(std::string_view logId) const;
  /// With success, or for at least ten seconds.
  bool HasProperlyPlayed(std::string_view levelRefId) const;
  /// It is the last level but one, or among the last alternatives.
  bool IsLastOpenLevel(std::string_view levelRefId) const;

  /// The last unlocked level, as soon as that is not the one just played. It waits up to five seconds for the backend
  /// to unlock one, in the mission manager's newest copy of this mission. None once the mission is completed.
  Task<std::optional<UserMissionLevelSpec>> GetNextLevelAfter(std::string missionLevelId) const;
};
BOOST_DESCRIBE_STRUCT(UserMission, (),
                      (createdAt, startedAt, finishedAt, progress, playTime, totalPlayTime, status, type, typeMeta,
                       strategyMeta, levels, alternateLevels, levelResults))

/// A snapshot's missions never change; a newer snapshot brings new ones.
using UserMissionPtr = std::shared_ptr<const UserMission>;

}  // namespace orvessa::people
