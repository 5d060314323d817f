#pragma once

#include "catalog/data/game_experience.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// The heading page of a game's levels. The rows themselves are on the intro page.
class GameExperienceLevelsController final : public Component {
 public:
  Ref<Text> title, subtitle, publisher, gameMode;
  Ref<Image> icon;
  Ref<Button> backBtn;

  /// The mode may be null.
  void SetGameExperience(const catalog::GameExperience& experience, const catalog::GameExperienceMode* experienceMode);
  void CloseExperiencePage();

 private:
  void OnCreate() override;
};

/// A row that opens that page.
class GameModeItemController final : public Component {
 public:
  Ref<Text> title;
  Ref<SceneObject> divider;
  Ref<Button> button;

  void PopulateUI(const catalog::GameExperienceMode& gameMode, const catalog::GameExperience& gameExperience);
  void HideDivider() { divider->SetActive(false); }
  void OnGameModeClicked();

 private:
  void OnCreate() override;

  const catalog::GameExperience* gameExperience_ = nullptr;
  catalog::GameExperienceMode gameMode_;
};

}  // namespace orvessa::screens
