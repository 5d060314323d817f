/*
 * Builds the cards, the countdown and the two full-screen curtains of a level, and stores their
 * parts in the fields of `HUDController`. `AddHudCards` calls one helper per piece and adds the
 * curtains last. The cards with pictures and the countdown start inactive, whereas the shake
 * indicator and the game over curtain stay active and are hidden by the alpha of a canvas group.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"
#include "platform/core/enum_names.h"

namespace orvessa::content {
namespace {

using level::HUDController;

// Shared by the message card and the column on the curtains, so their texts get the same width.
constexpr float kCardWidth = 960;

void AddInteractionLabel(HUDController& hud) {
  SceneObject& card = AddHudCard(hud, "Message");
  FixSize(card, kCardWidth, 0);
  Float(card, Alignment::Center, {0, 180});
  hud.interactionLabel = card.Add<level::InteractionLabel>();
  hud.interactionLabel->label = AddLabel(card, "", Theme::kHud.Sized(68));
}

void AddShakeIndicator(HUDController& hud) {
  SceneObject& card = AddHudPill(hud, "Shake");
  // Replaces the padding that `AddHudPill` has just set.
  card.Get<HorizontalLayoutGroup>().padding = Insets{24, 48, 16, 16};
  // In the lower corner away from the shape strip: the hero stands at the foot of the middle, and the island it has
  // landed on shows its sign above it, at the top.
  Float(card, Alignment::BottomRight, {-Theme::kGap, Theme::kGap}, false);
  // The swing below finds the hero by the name "Symbol", so the two must change together.
  PlaceAstronaut(AddArtboard(card, {440, 600}, 0.4f), {}, 1, {.leftArm = 110, .rightArm = 110}).name = "Symbol";
  SceneObject& prompt = AddColumn(card, {.gap = 8});
  FixSize(prompt, 360, 0);
  AddLabel(prompt, "hud_shake", Theme::kHud.Sized(88));
  SceneObject& gauge = AddColumn(prompt, {.name = "Gauge"});
  Image& fill = AddProgressBar(gauge, kGold, 48);
  auto& bar = gauge.Add<level::GenericBar>();
  bar.bar = RectOf(fill);
  // The track is reached as the parent of the fill, which relies on `AddProgressBar` nesting the
  // one directly in the other.
  bar.background = RectOf(*fill.Object().Parent());
  bar.currentFill = 0;

  // Hidden by alpha and not by deactivating, so the object with the animator stays active.
  card.Add<CanvasGroup>().alpha = 0;
  // One clip both rocks the hero by 14 degrees and shows the card. The hidden clip sets the alpha
  // too, so switching "Show" off clears the card again.
  const auto shaking =
      AnimationClip::Loop(0.35f).Swing("Symbol", {0, 0, 14}).Over(FigurePose().Set("", SetJointAlpha, 1));
  const auto hidden = AnimationClip::Still(FigurePose().Set("", SetJointAlpha, 0));
  auto& indicator = card.Add<level::ShakeIndicator>();
  indicator.shakeAnimator = card.Add<Animator>().SetController(AnimatorController::Switch("Show", hidden, shaking));
  indicator.bar = bar;
  indicator.shakeAudioClipIndex = 1;
  hud.shakeIndicator = indicator;
}

// Gives the image inside the ring, still without a sprite. The card that receives it holds the
// asset map to fill it from.
Image& AddVerdict(SceneObject& row, const char* key, const char* icon, Color color) {
  SceneObject& column = AddColumn(row, {.gap = 16, .align = Alignment::Center});
  Image& ring = AddShape(column, "Ring", color.WithAlpha(0.2f), {360, 360});
  ring.borderWidth = 14;
  ring.borderColor = color;
  Image& item = AddSprite(ring, "Item", {}, 250);
  // The offset is about 177 long (125 times the root of 2), close to the ring's half width of 180,
  // so the mark sits on the border.
  AddIcon(PlaceShape(ring, "Mark", {125, -125}, {124, 124}, color), icon, Theme::kInk, 100);
  AddLabel(column, key, Theme::kHud.Sized(72).In(color));
  return item;
}

void AddDiscriminationCard(HUDController& hud) {
  SceneObject& card = AddHudCard(hud, "Good and bad", {0, 120});
  SceneObject& row = AddRow(card, {.gap = 72});
  auto& items = card.Add<level::ItemDiscriminationUICard>();
  items.assetMap = CollectableAssets();
  items.goodImage = AddVerdict(row, "hud_collect", "check", kHudGood);
  items.badImage = AddVerdict(row, "hud_avoid", "close", kHudBad);
  hud.itemDiscriminationUICard = items;
  // `PopIn` plays on activation, so the card is put away at once and springs up when it is first
  // shown.
  PopIn(card);
  card.SetActive(false);
}

void AddFocusTaskCard(HUDController& hud) {
  SceneObject& card = AddHudCard(hud, "Focus task");
  AddLabel(card, "hud_focus_task", Theme::kHud.Sized(76));
  hud.focusTaskUIController = card.Add<level::FocusTaskUIController>();
  hud.focusTaskUIController->image = AddSprite(card, "Task", {}, 680);
  hud.focusTaskUIController->image->cornerRadius = Theme::kRadius;
  PopIn(card);
  card.SetActive(false);
}

void AddCountdown(HUDController& hud) {
  using enum level::RaceAssetMap::AssetType;
  // Low enough to clear the score and the counters under it along the top of a landscape screen.
  SceneObject& root = AddUiChild(hud.Object(), "Countdown");
  RectOf(root).SetAnchoredPosition({0, -40});
  hud.CountdownController = root.Add<level::LevelStartCountdownController>();
  // The order of this list is the order of `elements`, so the steps must stay in the order of
  // counting.
  for (const auto step : {Countdown3, Countdown2, Countdown1, Go}) {
    Image& badge = AddSprite(root, std::string(EnumName(step)), RaceSprites()->GetImage(step), step == Go ? 520 : 440);
    // The other steps carry their number in the picture, but this word is translated. Insets of 72
    // leave it 376 of the 520 units, on a single line.
    if (step == Go) Cover(AddLabel(badge, "hud_go", Theme::kHud.Sized(130).Lines(1)), Insets::All(72));
    PopIn(badge);
    SoundOnShow(badge, step == Go ? "game/go" : "game/countdown");
    // The badge and the root both start inactive, so a step is seen and heard once both are
    // active.
    badge.Object().SetActive(false);
    hud.CountdownController->elements.push_back(badge.Object());
  }
  root.SetActive(false);
}

/// The night sky with the hero over a line of text, which it gives.
Text& AddCurtain(Ref<CanvasGroup>& group, SceneObject& hud, const char* name, const char* icon, Color planet,
                 const AstronautPose& pose, const char* titleKey) {
  SceneObject& curtain = AddUiChild(hud, name);
  Cover(curtain);
  // Written through the reference, so the caller can use the group as soon as this returns.
  group = curtain.Add<CanvasGroup>();
  // The curtain covers the whole HUD even when its alpha is 0, so it must let touches through to
  // what lies under it.
  group->blocksRaycasts = false;
  AddNightSky(curtain, 0.05f);
  SceneObject& column = AddColumn(curtain, {.gap = 8, .align = Alignment::Center});
  FixSize(column, kCardWidth, 0);
  Float(column, Alignment::Center, {0, 90});
  AddAstronautScene(column, icon, planet, 0.7f, pose);
  AddLabel(column, titleKey, Theme::kHud.Sized(96));
  return AddLabel(column, "", Theme::kHud.Sized(64).In(kMist));
}

}  // namespace

void AddHudCards(HUDController& hud) {
  AddInteractionLabel(hud);
  AddShakeIndicator(hud);
  AddDiscriminationCard(hud);
  AddFocusTaskCard(hud);
  AddCountdown(hud);
  // The returned text is the line for the reason, empty until it is filled. The group is set by
  // this same call, so its alpha can be changed only afterwards.
  hud.gameOverReasonLabel = AddCurtain(hud.gameOverPanelGroup, hud.Object(), "Game over", "replay", kCoral,
                                       {.leftArm = 55, .rightArm = 55}, "hud_game_over");
  hud.gameOverPanelGroup->alpha = 0;
  // The line under this title is not kept and stays empty. The group keeps the alpha it was made
  // with.
  AddCurtain(hud.levelTransitionScreen, hud.Object(), "Cover", "rocket", kMint, {}, "hud_get_ready");
}

}  // namespace orvessa::content
