/*
 * Builds the results panel under a given root and hands its parts to one GameScoreContainer.
 * BuildScorePanel creates that container first, because the helpers store references in it as they
 * add the star rows, points, extra effort line, feelings and buttons. The order of the calls is
 * the order of the blocks in the columns. Two small components act later on their own: one answers
 * the star row's events with sound and confetti, the other shrinks the hero while the question
 * grows.
 */
#include "catalog/localization/rtl_components.h"
#include "content/audio/sound_effects.h"
#include "content/hud/art/feeling_faces.h"
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"
#include "level/audio/play_sound.h"
#include "level/results/score_panel/game_score_container.h"
#include "level/results/score_panel/user_feedback_toggle.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/random.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::content {
namespace {

using level::GameScoreContainer;
using StarRow = level::GameScoreStarsAnimatorController;

constexpr float kBlockWidth = 860;
constexpr LabelStyle kWhite = Theme::kHeading.In(Theme::kSurface).Centered();

/// Greets each star of the row beside it with a chime and a burst of confetti.
class StarFanfare final : public Component {
  void OnCreate() override {
    // Looks up the star row on its own object, so AddStarRow has to add that component before this
    // one.
    Keep(Object().Get<StarRow>().onStarAppears.Add([this] { Celebrate(); }));
  }

  void Celebrate() {
    constexpr std::array kColors{kGold, kMint, kCoral, Color::White(), Color::Hex(0xFF7AC8)};
    constexpr float kSeconds = 1.1f;
    level::PlaySound(Sfx("generic/stars"));
    // The event brings no index, so the number of events so far picks the star: the third event
    // takes index 2. The confetti hangs from the star's parent, its slot, so a change to the
    // star's own scale does not reach it.
    SceneObject& slot = *At(Object().Get<StarRow>().starsGameObjects, shown_++)->Parent();
    for (int i = 0; i < 18; ++i) {
      Image& piece = AddShape(slot, "Confetti", random_.Pick(kColors), {30, 16}, 5);
      // Normalizing leaves only the direction, so the distance comes from the range alone and no
      // piece stays in the middle.
      const Vector2 flight = random_.InsideUnitCircle().Normalized() * random_.Range(170.0f, 380.0f);
      // The flight is quick at first and the fade is late: halfway through, a piece has gone 87.5%
      // of its way but lost only 12.5% of its opacity.
      TweenLocalPosition(piece.Object(), {flight.x, flight.y, 0}, kSeconds).WithEase(Ease::OutCubic);
      TweenSpin(piece.Object(), {0, 0, random_.Range(-500.0f, 500.0f)}, kSeconds);
      TweenAlpha(piece, 0, kSeconds).WithEase(Ease::InCubic);
      // Uses the same time as the tweens, so a piece is removed once it has faded out and pieces
      // do not pile up under the slot.
      piece.Object().Destroy(kSeconds);
    }
  }

  int shown_ = 0;
  RandomSource random_{1};
};

/// Shrinks its object away as another one grows.
class GiveWay final : public Component {
 public:
  // Must be set before the first late frame, which reads it without a check.
  Ref<SceneObject> to;

