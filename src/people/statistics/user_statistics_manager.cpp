/*
 * Locates the statistics of the signed-in user or of a patient and reads single documents from
 * there. Both reads go the same way: resolve the root, fetch one document, answer none if it does
 * not exist and convert it otherwise.
 */
#include "people/statistics/user_statistics_manager.h"

#include "people/patients/patient_data.h"

namespace orvessa::people {
namespace {

// Throws for a missing root, so that an empty result of the reads is left to mean a missing
// document.
cloud::CollectionReference RequireRoot(const PatientViewModel* patient) {
  auto root = UserStatisticsManager::StatisticsRoot(patient);
  if (!root) throw cloud::Error(cloud::ErrorCode::FailedPrecondition, "Nobody is signed in");
  return std::move(*root);
}

}  // namespace

std::optional<cloud::CollectionReference> UserStatisticsManager::StatisticsRoot(const PatientViewModel* patient) {
  return PlayerSubCollection(patient, StatisticsCollectionName);
}

std::optional<cloud::CollectionReference> UserStatisticsManager::PatientStatisticsCollection(
    const PatientViewModel* patient) {
  // `StatisticsRoot` takes null for the signed-in user, so without this check a missing patient
  // would yield the user's own statistics.
  if (!patient) return std::nullopt;
  return StatisticsRoot(patient);
}

Task<std::optional<AggregatedStatistics>> UserStatisticsManager::GetAggregatedResultLevelLogs(std::string date,
                                                                                              std::string interval,
                                                                                              PatientPtr patient) {
  // The interval names a collection below the aggregate document and the date a document in it, as
  // in AggregatedResultLevelLogs/Weekly/date.
  const cloud::DocumentReference document =
      UserStatisticsAggregatedResultLevelLogs(RequireRoot(patient.get())).Collection(interval).Document(date);
  const cloud::DocumentSnapshot snapshot = co_await document.Get();
  if (!snapshot.Exists()) co_return std::nullopt;
  co_return snapshot.ConvertTo<AggregatedStatistics>();
}

Task<std::optional<InsightData>> UserStatisticsManager::GetInsights(PatientPtr patient) {
  const cloud::DocumentSnapshot snapshot = co_await UserStatisticsInsights(RequireRoot(patient.get())).Get();
  if (!snapshot.Exists()) co_return std::nullopt;
  co_return snapshot.ConvertTo<InsightData>();
}

}  // namespace orvessa::people
