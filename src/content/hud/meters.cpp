/*
 * Builds the oxygen, health, stamina and focus meters, each a `GenericBar` over a track image and
 * a fill image that `MakeBar` ties together. `AddMeters` creates them all whatever the options say
 * and stores them in the HUD controller, so its references are filled in every level. The options
 * only switch oxygen, health and stamina on or off; the focus bars start inactive. Where colour
 * levels are given, no threshold is higher than the one before it.
 */
#include "catalog/localization/rtl_components.h"
#include "content/guidelines/guideline_content.h"
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"

namespace orvessa::content {
namespace {

using level::GenericBar;
using level::HUDController;

constexpr Color kTrack = Color::White().WithAlpha(0.2f);
constexpr Color kAir = Color::Hex(0x5FD4FF);

/// Keeps a mark at the height above which the bar beside it takes its first colour.
class ReferenceMark final : public Component {
 public:
  Ref<RectTransform> mark;

 private:
  // The threshold is read again in each frame, so the mark follows when the levels are changed
  // during play. A first threshold of 0.5 gives the anchor (0.5, 0.5), the middle of the track,
  // and one above 1 is held at the top. The bar must have at least one level, since `front()` on
  // an empty list is undefined.
  void OnFrame() override {
    const Vector2 anchor{0.5f, Clamp01(Object().Get<GenericBar>().levels.front().percent)};
    if (mark->AnchorMin() != anchor) mark->SetAnchors(anchor, anchor);
  }
};

GenericBar& MakeBar(SceneObject& root, Image& track, Image& fill, std::vector<GenericBar::FillColor> levels) {
  auto& bar = root.Add<GenericBar>();
  bar.mode = GenericBar::Mode::FillMaterial;
  bar.background = RectOf(track);
  // The fill is stretched over its parent, so it has to be a child of the track, as it is for each
  // caller here.
  bar.bar = RectOf(fill).Fill();
  bar.levels = std::move(levels);
  bar.animate = true;
  return bar;
}

/// An icon and a bar, with a mark that throbs while the meter is low.
GenericBar& AddMeter(SceneObject& parent, const char* name, const char* icon, Color iconColor,
                     std::vector<GenericBar::FillColor> levels) {
  SceneObject& pill = AddHudPill(parent, name);
  LayoutOf(pill).minHeight = 104;
  AddIcon(pill, icon, iconColor, 72).Object().name = "Symbol";
  Image& track = AddShape(pill, "Track", kTrack, {300, 44});
  track.Object().Add<catalog::RTLIcon>();
  // Reads the first level before the list is moved into the bar at the end, so the list must not
  // be empty and the two steps must not change places.
  Image& fill = AddShape(track, "Fill", levels.front().color, {});

  Image& warning = AddShape(pill, "Warning", Theme::kBad, {104, 104});
  Float(warning, Alignment::Right, {120, 0});
  AddIcon(warning, "alert", Theme::kSurface, 68);
  Throb(warning, 0.5f);
  warning.Object().SetActive(false);
  pill.Add<level::ActivateOnFillAmount>().objectsToActivate = {warning.Object()};
  return MakeBar(pill, track, fill, std::move(levels));
}

GenericBar& AddHealth(SceneObject& parent) {
  // A fill of 0.5 is not above 0.66 but is above 0.33, so it shows gold.
  GenericBar& bar = AddMeter(parent, "Health", "heart", kHudBad, {{0.66f, kHudGood}, {0.33f, kGold}, {0, kHudBad}});
  bar.disabledColor = kMist;
  SceneObject& pill = bar.Object();
  auto& warning = pill.Get<level::ActivateOnFillAmount>();
  warning.monitorType = level::ActivateOnFillAmount::MonitorType::Health;
  auto& blink = pill.Add<level::BlinkOnFillAmount>();
  // Both watchers compare raw values, but only the blink gets its threshold here; the warning
  // keeps the one it was created with.
  warning.mode = blink.mode = level::MeterWatcher::Mode::RawValue;
  blink.activationValue = 0.4f;
  // The pose finds the icon by the name "Symbol", which `AddMeter` gives it. The two names have to
  // change together, or the beat has nothing to scale.
  const auto beat =
      AnimationClip::Loop(0.5f).Key(0, {}).Key(0.15f, FigurePose().Scale("Symbol", Vector3::One() * 1.4f));
  blink.blinkAnimator =
      pill.Add<Animator>().SetController(AnimatorController::Switch("Active", AnimationClip::Still(), beat));
  return bar;
}

/// A ring beside the hero.
GenericBar& AddStamina(SceneObject& hud) {
  constexpr float kRing = 24;
  Image& glass = PlaceShape(hud, "Stamina", {200, -140}, {176, 176}, kGlass);
  Image& track = AddShape(glass, "Track", kTrack, {152, 152});
  Image& fill = AddShape(track, "Fill", kHudGood, {});
  track.ringWidth = fill.ringWidth = kRing;
  fill.fillDirection = FillDirection::Clockwise;
  auto& visuals = glass.Object().Add<level::BarVisuals>();
  visuals.image = AddIcon(glass, "", Theme::kSurface, 80);
  visuals.options = {{level::BarVisuals::CharacterType::Astronout,
                      {.icon = Sprite::Icon("flash"), .levels = {{0.5f, kHudGood}, {0.25f, kGold}, {0, kHudBad}}}}};
  // The level list is empty because the colours are in the options of `BarVisuals` above. The mode
  // is set afterwards, since `MakeBar` writes its own.
  GenericBar& bar = MakeBar(glass.Object(), track, fill, {});
  bar.mode = GenericBar::Mode::Fill;
  bar.hideWhenFull = true;
  return bar;
}

/// Upright, with a star on the line that the player should stay above.
GenericBar& AddFocusBar(SceneObject& hud, const char* name, Vector2 size, Alignment where, Vector2 offset) {
  SceneObject& pill = AddColumn(hud, {.name = name, .padding = Insets::All(16), .color = kGlass});
  pill.Get<Image>().cornerRadius = Image::kRound;
  // The camera picture keeps its corner in every language, and so does the bar beside it.
  const bool mirrorable = where != Alignment::BottomRight;
  Float(pill, where, offset, mirrorable);
  Image& track = AddShape(pill, "Track", kTrack, size);
  Image& fill = AddShape(track, "Fill", kHudGood, {});
  fill.fillDirection = FillDirection::Up;
  fill.SetFillAmount(0);
  Image& line = AddShape(track, "Reference", Theme::kSurface, {size.x + 48, 10});
  // The star is moved left by its own width: on a track 76 wide it measures 92 and is shifted by
  // 92.
  RectOf(AddSprite(line, "Star", GoldStarSprite(), size.x + 16))
      .SetAnchoredPosition({-size.x - 16, 0})
      .SetMirrorable(mirrorable);

  // A fill does not go below 0, so the threshold of -1 gives coral to everything that is not above
  // 0.5, an empty bar included.
  GenericBar& bar = MakeBar(pill, track, fill, {{0.5f, kHudGood}, {-1, kCoral}});
  pill.Add<ReferenceMark>().mark = RectOf(line);
  pill.SetActive(false);
  return bar;
}

}  // namespace

void AddMeters(HUDController& hud, SceneObject& column, const LevelUiOptions& options) {
  // With both thresholds at 0 there is no stage between: any fill above 0 has the colour of air.
  hud.oxygenBar = AddMeter(column, "Oxygen", "weather-windy", kAir, {{0, kAir}, {0, kHudBad}});
  hud.oxygenBar->Object().SetActive(options.oxygen);
  hud.healthBar = AddHealth(column);
  hud.healthBar->Object().SetActive(options.health);
  hud.staminaBar = AddStamina(hud.Object());
  hud.staminaBar->Object().SetActive(options.stamina);

  // One gap at the screen edge, the width of the camera picture, and 24 between the picture and
  // the bar.
  constexpr float kBesideCameraPicture = kCameraPreviewSize.x + Theme::kGap + 24;
  hud.FocusBarLarge = AddFocusBar(hud.Object(), "Focus large", {76, 620}, Alignment::Right, {-44, 16});
  // The pill adds 16 of padding above and below the track, so taking 32 off makes the whole bar as
  // high as the camera picture.
  hud.FocusBarSmall = AddFocusBar(hud.Object(), "Focus small", {52, kCameraPreviewSize.y - 32}, Alignment::BottomRight,
                                  {-kBesideCameraPicture, Theme::kGap});
}

}  // namespace orvessa::content
