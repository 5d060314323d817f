/*
 * Makes the templates for score popups, badges and the level score, and hands them to a
 * `ScoreFeedbackUISystem` on its own overlay. Nothing is shown while this runs: each template is a
 * function that fills an empty root when it is called later, with its settings captured by copy.
 * The map of collectables is built once as process state and shared, so adding the feedback to
 * another level does not build it again. The prompt for leaving the level sits on the same canvas.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"
#include "level/ui/feedback/score_feedback_ui_system.h"
#include "level/ui/hud/level_exit_prompt.h"
#include "platform/core/process_state.h"
#include "util/scene/lifespan.h"

namespace orvessa::content {
namespace {

/// A number with a picture, which springs up, drifts by `rise` and fades.
Template Popup(Sprite sprite, Color color, float rise) {
  return [=](SceneObject& root) {
    constexpr float kSeconds = 1.3f;
    RectOf(root);
    SceneObject& body = AddRow(root, {.name = "Body", .gap = 4, .mirrorable = false});
    Float(body, Alignment::Center, {}, false);
    Image& picture = AddSprite(body, "Picture", sprite, 96);
    // A sprite without a texture takes the colour of the number; one with a texture keeps its own
    // colours.
    if (!sprite.texture) picture.color = color;
    AddFigure(body, "", Theme::kHud.Sized(116).In(color));

    // One pose of the popup. With a rise of 280, a share of 0.3 lifts it by 84 and 0.85 by 238.
    // The pose moves "Body" and not the root, so the root keeps the position it is given.
    const auto at = [rise](float share, float scale, float alpha) {
      return FigurePose()
          .Move("Body", {0, rise * share, 0})
          .Scale("Body", Vector3::One() * scale)
          .Set("Body", SetJointAlpha, alpha);
    };
    root.Add<Animator>().SetController(AnimatorController::Playing(AnimationClip::Once(kSeconds)
                                                                       .Key(0, at(0, 0.3f, 1))
                                                                       .Key(0.2f, at(0.3f, 1.2f, 1), Ease::OutQuad)
                                                                       .Key(0.9f, at(0.85f, 1, 1), Ease::OutQuad)
                                                                       .Key(kSeconds, at(1, 0.9f, 0))));
    // The same length as the clip, whose last key has an alpha of 0, so the popup ends just when
    // it has faded out.
    root.Add<util::Lifespan>().time = kSeconds;
  };
}

Template GainPopup(Sprite sprite) { return Popup(std::move(sprite), kGold, 280); }
// The negative rise makes losses sink by 160, where gains climb by 280.
Template LossPopup(const char* icon) { return Popup(Sprite::Icon(icon), kHudBad, -160); }

void BuildLevelScore(SceneObject& root) {
  RectOf(root);
  SceneObject& card = AddHudCard(root, "Card", {0, -40});
  SceneObject& row = AddRow(card, {.gap = 24, .mirrorable = false});
  AddSprite(row, "Star", GoldStarSprite(), 180);
  root.Add<level::ScoreLabel>().label = AddFigure(row, "", Theme::kHud.Sized(190));
  PopIn(card);
  SoundOnShow(root, "game/win");
}

Template Badge(const char* key, Color color) {
  // The capture copies the pointer and not the text, so `key` must outlive the template. String
  // literals, as passed below, do.
  return [=](SceneObject& root) {
    RectOf(root);
    SceneObject& ribbon = AddBanner(root, {.name = "Ribbon", .padding = Insets::Symmetric(72, 16), .color = color});
    ribbon.Get<Image>().cornerRadius = Image::kRound;
    Float(ribbon, Alignment::Center, {0, 210});
    ribbon.SetLocalEulerAngles({0, 0, 4});
    AddLabel(ribbon, key, Theme::kHud.Sized(124)).wrap = false;
    // The entrance acts on the root and the throb on the ribbon, so neither animation overwrites
    // the other.
    PopIn(root);
    Throb(ribbon, 1.2f);
  };
}

void AddExitPrompt(SceneObject& canvas) {
  // The component is on the canvas and not on the row, so it stays active while the row is hidden.
  auto& exit = canvas.Add<level::LevelExitPrompt>();
  SceneObject& row = AddRow(canvas, {.name = "Exit prompt"});
  Float(row, Alignment::Bottom, {0, 64});
  PopIn(row);
  exit.prompt = row;
  exit.resultsButton =
      AddButton(row, "hud_more_results", {.kind = ButtonKind::Surface, .icon = "chart-bar", .name = "Results"});
  exit.doneButton = AddButton(row, "hud_done", {.kind = ButtonKind::Surface, .icon = "check", .name = "Done"});
  Gild(*exit.doneButton);
}

struct SharedCollectableAssets {
  SharedCollectableAssets() {
    // Relies on the enum running without gaps from 0 to this last value. A type added after it
    // gets no entry until the bound is changed.
    for (int i = 0; i <= static_cast<int>(input::CollectableType::SpaceMineralVariant19); ++i) {
      const input::CollectableType type{i};
      const Sprite sprite = CollectableSprite(type);
      map->items.push_back({type, sprite, GainPopup(sprite)});
    }
  }

  // Member initializers run before the constructor body, so the map already exists when the loop
  // fills it.
  std::shared_ptr<level::CollectablesTypeAssetMap> map = std::make_shared<level::CollectablesTypeAssetMap>();
};

}  // namespace

// Callers share one map, so a change made through one pointer is seen through all the others.
level::CollectablesAssetMapPtr CollectableAssets() { return ProcessState<SharedCollectableAssets>().map; }

void AddScoreFeedback(SceneObject& levelRoot, player::PlayerCharacterController& player) {
  using enum world::DamageDealerType;
  SceneObject& canvas = AddOverlay(levelRoot, "Score feedback", kScoreOrder);
  auto& feedback = canvas.Add<level::ScoreFeedbackUISystem>();
  feedback.canvas = RectOf(canvas);
  feedback.player = player;
  feedback.collectablesAssetMap = CollectableAssets();
  feedback.badItemEffect = LossPopup("close-circle");
  // Each of these types gets the same "flash" popup. A type that is not listed has no entry in
  // `hitEffects` from here.
  for (const auto type : {ClimbBomb, Asteroid, FlyingRobot, IceSpikes, LargePropeller, SmallPropeller}) {
    feedback.hitEffects.push_back({type, LossPopup("flash")});
  }
  feedback.levelScorePrefab = BuildLevelScore;
  feedback.greatScorePrefab = Badge("hud_great", Theme::kPrimary);
  feedback.perfectScorePrefab = Badge("hud_perfect", Theme::kStar);
  feedback.gameScoreContainer = BuildScorePanel;
  AddExitPrompt(canvas);
}

}  // namespace orvessa::content
