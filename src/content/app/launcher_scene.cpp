#include "app/dialogs/dialog_manager.h"
#include "app/startup/launcher.h"
#include "content/app/app_content.h"
#include "content/kit/kit.h"
#include "platform/core/random.h"

namespace orvessa::content {
namespace {

constexpr Color kNight = Color::Hex(0x14164A);
constexpr Color kMist = Color::Hex(0xD9DCFF);

Image& AddDisc(SceneObject& parent, std::string name, Vector2 centre, float diameter, Color color) {
  SceneObject& object = AddUiChild(parent, std::move(name));
  RectOf(object).SetAnchoredPosition(centre).SetSizeDelta({diameter, diameter});
  Image& disc = object.Add<Image>();
  disc.color = color;
  disc.cornerRadius = Image::kRound;
  return disc;
}

void AddNightSky(SceneObject& canvas) {
  SceneObject& sky = AddUiChild(canvas, "Sky");
  RectOf(sky).Fill();
  Image& gradient = sky.Add<Image>();
  gradient.color = kNight;
  gradient.bottomColor = Theme::kPrimary;

  RandomSource chance(7);
  for (int i = 0; i < 70; ++i) {
    const Vector2 place{chance.Range(0.02f, 0.98f), chance.Range(0.56f, 0.99f)};
    const float size = chance.Range(3.0f, 9.0f);
    RectOf(AddDisc(sky, "Star", {}, size, Color::Hex(0xFFFFFF, 0.09f * size))).SetAnchors(place, place);
  }
}

/// A planet with a moon on its orbit.
void AddEmblem(SceneObject& column) {
  SceneObject& emblem = AddUiChild(column, "Emblem");
  FixSize(emblem, 0, 500);
  AddDisc(emblem, "Orbit", {}, 460, Color::Hex(0xFFFFFF, 0.35f)).ringWidth = 5;

  Image& planet = AddDisc(emblem, "Planet", {}, 310, Color::Hex(0x7DF0DC));
  planet.bottomColor = Theme::kGood;
  planet.shadow = {Color::Hex(0x7DF0DC, 0.45f), {}, 70};
  Float(AddIcon(planet.Object(), "human-handsup", Theme::kSurface, 210), Alignment::Center);

  AddDisc(emblem, "Moon", {163, 163}, 72, Theme::kStar).shadow = {Color::Hex(0xFFB020, 0.6f), {}, 30};
}

}  // namespace

void BuildLauncherScene(SceneObject& root) {
  auto& dialogs = root.AddChild("DialogManager").Add<app::DialogManager>();
  if (Templates::Exists(kStandaloneDialogTemplate))
    dialogs.standaloneDialogController = Templates::Get(kStandaloneDialogTemplate);

  SceneObject& canvas = MakeCanvas(root.AddChild("Launcher")).Object();
  auto& launcher = canvas.Add<app::Launcher>();
  AddNightSky(canvas);

  SceneObject& column = AddColumn(canvas, {.padding = Insets::All(2 * Theme::kMargin)});
  Cover(column);
  AddSpacer(column);
  AddEmblem(column);
  AddLabel(column, "Orvessa", Theme::kDisplay.Sized(132).Centered().In(Theme::kSurface));
  AddLabel(column, "launcher_tagline", Theme::kHeading.Centered().In(kMist));
  AddSpacer(column);

  SceneObject& status = AddStack(column, {.name = "Status", .align = Alignment::Center});
  FixSize(status, 0, 280);
  launcher.busyIndicator = AddSpinner(status, Theme::kSurface, 96).Object();
  launcher.errorText = AddLabel(status, "", Theme::kBody.Centered().In(Theme::kSurface).Plain().Lines(5));

  SceneObject& dialogLayer = AddUiChild(canvas, "Dialogs");
  RectOf(dialogLayer).Fill();
  launcher.dialogContainer = dialogLayer;
}

}  // namespace orvessa::content
