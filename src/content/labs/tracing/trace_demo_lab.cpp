#include "content/labs/tracing/trace_demo_lab.h"

#include "content/games/tracing/tracing_board.h"
#include "content/kit/kit.h"
#include "games/tracing/trace_demo.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::content {
namespace {

using namespace tracing;

/// The demonstration figure on a starry ground that can be switched off.
Template DemoFigureOnCanvas(Ref<Canvas> canvas) {
  return [canvas](SceneObject& root) {
    RectOf(root).Pin(Alignment::Top, {0, -40}).SetSizeDelta({kBoardSide + 60, kBoardSide + 60});
    root.SetLocalScale(0.82f);  // Room below for the controls on a portrait screen.
    Image& card = root.Add<Image>();
    card.color = Theme::kSurface;
    card.cornerRadius = 32;
    card.shadow = {.color = Color{0, 0, 0, 0.2f}, .offset = {0, -10}, .blur = 30};

    SceneObject& night = AddUiChild(root, "Night");
    RectOf(night).Fill({20, 20, 20, 20});
    Image& sky = night.Add<Image>();
    sky.color = Color::Hex(0x2B2A9C);
    sky.bottomColor = Color::Hex(0x0F7A8C);
    sky.cornerRadius = 22;
    sky.raycastTarget = false;
    root.Add<games::Background>().BackgroundObject = night;

    TraceStyle style;
    style.track = Color::Hex(0xE6E9F8);
    AddTracingFigure(root, *canvas, DemoFigure(), style, missions::Handedness::Right);
  };
}

Toggle& AddSwitchRow(SceneObject& parent, std::string_view key, bool on) {
  Toggle& toggle = AddSwitch(parent, key);
  toggle.SetOnSilently(on);
  return toggle;
}

void BuildTraceDemo(SceneObject& root) {
  SceneObject& view = root.AddChild("Camera", {0, 0, -10});
  auto& camera = view.Add<Camera>();
  camera.lens.orthographic = true;
  camera.showsSky = false;
  camera.background = Theme::kBackground;

  SceneObject& canvasObject = root.AddChild("Demo");
  Canvas& canvas = MakeCanvas(canvasObject);
  Image& ground = canvasObject.Add<Image>();
  ground.color = Theme::kBackground;

  // The figure comes under the stage, so that the controls and the tip are drawn over it.
  SceneObject& stage = AddUiChild(canvasObject, "Stage");
  RectOf(stage).Fill();
  auto& demo = stage.Add<games::TraceDemo>();
  demo.DemoComponents = {{games::TraceDemo::ComponentsType::Canvas, DemoFigureOnCanvas(canvas)}};
  demo.TraceFiller = stage.Add<games::TraceFiller>();

  SceneObject& panel = AddCard(canvasObject, {.name = "Controls"});
  Float(panel, Alignment::Bottom, {0, Theme::kMargin});
  SceneObject& fillRow = AddRow(panel);
  AddLabel(fillRow, "trace_demo_fill");
  Slider& fill = AddSlider(fillRow, {.name = "Fill"});
  Grow(fill.Object());
  demo.Fill = fill;
  Text& percent = AddLabel(fillRow, "", Theme::kBody.Bold());
  percent.SetText("0");
  LayoutOf(percent.Object()).minWidth = 90;
  demo.SliderText = percent;
  SceneObject& switches = AddColumn(panel, {.name = "Switches", .gap = 8});
  demo.AutoFill = AddSwitchRow(switches, "trace_demo_auto_fill", false);
  demo.Cursor = AddSwitchRow(switches, "trace_demo_brush", true);
  demo.Background = AddSwitchRow(switches, "trace_demo_background", true);
  demo.Follow = AddSwitchRow(switches, "trace_demo_follow", false);
  SceneObject& buttons = AddRow(panel);
  Button& hide = AddButton(buttons, "trace_demo_hide_tip", {.kind = ButtonKind::Quiet});
  Button& restart = AddButton(buttons, "trace_demo_restart", {.icon = "refresh"});
  Grow(hide.Object());
  Grow(restart.Object());
  demo.HideTutorial = hide;
  demo.Restart = restart;
  AddLabel(panel, "trace_demo_space", Theme::kCaption.Centered());

  SceneObject& hint = AddUiChild(canvasObject, "Tip");
  // Its upper edge stands a little below the brush, which it points at.
  RectOf(hint).SetPivot({0.5f, 1.5f}).SetSizeDelta({560, 150});
  SceneObject& bubble = AddCard(hint, {.name = "Bubble", .color = Theme::kInk});
  RectOf(bubble).Fill();
  AddLabel(bubble, "trace_demo_tip", Theme::kBody.In(Theme::kSurface).Centered());
  hint.SetActive(false);
  demo.Tutorial = hint;
  demo.TutorialContainer = hint;
}

}  // namespace

void RegisterTraceDemo() { SceneLoader::Register("Scenes/TraceDemo", BuildTraceDemo); }

}  // namespace orvessa::content
