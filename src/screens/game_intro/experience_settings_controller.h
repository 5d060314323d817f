#pragma once

#include <optional>
#include <vector>

#include "catalog/data/game_experience.h"
#include "level/ui/settings/setting_controls.h"
#include "platform/scene/templates.h"

namespace orvessa::screens {

/// One control for each parameter of a game or mode, grouped by category. Changes go to the parameter store at once,
/// for the played patient if there is one. It serves as a page, as a popup and as the intro page's compact panel.
class ExperienceSettingsController final : public Component {
 public:
  /// One list: a game's basic parameters, or all that a mode adds to its game's.
  bool showOnlyBaseConfiguration = false;
  std::vector<Ref<SceneObject>> objectsToHideOnHide;  ///< Hidden with the panel when it has nothing to show.
  Ref<Button> closeBtn, backBtn;                      ///< Of a popup and of a page; both optional.
  Ref<SceneObject> listContainer;                     ///< Gets one title and one list a category.
  Template settingsTitle, settingsList;
  Template multiTogglePrefab, sliderPrefab, onOffTogglePrefab;
  Template listDividerPrefab;  ///< Optional.

  /// Replaces what was shown. A control's object is named after its parameter's key.
  void SetGameExperience(const catalog::GameExperience& experience);
  static bool IsPatientPreferencesMode();
  void Hide();

  void OnParamValueChanged(const std::string& param, const std::string& newValue);
  static void OnInfoClicked(const std::string& infoTitle, const std::string& info);
  void OnCloseClicked();
  void OnBackClicked() { CloseScreen(); }
  void CloseScreen();

 private:
  using Parameters = std::vector<catalog::ParamConfigurationPtr>;

  void OnCreate() override;
  void LoadConfigurationParameters();
  void LoadConfiguration(catalog::ParamCategory catKey, const Parameters& catParams);
  level::SettingControl& AddControl(SceneObject& list, const catalog::GameExperienceParamConfiguration& parameter);

  std::optional<catalog::LevelPreferences> gameExperienceOverrideParams_;  ///< The played patient's values.
  const catalog::GameExperience* gameExperience_ = nullptr;
};

/// Ties a control to its title.
class ExperienceSettingsParamController final : public Component {
 public:
  Ref<level::SettingControl> controller;
  Ref<Text> titleTMP;
  std::string titleKey;
};

}  // namespace orvessa::screens
