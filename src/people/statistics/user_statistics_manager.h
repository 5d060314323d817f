#pragma once

#include "app/singleton.h"
#include "people/patients/patient_view_model.h"
#include "people/statistics/aggregated_statistics.h"
#include "people/statistics/insight_data.h"
#include "platform/cloud/documents.h"
#include "platform/core/task.h"

namespace orvessa::people {

/// Reads the statistics and insights that the backend works out, of the signed-in user or of one of a therapist's
/// patients. It keeps nothing: every call reads anew, from the backend or, offline, from the cache.
class UserStatisticsManager : public app::SingletonAppManager<UserStatisticsManager> {
 public:
  static constexpr const char* StatisticsCollectionName = "Statistics";

  /// The statistics root of the user or, given one, the patient; none while nobody is signed in.
  static std::optional<cloud::CollectionReference> StatisticsRoot(const PatientViewModel* patient);
  /// The signed-in user's statistics root; none while nobody is signed in.
  static std::optional<cloud::CollectionReference> UserStatistics() { return StatisticsRoot(nullptr); }
  /// The patient's statistics root; none for no patient, one without an id, or while nobody is signed in.
  static std::optional<cloud::CollectionReference> PatientStatisticsCollection(const PatientViewModel* patient);
  /// The documents of a root: the periods' aggregates lie in collections under the first.
  static cloud::DocumentReference UserStatisticsAggregatedResultLevelLogs(
      const cloud::CollectionReference& collection) {
    return collection.Document("AggregatedResultLevelLogs");
  }
  static cloud::DocumentReference UserStatisticsInsights(const cloud::CollectionReference& collection) {
    return collection.Document("Insights");
  }

  /// Of one period: `date` its key and `interval` its name ("Daily", "Weekly", "Monthly"). None when the period has no
  /// document, that is no plays. Fails when it cannot be read or converted, or nobody is signed in.
  static Task<std::optional<AggregatedStatistics>> GetAggregatedResultLevelLogs(std::string date, std::string interval,
                                                                                PatientPtr patient);
  /// None when there are none yet.
  static Task<std::optional<InsightData>> GetInsights(PatientPtr patient);
};

}  // namespace orvessa::people
