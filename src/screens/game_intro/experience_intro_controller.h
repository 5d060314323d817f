#pragma once

#include "platform/ui/graphics/image.h"
#include "screens/game_intro/experience_focus_skills_ui_controller.h"
#include "screens/popups/simple_list_element_text_ui_controller.h"

namespace orvessa::screens {

class ExperienceSettingsController;
class GameAboutPopup;

/// One mode of a game. Its object takes the mode's id as its name.
class ModeRowController final : public SimpleListElementTextUIController {
 public:
  Ref<Image> picture;
};

/// A game's page: its picture, focus, modes, levels and settings.
class ExperienceIntroController : public Component {
 public:
  Ref<Button> backBtn, aboutBtn;
  Ref<Button> showAllSettingsBtn, settingsPageBtn;  ///< They open all settings as a popup, and as a page.
  Ref<ExperienceSettingsController> experienceSettingsController, experienceAllSettingsController;
  Ref<GameAboutPopup> aboutPicker;
  Ref<Image> iconImg;
  Ref<Text> gameTitleTMP, gameSubTitleTMP;
  Ref<ExperienceFocusSkillsUIController> focusController;
  /// Each section, and the parent of its rows, whose first child is the pattern of all.
  Ref<SceneObject> modesContainer, modesTransform, levelsContainer, levelsTransform;

  virtual void SetGameExperience(catalog::GameExperience& experience);
  virtual void CloseExperiencePage();
  catalog::GameExperience* GetCurrentExperience() const { return gameExperience_; }

  /// Lists what the user may play; with a focus, only what trains it.
  void RepopulateModesAndLevels(Focus focus);
  void OnAboutClicked();
  void OnShowAllSettingsClicked();
  void OpenSettings();

 private:
  void OnCreate() override;
  void PopulateModes(const Focus& focus);
  void PopulateLevels(const Focus& focus);
  void PopulateSettings();

  catalog::GameExperience* gameExperience_ = nullptr;
};

/// The same page for a mode, above that of its game.
class ExperienceIntroModesController final : public ExperienceIntroController {
 public:
  void CloseExperiencePage() override;
};

}  // namespace orvessa::screens
