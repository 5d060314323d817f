#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "app/singleton.h"
#include "level/events/level_event_stream.h"
#include "level/results/level_result_log.h"
#include "platform/cloud/documents.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}
namespace orvessa::people {
struct PatientViewModel;
}

namespace orvessa::level {

/// Writes each play's result under whoever plays, and reads results back by date.
class LevelResultLogManager : public app::SingletonAppManager<LevelResultLogManager> {
 public:
  using Results = std::vector<LevelResultLog>;

  static constexpr size_t MAX_RESULTS = 500;
  static constexpr double CACHE_INVALIDATION_TIME_IN_S = 30;

  /// None without a user, or for a null patient.
  static std::optional<cloud::CollectionReference> UserLevelResultLogsCollection();
  static std::optional<cloud::CollectionReference> PatientLevelResultLogsCollection(
      const people::PatientViewModel* patient);

  /// `play` holds what was measured; the level, the app, the player and how the level was started are added here.
  /// The play's event stream, if any, is stored in the same write, so that neither is kept without the other. These
  /// go to `patient`, the patient who was played as when the level started, or to the user for none.
  /// Returns at once: a failure goes to the log and the crash reporter.
  static void StoreResult(const std::string& id, const catalog::GameExperienceLevel& level,
                          const app::LevelRuntimeConfiguration& levelRuntimeConfiguration, LevelResultLog play,
                          const std::optional<LevelEventStream>& events, const people::PatientViewModel* patient);
  /// Of a play whose result could not be built.
  static void StoreEventStream(const std::string& id, const LevelEventStream& events,
                               const people::PatientViewModel* patient);
  static Task<> UpdateUserFeelingFeedbackSelection(std::string id, int userFeelingFeedbackSelection,
                                                   people::PatientPtr patient);

  /// The results started in [from, to), at most MAX_RESULTS. An answer is reused for half a minute; for good, when it
  /// was read after a range that ended before today.
  Task<Results> GetResultLogsFor(std::optional<cloud::CollectionReference> collection, DateTime from, DateTime to);
  Task<Results> GetLevelResultLogsForUser(DateTime from, DateTime to);
  Task<Results> GetLevelResultLogsForPatient(const people::PatientViewModel* patient, DateTime from, DateTime to);
  /// All of the user's results that this device holds, without asking the backend.
  static Task<Results> GetCachedLevelResultLogs();
  /// Of one of the user's results; none when it does not exist.
  static Task<std::optional<ResultScreenConfiguration>> LoadResultScreenConfigurationFor(std::string id);

 private:
  void OnFirstFrame() override;

  struct CacheItem {
    DateTime InsertedAt;
    Results Data;
    bool isComplete = false;  ///< The backend gave it, after the range had ended.
  };

  std::map<std::tuple<std::string, DateTime, DateTime>, CacheItem> levelResultCache_;
};

}  // namespace orvessa::level
