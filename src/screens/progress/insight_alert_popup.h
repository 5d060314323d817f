#pragma once

#include "people/alerts/user_alert.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "screens/popups/popup_scale.h"
#include "screens/progress/experience_level_list_item_controller.h"
#include "screens/progress/skill_graph_controller.h"

namespace orvessa::screens {

/// One alert, achievement or insight: its kind, title and lines, an optional skill chart, the levels it is about and
/// its numbered suggestions.
class InsightAlertPopupController final : public Component {
 public:
  static constexpr std::string_view AlertTitle = "insight_alert_title", AchievementTitle = "insight_achievement_title",
                                    SkillInsightTitle = "insight_skill_title";

  static constexpr float animationSpeed = 0.4f;

  Ref<SceneObject> panel;
  Ref<Image> blackBgImg;
  Ref<Text> popUpTitleTMP, headerTitleTMP, headerSubtitleTMP;
  Ref<Button> close;
  Ref<Image> popupTopImg;      ///< Takes the type's colour.
  Ref<ScrollView> scrollRect;  ///< Back at its top 0.1 s after each showing, once the new rows are laid out.
  Ref<SkillGraphController> skillGraphController;
  Ref<SceneObject> actionsContainer, actionsList;        ///< Rows with a title and a text.
  Ref<SceneObject> activitiesContainer, activitiesList;  ///< Rows with an `ExperienceLevelListItemController`.
  std::vector<Ref<SceneObject>> popupTopTypeImages;      ///< By alert type: the one shown.
  std::vector<Color> popupTypeColors;                    ///< By alert type.

  /// Throws `std::out_of_range` for a type outside the three. The levels open their metrics at the navigator's date and
  /// period.
  void Show(const people::UserAlert& dataAlert, people::PatientPtr patient, const std::vector<double>& chartData,
            Ref<DateNavigationController> dateNavigationController);
  void UpdateLevelsUI();
  void UpdateSuggestionsUI();
  void OnCloseClicked();

 private:
  void OnCreate() override;
  static PopupScale Animation();

  people::UserAlert dataAlert_;
  people::PatientPtr patient_;
  Ref<DateNavigationController> dateNavigationController_;
  bool closing_ = false;
};

}  // namespace orvessa::screens
