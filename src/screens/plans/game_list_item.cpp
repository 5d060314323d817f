/*
 * Fills the rows of the games picker: a game with its switch, a foldable list of its modes, and
 * controls for its parameters. A switched mode reports up to GameListItem::OnGameModeSelected,
 * which brings the game's switch into line and hands the mode on to the picker's callback. A click
 * on the game's switch runs down to the modes, and their reports come back up the same way. Both
 * directions meet in the game's switch, so suppressToggleUpdate_ marks a change that must not run
 * down again.
 */
#include "screens/plans/game_list_item.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/ui/settings/setting_controls.h"
#include "platform/animation/tween/tweens.h"
#include "util/scene/transform_extensions.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager, catalog::ParamType;
using catalog::ParamConfigurationPtr;

constexpr float kArrowSeconds = 0.6f;

// Without an access manager nothing is allowed, so no mode gets a row.
bool AllowedInPlans(const catalog::GameExperience* experience) {
  const auto access = app::AppAccessManager::Instance();
  return access && access->IsExperienceAllowedInTherapyPlan(experience);
}

/// The game's parameters, then those of each mode that are new, under the mode's heading.
std::vector<ParamConfigurationPtr> ParametersOf(const catalog::GameExperience& game) {
  std::vector<ParamConfigurationPtr> parameters = game.PublicGameExperienceParams();
  const bool developer = app::UserManager::IsDeveloper();
  for (const catalog::GameExperience* mode : game.GameExperienceModes()) {
    if (!AllowedInPlans(mode)) continue;
    std::vector<ParamConfigurationPtr> added;
    for (const ParamConfigurationPtr& parameter : mode->PublicGameExperienceParams()) {
      // Compared by pointer: a parameter that this mode shares with the game or an earlier mode is
      // listed once, under the first of them.
      if (std::ranges::find(parameters, parameter) != parameters.end()) continue;
      if (!parameter->isExperimental || developer) added.push_back(parameter);
    }
    if (added.empty()) continue;
    auto separator = std::make_shared<catalog::GameExperienceParamConfiguration>();
    separator->type = ParamType::Separator;
    separator->title = mode->gameExperienceTitle;
    parameters.push_back(std::move(separator));
    parameters.insert(parameters.end(), added.begin(), added.end());
  }
  return parameters;
}

// Control needs titleTMP, infoContainer and InfoAction. The info container shows only when the
// parameter has an info key that the localization knows. InfoAction holds copies of both strings,
// so it does not depend on the parameter staying alive.
template <class Control>
void OfferHelp(Control& control, const catalog::GameExperienceParamConfiguration& parameter) {
  if (control.titleTMP) LocalizationManager::LocalizeTMP(control.titleTMP, parameter.title);
  if (control.infoContainer) {
    control.infoContainer->SetActive(!parameter.infoKey.empty() && LocalizationManager::ContainsKey(parameter.infoKey));
  }
  control.InfoAction = [title = parameter.title, info = parameter.infoKey] {
    app::PredefinedDialogs::ShowInfoDialog(title, info);
  };
}

}  // namespace

// A mode.

void GameModeListItem::UpdateUI(const catalog::GameExperience& gameMode,
                                std::function<void(const catalog::GameExperience&, bool)> onGameModeSelected,
                                const people::TrainingPlan& plan) {
  gameMode_ = &gameMode;
  if (title) LocalizationManager::LocalizeTMP(title, gameMode.gameExperienceTitle);
  if (!toggle) return;
  // Subscribed before SetOn, so a switch that moves here reports to the game row just as a click
  // does.
  toggleListener_ = toggle->onValueChanged.Add([this, onGameModeSelected](bool on) {
    if (gameMode_) onGameModeSelected(*gameMode_, on);
  });
  toggle->SetOn(plan.ContainsGameMode(gameMode.GetGameExperienceId(), gameMode.id));
}

