/*
 * Builds the player's progression card, the full-screen panel that presents it, the rank-up
 * picture and the row of rank badges. The look of a rank comes from kRanks, and its index is the
 * shared key: lists of titles, astronauts, sprites and badges are filled in that order.
 * BuildProgressionPanel creates the card at once but passes BuildRankUp on as a template, which in
 * turn builds the rank journey inside its column.
 */
#include <fmt/format.h>

#include "content/screens/catalog/catalog_templates.h"
#include "content/screens/sky_page.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"
#include "screens/progression/progression_screen_controller.h"
#include "screens/widgets/animation_callback.h"

namespace orvessa::content {
namespace {

using screens::UserProgressionUIController;

struct RankLook {
  Color light, deep;  ///< The card's gradient; both carry white text.
  const char* icon;
  AstronautPose pose;
};

constexpr RankLook kRanks[] = {
    {Theme::kPrimary, Theme::kPrimaryDeep, "rocket", {.leftArm = 25, .rightArm = 135}},
    {Theme::kGood, Color::Hex(0x074A5C), "compass", {.leftArm = 130, .rightArm = 35, .lean = 8}},
    {Color::Hex(0x1769C9), Color::Hex(0x10307A), "airplane", {.leftArm = 90, .rightArm = 90, .lean = -10}},
    {Color::Hex(0xA83299), Color::Hex(0x531C7D), "shield", {.leftArm = 20, .rightArm = 150, .lean = -6}},
    {Color::Hex(0xBC4B12), Color::Hex(0x731C36), "crown", {.leftArm = 140, .rightArm = 140}},
};
constexpr int kRankCount = std::size(kRanks);
// Both the number of chips on the card and the number of animation states in each chip.
constexpr int kChips = 5;
constexpr LabelStyle kOnCard = Theme::kBody.Bold().In(Theme::kSurface);

// Paints a strip 1 pixel wide and 64 high, from the deep colour at y = 0 to the light one at y =
// 1. The rank index is part of the texture's key, so that ranks do not share one gradient.
Sprite GradientOf(int rankIndex) {
  return Sprite::FromTexture(Assets::Shared<Texture>(fmt::format("progression/card_{}", rankIndex), [rankIndex] {
    const RankLook& look = kRanks[rankIndex];
    return PaintTexture(1, 64, [&](Vector2 at) { return Lerp(look.deep, look.light, at.y); });
  }));
}

// Collects one sprite per rank, in the order of kRanks, and shows the first until the card chooses
// another. The setter is also entered in the card's rankImages, so that the card can reach every
// image that changes with the rank.
void FollowRank(UserProgressionUIController& card, Image& image, Sprite (*spriteOf)(int rankIndex)) {
  auto& setter = image.Object().Add<screens::ImageMultiSpritesSetter>();
  for (int i = 0; i < kRankCount; ++i) setter.sprites.push_back(spriteOf(i));
  image.sprite = setter.sprites.front();
  card.rankImages.push_back(setter);
}

Sprite IconOfRank(int rankIndex) { return Sprite::Icon(kRanks[rankIndex].icon); }

/// Swells the child "Pop", and then switches the animator off.
Animator& AddPop(SceneObject& object, const std::vector<std::string>& states, float scale, float seconds) {
  AnimatorController controller;
  controller.AddState("Rest");
  // All states get the same clip, timed in fractions of its length. At 0.8 seconds the swell peaks
  // at 0.28, is back at rest at 0.64, and the event fires at 0.76, after the motion but before the
  // clip ends. The object needs a child named "Pop", as the keys address it by that name.
  for (const std::string& state : states) {
    controller.AddState(state,
                        AnimationClip::Once(seconds)
                            .Key(seconds * 0.35f, FigurePose().Scale("Pop", Vector3::One() * scale), Ease::OutQuad)
                            .Key(seconds * 0.8f, FigurePose())
                            .Event(seconds * 0.95f, "DisableAnimator"));
  }
  object.Add<screens::AnimationCallback>();
  return object.Add<Animator>().SetController(std::move(controller));
}

// The ring stays as it is, while the disc with the check mark is the child "Pop" that the
// animation scales.
screens::RankChipUIController& AddChip(SceneObject& row) {
  constexpr float kSize = 44;
  Image& ring = AddShape(row, "Chip", Theme::kSurface.WithAlpha(0.55f), {kSize, kSize});
  ring.ringWidth = 5;
  auto& chip = ring.Object().Add<screens::RankChipUIController>();
  chip.active = AddShape(ring, "Pop", Theme::kStar, {kSize, kSize});
  AddIcon(*chip.active, "check", Theme::kInk, 34);
  std::vector<std::string> states;
  // Numbers the states from 1, so the names are the chip's prefix followed by 1 to 5. Every chip
  // carries all five.
  for (int i = 1; i <= kChips; ++i) states.push_back(chip.statePrefix + std::to_string(i));
  chip.animator = AddPop(ring.Object(), states, 2, 0.8f);
  return chip;
}

/// Swoops down into the origin of its parent.
class FlyingStar final : public Component {
  void OnFirstFrame() override {
    // Neighbouring stars start at different distances, so they do not fly on top of each other:
    // even siblings 520 units to the side, odd ones 312. They come from the right, or from the
    // left when the text runs right to left.
    const float side = Object().SiblingIndex() % 2 == 0 ? 1 : 0.6f;
    RectOf(*this).SetAnchoredPosition({(Ui::IsRightToLeft() ? -520 : 520) * side, 620});
    Object().SetLocalScale(0);
    // The star pops up in 0.3 seconds, and then the joined tweens run together for 0.9, so the
    // whole flight takes 1.2. The different easing of x and y bends the path into a curve. At the
    // end the star is only switched off, not destroyed.
    Sequence(*this)
        .Append(TweenScale(Object(), 1, 0.3f).WithEase(Ease::OutBack))
        .Append(TweenAnchoredX(RectOf(*this), 0, 0.9f).WithEase(Ease::OutQuad))
        .Join(TweenAnchoredY(RectOf(*this), 0, 0.9f).WithEase(Ease::InBack))
        .Join(TweenSpin(Object(), {0, 0, 360}, 0.9f))
        .Join(TweenScale(Object(), 0.45f, 0.9f).WithEase(Ease::InQuad))
        .OnComplete([this] { Object().SetActive(false); });
  }
};

void BuildFlyingStar(SceneObject& root) {
  RectOf(root);
  AddIcon(root, "star", Theme::kStar, 170);
  root.Add<FlyingStar>();
}

void AddStarBar(SceneObject& parent, UserProgressionUIController& card) {
  SceneObject& row = AddRow(parent, {.name = "Stars", .gap = 16});
  SceneObject& star = AddUiChild(row, "Star");
  // The slot is fixed at 72 units, so the larger glow and icon spill over its edges without
  // pushing the bar aside.
  FixSize(star, 72, 72);
  card.starIconImgEffect = AddShape(star, "Glow", Theme::kStar.WithAlpha(0.35f), {130, 130});
  // Scaled to nothing, so the glow is out of sight until something scales it up.
  card.starIconImgEffect->Object().SetLocalScale(0);
  AddIcon(star, "star", Theme::kStar, 76).Object().name = "Pop";
  card.starIconImg = AddPop(star, {"StarScale"}, 1.5f, 0.3f);
  // Flying stars end at the origin of their parent, and this container lies in the star's slot, so
  // they land on the icon.
  card.starCollectedContainer = AddUiChild(star, "Flying");
  card.starCollectedPrefab = BuildFlyingStar;

  card.starsProgressImg = AddProgressBar(row, Theme::kStar, 32);
  // AddProgressBar returns the moving fill. The track behind it is the parent, and that is what
  // gets the colour and the spare width.
  SceneObject& track = *card.starsProgressImg->Object().Parent();
  track.Get<Image>().color = kNight.WithAlpha(0.5f);
  Grow(track);
  card.numOfStarsTMP = AddLabel(row, "", kOnCard.Centered());
  card.numOfStarsTMP->wrap = false;
  LayoutOf(*card.numOfStarsTMP).minWidth = 110;
}

void BuildRankUp(SceneObject& root) {
  auto& picture = root.Add<screens::RankUpAnimationController>();
  picture.rankUp = root;
  // The card stays in view below.
  SceneObject& column = MakeSkyColumn(root, {.gap = 0, .padding = Insets{80, 80, 48, 620}}, 0.62f);
  AddSpacer(column);
  // The first rank cannot be reached by a rank-up, so the pictures and titles start at index 1.
  // Entry 0 of astroPoses and of rankUpTMP therefore belongs to kRanks[1], and both lists hold
  // four entries.
  for (int i = 1; i < kRankCount; ++i) {
    SceneObject& art = AddAstronautScene(column, kRanks[i].icon, Theme::kStar, 1, {.leftArm = 135, .rightArm = 135});
    picture.astroPoses.push_back(art.Parent());
  }
  AddSpacer(column, Theme::kGap);
  AddLabel(column, "user_progression_rank_up", kSkyText.Sized(56));
  // Text keys count ranks from 1, so index 1 uses "user_progression_rank_key_2" and index 4 uses
  // the key ending in 5.
  for (int i = 1; i < kRankCount; ++i) {
    picture.rankUpTMP.push_back(
        AddLabel(column, fmt::format("user_progression_rank_key_{}", i + 1), kSkyTitle.Sized(120).In(Theme::kStar)));
  }
  AddSpacer(column, Theme::kGap);
  BuildRankJourney(AddUiChild(column, "Journey"));
  AddSpacer(column);
}

}  // namespace

void BuildProgressionCard(SceneObject& root) {
  auto& card = root.Add<UserProgressionUIController>();
  Image& ground = MakeCard(root, {.padding = Insets{Theme::kPadding, 16, Theme::kGap, Theme::kGap}}).Get<Image>();
  ground.cornerRadius = 48;
  ground.shadow.color = Theme::kPrimaryDeep.WithAlpha(0.28f);
  FollowRank(card, ground, GradientOf);
  card.panelBtn = MakeButton(root);
  // The whole card is a button, and white tints keep the gradient's colours unchanged under the
  // pointer and while pressed.
  card.panelBtn->hoveredTint = card.panelBtn->pressedTint = Color::White();

  SceneObject& row = AddRow(root, {.gap = 8});
  SceneObject& texts = AddColumn(row, {.name = "Texts", .gap = 8});
  Grow(texts);
  SceneObject& heading = AddRow(texts, {.gap = 24});
  // Makes one title per rank side by side in the same row, so the card has to show just the one
  // that applies.
  for (int i = 0; i < kRankCount; ++i)
    card.userRankTitles.push_back(AddLabel(heading, "", Theme::kTitle.In(Theme::kSurface).Lines(1)));
  SceneObject& badge =
      AddRow(heading, {.name = "Rank", .gap = 8, .padding = Insets{18, 24, 4, 4}, .color = kNight.WithAlpha(0.4f)});
  badge.Get<Image>().cornerRadius = Image::kRound;
  FollowRank(card, AddIcon(badge, "", kMint, 44), IconOfRank);
  card.userRankNumTMP = AddLabel(badge, "", kOnCard.Sized(40));
  card.userRankNumTMP->wrap = false;

  SceneObject& levels = AddRow(texts, {.name = "Level", .gap = 14});
  card.userLevelTMP = AddLabel(levels, "", kOnCard);
  card.userLevelTMP->wrap = false;
  AddSpacer(levels, 8);
  for (int i = 0; i < kChips; ++i) card.rankChipsImages.push_back(AddChip(levels));
  AddStarBar(texts, card);

  SceneObject& art = AddArtboard(row, {260, 260});
  PlaceShape(art, "Halo", {}, {236, 236}, Theme::kSurface.WithAlpha(0.14f));
  // The astronauts all stand on the same spot, one per rank and differing only in pose, so only
  // one is meant to be seen at a time.
  for (const RankLook& look : kRanks) card.astro.push_back(PlaceAstronaut(art, {0, -8}, 0.47f, look.pose));
}

void BuildProgressionPanel(SceneObject& root) {
  RectOf(root).Fill();
  auto& panel = root.Add<screens::ProgressionScreenController>();
  // Adds a child that fills the panel. Later layers lie over earlier ones, so the order of the
  // calls below is the stacking order: background, rank-up picture, skip button, card.
  const auto addLayer = [&](std::string name) -> SceneObject& {
    return RectOf(AddUiChild(root, std::move(name))).Fill().Object();
  };
  panel.backgroundImg = addLayer("Background").Add<Image>();
  panel.backgroundImg->color = Color::Hex(0x06071F);
  panel.containerPanel = addLayer("RankUp");
  panel.userProgressionRankUpPrefab = BuildRankUp;
  // The button covers the whole panel, so a tap beside the card counts too. Its visible part is
  // only the badge near the bottom.
  panel.btn = MakeButton(addLayer("SkipProgression"));
  Float(*AddBadge(*panel.btn, "user_progression_continue").Object().Parent(), Alignment::Bottom, {0, 90});

  SceneObject& card = AddUiChild(root, "Progression");
  BuildProgressionCard(card);
  FixSize(card, 984, 0);
  Float(card, Alignment::Bottom);
  panel.userProgressionUIController = card.Get<UserProgressionUIController>();
  // Both positions are measured from the bottom edge, where the card floats: 500 units below it is
  // out of view, 220 above it is in place.
  panel.hiddenPosition = {0, -500};
  panel.appearancePosition = {0, 220};
}

void BuildRankJourney(SceneObject& root) {
  constexpr float kSize = 112;
  // The 100 units at the bottom make room for the names, which float below their discs and take no
  // space in the layout.
  auto& journey = MakeRow(root, {.gap = 56, .padding = Insets{0, 0, 0, 100}, .align = Alignment::Center})
                      .Add<screens::UserRankUIController>();
  for (const RankLook& look : kRanks) {
    Image& disc = AddShape(root, "Rank", Theme::kSurface.WithAlpha(0.16f), {kSize, kSize});
    auto& rank = disc.Object().Add<screens::RankJourneyUIController>();
    rank.rankImg = disc.Object().Add<app::SpriteToggle>();
    // The two icons share the disc: the rank's own for on, a lock for off.
    rank.rankImg->imageOn = AddIcon(disc, look.icon, Theme::kStar, 72);
    rank.rankImg->imageOff = AddIcon(disc, "lock", kMist, 52);
    rank.rankCompleted = PlaceIcon(disc, "check-circle", {42, -42}, 48, kMint).Object();
    rank.rankPointer = PlaceIcon(disc, "menu-up", {0, -74}, 72, Theme::kSurface).Object();
    rank.rankName = AddLabel(disc, "", kOnCard.Centered());
    rank.rankName->wrap = false;
    Float(*rank.rankName, Alignment::Bottom, {0, -92});
    journey.ranks.push_back(rank);
  }
}

}  // namespace orvessa::content