 private:
  // A scale of 0.25 there gives 0.75 here. The clamp keeps a growth that overshoots to 1.1 from
  // turning this scale negative. Only x is read, so the other object should grow evenly.
  void OnLateFrame() override { Object().SetLocalScale(1 - Clamp01(to->LocalScale().x)); }
};

/// The hero cheers in the place of the question and the buttons, until they come.
void AddCheeringHero(SceneObject& block, SceneObject& question) {
  SceneObject& place = AddUiChild(block, "Cheering");
  Cover(place);
  place.Add<GiveWay>().to = question;
  PlaceAstronaut(place, {}, 0.95f, {.leftArm = 140, .rightArm = 140}).name = "Hero";
  // The clip finds its target by name, so "Hero" here must match the name given to the astronaut
  // above.
  place.Add<Animator>().SetController(
      AnimatorController::Playing(AnimationClip::Loop(1.2f).Bob("Hero", {0, 22, 0}, 0, 2).Swing("Hero", {0, 0, 6})));
}

/// Stars on an arch, the middle ones largest.
StarRow& AddStarRow(SceneObject& parent, int count) {
  constexpr float kHeight = 270;
  SceneObject& row = AddUiChild(parent, fmt::format("Stars {}", count));
  FixSize(row, 0, kHeight);
  auto& stars = row.Add<StarRow>();
  row.Add<StarFanfare>();
  row.Add<catalog::RTLIcon>();
  // The height limits rows of up to three stars to 270; beyond that the width does, with 946
  // shared out: 236.5 for each of four stars, 189.2 for each of five.
  const float size = std::min(kHeight, 1.1f * kBlockWidth / static_cast<float>(count));
  for (int i = 0; i < count; ++i) {
    // Counts slots from the centre: three stars give -1, 0 and 1, four give -1.5 to 1.5. The sign
    // also decides which way a slot tilts.
    const float place = static_cast<float>(i) - static_cast<float>(count - 1) / 2;
    // Zero at the centre and below 1 at the ends. The last of five stars gets 0.8, so its side
    // shrinks from 189.2 to about 153 and it sits at 14 - 44.8 = -30.8.
    const float outward = 2 * std::abs(place) / static_cast<float>(count);
    const float side = size * (1 - 0.24f * outward);
    Image& slot = PlaceShape(row, "Slot", {place * size * 0.92f, 14 - 70 * outward * outward}, {side, side},
                             kNight.WithAlpha(0.45f), 0, -place * 9);
    slot.sprite = BlankStarSprite();
    // Filled from left to right, the order in which StarFanfare counts through the list.
    stars.starsGameObjects.push_back(AddSprite(slot, "Star", GoldStarSprite(), side).Object());
  }
  return stars;
}

/// Room in a layout for things that slide in from its sides; at rest they are at its centre.
SceneObject& AddSlideway(SceneObject& parent, const char* name, Vector2 size) {
  SceneObject& way = AddUiChild(parent, name);
  FixSize(way, size.x, size.y);
  // Clips whatever lies outside the box, so a child can wait beyond a side without being seen.
  way.Add<Mask>();
  return way;
}

void AddPoints(GameScoreContainer& score, SceneObject& block) {
  SceneObject& way = AddSlideway(block, "Points", {0, 220});
  // The label is a child of the ribbon and moves with it; the figure is the ribbon's sibling and
  // can be moved by itself.
  Image& ribbon = AddShape(way, "Ribbon", kNight.WithAlpha(0.45f), {600, 220}, 64);
  score.backgroundImage = ribbon.Object();
  score.scoreLabelTMP = AddLabel(ribbon, "hud_points", kWhite.In(kMist));
  RectOf(*score.scoreLabelTMP).Fill({0, 0, 140, 12});
  score.scoreTMP = AddFigure(way, "", kWhite.Sized(136).In(kGold));
  RectOf(*score.scoreTMP).Fill({0, 0, 4, 56});
}

void AddExtraEffort(GameScoreContainer& score, SceneObject& block) {
  SceneObject& line = AddRow(block, {.name = "Extra effort", .gap = 8, .align = Alignment::Center});
  score.extraEffortContainer = line;
  // Text and stars have a slideway each, so each is clipped at its own edges. Aligning the text to
  // the right keeps its end next to the stars, however short the translation is.
  Text& text = AddLabel(AddSlideway(line, "Text", {440, 96}), "hud_extra_effort",
                        kWhite.Sized(52).Aligned(Alignment::Right).Lines(1));
  Cover(text, Insets::Symmetric(8, 0));
  score.extraEffortTMP = text.Object();
  SceneObject& stars = AddRow(AddSlideway(line, "Stars", {280, 96}), {.name = "Effort stars", .gap = 4});
  Cover(stars);
  AddSprite(stars, "Star", GoldStarSprite(), 84);
  score.extraEffortStars = stars;
}

void AddFeelings(GameScoreContainer& score, SceneObject& block) {
  constexpr float kFace = 152;
  score.userFeedbackTMP = AddLabel(block, "hud_how_did_it_feel", kWhite.Sized(56)).Object();
  SceneObject& row =
      AddRow(block, {.name = "Feelings", .gap = 22, .padding = Insets{0, 0, 0, 24}, .align = Alignment::Center});
  score.userFeedbackTransform = row;

  SceneObject& option = AddUiChild(row, "Feeling");
  FixSize(option, kFace, kFace);
  auto& feeling = option.Add<level::UserFeedbackToggle>();
  feeling.toggle = option.Add<Toggle>();
  // The group is on the row rather than on the option, so that options in the row can share it and
  // exclude one another.
  feeling.toggle->group = row.Add<ToggleGroup>();
  feeling.toggle->targetGraphic = feeling.bgImage = AddSprite(option, "Face", {}, kFace);
  Image& halo = AddShape(option, "Chosen", Theme::kSurface, {kFace + 36, kFace + 36});
  halo.shadow = {kGold, {}, 24};
  feeling.checkboxImage = AddSprite(halo, "Face", {}, kFace + 20);
  AddIcon(PlaceShape(halo, "Tick", {60, -64}, {64, 64}, Theme::kSurface), "check", Theme::kGood, 52);
  PopIn(halo);
  // The larger face and the tick are children of the halo, so this one object shows or hides the
  // whole chosen look.
  feeling.toggle->onMark = halo.Object();

  for (int i = 0; i < kFeelingCount; ++i) {
    const Sprite face = FeelingFace(i);
    // Both states get the same drawing; the chosen one stands out by its halo, its tick and its
    // size, 172 against 152.
    score.userFeedBackOptions.push_back({face, face});
  }
}

Button& AddChoice(SceneObject& row, const char* key, const char* icon, const char* name) {
  Button& button = AddButton(row, key, {.kind = ButtonKind::Surface, .icon = icon, .name = name});
  button.Object().Get<HorizontalLayoutGroup>().padding = Insets::Symmetric(20, 8);
  Grow(button);
  return button;
}

void AddButtons(GameScoreContainer& score, SceneObject& block) {
  SceneObject& upper = AddRow(block, {.gap = 24});
  score.closeBtn = AddChoice(upper, "hud_close", "home", "Close");
  score.replayBtn = AddChoice(upper, "hud_replay", "replay", "Replay");
  SceneObject& lower = AddRow(block, {.gap = 24});
  score.moreResultBtn = AddChoice(lower, "hud_more_results", "chart-bar", "Results");
  score.nextBtn = AddChoice(lower, "hud_next", "play", "Next");
  // The icons are taken from the finished buttons, so this has to follow the assignments above.
  score.closeBtnImage = IconOf(*score.closeBtn);
  score.nextBtnImage = IconOf(*score.nextBtn);
  // "Next" points the way the text reads; after the last level the close button wears its arrow.
  for (const Ref<Image>& icon : {score.closeBtnImage, score.nextBtnImage}) icon->Object().Add<catalog::RTLIcon>();
  Gild(*score.nextBtn);
}

}  // namespace

