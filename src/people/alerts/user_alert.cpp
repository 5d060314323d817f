/*
 * Turns an alert's stored text keys into display text and its level data into statistics rows. A
 * text passes through three steps: the source and the key's suffix select a template, the
 * parameters are resolved, and the named placeholders are filled. A missing or blank template ends
 * this early with an empty string.
 */
#include "people/alerts/user_alert.h"

#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "people/patients/patient_data.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/text_template.h"

namespace orvessa::people {
namespace {

using catalog::LocalizationManager;

std::string Table(std::string_view key) { return LocalizationManager::GetLocalizedStringForKey(key); }

std::string SkillsText(const catalog::LocalizedText* text) { return text ? text->ToString() : ""; }

// For the skills sources, the suffix picks the field of a metadata entry, and a key with no known
// suffix goes to the localization table. So "x_title" reads a title, while plain "x" is a table
// key. While the metadata service is absent, keys with a skills suffix give "" instead of being
// looked up in the table, where they don't belong.
std::string Template(std::string_view key, LocalizationSource source) {
  const auto metadata = catalog::MetadataService::Instance();
  const bool skills = source == LocalizationSource::SkillsAlerts || source == LocalizationSource::SkillsActions;
  if (skills && !metadata) {
    const bool ofSkills = key.ends_with("_title") || key.ends_with("_info") || key.ends_with("_detail") ||
                          key.ends_with("_recommendation");
    return ofSkills ? "" : Table(key);
  }
  switch (source) {
    case LocalizationSource::SkillsAlerts: {
      const catalog::Report* report = metadata->GetAlertReportByAlertWithSuffix(key);
      if (key.ends_with("_title")) return SkillsText(report ? &report->info.title : nullptr);
      if (key.ends_with("_info")) {
        // Only the info text has this second place to look; title and detail stay empty without a
        // report.
        if (!report) report = metadata->GetAlertReportElementByAlertWithSuffix(key);
        return SkillsText(report ? &report->info.info : nullptr);
      }
      if (key.ends_with("_detail")) return SkillsText(report ? &report->info.detail : nullptr);
      return Table(key);
    }
    case LocalizationSource::SkillsActions: {
      const catalog::Action* action = metadata->GetAlertActionByAlertWithSuffix(key);
      if (key.ends_with("_title")) return SkillsText(action ? &action->info.title : nullptr);
      if (key.ends_with("_info")) return SkillsText(action ? &action->info.info : nullptr);
      if (key.ends_with("_recommendation")) {
        // The recommendation belongs to the report element, not to the action found above, so it
        // can exist when `action` is null.
        const catalog::Report* element = metadata->GetAlertReportElementByAlertWithSuffix(key);
        return SkillsText(element ? &element->info.recommendation : nullptr);
      }
      return Table(key);
    }
    case LocalizationSource::Local:
      return Table(key);
  }
  // Reached only by a value outside the enumeration, such as a number cast to it.
  return "";
}

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::string UserAlertLocalizedText::ToLocalizedString(LocalizationSource source) const {
  std::string pattern = Template(key, source);
  if (IsBlank(pattern)) return "";
  OrderedMap<std::string, TextArgument> values;
  for (const UserAlertLocalizedParameter& parameter : parameters) {
    values.Set(parameter.key, parameter.localized ? parameter.value : Table(parameter.value));
  }
  // This comes before the filling, so only the template loses its marks and the inserted values
  // keep theirs. The fallback after a failed filling returns the cleared template as well.
  if (LocalizationManager::IsRtlLanguage()) pattern = LocalizationManager::ClearRLMCharacters(pattern);
  try {
    return FillNamedTemplate(pattern, values);
  } catch (const FormatError& error) {
    Log::Error("UserAlertLocalizedText: {} cannot be filled: {}", key, error.what());
    return pattern;
  }
}

LevelDataViewModel AlertLevelData::ToLevelDataViewModel() const {
  // A count of 3 becomes the single triple {3, 0, 0}, with a time triple of zeros to match. The
  // difficulty is not carried over.
  LevelDataViewModel row{{{count, 0, 0}}};
  row.levelId = levelId;
  row.time = {0, 0, 0};
  row.handedness = handedness;
  return row;
}

std::optional<cloud::CollectionReference> UserAlert::Collection(const PatientViewModel* patient) {
  return PlayerSubCollection(patient, "Alerts");
}

}  // namespace orvessa::people
