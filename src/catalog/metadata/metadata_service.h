#pragma once

#include <optional>
#include <set>

#include "app/singleton.h"
#include "catalog/metadata/metadata_db.h"

namespace orvessa::catalog {

/// Loads the skills database, adds its metrics' texts to the localization table and answers look-ups. A look-up that
/// finds nothing gives null. Without a readable database everything is empty.
class MetadataService : public app::SingletonAppManager<MetadataService> {
 public:
  static constexpr std::string_view skillsDbFilePath = "skills_db";

  /// Replaces the database.
  void Load(std::string_view json);

  const Skill* GetSkillById(std::string_view skillId) const;
  /// Of a repeated id, these three give the later entry.
  const Metric* GetMetricById(std::string_view metricId) const;
  const GameMode* GetgameModeById(std::string_view modeId) const;
  const Diagnosis* GetDiagnosisById(std::string_view diagnosisId) const;

  const std::vector<Diagnosis>& GetAllDiagnosis() const { return db_.diagnoses; }
  const std::vector<SkillCategory>& GetAllCategories() const { return db_.skillCategories; }
  /// With `filter`, only those trained by a mode that the user could play when this was first asked.
  const std::vector<Skill>& GetAllSkills(bool filter);
  std::vector<std::string> GetSkillsFor(const std::vector<std::string>& gameModes) const;
  std::set<std::string> GetGameModesFor(const std::vector<std::string>& skills) const;
  /// The current id of a metric that is given by its old one; any other id as it is.
  std::string SanitizeId(std::string_view metricId) const;

  const Report* GetAlertReportById(std::string_view alertId) const;
  const Report* GetAlertReportElementById(std::string_view alertId) const;
  /// The first entry whose id the alert starts with.
  const Report* GetAlertReportByAlertWithSuffix(std::string_view alertWithSuffix) const;
  const Report* GetAlertReportElementByAlertWithSuffix(std::string_view alertWithSuffix) const;
  const Action* GetAlertActionByAlertWithSuffix(std::string_view alertWithSuffix) const;

 private:
  void DoOnAwake() override;

  MetadataDB db_;
  std::optional<std::vector<Skill>> allFilteredSkills_;
};

}  // namespace orvessa::catalog
