/*
 * Fills a category's heading and rows, either as one flat list beside the heading or in pages
 * under `list`. Both layouts keep the category, which `OnSeeAllClicked` later passes on, and take
 * only the allowed games.
 */
#include "screens/catalog/experience_category_controller.h"

#include "screens/catalog/experience_list_item_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

void ExperienceCategoryController::OnCreate() {
  if (seeAllBtn) Keep(seeAllBtn->onClick.Add([this] { OnSeeAllClicked(); }));
}

void ExperienceCategoryController::PopulateUIForSingleList(const catalog::GameCategory& gameCategory) {
  gameCategory_ = gameCategory;
  ShowCategoryName(*categoryName, gameCategory);
  AddGameRows(*Object().Parent(), experienceListItemPrefab, AllowedGames(gameCategory.experiencesList));
}

void ExperienceCategoryController::PopulateUI(const catalog::GameCategory& gameCategory) {
  list->DestroyChildren();
  gameCategory_ = gameCategory;
  ShowCategoryName(*categoryName, gameCategory);
  const auto games = AllowedGames(gameCategory.experiencesList);
  auto first = games.begin();
  // Runs at least once, so a category without allowed games still gets one empty page.
  do {
    // With 5 games and 2 rows a page, the pages get 2, 2 and 1. The lower bound of 1 makes `first`
    // advance even if `numOfRaws` is zero or negative.
    const auto end = first + std::min<ptrdiff_t>(std::max(numOfRaws, 1), games.end() - first);
    auto& page = Instantiate(experiencesSubListContainerPrefab, list.Get()).Get<ExperiencesSubListContainer>();
    AddGameRows(*page.list, experienceListItemPrefab, {first, end});
    first = end;
  } while (first != games.end());
}

void ExperienceCategoryController::OnSeeAllClicked() { StackOf(*this).OpenSeeAllScreen(gameCategory_, true); }

}  // namespace orvessa::screens
