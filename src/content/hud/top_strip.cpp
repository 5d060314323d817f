/*
 * Builds the strip at the top of the HUD from two floating columns and stores its parts in the
 * HUDController. AddTopStrip decides the order within the columns, and the options decide which
 * optional parts exist or start visible. The character controller must already be set on the HUD,
 * because the score and the targets take it over while they are built. Several pills start
 * inactive and wait to be switched on.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"
#include "level/ui/feedback/score_ui_controller.h"

namespace orvessa::content {
namespace {

using level::HUDController;

void AddScore(HUDController& hud, SceneObject& parent, bool shown) {
  SceneObject& pill = AddHudPill(parent, "Score", false);
  LayoutOf(pill).minHeight = Theme::kTouchSize;
  pill.Get<Image>().cornerRadius = Image::kRound;
  AddSprite(pill, "Star", GoldStarSprite(), 92);
  auto& score = pill.Add<level::ScoreUIController>();
  score.controller = hud.characterController;
  score.counter = AddFigure(pill, "0", Theme::kHud.Sized(88));
  // The pump clip below finds the figure by this name.
  score.counter->Object().name = "Points";
  score.maxScoreColor = kGold;

  // The peak of the pump: star and figure swell together while the star also tilts.
  const auto pumped = FigurePose()
                          .Scale("Star", Vector3::One() * 1.45f)
                          .Rotate("Star", {0, 0, -20})
                          .Scale("Points", Vector3::One() * 1.2f);
  AnimatorController pump;
  pump.AddState("Rest").To("Pump", {When::True("Pump")}, 0);
  // Reaches the peak after 0.1 s and takes the other 0.25 s to settle. The empty pose at the end
  // is the resting look, so the return to "Rest" needs no blend.
  pump.AddState("Pump", AnimationClip::Once(0.35f).Key(0.1f, pumped).Key(0.35f, {})).Then("Rest", 0);
  score.animator = pill.Add<Animator>().SetController(std::move(pump));

  // Not mirrored, so the slash stays before the maximum in languages written from right to left
  // too.
  SceneObject& maximum = AddRow(pill, {.name = "Maximum", .gap = 6, .mirrorable = false});
  const LabelStyle small = Theme::kHud.Sized(44).In(kMist);
  AddFigure(maximum, "/", small);
  hud.maxScoreLabel = maximum.Add<level::ScoreLabel>();
  hud.maxScoreLabel->label = AddFigure(maximum, "", small);
  hud.maxScoreContainer = maximum;
  hud.scoreLabel = pill;
  // The slash and the number are both under this row, so they appear together.
  maximum.SetActive(false);
  // The pill is built even when it is not shown, so the HUD's references to the score and its
  // maximum are set either way.
  pill.SetActive(shown);
}

void BuildTargetEntry(SceneObject& root) {
  MakeRow(root, {.gap = 8});
  auto& entry = root.Add<level::CollectableTargetUI>();
  entry.assetMap = CollectableAssets();
  entry.image = AddSprite(root, "Item", {}, 92);
  entry.label = AddFigure(root, "", Theme::kHud);
  Image& tick = PlaceShape(*entry.image, "Tick", {26, -28}, {56, 56}, kHudGood);
  AddIcon(tick, "check", Theme::kInk, 46);
  // While "Show" is false the tick is scaled to nothing; when true, the empty clip leaves it at
  // full size.
  entry.checkmarkAnimator = root.Add<Animator>().SetController(
      AnimatorController::Switch("Show", AnimationClip::Still(FigurePose().Scale("Tick", {})), AnimationClip::Still()));
}

void BuildTargetSeparator(SceneObject& root) {
  Image& line = root.Add<Image>();
  line.color = Color::White().WithAlpha(0.3f);
  FixSize(line, 4, 64);
}

void AddTargets(HUDController& hud, SceneObject& parent) {
  SceneObject& pill = AddHudPill(parent, "Targets");
  auto& targets = pill.Add<level::CollectablesUIController>();
  targets.player = hud.characterController;
  // Entries and separators go straight into the pill, whose layout then sets them side by side.
  targets.container = RectOf(pill);
  targets.entryPrefab = BuildTargetEntry;
  targets.separatorPrefab = BuildTargetSeparator;
  hud.collectablesUIController = targets;
  pill.SetActive(false);
}

void AddMineralCounter(HUDController& hud, SceneObject& parent) {
  SceneObject& pill = AddHudPill(parent, "Minerals");
  AddSprite(pill, "Item", CollectableAssets()->GetImage(input::CollectableType::Mineral1), 92);
  hud.mineralCounter = pill.Add<level::ItemCounterUIController>();
  hud.mineralCounter->counter = AddFigure(pill, "", Theme::kHud);
}

void AddTimer(HUDController& hud, SceneObject& parent) {
  SceneObject& pill = AddHudPill(parent, "Timer");
  LayoutOf(pill).minHeight = Theme::kTouchSize;
  pill.Get<Image>().cornerRadius = Image::kRound;
  AddIcon(pill, "timer", kMint, 60);
  AddFigure(pill, "00:00", Theme::kHud.Sized(64));
  hud.timer = pill.Add<level::TimerComponent>();
  pill.SetActive(false);
}

void AddDebugLines(HUDController& hud, SceneObject& parent) {
  SceneObject& lines = AddColumn(parent, {.name = "Debug", .gap = 0});
  hud.debugContainer = lines;
  // Goes through pointers to the two fields, so that the loop fills the HUD's own references and
  // not copies. Each line starts hidden.
  for (Ref<Text>* line : {&hud.debugScore, &hud.debugInfo}) {
    *line = AddFigure(lines, "", Theme::kHud.Sized(40).Aligned(Alignment::Left));
    (*line)->Object().SetActive(false);
  }
}

}  // namespace

void AddTopStrip(HUDController& hud, const LevelUiOptions& options) {
  constexpr float kGap = 16;
  SceneObject& strip = AddUiChild(hud.Object(), "Top");
  Cover(strip);
  // Fades everything under the strip at once, including the shape card when there is one.
  hud.topHudCanvasGroup = strip.Add<CanvasGroup>();

  SceneObject& start = AddColumn(strip, {.name = "Start", .gap = kGap, .align = Alignment::TopLeft});
  Float(start, Alignment::TopLeft, {Theme::kGap, -Theme::kGap});
  // The settings button has the corner.
  SceneObject& end = AddColumn(strip, {.name = "End", .gap = kGap, .align = Alignment::TopRight});
  // Steps inwards past the button's touch size and one more gap of 16, so the column starts beside
  // it.
  Float(end, Alignment::TopRight, {-Theme::kGap - Theme::kTouchSize - kGap, -Theme::kGap});

  // Both columns stack their parts in the order of these calls, so moving a call moves its widget.
  AddScore(hud, start, options.score);
  AddTargets(hud, start);
  // Hangs from the strip and not from a column, because the card floats to the bottom left by
  // itself.
  if (options.shapeSequence) AddShapeSequenceCard(strip);
  AddTimer(hud, end);
  AddRaceWidgets(hud, start, end, options.race);
  AddMeters(hud, start, options);
  // Without this option the HUD's mineralCounter is not set here.
  if (options.itemCounter) AddMineralCounter(hud, start);
  AddDebugLines(hud, start);
}

}  // namespace orvessa::content
