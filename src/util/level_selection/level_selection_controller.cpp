/*
 * Fills a list with one card per level and passes a click on a card to the callback, together with
 * that card's level. The old children go in `OnCreate`, ahead of the new cards that `OnFirstFrame`
 * adds.
 */
#include "util/level_selection/level_selection_controller.h"

#include "util/scene/transform_extensions.h"

namespace orvessa::util {

void LevelCard::OnCreate() {
  Keep(Button->onClick.Add([this] { OnButtonClick(); }));
}

void LevelCard::SetupCard(LevelDefinitionPtr levelDefinition, LevelCallback onClick) {
  if (!levelDefinition) throw MissingReferenceError("A level card needs a level definition.");
  levelDefinition_ = std::move(levelDefinition);
  onClickAction_ = std::move(onClick);
  LevelName->SetText(levelDefinition_->LevelName);
}

void LevelCard::OnButtonClick() {
  // The local copy keeps the callback alive while it runs, even if it sets up this card anew.
  if (const LevelCallback action = onClickAction_) action(levelDefinition_);
}

void LevelSelectionController::OnCreate() { TransformExtensions::DeleteChildren(*LevelsConatiner); }

void LevelSelectionController::OnFirstFrame() {
  for (const LevelDefinitionPtr& level : Levels) {
    // Inside this class `LevelCard` names the template member, so the component type needs its
    // namespace.
    Instantiate(LevelCard, &*LevelsConatiner).Get<util::LevelCard>().SetupCard(level, OnLevelSelection);
  }
}

}  // namespace orvessa::util