void GameModeListItem::ToggleGameMode(bool isToggled) {
  if (!toggle || !toggle->IsInteractable() || !gameMode_) return;
  // For a mode that is inactive by default, a request for on gives shown = false: a switch that is
  // on goes off, and one that is off only reports false again.
  const bool shown = isToggled && !gameMode_->IsDefaultInactiveInPlan();
  if (toggle->IsOn() != shown) {
    toggle->SetOn(shown);
  } else {
    // The game row hears of every mode, also of one whose switch did not move, but only ever its real state.
    toggle->onValueChanged.Notify(shown);
  }
}

// A game.

void GameListItem::OnCreate() {
  if (listBtn) Keep(listBtn->onClick.Add([this] { OnToggleGameModes(); }));
}

void GameListItem::UpdateUI(const catalog::GameExperience& game, ModeSelected onGameModeSelected,
                            PreferenceChanged onGamePreferenceChange, const people::TrainingPlan& plan,
                            const std::vector<std::string>& enabledGameModes,
                            const std::map<std::string, std::string>& gamePreference,
                            const people::PatientViewModel& patientViewModel) {
  (void)enabledGameModes;
  game_ = &game;
  onGameModeSelected_ = std::move(onGameModeSelected);
  onGamePreferenceChange_ = std::move(onGamePreferenceChange);
  if (title) LocalizationManager::LocalizeTMP(title, game.gameExperienceTitle);
  if (toggle) {
    // The old subscription goes first and the state is set silently, because
    // OnGameToggleValueChanged would take this for a click, switch the modes and unfold the row.
    toggleListener_.Cancel();
    toggle->SetOnSilently(plan.ContainsGame(game.id));
    toggleListener_ = toggle->onValueChanged.Add([this](bool on) { OnGameToggleValueChanged(on); });
  }

  gameModeListItems_.clear();
  if (gameModes) util::TransformExtensions::HideChildren(*gameModes);
  int position = 0;
  for (const catalog::GameExperience* mode : game.GameExperienceModes()) {
    if (!AllowedInPlans(mode) || !gameModes) continue;
    // Rows are reused by position, counted over the allowed modes: of three modes with the second
    // not allowed, the third takes position 1.
    const Ref<SceneObject> row = util::TransformExtensions::GetOrInstantiateChildAtPosition(*gameModes, position++);
    row->SetActive(true);
    const Ref<GameModeListItem> item = row->Get<GameModeListItem>();
    // Listed before its update, since a switch that moves in UpdateUI already calls
    // OnGameModeSelected, which searches this list.
    gameModeListItems_.push_back(item);
    item->UpdateUI(*mode, [this](const catalog::GameExperience& m, bool on) { OnGameModeSelected(m, on); }, plan);
  }
  AddParameterControls(gamePreference, patientViewModel.GetRefId());
  if (gameModesContainer) gameModesContainer->SetActive(false);
  if (gameParamsContainer) gameParamsContainer->SetActive(false);
}

void GameListItem::AddParameterControls(const std::map<std::string, std::string>& gamePreference,
                                        const std::string& refId) {
  if (!gameParams) return;
  for (const Ref<SceneObject>& child : gameParams->Children()) child->DestroyNow();
  const std::vector<ParamConfigurationPtr> parameters = ParametersOf(*game_);
  hasParameters_ = !parameters.empty();
  const bool developer = app::UserManager::IsDeveloper();
  for (const ParamConfigurationPtr& parameter : parameters) {
    if (!parameter || (parameter->isExperimental && !developer) || !parameter->SuitableForTherapyPlan()) continue;
    const std::string key = parameter->persistenceKey;
    // Lives on in the control's listener after the loop, so it copies the key and looks up the
    // game and the callback at the moment of the change.
    const auto report = [this, key](const std::string& value) {
      if (onGamePreferenceChange_ && game_) onGamePreferenceChange_(*game_, key, value);
    };
    const auto current = [&] {
      return catalog::ExperienceConfigurationController::GetParamString(
          key, std::nullopt, {.game = game_, .overrides = &gamePreference, .patientRefId = refId});
    };
    switch (parameter->Type()) {
      case ParamType::MultiToggle: {
        auto& control = Instantiate(gameParamListPrefab, gameParams.Get()).Get<level::MultiToggleController>();
        control.UpdateToggles(parameter->values, parameter->keepsSides);
        control.SetValue(current());
        OfferHelp(control, *parameter);
        control.Keep(control.OnToggleValueChangedEvent.Add(report));
        break;
      }
      case ParamType::Slider: {
        auto& control = Instantiate(sliderSettingsPrefab, gameParams.Get()).Get<level::SliderSettingsController>();
        control.UpdateValues(parameter->values);
        control.SetValue(current());
        OfferHelp(control, *parameter);
        // The listener comes last for each kind of control, so that setting the starting value is
        // not reported as a changed preference.
        control.Keep(control.OnSliderValueChangedEvent.Add(report));
        break;
      }
      case ParamType::OnOffToggle: {
        auto& control =
            Instantiate(onOffToggleSettingsPrefab, gameParams.Get()).Get<level::OnOffToggleSettingsController>();
        control.SetValue(current());
        OfferHelp(control, *parameter);
        control.Keep(control.OnToggleValueChangedEvent.Add(report));
        break;
      }
      case ParamType::Separator: {
        auto& separator = Instantiate(gameParamSeparatorPrefab, gameParams.Get()).Get<level::SeparatorController>();
        if (separator.text) LocalizationManager::LocalizeTMP(separator.text, parameter->title);
        break;
      }
      case ParamType::String:
        break;
    }
  }
}

