#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/patients/patient_view_model.h"
#include "platform/cloud/documents.h"
#include "platform/core/time.h"

namespace orvessa::people {

enum class TrainingPlanStatus { Active, Archived };

/// One game of a plan: the modes chosen, and the game's parameters for the plan's levels.
struct TrainingPlanGameSpec {
  std::vector<std::string> modes;
  std::map<std::string, std::string> settings;  ///< Parameter persistence key to value text.

  TrainingPlanGameSpec Copy() const { return *this; }
  bool operator==(const TrainingPlanGameSpec&) const = default;

  static constexpr std::string_view kRecordName = "TrainingPlanGameSpec";
};
BOOST_DESCRIBE_STRUCT(TrainingPlanGameSpec, (), (modes, settings))

/// A level chosen, or switched off, one by one.
struct TrainingPlanLevelSpec {
  enum class LevelStatus { Active, Inactive };

  std::string levelId;
  LevelStatus status = LevelStatus::Active;

  TrainingPlanLevelSpec Copy() const { return *this; }
  bool operator==(const TrainingPlanLevelSpec&) const = default;

  static constexpr std::string_view kRecordName = "TrainingPlanLevelSpec";
};
BOOST_DESCRIBE_STRUCT(TrainingPlanLevelSpec, (), (levelId, status))

struct TrainingPlanSchedule {
  int sessionsPerWeek = 7;
  int sessionLength = 15;  ///< Minutes.

  static constexpr std::string_view kRecordName = "TrainingPlanSchedule";
};
BOOST_DESCRIBE_STRUCT(TrainingPlanSchedule, (), (sessionsPerWeek, sessionLength))

struct TrainingPlanDifficultyLevelSpec {
  int min = 0;
  int max = 5;

  static constexpr std::string_view kRecordName = "TrainingPlanDifficultyLevelSpec";
};
BOOST_DESCRIBE_STRUCT(TrainingPlanDifficultyLevelSpec, (), (min, max))

/// What one patient should train: "UserData/{therapist}/PatientData/{refId}/TrainingPlans/{trainingPlanId}". A
/// patient has at most one active plan; the older ones stay, archived.
struct TrainingPlan {
  /// Skill priorities, as the skills picker sets them.
  enum Priority { Off = 0, Low = 1, Mid = 2, High = 3 };

  std::string trainingPlanId;  ///< Empty for a plan not yet stored.
  TrainingPlanStatus status = TrainingPlanStatus::Active;
  std::string title;
  DateTime createdAt = Time::UtcNow();
  std::map<std::string, TrainingPlanGameSpec> games;  ///< A game counts only while it lists a mode.
  std::map<std::string, int> skills;                  ///< Skill id to priority.
  int minDifficulty = 1;
  bool assessmentsEnabled = false;
  int assessmentsPerWeek = -1;  ///< -1 until set.
  bool focusLevelsEnabled = false;
  int focusLevelsPerWeek = 28;
  std::optional<TrainingPlanSchedule> schedule;
  std::map<std::string, TrainingPlanLevelSpec> levels;

  static constexpr auto kDocumentId = &TrainingPlan::trainingPlanId;
  static constexpr const char* kCollectionName = "TrainingPlans";

  /// None while nobody is signed in, or for a patient without an id.
  static std::optional<cloud::CollectionReference> Collection(const PatientViewModel& patient);

  /// Nothing of the copy is shared with this plan.
  TrainingPlan Clone() const;
  bool ContainsGame(std::string_view gameId) const;
  bool ContainsGameMode(std::string_view gameId, std::string_view gameModeId) const;
  bool IsArchived() const { return status == TrainingPlanStatus::Archived; }
  bool IsActive() const { return status == TrainingPlanStatus::Active; }
  void UpdatePlanId(std::string planId) { trainingPlanId = std::move(planId); }

  /// The modes that the skills of any priority but Off train, each once.
  std::vector<std::string> GetGameModesMatchingSkillSelection() const;
  /// A skill above Off is one of the catalog's assessment skills.
  bool PlanHasValidAssessmentSkills() const;
  bool PlanSupportsFocusMetrics() const { return PlanHasValidAssessmentSkills(); }
  /// The metrics of the skills above Off, in the order of the skills and of their lists, repeats kept.
  std::vector<std::string> GetMetrics() const;

  /// Keeps the games and modes that the user may put in a plan, fills the settings that the selection lacks with the
  /// patient's present values, and makes the selection the plan's games.
  void SetGames(std::map<std::string, TrainingPlanGameSpec> selectedGames, const PatientViewModel& patient);

  static constexpr std::string_view kRecordName = "TrainingPlan";
};
BOOST_DESCRIBE_STRUCT(TrainingPlan, (),
                      (status, title, createdAt, games, skills, minDifficulty, assessmentsEnabled, assessmentsPerWeek,
                       focusLevelsEnabled, focusLevelsPerWeek, schedule, levels))

using TrainingPlanPtr = std::shared_ptr<TrainingPlan>;

}  // namespace orvessa::people
