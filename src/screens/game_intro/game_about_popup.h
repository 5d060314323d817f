#pragma once

#include "catalog/data/game_experience.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A game's description, pictures and videos. It needs an AnimatedPopupController beside it.
class GameAboutPopup final : public Component {
 public:
  Ref<Button> closeBtn;
  Ref<Text> aboutInfoTMP, mediaTitleTMP;
  Ref<SceneObject> mediaTransform;  ///< Its first child, a MediaListController, is the pattern of all.

  /// A mode without a description of its own shows its game's.
  void UpdateUI(const catalog::GameExperience& gameExperience);
  void ShowPopup();
  void OnCloseClicked();

 private:
  void OnCreate() override;
  void UpdateMediaList(const catalog::GameExperience& gameExperience);
};

}  // namespace orvessa::screens
