/*
 * Makes the rows of game lists and opens a game's intro page when its row is pressed.
 * `AllowedGames` filters the games, and `AddGameRows` then instantiates and fills one row for each
 * game it is given. A row has to be filled by `PopulateUI` before it can be pressed, as the press
 * handler dereferences the stored game.
 */
#include "screens/catalog/experience_list_item_controller.h"

#include "app/access/app_access_manager.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/strings.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/catalog/experiences_catalog_controller.h"
#include "screens/progression/user_progression_ui_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

using catalog::GameExperience, catalog::LocalizationManager;

void ExperienceListItemController::OnCreate() {
  Keep(button->onClick.Add([this] { OnListClicked(); }));
}

void ExperienceListItemController::PopulateUI(GameExperience& experience) {
  // Kept as a pointer, not a copy, so the game has to outlive the row.
  experience_ = &experience;
  Object().name = experience.id;
  const bool therapist = app::UserManager::IsPhysician();
  LocalizationManager::LocalizeTMP(title,
                                   therapist ? experience.gameExperienceSubtitle : experience.gameExperienceTitle);
  subtitle->Object().SetActive(therapist);
  if (therapist) LocalizationManager::LocalizeTMP(subtitle, experience.gameExperienceTitle);
  // The result is not needed: when no picture loads, the icon keeps what it showed before.
  ShowCatalogPicture(*icon, experience.gameExperienceIcon);
}

void ExperienceListItemController::HideDivider() {
  if (divider) divider->SetActive(false);
}

void ExperienceListItemController::OnListClicked() {
  Log::Info("OnListClicked: {}", experience_->ToString());
  StackOf(*this).OpenIntroExperiencePage(*experience_, true);
  // The home's card must show the stars of the coming levels.
  if (const auto home = ExperiencesCatalogController::Instance()) {
    UserProgressionUIController& card = *home->GetUserProgressionUIController();
    card.DontUpdateOnComponentEnabled(false);
    card.autoUpdateUI = true;
  }
}

std::vector<GameExperience*> AllowedGames(std::vector<GameExperience*> games) {
  // `games` is a copy of the caller's list, so erasing here leaves the category's own list
  // untouched.
  std::erase_if(games, [](auto* game) { return !app::AppAccessManager::Instance()->IsExperienceAllowed(game); });
  return games;
}

void AddGameRows(SceneObject& parent, const Template& row, const std::vector<GameExperience*>& games) {
  Ref<ExperienceListItemController> last;
  for (GameExperience* game : games) {
    last = Instantiate(row, &parent).Get<ExperienceListItemController>();
    last->PopulateUI(*game);
  }
  // With three games only the third row loses its divider; with none `last` is still null.
  if (last) last->HideDivider();
}

void ShowCategoryName(Text& label, const catalog::GameCategory& category) {
  const bool named = !IsBlank(category.categoryName);
  label.Object().SetActive(named);
  if (named) LocalizationManager::LocalizeTMP(label, category.categoryName);
}

}  // namespace orvessa::screens
