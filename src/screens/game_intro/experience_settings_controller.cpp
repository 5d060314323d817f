/*
 * Turns a game's parameters into a panel of controls, and stores each change made with them.
 * SetGameExperience notes the game and, while playing as a patient, copies its stored values as
 * overrides. LoadConfigurationParameters then filters and groups the parameters, and builds a
 * heading and a list for each group. A changed control calls OnParamValueChanged, which updates
 * the overrides, the store and analytics.
 */
#include "screens/game_intro/experience_settings_controller.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "people/patients/patient_data_manager.h"
#include "screens/popups/animated_popup_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager, catalog::ParamCategory, catalog::ParamType;
using Store = catalog::ExperienceConfigurationController;

struct CategoryTexts {
  std::string title, info;
};

// The strings are localization keys, not finished texts. Where the info key is left out, as for
// Controls, OfferHelp hides the help; where the title is empty too, LoadConfiguration leaves the
// heading's text as the template has it.
CategoryTexts TextsOf(ParamCategory category) {
  switch (category) {
    case ParamCategory::GameSettings:
      return {"mg_settings_title", "mg_settings_info"};
    case ParamCategory::GraphMotorShapes:
      return {"mg_settings_tittle_shape", "mg_settings_info_shape"};
    case ParamCategory::GraphMotorNumbers:
      return {"mg_settings_tittle_number", "mg_settings_info_number"};
    case ParamCategory::GraphMotorLetters:
      return {"mg_settings_tittle_letter"};
    case ParamCategory::GameSettingsAdvanced:
      return {"mg_settings_advanced_title", "mg_settings_advanced_info"};
    case ParamCategory::Controls:
      return {"mg_settings_controls_title"};
    case ParamCategory::Guidance:
      return {"mg_settings_guidance_title"};
    default:
      return {};
  }
}

/// For a heading or a control. Help is offered only where it has been written.
template <class Row>
void OfferHelp(Row& row, const std::string& title, const std::string& info) {
  if (row.infoContainer) row.infoContainer->SetActive(!info.empty() && LocalizationManager::ContainsKey(info));
  // The strings are captured as copies, because the action runs later, when the caller's local
  // texts are gone.
  row.InfoAction = [title, info] { ExperienceSettingsController::OnInfoClicked(title, info); };
}

bool IsOffered(const catalog::GameExperience& game, const catalog::ParamConfigurationPtr& parameter) {
  // What a mode shares with its parent game is not offered again for the mode.
  if (game.parent && std::ranges::count(game.parent->gameExperienceParams, parameter) > 0) return false;
  // AddControl would turn these two types into an on/off switch, so they have to be dropped here.
  if (parameter->Type() == ParamType::Separator || parameter->Type() == ParamType::String) return false;
  return !parameter->isExperimental || app::UserManager::IsDeveloper();
}

}  // namespace

void ExperienceSettingsController::OnCreate() {
  if (closeBtn) Keep(closeBtn->onClick.Add([this] { OnCloseClicked(); }));
  if (backBtn) Keep(backBtn->onClick.Add([this] { OnBackClicked(); }));
}

bool ExperienceSettingsController::IsPatientPreferencesMode() {
  const auto patients = people::PatientDataManager::Instance();
  return patients->IsActive() && patients->IsPlayingAsPatient();
}

void ExperienceSettingsController::SetGameExperience(const catalog::GameExperience& experience) {
  gameExperience_ = &experience;
  // Overrides left from the previous game would otherwise be used for the new one when the patient
  // mode is off.
  gameExperienceOverrideParams_.reset();
  if (IsPatientPreferencesMode()) {
    auto& overrides = gameExperienceOverrideParams_.emplace().levelPreferences;
    // Parameters without a value are skipped, so the overrides hold only what has been set.
    for (const auto& [key, value] : Store::GetGameExperienceParameters(experience.id))
      if (value) overrides[key] = *value;
  }
  LoadConfigurationParameters();
}

void ExperienceSettingsController::LoadConfigurationParameters() {
  std::vector<std::pair<ParamCategory, Parameters>> groups;  // In the order of their first parameters.
  for (const auto& parameter : gameExperience_->gameExperienceParams) {
    if (!IsOffered(*gameExperience_, parameter)) continue;
    // With showOnlyBaseConfiguration there is a single group, GameSettings. A Controls parameter
    // is then skipped for a game by the next check, but for an experience that is not a game it is
    // listed under GameSettings.
    const ParamCategory category = showOnlyBaseConfiguration ? ParamCategory::GameSettings : parameter->category;
    if (category != parameter->category && gameExperience_->IsGame()) continue;
    auto group = std::ranges::find_if(groups, [&](const auto& other) { return other.first == category; });
    // Inserting may move the vector's storage, so the iterator is taken anew from the result.
    // Parameters of Guidance, Controls and Guidance give two groups, Guidance with two entries and
    // then Controls with one.
    if (group == groups.end()) group = groups.insert(group, {category, {}});
    group->second.push_back(parameter);
  }
  listContainer->DestroyChildren();
  for (const auto& [category, parameters] : groups) LoadConfiguration(category, parameters);
  if (groups.empty()) Hide();
}

