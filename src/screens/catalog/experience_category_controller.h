#pragma once

#include "catalog/data/game_experience.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// One page of a category's rows.
class ExperiencesSubListContainer final : public Component {
 public:
  Ref<SceneObject> list;
};

/// The heading of a category, which also makes the rows of the games that the user may play.
class ExperienceCategoryController final : public Component {
 public:
  int numOfRaws = 2;      ///< Rows a page, in the paged layout.
  Ref<SceneObject> list;  ///< Holds the pages.
  Ref<Text> categoryName;
  Ref<Button> seeAllBtn;  ///< Optional.
  Template experiencesSubListContainerPrefab, experienceListItemPrefab;

  /// The rows become the heading's siblings.
  void PopulateUIForSingleList(const catalog::GameCategory& gameCategory);
  /// The paged layout; it replaces the pages made before.
  void PopulateUI(const catalog::GameCategory& gameCategory);
  void OnSeeAllClicked();

 private:
  void OnCreate() override;

  catalog::GameCategory gameCategory_;
};

}  // namespace orvessa::screens
