#include "avatar/debug/debug_menu.h"
#include "avatar/debug/logs_console.h"
#include "avatar/render/face_renderer.h"
#include "avatar/render/object_renderers.h"
#include "avatar/render/pose_renderers.h"
#include "content/input/engine_controllers.h"
#include "content/kit/illustrations.h"
#include "content/kit/kit.h"
#include "content/labs/avatar/avatar_lab.h"
#include "engine/tavrin_engine_initializer.h"
#include "platform/render/camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "pose/descriptors/object_components.h"
#include "pose/landmarks/body_part.h"
#include "util/scene/disable_screen_sleep.h"

namespace orvessa::content {
namespace {

using L = engine::LandmarkDefinition;

constexpr Color kLeft = Color::Hex(0xFF8A3D), kRight = Color::Hex(0x3D9BFF), kMiddle = Color::Hex(0xF5F7FC);

MaterialPtr LimbMaterial(Color color) {
  auto material = std::make_shared<Material>(*materials::Unlit());
  material->color = color;
  return material;
}

/// The patient as joints and lines, in the scene's space; the anchor brings a patient who stands well onto the island.
void BuildStickFigure(SceneObject& root) {
  auto& figure = root.Add<avatar::Pose3dStickFigureRenderer>();
  figure.poseType = engine::PoseType::HolisticPose;
  const MeshPtr joint = shapes::Sphere(0.035f, 10).Paint(kMiddle).Glow(0.3f).Build();
  const MeshPtr small = shapes::Sphere(0.012f, 8).Paint(kMiddle).Glow(0.3f).Build();
  figure.bodyJointPrefab = [joint](SceneObject& object) { AddMesh(object, joint, materials::Glowing()); };
  figure.handJointPrefab = [small](SceneObject& object) { AddMesh(object, small, materials::Glowing()); };
  figure.limbLineRendererPrefab = [](SceneObject& object) { object.Add<LineRenderer>().width = 0.05f; };
  figure.limbLineThickness = 0.04f;
  figure.fingerLineThickness = 0.012f;
  figure.leftLimbMaterial = LimbMaterial(kLeft);
  figure.rightLimbMaterial = LimbMaterial(kRight);
  figure.defaultLimbMaterial = LimbMaterial(kMiddle);
  // As the camera sees the patient, where the stars are too.
  figure.mirrorHorizontallyOnFrontCamera = false;
}

/// Stars on the hands and the nose.
void BuildMarkers(SceneObject& root) {
  auto& markers = root.Add<avatar::NaivePose3dRenderer>();
  markers.poseType = engine::PoseType::HolisticPose;
  markers.landmarksToVisualize = {L::LeftWrist, L::RightWrist, L::Nose};
  const MeshPtr star = shapes::Star(0.07f, 0.03f).Paint(Color::Hex(0xFFB020)).Glow(0.8f).Build();
  markers.defaultPartPrefab = [star](SceneObject& object) {
    AddMeshChild(object, "Star", star, {0, 0, -0.08f}, materials::Glowing());
  };
}

SceneObject& AddStatistics(SceneObject& canvas) {
  SceneObject& card = AddCard(canvas, {.name = "Statistics"});
  FixSize(card, 1080 - 2 * Theme::kMargin, 0);
  // Above the toolbar and the visualiser's bar, under the instructions.
  Float(card, Alignment::Bottom, {0, 2 * Theme::kMargin + 330});
  auto& statistics = card.Add<avatar::StatisticsController>();
  const LabelStyle style = Theme::kCaption;
  for (Ref<Text>* text : {&statistics.osText, &statistics.versionText, &statistics.screenResolution,
                          &statistics.cameraDirection, &statistics.ram, &statistics.vram, &statistics.fps}) {
    *text = AddLabel(card, "", style);
  }
  SceneObject& components = AddScrollList(card, {.name = "Components"}, 340).content;
  statistics.componentStats = components;
  AddLabel(components, "pose_views_components", Theme::kBody);
  statistics.componentNameContainer = AddColumn(components);
  AddLabel(components, "pose_views_events", Theme::kBody);
  statistics.componentEventNameContainer = AddColumn(components);
  statistics.activityStats = AddLabel(card, "pose_views_no_engine", style).Object();
  const Template row = [style](SceneObject& object) { AddLabel(MakeColumn(object), "", style.In(Theme::kInk)); };
  statistics.componentName = row;
  statistics.componentEventName = row;
  card.SetActive(false);
  return card;
}

/// The face mesh's layout: seven named landmarks, then a grid of 19 rows by 20 columns, in which the eyelids and the
/// inner lips have slots of their own that lie apart from the grid.
constexpr int kNamedSlots = 7, kColumns = 20, kRows = 19;
constexpr int kOwnSlots[] = {13, 14, 145, 159, 374, 386};

/// One vertex for each landmark of the face mesh, and triangles over its grid.
MeshPtr FaceMesh() {
  MeshData mesh;
  mesh.vertices.resize(kNamedSlots + kColumns * kRows, Vertex{.color = kMiddle.WithAlpha(0.85f)});
  auto slot = [](int row, int column) { return static_cast<std::uint32_t>(kNamedSlots + row * kColumns + column); };
  auto onGrid = [](std::uint32_t index) { return std::ranges::find(kOwnSlots, int(index)) == std::end(kOwnSlots); };
  for (int row = 0; row + 1 < kRows; ++row) {
    for (int column = 0; column + 1 < kColumns; ++column) {
      const std::uint32_t a = slot(row, column), b = slot(row + 1, column), c = slot(row + 1, column + 1),
                          d = slot(row, column + 1);
      if (onGrid(a) && onGrid(b) && onGrid(c)) mesh.indices.insert(mesh.indices.end(), {a, b, c});
      if (onGrid(a) && onGrid(c) && onGrid(d)) mesh.indices.insert(mesh.indices.end(), {a, c, d});
    }
  }
  return std::make_shared<Mesh>(std::move(mesh));
}

/// The player's face mesh beside the figure, in its own centimetres, turned to the stage's camera.
void AddFaceMask(SceneObject& lab) {
  SceneObject& mask = lab.AddChild("FaceMask", {-0.75f, 1.2f, 0});
  mask.SetLocalEulerAngles({0, 180, 0});
  mask.SetLocalScale(0.02f);
  auto& shown = AddMesh(mask, FaceMesh(), materials::Glass());
  shown.castsShadows = false;
  mask.Add<avatar::FaceRenderer>();
}

/// A dot on each joint of the arms and the legs where the camera's picture has it, with the engine's score beside it.
SceneObject& AddScores(SceneObject& lab) {
  SceneObject& canvas = MakeCanvas(lab.AddChild("Scores")).Object();
  SceneObject& area = AddArtboard(canvas, {1080, 1920});
  Cover(area);
  auto& scores = area.Add<avatar::PoseCanvasRenderer>();
  scores.poseType = engine::PoseType::HolisticPose;
  scores.bodyPartsToVisualize = {pose::BodyPart::LeftArm, pose::BodyPart::RightArm, pose::BodyPart::LeftLeg,
                                 pose::BodyPart::RightLeg};
  scores.defaultPartPrefab = [](SceneObject& root) { PlaceShape(root, "Dot", {}, {22, 22}, kMiddle); };
  scores.leftPartPrefab = [](SceneObject& root) { PlaceShape(root, "Dot", {}, {22, 22}, kLeft); };
  scores.rightPartPrefab = [](SceneObject& root) { PlaceShape(root, "Dot", {}, {22, 22}, kRight); };
  scores.scoreTextPrefab = [](SceneObject& root) {
    SceneObject& label = root.AddChild("Score", {110, 0, 0});
    FixSize(AddLabel(label, "", Theme::kCaption), 180, 0);
  };
  canvas.SetActive(false);
  return canvas;
}

/// Draws a box's edge as a line of the same width on every side, in the box's own colour, however far the box is
/// stretched: the renderer sizes a box by scaling it.
class BoxOutline final : public Component {
 public:
  static constexpr float kWidth = 5;  ///< Canvas units.