// Nothing in this class switches the panel or its companions on again. The owner does so before
// the next SetGameExperience, as ExperienceIntroController::PopulateSettings shows.
void ExperienceSettingsController::Hide() {
  Object().SetActive(false);
  for (const Ref<SceneObject>& companion : objectsToHideOnHide) companion->SetActive(false);
}

void ExperienceSettingsController::LoadConfiguration(ParamCategory catKey, const Parameters& catParams) {
  const CategoryTexts texts = TextsOf(catKey);
  auto& heading = Instantiate(settingsTitle, listContainer.Get()).Get<level::SettingsCategoryUIController>();
  if (!texts.title.empty()) LocalizationManager::LocalizeTMP(heading.title, texts.title);
  OfferHelp(heading, texts.title, texts.info);

  SceneObject& list = Instantiate(settingsList, listContainer.Get());
  for (const auto& parameter : catParams) {
    // The divider goes in before each control except the first, so in a list that starts empty
    // three controls get two dividers.
    if (listDividerPrefab && list.ChildCount() > 0) Instantiate(listDividerPrefab, &list);
    level::SettingControl& control = AddControl(list, *parameter);
    LocalizationManager::LocalizeTMP(control.titleTMP, parameter->title);
    OfferHelp(control, parameter->title, parameter->infoKey);
    control.BindViewForChanges(parameter->persistenceKey);
  }
}

level::SettingControl& ExperienceSettingsController::AddControl(
    SceneObject& list, const catalog::GameExperienceParamConfiguration& parameter) {
  const std::string& key = parameter.persistenceKey;
  const auto make = [&](const Template& source) -> SceneObject& {
    return Instantiate(source, {.parent = &list, .name = key});
  };
  // The value is set before anyone listens, so that showing it does not store it.
  const auto bind = [&](level::SettingControl& control, Notification<const std::string&>& changed) -> auto& {
    // The pointer is null unless the game is being played as a patient.
    const auto* overrides = gameExperienceOverrideParams_ ? &gameExperienceOverrideParams_->levelPreferences : nullptr;
    control.SetValue(Store::GetParamString(key, std::nullopt, {.game = gameExperience_, .overrides = overrides}));
    // The control keeps the subscription to its own event, so the panel gathers no old ones as the
    // list is rebuilt.
    control.Keep(changed.Add([this, key](const std::string& value) { OnParamValueChanged(key, value); }));
    return control;
  };

  if (parameter.Type() == ParamType::MultiToggle) {
    auto& choice = make(multiTogglePrefab).Get<level::MultiToggleController>();
    // The choices are set before bind, so that SetValue meets a control that already has them. The
    // slider below keeps the same order.
    choice.UpdateToggles(parameter.values, parameter.keepsSides);
    return bind(choice, choice.OnToggleValueChangedEvent);
  }
  if (parameter.Type() == ParamType::Slider) {
    auto& slider = make(sliderPrefab).Get<level::SliderSettingsController>();
    slider.UpdateValues(parameter.values);
    return bind(slider, slider.OnSliderValueChangedEvent);
  }
  // Whatever is neither a multi-toggle nor a slider ends up as an on/off switch.
  auto& onOff = make(onOffTogglePrefab).Get<level::OnOffToggleSettingsController>();
  return bind(onOff, onOff.OnToggleValueChangedEvent);
}

void ExperienceSettingsController::OnParamValueChanged(const std::string& param, const std::string& newValue) {
  // The overrides are a separate copy, so they need the new value as well; otherwise a later
  // lookup through them would be given the old one.
  if (gameExperienceOverrideParams_) gameExperienceOverrideParams_->levelPreferences[param] = newValue;
  Store::SetParamString(param, newValue, *gameExperience_);
  app::AnalyticsManager::TrackGameParamChanged(param, newValue);
}

void ExperienceSettingsController::OnInfoClicked(const std::string& infoTitle, const std::string& info) {
  app::PredefinedDialogs::ShowInfoDialog(infoTitle, info);
}

void ExperienceSettingsController::OnCloseClicked() {
  // The same controller serves with and without a popup component. With one, the popup does the
  // hiding; without it, the object is switched off directly.
  if (const auto popup = Object().Find<AnimatedPopupController>()) {
    popup->Hide();
  } else {
    Object().SetActive(false);
  }
}

void ExperienceSettingsController::CloseScreen() { StackOf(*this).CloseExperienceSettingsScreen(true); }

}  // namespace orvessa::screens
