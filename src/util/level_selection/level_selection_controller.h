#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "util/level_selection/level_definition.h"

namespace orvessa::util {

using LevelCallback = std::function<void(LevelDefinitionPtr)>;

/// The button of one level.
class LevelCard : public Component {
 public:
  Ref<Text> LevelName;
  Ref<orvessa::Button> Button;

  void SetupCard(LevelDefinitionPtr levelDefinition, LevelCallback onClick);
  /// Does nothing before `SetupCard`.
  void OnButtonClick();

 private:
  void OnCreate() override;

  LevelDefinitionPtr levelDefinition_;
  LevelCallback onClickAction_;
};

/// A plain list of levels. The cards are made once, in the first frame, with the callback that is set by then.
class LevelSelectionController : public Component {
 public:
  std::vector<LevelDefinitionPtr> Levels;
  Ref<SceneObject> Container;        ///< The screen's root.
  Ref<SceneObject> LevelsConatiner;  ///< The cards' parent; whatever it held before is removed.
  Template LevelCard;                ///< Carries a `LevelCard`.
  LevelCallback OnLevelSelection;

  void Show() { Container->SetActive(true); }
  void Hide() { Container->SetActive(false); }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace orvessa::util
