#pragma once

#include <vector>

#include "catalog/data/game_experience.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// One game of a list. Its object takes the game's id as its name.
class ExperienceListItemController final : public Component {
 public:
  Ref<Text> title, subtitle;
  Ref<Image> icon;
  Ref<SceneObject> divider;  ///< Optional.
  Ref<Button> button;

  /// A therapist reads first what the game trains, and then its name.
  void PopulateUI(catalog::GameExperience& experience);
  void HideDivider();
  /// Opens the game's intro page.
  void OnListClicked();

 private:
  void OnCreate() override;

  catalog::GameExperience* experience_ = nullptr;
};

/// Those of the games that the user may play, in their order.
std::vector<catalog::GameExperience*> AllowedGames(std::vector<catalog::GameExperience*> games);
/// Adds one row a game to `parent`; the last has no divider.
void AddGameRows(SceneObject& parent, const Template& row, const std::vector<catalog::GameExperience*>& games);
/// Hides the label for a category without a name.
void ShowCategoryName(Text& label, const catalog::GameCategory& category);

}  // namespace orvessa::screens
