#pragma once

#include "people/patients/patient_view_model.h"
#include "people/statistics/aggregated_statistics.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "screens/progression/star_rows.h"
#include "screens/widgets/text_widgets.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

namespace orvessa::screens {

class DateNavigationController;

/// The catalog's level of this id, or null. Ids come from stored documents and may name levels that are gone, so it
/// logs nothing; the caller warns.
const catalog::GameExperienceLevel* FindCatalogLevel(std::string_view levelId);

/// One level's plays of a period: titles with the hand, the counts, the play time, the stars the level can award, and
/// a button to the level's metrics over the period.
class ExperienceLevelListItemController final : public Component {
 public:
  Ref<Text> title, subtitle;
  Ref<Image> icon;
  Ref<IconTextComponent> playedCount, playedTime, playedSuccess, playedFailed;
  Ref<Text> playedCountCaption;  ///< Optional: "play" or "plays", by the count.
  Ref<Button> infoBtn;
  Ref<SceneObject> divider;
  Ref<LevelsStarsUIController> starsUIController;  ///< Optional.

  /// The level must be in the catalog; false, and nothing filled, when it is not.
  bool PopulateUI(const people::LevelDataViewModel& level, bool enableMoreInfoButton, people::PatientPtr patient,
                  Ref<DateNavigationController> dateNavigationController);
  /// The same, with the game's subtitle under the titles.
  bool PopulateUIForAlerts(const people::LevelDataViewModel& level, bool enableMoreInfoButton,
                           people::PatientPtr patient, Ref<DateNavigationController> dateNavigationController);
  void HideDivider();
  const people::LevelDataViewModel& LevelViewModel() const { return levelViewModel_; }
  const catalog::GameExperienceLevel* ExperienceLevel() const { return experienceLevel_; }

  void OnInfoPressed();

 private:
  void OnCreate() override;

  people::LevelDataViewModel levelViewModel_;
  const catalog::GameExperienceLevel* experienceLevel_ = nullptr;
  people::PatientPtr patient_;
  Ref<DateNavigationController> dateNavigationController_;
};

}  // namespace orvessa::screens
