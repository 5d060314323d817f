/*
 * Builds a sunset meadow with light shafts, swaying trees and turning crystals, then a canvas with
 * a veil that fills it. The two halves share only the scene's root. A button on the canvas drops
 * the veil and a button on the veil lifts it, both through one controller.
 */
#include "content/kit/kit.h"
#include "content/labs/widgets/samples.h"
#include "content/props/scenery.h"
#include "platform/render/camera.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/lighting/light.h"
#include "platform/render/lighting/volumetric_light_feature.h"
#include "screens/popups/blur_background_controller.h"
#include "util/scene/rotators.h"

namespace orvessa::content {
namespace {

void AddWorld(SceneObject& root) {
  const Palette palette = Palette::Meadow();
  // The sun stands low behind the trees, so that they cut its light into shafts.
  AddSkyAndSun(root, Sky::Sunset()).sun->Object().SetEulerAngles({12, 180, 0});
  root.Add<VolumetricLightFeature>().settings.intensity = 0.5f;
  AddMainCamera(root).Object().SetPosition({0, 1.6f, -12});
  AddGround(root, palette, {240, 240});

  for (const float x : {-2.2f, 2.0f}) {
    auto& sway = AddProp(root, Prop::Tree, palette, {x, 0, 3}, 1.4f).Add<util::LocalRotator>();
    sway.Axis = Vector3::Forward();
    sway.MaxAngle = 5;
    sway.LoopLength = 4;
    sway.Offset = x + 3;
    // The curve ends at -1, where it began, so that the sway doesn't jump when the loop starts
    // again.
    sway.Curve = {{0, -1}, {0.5f, 1}, {1, -1}};
  }
  AddProp(root, Prop::Crystals, palette, {0, 0, -4}).Add<util::TextRotation>().speed = {0, 40};
}

void AddVeil(SceneObject& root) {
  Canvas& canvas = MakeCanvas(root.AddChild("Canvas"));
  SceneObject& sheet = AddStack(canvas, {.name = "Veil", .align = Alignment::Center, .color = Theme::kScrim});
  RectOf(sheet).Fill();
  auto& veil = sheet.Add<screens::BlurBackgroundController>();
  veil.canvas = canvas;
  veil.image = sheet.Get<Image>();
  Button& lift = AddButton(sheet, "kit_later", {.kind = ButtonKind::Surface});
  // The handler holds a plain reference to the veil, which has to live as long as the button. The
  // button is a child of the veil's own object.
  lift.Keep(lift.onClick.Add([&veil] { veil.HideBlurBackground(true); }));

  Button& drop = AddButton(canvas, "gallery_popup");
  Float(drop, Alignment::Bottom, {0, Theme::kMargin});
  drop.Keep(drop.onClick.Add([&veil] {
    veil.Object().SetActive(true);
    veil.ShowBlurBackground();
  }));
  // The drop button joined the canvas after the sheet and would be drawn over it. Moving the sheet
  // to the end lets the veil cover that button too.
  sheet.SetAsLastSibling();
}

}  // namespace

void BuildSkyGallery(SceneObject& root) {
  AddWorld(root);
  AddVeil(root);
}

}  // namespace orvessa::content
