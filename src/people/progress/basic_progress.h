#pragma once

#include "people/patients/patient_view_model.h"

namespace orvessa::people {

/// A player's figures on one level. Times are seconds.
struct BasicLevelProgress {
  int playCount = 0;
  int successCount = 0;
  double totalPlayTime = 0;
  double minSuccessTime = 0;
  double maxSuccessTime = 0;
  int maxScore = 0;
  int maxStarCount = 0;  ///< Of the best play.
  int totalStarCount = 0;
};
BOOST_DESCRIBE_STRUCT(BasicLevelProgress, (),
                      (playCount, successCount, totalPlayTime, minSuccessTime, maxSuccessTime, maxScore, maxStarCount,
                       totalStarCount))

/// The document "Progress/BasicProgress" of a user or a patient, which the backend works out from their results.
struct BasicProgress {
  static constexpr const char* kCollectionName = "Progress";
  static constexpr const char* kDocumentName = "BasicProgress";

  int playCount = 0;
  int successCount = 0;
  double totalPlayTime = 0;
  int starCount = 0;
  cloud::Value __duplicate;                             ///< The backend's; carried, not read.
  std::map<std::string, BasicLevelProgress> levelData;  ///< By level id.

  /// The patient's document or, for null, the user's; none while nobody is signed in.
  static std::optional<cloud::DocumentReference> DocumentRef(const PatientViewModel* patient) {
    const auto collection = PlayerSubCollection(patient, kCollectionName);
    return collection ? std::optional(collection->Document(kDocumentName)) : std::nullopt;
  }

  /// 0 for a level that was never won.
  int BestStars(const std::string& levelId) const {
    const auto level = levelData.find(levelId);
    return level != levelData.end() ? level->second.maxStarCount : 0;
  }
};
BOOST_DESCRIBE_STRUCT(BasicProgress, (), (playCount, successCount, totalPlayTime, starCount, __duplicate, levelData))

}  // namespace orvessa::people
