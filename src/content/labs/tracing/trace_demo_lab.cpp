#include "content/labs/tracing/trace_demo_lab.h"

#include "content/games/tracing/tracing_board.h"
#include "content/kit/kit.h"
#include "games/tracing/trace_demo.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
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

/// World units a side of the figure's square: the figure's own units, in which its pieces are drawn.
constexpr float kWorldSide = 7;
/// How high the figure stands in the portrait view, clear of the controls below it.
constexpr Vector3 kWorldPlace{0, 7.8f, 0};

using Presentation = games::TraceDemo::ComponentsType;

/// A flat picture of the figure's square in the world, as a sprite or as a textured mesh.
Renderer& AddPicture(SceneObject& parent, std::string name, TexturePtr texture, Vector2 size, float depth,
                     Presentation as) {
  if (as == Presentation::SpriteRenderer) {
    auto& sprite = parent.AddChild(std::move(name), {0, 0, depth}).Add<SpriteRenderer>();
    sprite.size = size;
    sprite.SetSprite(std::move(texture));
    return sprite;
  }
  MeshRenderer& mesh =
      AddMeshChild(parent, std::move(name), shapes::Quad(size).Build(), {0, 0, depth}, materials::Translucent());
  mesh.OwnMaterial()->texture = std::move(texture);
  return mesh;
}

/// The demonstration figure in the world, seen by the lab's orthographic camera, with the same ground and brush as on
/// the canvas. Its pieces are in world units.
Template DemoFigureInWorld(Presentation as) {
  return [as](SceneObject& root) {
    root.SetLocalPosition(kWorldPlace);
    const Figure figure = DemoFigure();
    TraceStyle style;
    style.track = Color::Hex(0xE6E9F8);
    // From the figure's canvas units, in which the style is given, to world units.
    constexpr float kUnit = kWorldSide / kBoardSide;

    const TexturePtr night =
        PaintTexture(64, 64, [](Vector2 uv) { return Lerp(Color::Hex(0x0F7A8C), Color::Hex(0x2B2A9C), uv.y); });
    Renderer& ground = AddPicture(root, "Night", night, Vector2::One() * (kWorldSide + 0.4f), 0.3f, as);
    root.Add<games::Background>().BackgroundObject = ground.Object();
    AddPicture(root, "Track", PaintTrack(figure, style), Vector2::One() * kWorldSide, 0.2f, as);
    Renderer& ink = AddPicture(root, "Ink", PaintInk(figure, style), Vector2::One() * kWorldSide, 0.1f, as);

    SceneObject& shape = root.AddChild("Geometry");
    auto& container = shape.Add<games::GeometryContainer>();
    AddGeometry(shape, container, figure);

    const TexturePtr round = PaintTexture(64, 64, [](Vector2 uv) {
      const float distance = Distance(uv, Vector2{0.5f, 0.5f}) * 2;
      if (distance > 1) return Color::Clear();
      return distance > 0.8f ? Color::White() : Color::Hex(0xFFB020);
    });
    Renderer& brush = AddPicture(root, "Brush", round, Vector2::One() * style.brushSize * kUnit, 0, as);

    auto& painter = root.Add<games::TracePainter>();
    painter.RenderTextureQuality = games::TracePainter::Quality::Medium;
    painter.TraceObject = ink.Object();
    painter.BrushObject = brush.Object();
    painter.BrushTexture = BrushStamp();
    painter.BrushScale = Vector2::One() * (style.strokeWidth * 1.15f / 64);
    painter.BrushExtraBounds = Vector2::One() * 40 * kUnit;

    auto& input = root.Add<games::TraceInput>();
    input.TracePainter = painter;
    input.GeometryContainer = container;
    input.EnableTouchOnDevice = true;
    input.ConnectRadius = style.connectRadius * kUnit;
    auto& mover = root.Add<games::TraceBrushMover>();
    mover.Speed = 2.5f;
    input.BrushMover = mover;
  };
}

Toggle& AddSwitchRow(SceneObject& parent, std::string_view key, bool on) {
  Toggle& toggle = AddSwitch(parent, key);
  toggle.SetOnSilently(on);
  return toggle;
}

void BuildTraceDemo(SceneObject& root, Presentation shown) {
  SceneObject& view = root.AddChild("Camera", {0, 0, -10});
  auto& camera = view.Add<Camera>();
  camera.lens.orthographic = true;
  camera.lens.orthographicSize = 12;
  camera.showsSky = false;
  camera.background = Theme::kBackground;

  SceneObject& canvasObject = root.AddChild("Demo");
  Canvas& canvas = MakeCanvas(canvasObject);
  // Over a figure in the world the canvas stays clear: the camera's background is the same colour.
  if (shown == Presentation::Canvas) canvasObject.Add<Image>().color = Theme::kBackground;

  // The figure comes under the stage, so that the controls and the tip are drawn over it.
  SceneObject& stage = AddUiChild(canvasObject, "Stage");
  RectOf(stage).Fill();
  auto& demo = stage.Add<games::TraceDemo>();
  demo.DemoComponents = {{Presentation::Canvas, DemoFigureOnCanvas(canvas)},
                         {Presentation::SpriteRenderer, DemoFigureInWorld(Presentation::SpriteRenderer)},
                         {Presentation::MeshRenderer, DemoFigureInWorld(Presentation::MeshRenderer)}};
  demo.SelectedComponent = shown;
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

void RegisterTraceDemo() {
  SceneLoader::Register("Scenes/TraceDemo", [](SceneObject& root) { BuildTraceDemo(root, Presentation::Canvas); });
  SceneLoader::Register("Scenes/TraceDemoSprite",
                        [](SceneObject& root) { BuildTraceDemo(root, Presentation::SpriteRenderer); });
  SceneLoader::Register("Scenes/TraceDemoMesh",
                        [](SceneObject& root) { BuildTraceDemo(root, Presentation::MeshRenderer); });
}

}  // namespace orvessa::content
