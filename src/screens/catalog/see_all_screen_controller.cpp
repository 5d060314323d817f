/*
 * Fills a page with one category's name and its allowed games, and closes it through the screen
 * stack.
 */
#include "screens/catalog/see_all_screen_controller.h"

#include "screens/catalog/experience_list_item_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

void SeeAllScreenController::OnCreate() {
  Keep(backBtn->onClick.Add([this] { OnBackPressed(); }));
}

void SeeAllScreenController::PopulateUI(const catalog::GameCategory& category) {
  ShowCategoryName(*categoryNameTMP, category);
  // Without this, filling the page for a second category would keep the first one's rows.
  list->DestroyChildren();
  AddGameRows(*list, experienceListItemPrefab, AllowedGames(category.experiencesList));
}

void SeeAllScreenController::OnBackPressed() { StackOf(*this).CloseSeeAllScreen(true); }

}  // namespace orvessa::screens
