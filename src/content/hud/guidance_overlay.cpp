/*
 * Lays a layer over the whole HUD and wires its parts into one `GuidanceUIController`: three arrow
 * cards, a pill about other people and a row of debug shapes. The arrow cards start inactive, and
 * the controller gets their canvas groups.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "level/ui/hud/guidance_ui_controller.h"

namespace orvessa::content {
namespace {

// `key` serves both as the name of the object and as the text of its label.
CanvasGroup& AddArrow(SceneObject& overlay, const char* icon, const char* key, Alignment where, Vector2 offset) {
  SceneObject& card = AddHudCard(overlay, key);
  Float(card, where, offset, false);
  // The throb goes on the icon and not on the card, so the text keeps its size.
  Throb(AddIcon(card, icon, kGold, 200));
  AddLabel(card, key, kHudText);
  card.SetActive(false);
  return card.Add<CanvasGroup>();
}

}  // namespace

void AddGuidanceOverlay(SceneObject& hud) {
  SceneObject& overlay = AddUiChild(hud, "Guidance");
  Cover(overlay);
  auto& guidance = overlay.Add<level::GuidanceUIController>();
  guidance.moveLeftWarning = AddArrow(overlay, "arrow-left-bold", "hud_move_left", Alignment::Left, {Theme::kGap, 0});
  guidance.moveRightWarning =
      AddArrow(overlay, "arrow-right-bold", "hud_move_right", Alignment::Right, {-Theme::kGap, 0});
  // Offsets point inwards, hence the negative ones at the right and the top.
  guidance.moveTopWarning = AddArrow(overlay, "arrow-up-bold", "hud_move_back", Alignment::Top, {0, -200});

  SceneObject& interference = AddHudPill(overlay, "Interference");
  Float(interference, Alignment::Bottom, {0, 200});
  guidance.interferenceContainer = interference;
  // The icon alone is listed for recolouring; the label keeps its colour. It starts in the same
  // green as `inferenceGreenColor`.
  guidance.inferenceColorableElements = {AddIcon(interference, "account-multiple", kHudGood, 88)};
  AddLabel(interference, "hud_other_people", kHudText.Sized(48));
  guidance.interferenceGreenColor = kHudGood;
  guidance.interferenceYellowColor = kGold;
  guidance.interferenceRedColor = kHudBad;

  SceneObject& marks = AddRow(overlay, {.name = "Pose debug", .gap = Theme::kTightGap});
  Float(marks, Alignment::Bottom, {0, Theme::kGap});
  guidance.debugContainer = marks;
  guidance.posePresenceDebug = AddShape(marks, "Persons", {}, {64, 64});
  guidance.posePresenceInstruction = AddShape(marks, "Suggestion", {}, {64, 64}, 12);
}

}  // namespace orvessa::content
