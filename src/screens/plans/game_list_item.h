#pragma once

#include <functional>
#include <map>

#include "catalog/data/game_experience.h"
#include "people/plans/training_plan.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// One mode of a game in the games picker, with its switch.
class GameModeListItem final : public Component {
 public:
  Ref<Text> title;
  Ref<Toggle> toggle;

  void UpdateUI(const catalog::GameExperience& gameMode,
                std::function<void(const catalog::GameExperience&, bool)> onGameModeSelected,
                const people::TrainingPlan& plan);
  const catalog::GameExperience* GetGameMode() const { return gameMode_; }
  bool IsSelected() const { return toggle && toggle->IsOn(); }
  /// Switches the mode, which reports the state that its switch then shows. A mode that a plan leaves off by default
  /// stays off.
  void ToggleGameMode(bool isToggled);

 private:
  const catalog::GameExperience* gameMode_ = nullptr;
  Subscription toggleListener_;
};

/// One game in the games picker: its switch, its modes, and the game parameters that the plan's levels take.
class GameListItem final : public Component {
 public:
  using ModeSelected = std::function<void(const catalog::GameExperience& mode, bool selected)>;
  using PreferenceChanged =
      std::function<void(const catalog::GameExperience& game, const std::string& key, const std::string& value)>;

  Ref<Text> title;
  Ref<Button> listBtn;
  Ref<SceneObject> arrow;
  Ref<Toggle> toggle;
  Ref<SceneObject> gameModesContainer, gameParamsContainer;
  Ref<SceneObject> gameModes;  ///< Holds one mode row, the pattern of the others.
  Ref<SceneObject> gameParams;
  Template gameParamListPrefab, sliderSettingsPrefab, onOffToggleSettingsPrefab, gameParamSeparatorPrefab;

  void UpdateUI(const catalog::GameExperience& game, ModeSelected onGameModeSelected,
                PreferenceChanged onGamePreferenceChange, const people::TrainingPlan& plan,
                const std::vector<std::string>& enabledGameModes,
                const std::map<std::string, std::string>& gamePreference,
                const people::PatientViewModel& patientViewModel);
  void UpdateSelection(const std::vector<std::string>& enabledGameModes);
  const catalog::GameExperience* Game() const { return game_; }
  bool IsExpanded() const { return gameModesContainer && gameModesContainer->IsActiveSelf(); }
  void OnToggleGameModes();

 private:
  void OnCreate() override;
  void OnGameModeSelected(const catalog::GameExperience& mode, bool selected);
  void OnGameToggleValueChanged(bool on);
  void SetGameToggle(bool on, bool suppress);
  void AddParameterControls(const std::map<std::string, std::string>& gamePreference, const std::string& refId);

  const catalog::GameExperience* game_ = nullptr;
  ModeSelected onGameModeSelected_;
  PreferenceChanged onGamePreferenceChange_;
  bool suppressToggleUpdate_ = false;
  bool hasParameters_ = false;
  std::vector<Ref<GameModeListItem>> gameModeListItems_;
  Subscription toggleListener_;
};

}  // namespace orvessa::screens
