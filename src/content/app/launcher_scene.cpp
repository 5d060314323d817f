/*
 * Builds the launcher scene: a dialog manager, and a canvas with the night sky, the emblem, the
 * titles and a status area. The Launcher component is added early and then given the spinner, the
 * error text and the dialog container as they are made.
 */
#include "app/dialogs/dialog_manager.h"
#include "app/startup/launcher.h"
#include "content/app/app_content.h"
#include "content/kit/illustrations.h"
#include "content/kit/kit.h"
#include "content/screens/shell_screens.h"

namespace orvessa::content {
namespace {

/// A planet with a moon on its orbit.
void AddEmblem(SceneObject& column) {
  SceneObject& emblem = AddArtboard(column, {500, 500});
  PlaceShape(emblem, "Orbit", {}, {460, 460}, Color::Hex(0xFFFFFF, 0.35f)).ringWidth = 5;
  // The moon's 163 along both axes is about 230 from the centre, half the orbit's width of 460,
  // which puts it on the ring.
  PlacePlanet(emblem, {}, 310, kMint, "human-handsup");
  PlacePlanet(emblem, {163, 163}, 72, Theme::kStar);
}

}  // namespace

void BuildLauncherScene(SceneObject& root) {
  auto& dialogs = root.AddChild("DialogManager").Add<app::DialogManager>();
  dialogs.standaloneDialogController = BuildDialog;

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
  // The fixed height leaves room for the error text, so the column above need not move when a
  // message appears.
  FixSize(status, 0, 280);
  launcher.busyIndicator = AddSpinner(status, Theme::kSurface, 96).Object();
  launcher.errorText = AddLabel(status, "", Theme::kBody.Centered().In(Theme::kSurface).Plain().Lines(5));

  SceneObject& dialogLayer = AddUiChild(canvas, "Dialogs");
  RectOf(dialogLayer).Fill();
  launcher.dialogContainer = dialogLayer;
}

}  // namespace orvessa::content
