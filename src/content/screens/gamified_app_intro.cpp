/*
 * Builds the story-like intro: five full-screen panels in a pager, with progress bars, tap zones
 * and a footer laid over them. Each panel is made by AddPanel from a PanelLook and a drawing
 * function that fills its artboard with shapes and icons. The look's key and energy also give the
 * names of the texts, the voice-over and the music, and RegisterGamifiedAppIntroMusic registers
 * the tunes under those same names. The pager is shared by the intro controller and by the footer,
 * which changes on the last panel.
 */
#include "catalog/localization/rtl_components.h"
#include "content/audio/music.h"
#include "content/kit/frames.h"
#include "content/kit/illustrations.h"
#include "content/screens/shell_screens.h"
#include "screens/intro/gamified_app_intro_screen_controller.h"
#include "screens/intro/story_indicator_controller.h"

namespace orvessa::content {
namespace {

/// Above the screens, which it hides, and below the development link.
constexpr int kSortingOrder = 40;
constexpr Color kFlame = Color::Hex(0xFFD36B);
constexpr Color kHull = Color::Hex(0xF4F6FF);
constexpr Color kLilac = Color::Hex(0xB79CFF);

struct PanelLook {
  std::string key;  ///< Of the texts "gamified_intro_<key>_title" and "_text", and the voice-over.
  Color top, bottom;
  // Picks the tune by number. It must be 0, 1 or 2, the values for which
  // RegisterGamifiedAppIntroMusic registers one.
  int energy;
};

// --- Pictures, on an artboard of 900 x 760.

/// The home's spaceship, nose up before turning, about 420 units tall at scale 1.
SceneObject& PlaceRocket(Element parent, Vector2 centre, float scale, float degrees, bool flame = true) {
  SceneObject& rocket = AddUiChild(parent.object, "Rocket");
  RectOf(rocket).SetAnchoredPosition(centre);
  rocket.SetLocalScale(scale).SetLocalEulerAngles({0, 0, degrees});
  if (flame) {
    // The flame is placed before the wings and the hull, so that they cover its upper end. Both
    // layers fade to transparent at the bottom.
    Image& outer = PlaceShape(rocket, "Flame", {0, -228}, {92, 170}, kCoral);
    outer.bottomColor = kCoral.WithAlpha(0);
    outer.shadow = {kFlame.WithAlpha(0.6f), {}, 40};
    Image& inner = PlaceShape(rocket, "Core", {0, -200}, {48, 104}, kFlame);
    inner.bottomColor = kFlame.WithAlpha(0);
  }
  // Draws the left and the right wing from one set of numbers: the side, -1 or 1, mirrors both the
  // offset and the tilt.
  for (float side : {-1.0f, 1.0f}) {
    PlaceShape(rocket, "Wing", {side * 92, -92}, {86, 150}, kCoral, 34, side * 24);
    PlaceShape(rocket, "Wingtip", {side * 126, -146}, {30, 56}, kMint, Image::kRound, side * 24);
  }
  Image& hull = PlaceShape(rocket, "Hull", {0, 0}, {176, 360}, kHull, 88);
  hull.bottomColor = Color::Hex(0xC9CFF2);
  // A red dome on top, its lower edge straight under the white of the body.
  PlaceShape(hull, "Nose", {0, 95}, {176, 170}, kCoral, 88);
  // The nose spans y from 10 to 180 and the body from -50 to 60, so the body hides the lowest 50
  // units of the dome and cuts it off straight.
  PlaceShape(hull, "Body", {0, 5}, {176, 110}, kHull, 0).bottomColor = Color::Hex(0xE6E9FA);
  Image& window = PlaceShape(hull, "Window", {0, 16}, {104, 104}, kMint);
  Image& glass = PlaceShape(window, "Glass", {}, {76, 76}, kNight);
  glass.bottomColor = Theme::kPrimaryDeep;
  PlaceShape(glass, "Gleam", {-14, 16}, {24, 12}, Theme::kSurface.WithAlpha(0.5f), Image::kRound, 35);
  PlaceShape(hull, "Stripe", {0, -84}, {176, 26}, Theme::kPrimary, 0);
  PlaceShape(hull, "Engine", {0, -176}, {108, 34}, Theme::kOutline, 14);
  return rocket;
}

// A sparkle packs its place into x and y and its size into z.
void PlaceSparkles(Element art, std::initializer_list<Vector3> sparkles, Color color = Theme::kStar) {
  for (const Vector3& s : sparkles) PlaceIcon(art, "star", {s.x, s.y}, s.z, color);
}

void DrawCall(SceneObject& art) {
  // The ring lies over the planet, and the planet's upper half is drawn again over the part that passes behind.
  Image& planet = PlacePlanet(art, {250, -230}, 420, kLilac);
  planet.bottomColor = planet.color;  // Flat, so that the cap meets it without a seam.
  PlaceShape(planet, "Crater", {70, -90}, {60, 50}, Color::Hex(0x9B7CF0));
  PlaceShape(art, "Ring", {250, -230}, {640, 170}, kMint.WithAlpha(0.85f), Image::kRound, 14).ringWidth = 12;
  // The turn of 104 degrees is the ring's tilt of 14 plus a quarter turn, which brings the
  // straight edge of the half disc in line with the ring. A change to the ring's tilt has to be
  // made here too.
  Image& cap = PlaceShape(art, "Cap", {250, -230}, {420, 420}, planet.color, Image::kRound, 104);
  cap.bottomColor = planet.bottomColor;
  cap.fillDirection = FillDirection::Clockwise;
  cap.SetFillAmount(0.5f);
  // Placed in the cap's own turned frame, so up and right here are not up and right on the
  // artboard.
  PlaceShape(cap, "Crater", {60, 80}, {90, 70}, Color::Hex(0x9B7CF0));
  PlacePlanet(art, {-320, 250}, 90, kMint);
  PlaceRocket(art, {-120, 40}, 1, -28);
  PlaceSparkles(art, {{-380, -120, 56}, {300, 260, 64}, {60, 320, 36}, {-230, -300, 40}});
}

void DrawPower(SceneObject& art) {
  PlaceShape(art, "Glow", {0, -20}, {560, 560}, kMint.WithAlpha(0.18f));
  PlaceShape(art, "Ring", {0, -20}, {660, 660}, kMint.WithAlpha(0.5f)).ringWidth = 6;
  PlaceAstronaut(art, {0, -40}, 1.05f, {.leftArm = 145, .rightArm = 145});
  // As with the sparkles, z is the size. The tilt follows from x, so the bolts lean away from the
  // middle: 11 degrees at x = -330, -11 at x = 330, and none at x = 0.
  for (const Vector3& bolt : {Vector3{-330, 180, 96}, Vector3{330, 180, 96}, Vector3{-280, -250, 72},
                              Vector3{280, -250, 72}, Vector3{0, 330, 80}})
    PlaceIcon(art, "flash", {bolt.x, bolt.y}, bolt.z, Theme::kStar).Object().SetLocalEulerAngles({0, 0, -bolt.x / 30});
}

void DrawMission(SceneObject& art) {
  PlaceShape(art, "Orbit", {0, -30}, {760, 440}, Theme::kSurface.WithAlpha(0.45f)).ringWidth = 6;
  PlacePlanet(art, {0, -30}, 300, kMint, "earth");
  struct Stage {
    Vector2 at;
    const char* icon;
    Color color;
  };
  for (const Stage& stage : {Stage{{-360, -40}, "check", Theme::kGood}, Stage{{-200, 170}, "check", Theme::kGood},
                             Stage{{200, 170}, "star", Theme::kStar}, Stage{{360, -40}, "lock", Theme::kOutline}}) {
    Image& badge = PlaceShape(art, "Stage", stage.at, {128, 128}, Theme::kSurface);
    badge.shadow = {stage.color.WithAlpha(0.6f), {}, 30};
    AddIcon(badge, stage.icon, stage.color, 76);
  }
  // Turned by -90 degrees, the rocket flies to the right. The orbit's top is at y = -30 + 220 =
  // 190, so at 230 it skims just above the line.
  PlaceRocket(art, {0, 230}, 0.42f, -90);
  PlaceSparkles(art, {{-390, 300, 48}, {380, 300, 40}, {0, -330, 44}});
}

void DrawStars(SceneObject& art) {
  PlaceShape(art, "Glow", {0, -60}, {460, 460}, Theme::kStar.WithAlpha(0.2f));
  Image& cup = PlaceIcon(art, "trophy", {0, -80}, 360, Theme::kStar);
  cup.shadow = {Theme::kStar.WithAlpha(0.5f), {}, 40};
  PlaceIcon(art, "crown", {0, 170}, 120, kFlame);
  for (const Vector3& star : {Vector3{-300, 140, 130}, Vector3{300, 140, 130}, Vector3{-190, 290, 96},
                              Vector3{190, 290, 96}, Vector3{-360, -130, 80}, Vector3{360, -130, 80}})
    PlaceIcon(art, "star", {star.x, star.y}, star.z, Theme::kStar).shadow = {kFlame.WithAlpha(0.5f), {}, 20};
}

void DrawReady(SceneObject& art) {
  PlaceShape(art, "Ground", {0, -330}, {980, 200}, kLilac.WithAlpha(0.45f), 100);
  // No flame, as the rocket is still standing on the ground.
  PlaceRocket(art, {190, 10}, 1.1f, 0, false);
  PlaceAstronaut(art, {-200, -50}, 0.85f, {.leftArm = 40, .rightArm = 170, .lean = -4});
  PlacePlanet(art, {-330, 280}, 110, Theme::kStar);
  PlaceSparkles(art, {{360, 300, 56}, {-60, 330, 40}, {20, 180, 32}}, kMint);
}

using Drawing = void (*)(SceneObject&);

// Everything the panel needs is named after the look. For the key "call" with energy 0 the texts
// are "gamified_intro_call_title" and "gamified_intro_call_text", the voice-over is
// "gamified_intro/call", and the music is "gamified_intro_0".
void AddPanel(SceneObject& pages, const PanelLook& look, Drawing draw) {
  const std::string key = "gamified_intro_" + look.key;
  SceneObject& panel = AddStack(pages, {.name = look.key});
  Image& sky = AddNightSky(panel, 0.5f).Get<Image>();
  sky.color = look.top;
  sky.bottomColor = look.bottom;

  auto& controller = panel.Add<screens::GamifiedPanelController>();
  controller.voiceOverFileName = "gamified_intro/" + look.key;
  controller.bgMusicFileName = "gamified_intro_" + std::to_string(look.energy);

  SceneObject& column = AddColumn(panel, {.name = "Story", .gap = 40, .padding = Insets{96, 96, 280, 380}});
  SceneObject& art = AddArtboard(column, {900, 760}, 1);
  draw(art);
  AddSpacer(column, 16);
  AddLabel(column, key + "_title", Theme::kDisplay.Sized(88).Centered().In(Theme::kSurface));
  AddLabel(column, key + "_text", Theme::kBody.Sized(50).Centered().In(Color::Hex(0xEEF0FF)));
}

/// One bar of the row at the top: a track that fills from where reading starts.
void AddStoryBar(SceneObject& row) {
  Image& track = AddShape(row, "Story", Theme::kSurface.WithAlpha(0.35f), {0, 14}, Image::kRound);
  // The track has no width of its own and takes an equal share of the row, so the bars become
  // narrower as more are added.
  LayoutOf(track).flexibleWidth = 1;
  track.raycastTarget = false;
  Image& fill = AddShape(track, "Fill", Theme::kSurface, {}, Image::kRound);
  fill.raycastTarget = false;
  auto& slider = track.Object().Add<Slider>();
  slider.fillRect = RectOf(fill).Fill();
  // The slider is only a display. Neither it nor its images take input, so a touch on a bar does
  // not move it.
  slider.SetInteractable(false);
  track.Object().Add<catalog::RTLSlider>();
  track.Object().Add<screens::StoryIndicatorController>().fillSlider = slider;
}

/// An invisible strip that takes the taps of one side of the screen.
Button& AddTapZone(SceneObject& zones, const char* name, float weight) {
  SceneObject& zone = AddUiChild(zones, name);
  Grow(zone, weight);
  // The image gives the zone a surface that touches can hit, though nothing of it is seen.
  zone.Add<Image>().color = Color::Clear();
  return MakeButton(zone);
}

/// Offers the way out on the last panel in place of the hint.
class LastPanelSwitch final : public Component {
 public:
  Ref<Pager> pager;
  Ref<SceneObject> hint, finish;

