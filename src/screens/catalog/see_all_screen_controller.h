#pragma once

#include "catalog/data/game_experience.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Lists the games of one category that the user may play.
class SeeAllScreenController final : public Component {
 public:
  Ref<Text> categoryNameTMP;
  Ref<SceneObject> list;
  Ref<Button> backBtn;
  Template experienceListItemPrefab;

  void PopulateUI(const catalog::GameCategory& category);
  void OnBackPressed();

 private:
  void OnCreate() override;
};

}  // namespace orvessa::screens
