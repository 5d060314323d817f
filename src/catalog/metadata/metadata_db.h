#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The records of the skills database, data/text/skills_db.json.
namespace orvessa::catalog {

struct LocalizedText {
  std::string en, he, ar;

  /// In the app's language, or in English where that text is empty.
  std::string ToString() const;
};

struct InfoText {
  LocalizedText title, shortlabel, subtitle, info;
};

struct ReportInfo {
  LocalizedText title, detail, info, recommendation;
};

struct SkillCategory {
  std::string id;
  InfoText info;
};

struct Skill {
  std::string id, category;
  InfoText info;
  std::vector<std::string> gameModes, metrics;
};

struct Metric {
  std::string id;
  std::string oldKey;  ///< Another id under which results know it; may be empty.
  InfoText info;
};

struct GameMode {
  std::string id;
  InfoText info;
  std::vector<std::string> metrics, focusMetrics;
};

struct Report {
  std::string id;  ///< A prefix of alert ids.
  std::vector<std::string> actions;
  ReportInfo info;
};

struct Action {
  std::string id;
  InfoText info;
};

struct Diagnosis {
  std::string id;
  InfoText info;
};

struct MetadataDB {
  std::vector<Skill> skills;
  std::vector<Metric> metrics;
  std::vector<Diagnosis> diagnoses;
  std::vector<SkillCategory> skillCategories;
  std::vector<Report> report, reportElements;
  std::vector<Action> actions;
  std::vector<GameMode> modes;

  /// A field that is absent or null stays empty. Throws for malformed JSON or a field of the wrong type.
  static MetadataDB Parse(std::string_view json);
};

}  // namespace orvessa::catalog
