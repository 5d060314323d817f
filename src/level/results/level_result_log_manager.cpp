/*
 * Writes each play's result, with its event stream, under the patient or user who played, and
 * reads results back by date. Storing starts a write and leaves its outcome to the reporting
 * helpers, while the feedback update and the reads are tasks whose outcome goes to the caller.
 * Both date queries run through one method and share an in-memory cache of answers; reading the
 * device's own copy or a single result goes past that cache. Storing does not touch the cache
 * either, so a repeated query can miss a play stored within the last half minute.
 */
#include "level/results/level_result_log_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/cloud/firebase_manager.h"
#include "app/device/device_api.h"
#include "app/users/user_manager.h"
#include "catalog/data/game_experience_level.h"
#include "level/results/player_documents.h"
#include "people/patients/patient_data_manager.h"
#include "platform/core/strings.h"

namespace orvessa::level {
namespace {

// The returned reference points into the caller's optional and is valid only as long as that
// lives.
const cloud::CollectionReference& Required(const std::optional<cloud::CollectionReference>& collection) {
  if (!collection) throw MissingReferenceError("There is no user or patient whose results could be read");
  return *collection;
}

// A level without a game id is logged with an empty one. Flags are stored as a signed 64-bit
// number, the integer type of Firestore.
void DescribeLevel(LevelLog& log, const catalog::GameExperienceLevel& level) {
  log.gameId = level.GameId().value_or("");
  log.modeId = level.GameModeId();
  log.levelId = level.id;
  log.levelIndex = level.levelIndex;
  log.levelVersion = level.levelVersion;
  log.flags = static_cast<std::int64_t>(level.flags);
  log.starRating = level.maxStarCount;
}

}  // namespace

void LevelResultLogManager::OnFirstFrame() {
  // A result that waited on this device from an earlier run, say one closed in the middle of a level, and that the
  // backend then refuses, is lost: the player hears of it as of one refused at once. The app sends it while it starts,
  // and the connection keeps the refusal until here, after the screen stack has opened its first screen, which would
  // cover a notice shown before it.
  Keep(app::FirebaseManager::Firestore().OnEarlierWriteRefused([](const std::vector<std::string>& paths) {
    // The slashes make the name match a whole path segment: for a collection X, "a/b/X/id" matches
    // and "a/b/Xs/id" does not. Several matching paths in one refusal still give a single notice.
    const std::string results = fmt::format("/{}/", LevelResultLog::kCollectionName);
    if (std::ranges::any_of(paths, [&](const std::string& path) { return Contains(path, results); })) TellOfLostPlay();
  }));
}

std::optional<cloud::CollectionReference> LevelResultLogManager::UserLevelResultLogsCollection() {
  return app::UserManager::UserDataSubCollection(LevelResultLog::kCollectionName);
}

std::optional<cloud::CollectionReference> LevelResultLogManager::PatientLevelResultLogsCollection(
    const people::PatientViewModel* patient) {
  // The check for null has to stay: the lookup falls back to the user without a patient, and the
  // user's results would then pass for the patient's.
  return patient ? people::PlayerSubCollection(patient, LevelResultLog::kCollectionName) : std::nullopt;
}

void LevelResultLogManager::StoreResult(const std::string& id, const catalog::GameExperienceLevel& level,
                                        const app::LevelRuntimeConfiguration& levelRuntimeConfiguration,
                                        LevelResultLog play, const std::optional<LevelEventStream>& events,
                                        const people::PatientViewModel* patient) {
  play.appVersion = app::DeviceApi::GetBuildVersion();
  DescribeLevel(play.level, level);
  play.origin = levelRuntimeConfiguration.origin;
  if (const auto& mission = levelRuntimeConfiguration.missionConfiguration) {
    play.mission = {mission->missionId, mission->levelReference};
  }

  // The session is recorded both as a field and as a flag, and the two must agree. Flags are only
  // added here, so those that the caller has set stay.
  play.inSession = patient != nullptr;
  if (play.inSession) play.SetFlag(LevelResultLogFlag::InSession);
  const auto users = app::UserManager::Instance();
  if (users && users->IsPlayingAsGuest()) play.SetFlag(LevelResultLogFlag::AsGuest);

  cloud::WriteBatch batch = app::FirebaseManager::Firestore().Batch();
  // The same id names both documents, which ties a stream to its result. PlayerCollection throws
  // while nobody is signed in; that reaches the caller before anything is committed, since only
  // the commit is handed to the reporting helper.
  batch.Set(PlayerCollection(LevelResultLog::kCollectionName, patient).Document(id), cloud::ToFields(play));
  if (events) batch.Set(LevelEventStream::Collection(patient).Document(id), cloud::ToFields(*events));
  ReportLostPlayOnFailure(batch.Commit(), events ? "Could not store the level result and its event stream"
                                                 : "Could not store the level result");
}

// Unlike with a lost result, the player is not told when this write fails.
void LevelResultLogManager::StoreEventStream(const std::string& id, const LevelEventStream& events,
                                             const people::PatientViewModel* patient) {
  ReportOnFailure(LevelEventStream::Collection(patient).Document(id).Set(events), "Could not store the event stream");
}

// The result must already be stored, as a Firestore update fails on a document that does not
// exist. That failure reaches whoever awaits the task.
Task<> LevelResultLogManager::UpdateUserFeelingFeedbackSelection(std::string id, int userFeelingFeedbackSelection,
                                                                 people::PatientPtr patient) {
  co_await PlayerCollection(LevelResultLog::kCollectionName, patient.get())
      .Document(id)
      .Update("userFeelingFeedbackSelection", userFeelingFeedbackSelection);
}

Task<LevelResultLogManager::Results> LevelResultLogManager::GetResultLogsFor(
    std::optional<cloud::CollectionReference> collection, DateTime from, DateTime to) {
  // The path keeps users and patients apart. Both dates must match exactly for a hit, so a range
  // that ends at the current moment gets a new key with each call.
  const std::tuple key(Required(collection).Path(), from, to);
  const DateTime now = Time::UtcNow();
  if (const auto cached = levelResultCache_.find(key); cached != levelResultCache_.end()) {
    const CacheItem& item = cached->second;
    // The comparison is strict. At 15:00 on the 10th, a complete answer for a range ending on the
    // 9th at 23:00 is kept for good, while one ending at 00:00 on the 10th is read again after 30
    // seconds until the next day begins.
    const bool isPermanent = item.isComplete && to < now.StartOfDay();
    if (isPermanent || now.SecondsSince(item.InsertedAt) < CACHE_INVALIDATION_TIME_IN_S) co_return item.Data;
  }

  // The end is excluded, so adjoining ranges do not count a result twice. With no order given,
  // Firestore sorts by the field of the range filter, ascending, so beyond the limit it is the
  // latest results that drop out.
  const cloud::QuerySnapshot found = co_await collection->Where("startedAt", cloud::Comparison::GreaterOrEqual, from)
                                         .Where("startedAt", cloud::Comparison::Less, to)
                                         .Limit(MAX_RESULTS)
                                         .Get();
  Results results = found.ConvertTo<LevelResultLog>();
  // `now` dates from before the query, so a range that ended while the query ran does not count as
  // complete. An answer from the device's cache may lack results and is therefore never kept for
  // good.
  levelResultCache_[key] = {Time::UtcNow(), results, !found.isFromCache && now >= to};
  co_return results;
}

Task<LevelResultLogManager::Results> LevelResultLogManager::GetLevelResultLogsForUser(DateTime from, DateTime to) {
  return GetResultLogsFor(UserLevelResultLogsCollection(), from, to);
}

Task<LevelResultLogManager::Results> LevelResultLogManager::GetLevelResultLogsForPatient(
    const people::PatientViewModel* patient, DateTime from, DateTime to) {
  return GetResultLogsFor(PatientLevelResultLogsCollection(patient), from, to);
}

Task<LevelResultLogManager::Results> LevelResultLogManager::GetCachedLevelResultLogs() {
  const auto collection = UserLevelResultLogsCollection();
  const cloud::QuerySnapshot found = co_await Required(collection).Get(cloud::Source::Cache);
  co_return found.ConvertTo<LevelResultLog>();
}

// Only the user's collection is searched, so the id of a patient's result gives none.
Task<std::optional<ResultScreenConfiguration>> LevelResultLogManager::LoadResultScreenConfigurationFor(std::string id) {
  const auto collection = UserLevelResultLogsCollection();
  const cloud::DocumentSnapshot document = co_await Required(collection).Document(id).Get();
  if (!document.Exists()) co_return std::nullopt;
  co_return document.ConvertTo<LevelResultLog>().ToResultScreenConfiguration();
}

}  // namespace orvessa::level
