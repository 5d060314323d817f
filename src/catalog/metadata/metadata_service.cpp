/*
 * Holds the parsed skills database and answers look-ups over it with linear searches. Load parses
 * first, and only on success drops the filtered cache and adds the metric texts to LocalizationDB.
 * Look-ups for single records and whole lists return pointers or references into db_ or the cache,
 * so these must not be kept across a Load. First, Last and FirstPrefixOf differ in which of
 * several matching records wins.
 */
#include "catalog/metadata/metadata_service.h"

#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_db.h"
#include "platform/core/strings.h"
#include "platform/scene/assets.h"

namespace orvessa::catalog {
namespace {

template <class Record>
const Record* First(const std::vector<Record>& records, std::string_view id) {
  const auto found = std::ranges::find(records, id, &Record::id);
  return found == records.end() ? nullptr : &*found;
}

template <class Record>
const Record* Last(const std::vector<Record>& records, std::string_view key,
                   std::string Record::* field = &Record::id) {
  // Searches from the back: with the ids a, b, a it finds the third record. The field parameter
  // lets SanitizeId search by oldKey.
  const auto found = std::ranges::find(records.rbegin(), records.rend(), key, field);
  return found == records.rend() ? nullptr : &*found;
}

template <class Record>
const Record* FirstPrefixOf(const std::vector<Record>& records, std::string_view text) {
  // The order of the records decides, not the length of the match: with the ids low and low_speed
  // in this order, low_speed_left gives low. A record with an empty id matches every text.
  const auto found = std::ranges::find_if(records, [&](const Record& record) { return text.starts_with(record.id); });
  return found == records.end() ? nullptr : &*found;
}

bool TrainsInAny(const Skill& skill, const std::vector<std::string>& gameModes) {
  // One shared mode is enough; an empty list on either side gives false.
  return std::ranges::find_first_of(skill.gameModes, gameModes) != skill.gameModes.end();
}

void Inject(const std::string& key, const LocalizedText& text) {
  LocalizationDB::InjectEntry("en", key, text.en);
  LocalizationDB::InjectEntry("ar", key, text.ar);
  LocalizationDB::InjectEntry("he", key, text.he);
}

void InjectSuffixed(const std::string& id, const InfoText& texts) {
  Inject(id + "_title", texts.title);
  Inject(id + "_subtitle", texts.subtitle);
  Inject(id + "_info", texts.info);
  Inject(id + "_shortlabel", texts.shortlabel);
}

}  // namespace

void MetadataService::DoOnAwake() { Load(LoadTextResource(skillsDbFilePath).value_or("")); }

void MetadataService::Load(std::string_view json) {
  // db_ is assigned only after Parse has returned, so when it throws, the earlier database, cache
  // and injected texts stay.
  if (!Guarded("MetadataService: Could not parse metadata db", [&] { db_ = MetadataDB::Parse(json); })) return;
  allFilteredSkills_.reset();
  for (const Metric& metric : db_.metrics) {
    // A metric with the id m gets its title under m as well as under m_title; an old key gets the
    // suffixed forms only.
    Inject(metric.id, metric.info.title);
    InjectSuffixed(metric.id, metric.info);
    if (!IsBlank(metric.oldKey)) InjectSuffixed(metric.oldKey, metric.info);
  }
}

const Skill* MetadataService::GetSkillById(std::string_view skillId) const { return First(db_.skills, skillId); }

const Metric* MetadataService::GetMetricById(std::string_view metricId) const { return Last(db_.metrics, metricId); }

const GameMode* MetadataService::GetgameModeById(std::string_view modeId) const { return Last(db_.modes, modeId); }

const Diagnosis* MetadataService::GetDiagnosisById(std::string_view diagnosisId) const {
  return Last(db_.diagnoses, diagnosisId);
}

const std::vector<Skill>& MetadataService::GetAllSkills(bool filter) {
  if (!filter) return db_.skills;
  if (allFilteredSkills_) return *allFilteredSkills_;

  std::vector<std::string> playable;
  for (const GameExperience* game : CatalogManager::GetAllGameExperiences(true)) {
    for (const GameExperience* mode : game->GameExperienceModes()) playable.push_back(mode->id);
  }
  // emplace copies db_.skills into the cache and the erasing works on that copy, so db_ keeps the
  // full list for the other look-ups.
  std::erase_if(allFilteredSkills_.emplace(db_.skills),
                [&](const Skill& skill) { return !TrainsInAny(skill, playable); });
  return *allFilteredSkills_;
}

std::vector<std::string> MetadataService::GetSkillsFor(const std::vector<std::string>& gameModes) const {
  std::vector<std::string> ids;
  for (const Skill& skill : db_.skills) {
    if (TrainsInAny(skill, gameModes)) ids.push_back(skill.id);
  }
  return ids;
}

std::set<std::string> MetadataService::GetGameModesFor(const std::vector<std::string>& skills) const {
  std::set<std::string> modes;
  for (const std::string& id : skills) {
    // Takes the later entry of a repeated skill id, whereas GetSkillById takes the first. Unknown
    // ids add nothing, and a mode shared by several skills appears once.
    if (const Skill* skill = Last(db_.skills, id)) modes.insert(skill->gameModes.begin(), skill->gameModes.end());
  }
  return modes;
}

std::string MetadataService::SanitizeId(std::string_view metricId) const {
  // Metrics without an old key hold an empty one, so an empty id would otherwise match the last of
  // them.
  const Metric* renamed = metricId.empty() ? nullptr : Last(db_.metrics, metricId, &Metric::oldKey);
  return renamed ? renamed->id : std::string(metricId);
}

const Report* MetadataService::GetAlertReportById(std::string_view alertId) const { return First(db_.report, alertId); }

const Report* MetadataService::GetAlertReportElementById(std::string_view alertId) const {
  return First(db_.reportElements, alertId);
}

const Report* MetadataService::GetAlertReportByAlertWithSuffix(std::string_view alertWithSuffix) const {
  return FirstPrefixOf(db_.report, alertWithSuffix);
}

const Report* MetadataService::GetAlertReportElementByAlertWithSuffix(std::string_view alertWithSuffix) const {
  return FirstPrefixOf(db_.reportElements, alertWithSuffix);
}

const Action* MetadataService::GetAlertActionByAlertWithSuffix(std::string_view alertWithSuffix) const {
  return FirstPrefixOf(db_.actions, alertWithSuffix);
}

}  // namespace orvessa::catalog