 private:
  void OnLateFrame() override {
    // With five panels this holds from index 4 on. It is worked out anew every frame, so paging
    // back from the last panel brings the hint back. The cast keeps the comparison between signed
    // numbers.
    const bool last = pager->CenteredPanel() + 1 >= static_cast<int>(pager->Panels().size());
    hint->SetActive(!last);
    finish->SetActive(last);
  }
};

}  // namespace

// Tempo, key, chords and seed stay the same and only the energy differs, so the tunes fit together
// when one panel hands over to the next.
void RegisterGamifiedAppIntroMusic() {
  // One tune for every panel, which gathers energy as the story goes on.
  for (int energy = 0; energy <= 2; ++energy)
    RegisterMusic("gamified_intro_" + std::to_string(energy),
                  {.beatsPerMinute = 92, .keyNote = 62, .chords = {0, 5, 3, 4}, .energy = energy, .seed = 57});
}

void BuildGamifiedAppIntro(SceneObject& root) {
  MakeCanvas(root, kSortingOrder);
  auto& intro = root.Add<screens::GamifiedAppIntroScreenController>();

  SceneObject& pages = AddUiChild(root, "Panels");
  RectOf(pages).Fill();
  // Clips the panels to the pager's area.
  pages.Add<Mask>();
  intro.pager = pages.Add<Pager>();
  // The order of these calls is the order of the story, and the energy never falls from one panel
  // to the next.
  AddPanel(pages, {"call", kNight, Color::Hex(0x4A2C9E), 0}, DrawCall);
  AddPanel(pages, {"power", Color::Hex(0x0E2A5C), Color::Hex(0x0B7F74), 1}, DrawPower);
  AddPanel(pages, {"mission", kNight, Theme::kPrimary, 1}, DrawMission);
  AddPanel(pages, {"stars", Color::Hex(0x2A1650), Color::Hex(0xB4553A), 2}, DrawStars);
  AddPanel(pages, {"ready", kNight, Color::Hex(0x6A3FC8), 2}, DrawReady);

  // Added after the panels, so that the bars, zones and footer lie over them.
  SceneObject& overlay = AddColumn(root, {.name = "Overlay", .gap = 0});
  Cover(overlay);
  SceneObject& top = AddRow(overlay, {.name = "Top", .gap = 32, .padding = Insets{56, 40, 64, 0}});
  SceneObject& bars = AddRow(top, {.name = "Stories", .gap = 14});
  Grow(bars);
  AddStoryBar(bars);  // The controller adds one for each further panel.
  intro.storiesProgressContainer = bars;
  intro.doneBtn = AddIconButton(top, "close", ButtonKind::Overlay, "Done");

  // Taps on the far side go on, on the near side go back; a finger held anywhere pauses the story.
  SceneObject& zones = AddRow(overlay, {.name = "TapZones", .gap = 0});
  Grow(zones);
  // Lets the zones fill the height between the bars and the footer, as they have no content to
  // give them one.
  zones.Get<HorizontalLayoutGroup>().stretch = true;
  intro.prevPanelBtn = AddTapZone(zones, "Previous", 1);
  // With weights of 1 and 2, going on gets two thirds of the width and going back one third.
  intro.nextPanelBtn = AddTapZone(zones, "Next", 2);

  SceneObject& footer = AddColumn(overlay, {.name = "Footer", .gap = 24, .padding = Insets{96, 96, 0, 96}});
  // Keeps the footer at least this tall, whether it shows the hint or the button.
  LayoutOf(footer).minHeight = 280;
  // Sits on the footer and not on the hint or the button, because it switches those two off and
  // would stop running along with its own object.
  auto& ending = footer.Add<LastPanelSwitch>();
  ending.pager = intro.pager;
  ending.hint = AddLabel(footer, "gamified_intro_hint", Theme::kCaption.Centered().In(kMist)).Object();
  Button& fly =
      AddButton(footer, "gamified_intro_done", {.kind = ButtonKind::Surface, .icon = "rocket", .name = "Fly"});
  // This button is not one of the controller's fields, so it is connected here and calls
  // OnDoneClicked directly. The handler captures a Ref rather than the local reference, and the
  // button keeps the subscription.
  fly.Keep(
      fly.onClick.Add([story = Ref<screens::GamifiedAppIntroScreenController>(intro)] { story->OnDoneClicked(); }));
  ending.finish = fly.Object();
}

}  // namespace orvessa::content