void GameListItem::OnToggleGameModes() {
  if (!gameModesContainer) return;
  const bool expand = !gameModesContainer->IsActiveSelf();
  gameModesContainer->SetActive(expand);
  if (gameParamsContainer) gameParamsContainer->SetActive(expand && hasParameters_);
  if (arrow) {
    const float degrees = !expand ? 0.0f : LocalizationManager::IsRtlLanguage() ? 90.0f : -90.0f;
    TweenLocalRotation(*arrow, Quaternion::Euler(0, 0, degrees), kArrowSeconds);
  }
}

// The flag covers just this one SetOn call, whose listener runs before it returns; the next click
// is handled as usual.
void GameListItem::SetGameToggle(bool on, bool suppress) {
  if (!toggle) return;
  suppressToggleUpdate_ = suppress;
  toggle->SetOn(on);
  suppressToggleUpdate_ = false;
}

// The mode's switch already shows its new state here. Selecting a mode switches the game on,
// suppressed so that the other modes stay as they are. With A and B on, switching off A leaves the
// game on; switching off B as well gives allOff, and the game goes off unsuppressed, which also
// folds an open row.
void GameListItem::OnGameModeSelected(const catalog::GameExperience& mode, bool selected) {
  const bool allOff = !selected && std::ranges::none_of(gameModeListItems_, [](const Ref<GameModeListItem>& item) {
    return item && item->IsSelected();
  });
  if (selected || allOff) SetGameToggle(selected, selected);
  if (onGameModeSelected_) onGameModeSelected_(mode, selected);
}

// Switching on a closed game switches its modes on and unfolds it; switching off an open one
// switches them off and folds it.
void GameListItem::OnGameToggleValueChanged(bool on) {
  if (on || IsExpanded()) {
    if (suppressToggleUpdate_) return;
    for (const Ref<GameModeListItem>& item : gameModeListItems_) {
      if (item) item->ToggleGameMode(on);
    }
    OnToggleGameModes();
    app::AnalyticsManager::TrackEvent("patient-therapy-game-toggled");
    return;
  }
  // Switching off a closed game only opens its modes, so that the therapist sees what would go.
  OnToggleGameModes();
  // Suppressed, since the handler would otherwise run for on, switch the modes on and fold the row
  // that was just unfolded. A second click finds the row open and does switch the modes off.
  SetGameToggle(true, true);
}

void GameListItem::UpdateSelection(const std::vector<std::string>& enabledGameModes) {
  for (const Ref<GameModeListItem>& item : gameModeListItems_) {
    if (item && item->GetGameMode()) {
      // Through ToggleGameMode, a mode that is not in the list goes off, one that is inactive by
      // default stays off even when listed, and one whose switch is not interactable is left as it
      // is.
      item->ToggleGameMode(std::ranges::find(enabledGameModes, item->GetGameMode()->id) != enabledGameModes.end());
    }
  }
}

}  // namespace orvessa::screens
