/*
 * Holds the active missions of whoever plays in memory and passes each change on to subscribers.
 * FollowPlayerCollection hands over the collection to listen to, confirmed snapshots replace the
 * list, and UpdateMissionListeners sends out a copy. Beside this, a routine asks the backend for
 * missions while the list is empty. An unset list means that listening has not begun, an empty one
 * that no mission is known; the routine and new subscribers depend on that difference.
 */
#include "people/missions/user_mission_manager.h"

#include <algorithm>

#include "app/cloud/firebase_manager.h"
#include "people/patients/follow_player.h"

namespace orvessa::people {
namespace {

// A bare JSON member without outer braces, so that it can stand alone in an object or follow other
// members. The caller adds the braces.
constexpr std::string_view kMissionParameters = R"("missionParameters":{"level_choices":2})";
constexpr double kCheckStepSeconds = 30;
constexpr double kLongestCheckSeconds = 1800;

cloud::Query ActiveMissionsIn(const cloud::CollectionReference& collection) {
  return collection.WhereEqualTo("status", EnumName(UserMission::Status::Active)).OrderByDescending("createdAt");
}

// WhenSettled waits for the end of the call without rethrowing its failure, as awaiting the call
// itself would.
Task<> CallIgnoringFailure(std::string function, cloud::Value argument = {}) {
  const Task<cloud::Value> call = app::FirebaseManager::Functions().Call(std::move(function), std::move(argument));
  co_await WhenSettled(call);
  call.Error();
}

}  // namespace

void UserMissionManager::DoOnAwake() {
  FollowPlayerCollection(*this, UserMission::kCollectionName,
                         [this](const auto& collection) { ListenForMissionUpdates(collection); });
  StartRoutine(CheckForMissions());
}

void UserMissionManager::ListenForMissionUpdates(const std::optional<cloud::CollectionReference>& collection) {
  // Comes first in both cases, so that the previous player's listener cannot refill the list.
  missionListener_.Cancel();
  if (collection) {
    // With metadata, or the backend's word on a list that was first read from the cache would never arrive.
    missionListener_ = ActiveMissionsIn(*collection)
                           .Listen(
                               [self = Ref(this)](const cloud::QuerySnapshot& snapshot) {
                                 if (self) self->ActiveMissionsUpdated(snapshot);
                               },
                               cloud::MetadataChanges::Include);
  } else {
    // If nobody has played yet, the list stays unset and CheckForMissions goes on waiting. Once a
    // list exists, losing the player empties it below like any other change.
    ForgetLastPlayed();
    if (!activeMissions_) return;
  }
  activeMissions_.emplace();
  Guarded("UserMissionManager: a listener failed", [this] { UpdateMissionListeners(); });
}

void UserMissionManager::ActiveMissionsUpdated(const cloud::QuerySnapshot& snapshot) {
  // The cache may hold outdated missions, so the list stays as it is until the backend has
  // confirmed one.
  if (snapshot.isFromCache) return;
  activeMissions_.emplace();
  for (const cloud::DocumentSnapshot& document : snapshot.documents) {
    activeMissions_->push_back(std::make_shared<const UserMission>(document.ConvertTo<UserMission>()));
  }
  // The query sorts by creation, so the front is the newest mission. If "a" was played last and
  // "b" is now in front, both ids are cleared; an empty list leaves them alone.
  if (HasActiveMission() && ActiveMission()->missionId != LastPlayedMissionId) ForgetLastPlayed();
  UpdateMissionListeners();
}

void UserMissionManager::ForgetLastPlayed() {
  LastPlayedMissionId.clear();
  LastPlayedMissionLevel.clear();
}

Routine UserMissionManager::CheckForMissions() {
  co_await Until([this] { return activeMissions_.has_value(); });
  for (double pause = 0;;) {
    // While a mission is active, the routine looks again only every 1800 seconds, and the pause
    // reached so far is kept.
    if (HasActiveMission()) {
      co_await Seconds(kLongestCheckSeconds);
      continue;
    }
    CallIgnoringFailure("check_for_user_missions", fmt::format("{{{}}}", kMissionParameters));
    // Gives pauses of 30, 60, 90 seconds and so on, up to 1800 from the sixtieth request onwards.
    pause = std::min(pause + kCheckStepSeconds, kLongestCheckSeconds);
    co_await Seconds(pause);
  }
}

// Null stands for an unknown id as well as for a list that has not begun.
UserMissionPtr UserMissionManager::GetMissionById(std::string_view missionId) const {
  if (!activeMissions_) return nullptr;
  const auto mission = std::ranges::find(*activeMissions_, missionId, &UserMission::missionId);
  return mission != activeMissions_->end() ? *mission : nullptr;
}

Subscription UserMissionManager::OnActiveMissionsUpdated(std::function<void(const Missions&)> action) {
  // Gets a copy, since the action may change the list. It is added only afterwards, so a
  // notification raised during this first call does not reach it.
  if (activeMissions_) action(Missions(*activeMissions_));
  return onActiveMissionsUpdated_.Add(std::move(action));
}

// A copy, because a listener may change the player and with that the list.
void UserMissionManager::UpdateMissionListeners() const {
  onActiveMissionsUpdated_.NotifyOrThrow(activeMissions_.value_or(Missions()));
}

Task<std::optional<UserMissionLevelSpec>> UserMissionManager::GetNextLevelInMission(std::string missionId,
                                                                                    std::string missionLevelId) {
  // This pointer shares ownership, so the mission outlives the wait below even if a snapshot
  // replaces the list meanwhile.
  const UserMissionPtr mission = GetMissionById(missionId);
  if (!mission) co_return std::nullopt;
  co_return co_await mission->GetNextLevelAfter(std::move(missionLevelId));
}

Task<std::optional<UserMissionManager::NextLevel>> UserMissionManager::FindNextLevelInMission(
    std::string missionId, std::string levelReference) {
  const auto level = co_await GetNextLevelInMission(std::move(missionId), std::move(levelReference));
  co_return level ? std::optional(NextLevel{level->id, level->levelId, level->settings}) : std::nullopt;
}

Task<> UserMissionManager::CreatePatientMission(std::string patientRefId, std::string trainingPlanId) {
  co_await app::FirebaseManager::Functions().Call(
      "test_patient_training_plan",
      fmt::format(R"({{"therapistId":{},"patientRefId":{},"trainingPlanId":{},{}}})",
                  cloud::ToJson(app::FirebaseManager::UserId()), cloud::ToJson(patientRefId),
                  cloud::ToJson(trainingPlanId), kMissionParameters));
}

Task<int> UserMissionManager::HasActiveMissionsForPlan(PatientPtr patient, std::string trainingPlanId) {
  const cloud::QuerySnapshot missions =
      co_await UserMissionQuery(patient.get()).WhereEqualTo("trainingPlanReference.planId", trainingPlanId).Get();
  co_return static_cast<int>(std::ranges::count_if(missions.documents, [](const cloud::DocumentSnapshot& mission) {
    // A mission without progress counts as not completed: progress values of 0.4, 1 and none give
    // 2.
    const cloud::Value* progress = mission.Find("progress");
    return !progress || progress->AsDouble() < 1;
  }));
}

Task<> UserMissionManager::ArchiveCurrentMissions() {
  if (!HasActiveMission()) co_return;
  // Subscribers see the empty list before the backend answers. If the call fails, the list stays
  // empty until the next confirmed snapshot.
  ForgetLastPlayed();
  activeMissions_->clear();
  UpdateMissionListeners();
  co_await CallIgnoringFailure("user_missions_archive_all");
}

cloud::Query UserMissionManager::UserMissionQuery(const PatientViewModel* patient) {
  const auto collection = UserMission::Collection(patient);
  if (!collection) throw MissingReferenceError("There is nobody whose missions could be read");
  return ActiveMissionsIn(*collection);
}

}  // namespace orvessa::people
