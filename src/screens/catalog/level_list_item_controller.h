#pragma once

#include "catalog/data/game_experience_level.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "screens/progression/star_rows.h"

namespace orvessa::screens {

/// One level with its best stars; a tap starts it. Its object takes the level's id as its name.
class LevelListItemController final : public Component {
 public:
  Ref<Text> title, indexTMP;
  Ref<Button> btn;
  Ref<LevelsStarsUIController> levelsStarsUIController;

  void PopulateUI(catalog::GameExperienceLevel& level, int levelIndex);
  void UpdateStarsIfNeeded();
  /// Once the camera may be used, and with the played patient's parameters.
  void StartExperience();

 private:
  void OnCreate() override;
  void OnEnable() override { UpdateStarsIfNeeded(); }

  catalog::GameExperienceLevel* level_ = nullptr;
};

}  // namespace orvessa::screens
