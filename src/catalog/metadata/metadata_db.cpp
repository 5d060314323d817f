/*
 * Turns the JSON skills database into plain structs and picks the language of their texts.
 * MetadataDB::Parse reads the top-level lists; the JSON library then calls the from_json overloads
 * for the records and their nested texts, and these go through Fields, which decides how absent or
 * null fields are treated. The overloads must stay in the namespace of the structs, because the
 * library finds them by argument-dependent lookup.
 */
#include "catalog/metadata/metadata_db.h"

#include <nlohmann/json.hpp>

#include "catalog/localization/localization_manager.h"

namespace orvessa::catalog {
namespace {

using Json = nlohmann::json;

class Fields {
 public:
  // Throws unless the value is a JSON object, so a null inside a list of records is an error
  // although a null field is not. Keeps a reference: the JSON value must outlive this object.
  explicit Fields(const Json& json) : object_(json.get_ref<const Json::object_t&>()) {}

  template <class T>
  const Fields& Read(const char* name, T& value) const {
    if (const auto field = object_.find(name); field != object_.end() && !field->second.is_null()) {
      field->second.get_to(value);
    }
    return *this;
  }

 private:
  const Json::object_t& object_;
};

}  // namespace

// The JSON library finds these by their name.

static void from_json(const Json& json, LocalizedText& text) {
  Fields(json).Read("en", text.en).Read("he", text.he).Read("ar", text.ar);
}

static void from_json(const Json& json, InfoText& text) {
  Fields(json)
      .Read("title", text.title)
      .Read("shortlabel", text.shortlabel)
      .Read("subtitle", text.subtitle)
      .Read("info", text.info);
}

static void from_json(const Json& json, ReportInfo& text) {
  Fields(json)
      .Read("title", text.title)
      .Read("detail", text.detail)
      .Read("info", text.info)
      .Read("recommendation", text.recommendation);
}

template <class Record>
static Fields ReadIdAndInfo(const Json& json, Record& record) {
  // The returned copy refers to the same JSON object, so callers can chain further reads onto it.
  return Fields(json).Read("id", record.id).Read("info", record.info);
}

static void from_json(const Json& json, SkillCategory& category) { ReadIdAndInfo(json, category); }
static void from_json(const Json& json, Action& action) { ReadIdAndInfo(json, action); }
static void from_json(const Json& json, Diagnosis& diagnosis) { ReadIdAndInfo(json, diagnosis); }
static void from_json(const Json& json, Metric& metric) { ReadIdAndInfo(json, metric).Read("old_key", metric.oldKey); }
static void from_json(const Json& json, Report& report) { ReadIdAndInfo(json, report).Read("actions", report.actions); }

static void from_json(const Json& json, Skill& skill) {
  ReadIdAndInfo(json, skill)
      .Read("category", skill.category)
      .Read("game_modes", skill.gameModes)
      .Read("metrics", skill.metrics);
}

static void from_json(const Json& json, GameMode& mode) {
  ReadIdAndInfo(json, mode).Read("metrics", mode.metrics).Read("focus_metrics", mode.focusMetrics);
}

MetadataDB MetadataDB::Parse(std::string_view json) {
  MetadataDB db;
  // The parsed document is a temporary that lives until the end of this one statement. Splitting
  // the chain would leave Fields referring to destroyed data.
  Fields(Json::parse(json))
      .Read("skills", db.skills)
      .Read("metrics", db.metrics)
      .Read("diagnoses", db.diagnoses)
      .Read("skill_categories", db.skillCategories)
      .Read("report", db.report)
      .Read("report_elements", db.reportElements)
      .Read("actions", db.actions)
      .Read("modes", db.modes);
  return db;
}

std::string LocalizedText::ToString() const {
  if (LocalizationManager::IsArabic() && !ar.empty()) return ar;
  // In an Arabic app with an empty ar, IsHebrew is false and the result is en, even if that is
  // empty too.
  return LocalizationManager::IsHebrew() && !he.empty() ? he : en;
}

}  // namespace orvessa::catalog
