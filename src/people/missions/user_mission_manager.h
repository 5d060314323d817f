#pragma once

#include "app/navigation/level_ports.h"
#include "app/singleton.h"
#include "people/missions/user_mission.h"

namespace orvessa::people {

/// The active missions of whoever plays: the played patient, else the user. While there is none, it asks the backend
/// for one at growing intervals. Create it after the user manager and the patient manager.
class UserMissionManager : public app::SingletonAppManager<UserMissionManager>, public app::MissionLevelSource {
 public:
  using Missions = std::vector<UserMissionPtr>;

  /// The result id of the mission level played last, and its mission. Both are cleared when another mission is newest.
  std::string LastPlayedMissionLevel;
  std::string LastPlayedMissionId;

  /// The newest one, or null.
  UserMissionPtr ActiveMission() const { return HasActiveMission() ? activeMissions_->front() : nullptr; }
  bool HasActiveMission() const { return activeMissions_ && !activeMissions_->empty(); }
  bool IsUserMissionActive() const { return HasActiveMission(); }
  UserMissionPtr GetMissionById(std::string_view missionId) const;

  /// Hears the missions, newest first: at once if listening has begun, an empty list whenever the player changes, and
  /// each list that the backend confirms.
  Subscription OnActiveMissionsUpdated(std::function<void(const Missions&)> action);
  void UpdateMissionListeners() const;

  /// See UserMission::GetNextLevelAfter. None at once for an unknown mission.
  Task<std::optional<UserMissionLevelSpec>> GetNextLevelInMission(std::string missionId, std::string missionLevelId);
  Task<std::optional<NextLevel>> FindNextLevelInMission(std::string missionId, std::string levelReference) override;

  /// Asks the backend for a test mission from one of the patient's plans.
  Task<> CreatePatientMission(std::string patientRefId, std::string trainingPlanId);
  /// The number of the plan's active missions that are not completed.
  Task<int> HasActiveMissionsForPlan(PatientPtr patient, std::string trainingPlanId);
  /// Empties the list at once. A failure of the backend call is ignored.
  Task<> ArchiveCurrentMissions();

  /// The active missions of the patient or, for null, of the user, newest first. Throws while nobody is signed in.
  static cloud::Query UserMissionQuery(const PatientViewModel* patient);

 private:
  void DoOnAwake() override;
  void ListenForMissionUpdates(const std::optional<cloud::CollectionReference>& collection);
  void ActiveMissionsUpdated(const cloud::QuerySnapshot& snapshot);
  void ForgetLastPlayed();
  Routine CheckForMissions();

  std::optional<Missions> activeMissions_;  ///< None until listening first begins.
  Subscription missionListener_;
  Notification<const Missions&> onActiveMissionsUpdated_;
};

}  // namespace orvessa::people
