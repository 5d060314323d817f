/*
 * Resolves a text parameter through layers from the most specific to the most general, and writes
 * the per-game layer back to the preferences. The typed getters go through GetParamString into
 * GetParamInternal, and then parse the text they get. Reads and writes of game entries agree on a
 * name because both build it with MakeScopedKey. The overrides, the change notification and the
 * patient source sit in one process-wide StoreState, so callers share them.
 */
#include "catalog/parameters/experience_configuration_controller.h"

#include "app/navigation/navigation_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "catalog/data/game_experience.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/parameters/parameter_defaults.h"
#include "catalog/ports.h"
#include "platform/core/number_text.h"

namespace orvessa::catalog {
namespace {

using app::AppPreferences;
using Parameters = ExperienceConfigurationController;

struct StoreState {
  app::LevelParameters currentOverrides;
  Notification<const std::string&, const std::string&> onParamValueChanged;
  Ref<PatientSource> patients;
};

// Searches the scene only while the shared reference is empty, so a failed search is tried again
// at the next call. The result can still be null, and callers check it.
Ref<PatientSource> Patients() {
  Ref<PatientSource>& patients = ProcessState<StoreState>().patients;
  if (!patients) patients = Scene::Find<PatientSource>();
  return patients;
}

// A key that is present with an empty text still counts as an answer and ends the search; null
// overrides count as a layer without keys.
std::optional<std::string> Overridden(const app::LevelParameters* overrides, const std::string& key) {
  if (!overrides || !overrides->contains(key)) return std::nullopt;
  return overrides->at(key);
}

}  // namespace

app::LevelParameters& Parameters::CurrentOverrides() { return ProcessState<StoreState>().currentOverrides; }

Notification<const std::string&, const std::string&>& Parameters::OnParamValueChanged() {
  return ProcessState<StoreState>().onParamValueChanged;
}

std::optional<std::string> Parameters::GetParamInternal(std::string_view key, std::optional<std::string> defaultValue,
                                                        const ParamScope& scope) {
  const std::string name(key);
  if (auto value = Overridden(scope.overrides, name)) return value;
  if (auto value = Overridden(&CurrentOverrides(), name)) return value;

  const GameExperienceLevel* level = app::NavigationManager::CurrentLevel();
  // A game given by the caller wins over the running level's mode; with neither, the pointer stays
  // null.
  const GameExperience* game = scope.game ? scope.game : level ? level->gameMode : nullptr;
  if (!game) return defaultValue;

  const auto storedFor = [&](const GameExperience& owner) {
    return AppPreferences::TryGetRemoteString(MakeScopedKey(key, owner.id, scope.patientRefId));
  };
  if (auto value = storedFor(*game)) return value;
  // Goes up one step only: the parent's own parent is not asked.
  if (auto value = game->parent ? storedFor(*game->parent) : std::nullopt) return value;
  // GetString needs a plain text to fall back on, so a missing key without a default would come
  // back as "" and HasParam would report it as set. Asking Has first keeps "none" apart from
  // "empty".
  if (!AppPreferences::Has(key)) return defaultValue;
  return AppPreferences::GetString(key, defaultValue.value_or(""));
}

std::string Parameters::GetParamString(std::string_view key, std::optional<std::string> defaultValue,
                                       const ParamScope& scope) {
  // Filling in the default before the search guarantees that the optional dereferenced below holds
  // a value, since GetParamInternal gives either a found text or this one. A caller's empty text
  // is a default too and is not replaced.
  if (!defaultValue) defaultValue = GetDefaultForParamKey(key, scope.patientRefId);
  return *GetParamInternal(key, std::move(defaultValue), scope);
}

// Just the text "1" is true. An empty text, as from a key without any default, reads as false.
bool Parameters::GetParamBool(std::string_view key, const ParamScope& scope) {
  return StringToBool(GetParamString(key, std::nullopt, scope));
}

// The caller's default replaces a missing value, not an unreadable one: a stored text that does
// not parse gives 0 even when a default was passed.
float Parameters::GetParamFloat(std::string_view key, std::optional<std::string> defaultValueStr,
                                const ParamScope& scope) {
  const std::string text = GetParamString(key, std::move(defaultValueStr), scope);
  const auto number = ParseFloat(text);
  if (!number) Log::Error("Parameter {} setting not valid float {}", key, text);
  return number.value_or(0);
}

// Parses as a float first, so a stored "1.5" gives 1 instead of an error.
int Parameters::GetParamInt(std::string_view key, const GameExperience* game) {
  return TruncateToInt(GetParamFloat(key, std::nullopt, {.game = game}));
}

// Built-in defaults do not count as having the parameter, because the search is started with no
// default at all.
bool Parameters::HasParam(std::string_view key, const ParamScope& scope) {
  return GetParamInternal(key, std::nullopt, scope).has_value();
}

std::string Parameters::GetDefaultForParamKey(std::string_view keyParam,
                                              const std::optional<std::string>& patientRefId) {
  // The key is compared first, so other keys never cause a scene search. When the patient's hand
  // is unknown, the built-in table answers; a left-handed patient gives "1".
  if (keyParam == KeyMiniGameSettingUseLeftHand && app::UserManager::IsPhysician() && Patients()) {
    if (const auto leftHanded = Patients()->IsPatientLeftHanded(patientRefId)) return BoolToString(*leftHanded);
  }
  return std::string(BuiltInParameterDefault(keyParam));
}

void Parameters::SetParamInternal(std::string_view key, std::string_view value, std::string_view gameId) {
  AppPreferences::SetString(MakeScopedKey(key, gameId), value);
}

// Stores before notifying, so a listener that looks into the preferences finds the new value
// there.
void Parameters::SetParamString(const std::string& key, const std::string& value, const GameExperience& game) {
  SetParamInternal(key, value, game.id);
  OnParamValueChanged().Notify(key, value);
}

void Parameters::RemoveParam(const std::string& key, const GameExperience& game) {
  AppPreferences::Delete(MakeScopedKey(key, game.id));
  OnParamValueChanged().Notify(key, GetDefaultForParamKey(key));
}

// When no layer has the key, nothing is deleted and no listener is called.
void Parameters::RemoveParamIfExists(const std::string& key, const GameExperience& game) {
  if (HasParam(key, {.game = &game})) RemoveParam(key, game);
}

std::map<std::string, std::optional<std::string>> Parameters::GetGameExperienceParameters(
    std::string_view gameId, const std::optional<std::string>& patientRefId) {
  std::map<std::string, std::optional<std::string>> parameters;
  // The id is passed in the key's place with an empty game, which gives "game_preferences.g1" for
  // a game "g1": the same text that its single entries start with. The empty map is the fallback,
  // so a game without stored data gives no parameters.
  for (const auto& [key, value] : AppPreferences::GetObject(MakeScopedKey(gameId, {}, patientRefId), cloud::Map())) {
    // The key is kept even when its value is not a text, so the caller can tell it from a key that
    // is not stored.
    parameters[key] = value.TryGet<std::string>() ? std::optional(value.AsString()) : std::nullopt;
  }
  return parameters;
}

// Does not notify the listeners of OnParamValueChanged.
void Parameters::SetGameExperienceParameters(std::string_view gameId, const app::LevelParameters& parameters) {
  AppPreferences::SetObject(MakeScopedKey(gameId, {}), parameters);
}

// Key "k" of game "g1" for patient "p7" becomes "p7.game_preferences.g1.k"; with an empty game id
// it is "p7.game_preferences.k", without a doubled point.
std::string Parameters::MakeScopedKey(std::string_view key, std::string_view gameId,
                                      std::optional<std::string> patientRefId) {
  // An explicit reference skips the search for the patient source. If no patient is being played,
  // the reference stays empty and the prefix falls away.
  if (const auto patients = patientRefId ? nullptr : Patients()) patientRefId = patients->PlayedPatientRefId();
  return fmt::format("{}{}.{}{}{}", patientRefId ? *patientRefId + '.' : "", GameExperienceScope, gameId,
                     gameId.empty() ? "" : ".", key);
}

std::string Parameters::GetCurrentLabelForClimbingSpeedConfiguration(float climbingSpeed) {
  // The tolerance absorbs float rounding. Any speed that is neither 1 nor 1.5, such as 2, gets the
  // p1 label.
  const auto is = [&](float speed) { return std::abs(climbingSpeed - speed) < 0.00001f; };
  return LocalizationManager::GetLocalizedStringForKey(is(1)      ? "mg_parameter_climb_speed_p3"
                                                       : is(1.5f) ? "mg_parameter_climb_speed_p2"
                                                                  : "mg_parameter_climb_speed_p1");
}

}  // namespace orvessa::catalog