  Ref<Image> box;
  std::array<Ref<Image>, 4> edges;  ///< Top, bottom, left, right.
  Ref<Text> label;                  ///< Written in the line's colour, to tell whose it is.

 private:
  void OnLateFrame() override {
    if (!box) return;
    const Vector3 scale = box->Object().LocalScale();
    if (scale.x <= 0 || scale.y <= 0) return;
    const Vector2 across{kWidth / scale.x, kWidth / scale.y};
    const Vector3 placed[] = {{0, 0.5f - across.y / 2, 0},
                              {0, -0.5f + across.y / 2, 0},
                              {-0.5f + across.x / 2, 0, 0},
                              {0.5f - across.x / 2, 0, 0}};
    for (std::size_t side = 0; side < edges.size(); ++side) {
      if (!edges[side]) continue;
      SceneObject& edge = edges[side]->Object();
      edge.SetLocalPosition(placed[side]);
      edge.SetLocalScale(side < 2 ? Vector3{1, across.y, 1} : Vector3{across.x, 1, 1});
      edges[side]->color = box->color.WithAlpha(1);
    }
    if (label) label->color = box->color.WithAlpha(1);
  }
};

/// Moves a box's label up while it would cover the label of a box drawn before it, so that boxes whose tops are close,
/// a face inside a person, stay readable.
class SeparateLabels final : public Component {
 private:
  void OnLateFrame() override {
    struct Placed {
      Vector3 at;
      float width, height;
    };
    std::vector<Placed> placed;
    for (const Ref<Text>& label : Object().FindAllInChildren<Text>()) {
      if (label->Object().name != "BoxLabel") continue;
      Vector3 at = label->Object().LocalPosition();
      const float width = label->Measure(Axis::Horizontal).preferred, height = label->fontSize * 1.4f;
      for (bool moved = true; moved;) {
        moved = false;
        for (const Placed& other : placed) {
          if (std::abs(at.y - other.at.y) < height && std::abs(at.x - other.at.x) < (width + other.width) / 2) {
            at.y = other.at.y + height;
            moved = true;
          }
        }
      }
      label->Object().SetLocalPosition(at);
      placed.push_back({at, width, height});
    }
  }
};

/// Boxes over what the object tracker follows, as the camera's picture places them; hidden until asked for.
SceneObject& AddObjectBoxes(SceneObject& lab) {
  SceneObject& canvas = MakeCanvas(lab.AddChild("ObjectBoxes")).Object();
  SceneObject& area = AddArtboard(canvas, {1080, 1920});
  Cover(area);
  auto& boxes = area.Add<avatar::ObjectBoundingBoxRenderer>();
  boxes.objectClassesList = R"({"classes": ["person", "face", "hand", "cup", "ball"]})";
  boxes.spawningObject = [](SceneObject& root) {
    Image& box = PlaceShape(root, "Box", {}, {1, 1}, kMiddle, 0);
    auto& outline = box.Object().Add<BoxOutline>();
    outline.box = box;
    for (Ref<Image>& edge : outline.edges) edge = PlaceShape(box.Object(), "Edge", {}, {1, 1}, kMiddle, 0);
    Text& label = AddLabel(root, "", Theme::kCaption.In(Color::White()).Centered());
    outline.label = label;
    label.Object().name = "BoxLabel";
    label.wrap = false;
    label.outlineWidth = 0.08f;
    label.outlineColor = kNight;
    FixSize(label, 760, 0);
  };
  area.Add<SeparateLabels>();
  canvas.SetActive(false);
  return canvas;
}

}  // namespace

void BuildPoseViewsLab(SceneObject& root) {
  SceneObject& lab = root.AddChild("PoseViewsLab");
  lab.Add<engine::TavrinEngineInitializer>();
  lab.Add<util::DisableScreenSleep>();
  lab.Add<avatar::LogsManager>();
  auto& console = lab.Add<avatar::LogsConsoleViewer>();
  console.toggleKey = Key::F2;
  SceneObject& engine = lab.AddChild("Engine");
  BuildHolisticController(engine);
  engine.Add<pose::ObjectDetector>();
  engine.Add<pose::ObjectTracking>();
  AddIslandStage(lab);
  // The camera's space, moved so that a patient who stands well is on the island.
  SceneObject& views = lab.AddChild("Views", {0, 0.85f, -2.8f});
  BuildStickFigure(views.AddChild("StickFigure"));
  BuildMarkers(views.AddChild("Markers"));
  AddFaceMask(lab);

  SceneObject& canvas = MakeCanvas(lab.AddChild("Canvas")).Object();
  AddInstructions(lab, "pose_views_title", "pose_views_hint");
  SceneObject& toolbar = AddRow(canvas, {.name = "Toolbar"});
  Float(toolbar, Alignment::Bottom, {0, 2 * Theme::kMargin});
  // Above the toolbar, clear of the instructions at the top and of the figure.
  SceneObject& bar = AddRow(canvas, {.name = "VisualizerBar", .gap = Theme::kTightGap});
  Float(bar, Alignment::Bottom, {0, 2 * Theme::kMargin + 170});
  SceneObject& statistics = AddStatistics(canvas);

  auto& menu = lab.Add<avatar::TavrinDebugMenuController>();
  menu.swipeRange = 120;
  menu.toolbar = toolbar;
  menu.visualizerBar = bar;
  menu.statisticsController = statistics.Get<avatar::StatisticsController>();
  menu.alwaysShowToolbar = true;
  Button& stats = AddButton(toolbar, "pose_views_statistics", {.kind = ButtonKind::Overlay, .icon = "chart-bar"});
  stats.Keep(stats.onClick.Add([&menu] { menu.ToggleStatisticsWidget(); }));
  Button& record = AddButton(toolbar, "pose_views_record", {.kind = ButtonKind::Overlay, .icon = "record"});
  auto& recorder = toolbar.Add<avatar::RecordButtonController>();
  recorder.recordButton = record.Object();
  record.Keep(record.onClick.Add([&recorder] { recorder.Record(); }));
  Button& logs = AddButton(toolbar, "pose_views_logs", {.kind = ButtonKind::Overlay, .icon = "file-document-box"});
  logs.Keep(logs.onClick.Add([&console] {
    console.isVisible = !console.isVisible;
    console.ScrollToBottom();
  }));

  Button& skeleton = AddButton(bar, "pose_views_skeleton", {.kind = ButtonKind::Overlay});
  auto& visualizer = bar.Add<avatar::VisualizationBarController>();
  visualizer.poseRendererPrefab = [](SceneObject& object) {
    SceneObject& views = object.AddChild("Views", {0, 0.85f, -2.8f});
    BuildStickFigure(views.AddChild("StickFigure"));
  };
  skeleton.Keep(skeleton.onClick.Add([&visualizer] { visualizer.PoseVisualization(); }));
  SceneObject& scores = AddScores(lab);
  Button& scoreButton = AddButton(bar, "pose_views_scores", {.kind = ButtonKind::Overlay});
  scoreButton.Keep(scoreButton.onClick.Add([&scores] { scores.SetActive(!scores.IsActiveSelf()); }));
  SceneObject& objectBoxes = AddObjectBoxes(lab);
  Button& boxes = AddButton(bar, "pose_views_boxes", {.kind = ButtonKind::Overlay});
  boxes.Keep(boxes.onClick.Add([&objectBoxes] { objectBoxes.SetActive(!objectBoxes.IsActiveSelf()); }));
}

}  // namespace orvessa::content
