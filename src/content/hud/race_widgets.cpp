/*
 * Builds the race part of the HUD: laps, place, track strip, time and speed. Every widget is
 * created and stored in the controller even when the level is no race, and `shown` only decides
 * whether it is active, so the controller can rely on its references. Laps, place and time go into
 * the columns passed in, while the strip and the speed go on `topHudCanvasGroup`, which must
 * therefore be set before `AddRaceWidgets` is called.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "content/kit/illustrations.h"
#include "level/focus/focus_level_controller.h"

namespace orvessa::content {
namespace {

using level::HUDController;

// Returns a template and not an icon. Its values are captured by copy, so it can be run later and
// once for each racer.
Template RacerIcon(float size, Color color, bool isPlayer) {
  return [=](SceneObject& root) {
    Image& dot = root.Add<Image>();
    dot.color = color;
    dot.cornerRadius = Image::kRound;
    dot.borderWidth = 6;
    dot.borderColor = Theme::kInk;
    // Both anchors are the same point, the bottom centre of the container, so nothing is stretched
    // and the size delta is the full size of the dot.
    RectOf(dot).SetAnchors({0.5f, 0}, {0.5f, 0}).SetSizeDelta({size, size});
    if (isPlayer) AddIcon(dot, "navigation", Theme::kInk, size * 0.62f);
  };
}

SceneObject& AddTrackStrip(HUDController& hud) {
  Image& strip = AddShape(*hud.topHudCanvasGroup, "Track", kGlass, {28, 560});
  Float(strip, Alignment::Right, {-Theme::kGap - 58, -40});
  strip.borderWidth = 4;
  strip.borderColor = Color::White().WithAlpha(0.5f);
  Image& goal = AddShape(strip, "Goal", kGlass, {96, 96});
  RectOf(goal).Pin(Alignment::Top, {0, 92});
  AddIcon(goal, "flag-checkered", Theme::kSurface, 72);

  // The focus bar takes its place.
  strip.Object().Add<level::HideInFocusLevel>();
  auto& progress = strip.Object().Add<level::RaceTrackProgressUIController>();
  // The container fills the strip, so a share of its height is the same share of the track.
  progress.iconsContainer = RectOf(AddUiChild(strip.Object(), "Racers")).Fill();
  // The player's own icon differs by size and arrow as well as by colour, so it can be told apart
  // without seeing the colours.
  progress.localPlayerIcon = RacerIcon(92, kGold, true);
  progress.remotePlayerIcon = RacerIcon(56, kCoral, false);
  hud.raceTrackProgressUIController = progress;
  return strip.Object();
}

SceneObject& AddPlace(HUDController& hud, SceneObject& parent) {
  constexpr float kSize = 220;
  SceneObject& place = AddUiChild(parent, "Place");
  FixSize(place, kSize, kSize);
  auto& label = place.Add<level::RacePositionLabel>();
  label.assetsMap = RaceSprites();
  label.image = AddSprite(place, "Badge", {}, kSize);
  // Comes after the map and the image have been assigned, so that the label has both when it is
  // first set.
  label.SetPosition(0);

  auto& position = place.Add<level::RacePositionController>();
  position.positionLabel = label;
  // Half of 220 lifts the badge by 110 while it shrinks to nothing. The pose finds it by the name
  // "Badge" given above.
  const auto away = FigurePose().Move("Badge", {0, kSize / 2, 0}).Scale("Badge", {});
  // The change to the other pose takes its length from the controller's own `moveOutTime`, so the
  // two cannot drift apart.
  position.positionAnimator = place.Add<Animator>().SetController(
      AnimatorController::Switch("MoveOut", AnimationClip::Still(), AnimationClip::Still(away), position.moveOutTime));
  hud.racePositionController = position;
  return place;
}

SceneObject& AddLaps(HUDController& hud, SceneObject& parent) {
  SceneObject& pill = AddHudPill(parent, "Laps");
  AddLabel(pill, "hud_lap", kHudText.Sized(52).In(kMist));
  // Not mirrored, so the current lap stays left of the total in right-to-left languages too.
  SceneObject& count = AddRow(pill, {.gap = 2, .mirrorable = false});
  hud.lapsContainerLabel = pill.Add<level::RaceLapsLabel>();
  hud.lapsContainerLabel->lapLabel = AddFigure(count, "1", Theme::kHud.Sized(80));
  hud.lapsContainerLabel->lapsLabel = AddFigure(count, "", Theme::kHud.Sized(52).In(kMist));
  return pill;
}

// The label component sits on the pill itself, so its `Object()` is the whole gauge.
// `AddRaceWidgets` relies on this to hide the time and to place the speed.
level::ScoreLabel& AddGauge(SceneObject& parent, const char* name, const char* icon, const char* text) {
  SceneObject& pill = AddHudPill(parent, name);
  AddIcon(pill, icon, kMint, 72);
  auto& gauge = pill.Add<level::ScoreLabel>();
  gauge.label = AddFigure(pill, text, Theme::kHud.Sized(72));
  return gauge;
}

}  // namespace

void AddRaceWidgets(HUDController& hud, SceneObject& startColumn, SceneObject& endColumn, bool shown) {
  AddLaps(hud, startColumn).SetActive(shown);
  AddPlace(hud, startColumn).SetActive(shown);
  AddTrackStrip(hud).SetActive(shown);
  hud.timeLabel = AddGauge(endColumn, "Race time", "timer", "00:00");
  hud.timeLabel->Object().SetActive(shown);

  hud.speedLabel = AddGauge(hud.topHudCanvasGroup->Object(), "Speed", "speedometer", "0");
  SceneObject& speed = hud.speedLabel->Object();
  AddLabel(speed, "hud_speed_unit", kHudText.Sized(44).In(kMist));
  // The camera picture has the other corner, in every language.
  Float(speed, Alignment::BottomLeft, {Theme::kGap, Theme::kGap}, false);
  speed.SetActive(shown);
}

}  // namespace orvessa::content