void BuildScorePanel(SceneObject& root) {
  RectOf(root).Fill();
  auto& score = root.Add<GameScoreContainer>();
  SoundOnShow(root, "game/win");
  // Starts fully clear, and comes before the panel among the root's children so that it lies
  // beneath it.
  score.bgImg = AddShape(root, "Dimmer", kNight.WithAlpha(0), {}, 0);
  Cover(*score.bgImg);
  SceneObject& panel = AddUiChild(root, "Panel");
  score.panel = RectOf(panel).Fill();

  SceneObject& card = AddBanner(panel, {.padding = Insets::Symmetric(48, 56)});
  Image& ground = card.Get<Image>();
  ground.cornerRadius = 80;
  ground.borderWidth = 8;
  ground.borderColor = Color::White().WithAlpha(0.3f);
  Float(card, Alignment::Center);
  SceneObject& blocks = AddSplit(card, kBlockWidth, {.gap = 40});

  SceneObject& result = AddColumn(blocks, {.name = "Result", .gap = 20});
  score.titleTMP = AddLabel(result, "", kWhite.Sized(84).Lines(2));
  score.titleTMP->lineHeight = 1.15f;
  int count = 0;
  // The count rises before each call, so star1 gets the row of one star and star5 the row of five.
  // All five rows are built here.
  for (Ref<StarRow>* row : {&score.star1, &score.star2, &score.star3, &score.star4, &score.star5})
    *row = AddStarRow(result, ++count);
  AddPoints(score, result);
  AddExtraEffort(score, result);

  SceneObject& choices = AddColumn(blocks, {.name = "Choices", .gap = 24});
  choices.Get<VerticalLayoutGroup>().childAlignment = Alignment::Center;
  AddFeelings(score, choices);
  AddButtons(score, choices);
  // Needs the question that AddFeelings stores in the container, so it cannot move above that
  // call.
  AddCheeringHero(choices, *score.userFeedbackTMP);
}

}  // namespace orvessa::content
