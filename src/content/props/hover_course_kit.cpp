/*
 * Turns a table of road runs into the pieces of a hover course: deck, side rails, start gate and
 * the platform data that goes with them. A Road is a centre line sampled by `t`. The visible mesh,
 * the colliders, the exit and objects placed later all read it through Road::Point, so a change
 * there moves them together. HoverCourseKit wraps BuildPiece in one builder per table row, and
 * AddHoverCourse hands those builders to the course creator before it generates. BuildPiece leaves
 * a RoadOfPiece on the piece, which PointOnCourse and PlaceOnCourse need to find the run again.
 */
#include "content/props/hover_course_kit.h"

#include <fmt/format.h>

#include "content/props/delivery.h"
#include "level/physics/layer_mask_util.h"
#include "platform/core/errors.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_collision.h"
#include "platform/render/meshes/shapes.h"
#include "world/builders/authored_objects.h"
#include "world/builders/hover_course/course_doors.h"
#include "world/objects/marked_collider.h"

namespace orvessa::content {

namespace {

constexpr Color kDeck = Color::Hex(0x5A64B8);  ///< Dark enough to set off the astronaut and the pick-ups.
constexpr float kRailHeight = 0.9f, kGateHeight = 5, kGateZ = 2;

/// The run of one piece. `t` goes from 0 at its entry to 1 at its exit.
struct Road {
  CoursePiece type;
  float length;
  float turn = 0;  ///< Degrees to the right.
  float rise = 0;
  float waist = 1;  ///< The share of the width at its middle.

  // Yaw alone: a slope does not tilt it, so offsets stay upright on ramps.
  Quaternion Heading(float t) const { return Quaternion::Euler(0, turn * t, 0); }
  // The sine is 0 at both ends, so a waisted or widened piece still meets its neighbours at the
  // plain width.
  float WidthShare(float t) const { return Lerp(1, waist, 1.5f * std::sin(kPi * t)); }
  Vector3 Point(float t, Vector3 offset = {}) const {
    Vector3 centre{0, SmoothStep(0, rise, t), length * t};
    if (turn != 0) {
      // `length` is measured along the arc: 20 m through 90 degrees gives a radius of 12.7 m and
      // an exit at x = 12.7, z = 12.7. A left turn makes both angle and radius negative, so x
      // comes out negative while z still runs forward.
      const float angle = turn * kDegToRad, radius = length / angle;
      centre = {radius * (1 - std::cos(angle * t)), centre.y, radius * std::sin(angle * t)};
    }
    return centre + Heading(t) * offset;
  }
  // One step for about every 2 m. Strip and RoadMesh divide by it, so a run must be long enough to
  // round to at least 1; the shortest in the table, 6 m, gives 3.
  int Steps() const { return RoundToInt(length / 2); }
};

constexpr Road kRoads[] = {
    {CoursePiece::Start, 8},         {CoursePiece::End, 12, 0, 0, 1.5f}, {CoursePiece::Straight, 12},
    {CoursePiece::StraightHalf, 6},  {CoursePiece::Straight2, 24},       {CoursePiece::SmallStraight, 12, 0, 0, 0.6f},
    {CoursePiece::Right, 20, 90},    {CoursePiece::Left, 20, -90},       {CoursePiece::Right2, 12, 45},
    {CoursePiece::Left2, 12, -45},   {CoursePiece::SmallRight, 8, 20},   {CoursePiece::SmallLeft, 8, -20},
    {CoursePiece::Up, 16, 0, 2},     {CoursePiece::Down, 16, 0, -2},     {CoursePiece::Ramp, 24, 0, 4},
    {CoursePiece::Slide, 24, 0, -4},
};

/// Remembers a piece's run, for placing things along it.
class RoadOfPiece : public Component {
 public:
  explicit RoadOfPiece(const Road& road) : road(road) {}

  Road road;
};

/// The surface between two lines along the road; x is in half widths. It faces up when `to` is right of `from`.
MeshBuilder Strip(const Road& road, float width, Vector2 from, Vector2 to, Color even = {}, Color odd = {}) {
  const auto at = [&](int step, Vector2 across) {
    const float t = static_cast<float>(step) / road.Steps();
    return road.Point(t, {across.x * road.WidthShare(t) * width / 2, across.y, 0});
  };
  MeshBuilder strip;
  for (int i = 0; i < road.Steps(); ++i)
    strip.Add(MeshBuilder().AddQuad(at(i, from), at(i + 1, from), at(i + 1, to), at(i, to)).Paint(i % 2 ? odd : even));
  return strip;
}

MeshBuilder Rails(const Road& road, const CourseStyle& style, float bottom, float top) {
  const Color color = style.palette.accent;
  MeshBuilder rails;
  for (const float side : {-1.0f, 1.0f}) {
    // A strip faces one way, so each side is laid twice with its two lines swapped, to give the
    // rail a face on both sides.
    rails.Add(Strip(road, style.width, {side, bottom}, {side, top}, color, color));
    rails.Add(Strip(road, style.width, {side, top}, {side, bottom}, color, color));
  }
  return rails;
}

// Lays strips edge to edge round the cross-section, from the deck out to the lip and in under the
// road. Each starts where its neighbour ends, so a corner that moves must move in both, and in the
// end cap.
MeshPtr RoadMesh(const Road& road, const CourseStyle& style) {
  const Palette& palette = style.palette;
  const Color deck = Lerp(palette.rockShade, kDeck, 0.8f), deckShade = deck * 0.9f;
  const auto strip = [&](Vector2 from, Vector2 to, Color even, Color odd) {
    return Strip(road, style.width, from, to, even, odd);
  };
  const auto bothSides = [&](Vector2 from, Vector2 to, Color even, Color odd) {
    // Mirroring x alone would turn the face over, so the two lines also change places: 0.8 to 0.86
    // becomes -0.86 to -0.8, still from left to right.
    return strip(from, to, even, odd).Add(strip({-to.x, to.y}, {-from.x, from.y}, even, odd));
  };
  MeshBuilder mesh = strip({-0.8f, 0}, {0.8f, 0}, deck, deckShade);
  mesh.Add(bothSides({0.8f, 0}, {0.86f, 0}, palette.crystal, palette.crystal).Glow(0.5f));
  mesh.Add(bothSides({0.86f, 0}, {1, 0}, palette.accent, Color::White()));
  mesh.Add(bothSides({1, 0}, {1, -0.35f}, palette.accent, Color::White()));
  mesh.Add(bothSides({1, -0.35f}, {0.6f, -1}, palette.rockShade, palette.rockShade * 0.92f));
  mesh.Add(strip({0.6f, -1}, {-0.6f, -1}, palette.rockShade, palette.rockShade));
  const float half = style.width / 2;
  // Closes the two open ends. Its top lies 0.02 below the deck, so that the two surfaces do not
  // coincide.
  const MeshBuilder cap =
      shapes::Extrusion(
          {{-half, -0.02f}, {half, -0.02f}, {half, -0.35f}, {half * 0.6f, -1}, {-half * 0.6f, -1}, {-half, -0.35f}},
          0.02f)
          .Paint(palette.rockShade);
  for (const float t : {0.0f, 1.0f}) mesh.Add(MeshBuilder(cap).Turn(road.Heading(t)).Move(road.Point(t)));

  const MeshBuilder chevron =
      shapes::Extrusion({{0, 0.5f}, {0.8f, -0.2f}, {0.8f, -0.6f}, {0, 0.1f}, {-0.8f, -0.6f}, {-0.8f, -0.2f}}, 0.02f)
          .Rotate({90, 0, 0})
          .Paint(Lerp(palette.crystal, Color::White(), 0.5f))
          .Glow(0.25f);
  const int chevrons = std::max(1, RoundToInt(road.length / 6));
  for (int i = 0; i < chevrons; ++i) {
    const float t = (i + 0.5f) / chevrons;
    // Aimed at a point a little further along the run, because Heading has no pitch and the arrow
    // must lie along a slope.
    mesh.Add(MeshBuilder(chevron)
                 .Turn(Quaternion::LookRotation(road.Point(t + 0.01f) - road.Point(t)))
                 .Move(road.Point(t, {0, 0.04f, 0})));
  }
  if (style.rails) {
    mesh.Add(Rails(road, style, kRailHeight - 0.25f, kRailHeight).Glow(0.3f));
    for (int i = 0; i < road.Steps(); ++i) {
      const float t = (i + 0.5f) / road.Steps();
      for (const float x : {-half, half})
        mesh.Add(shapes::Box({0.14f, kRailHeight, 0.14f}).Ground().Move(road.Point(t, {x * road.WidthShare(t), 0, 0})));
    }
  }
  return mesh.Build();
}

void AddGate(SceneObject& root, const CourseStyle& style) {
  const float half = style.width / 2;
  SceneObject& frame = root.AddChild("Gate", {0, 0, kGateZ});
  auto& gate = root.Add<world::HoverCourseGate>();
  // The legs start 0.3 m below the deck's surface and go straight up to half the gate's height;
  // from there a half ellipse climbs to 5 m at the centre.
  std::vector<Vector3> bow{{-half, -0.3f, 0}};
  for (int i = 0; i <= 12; ++i)
    bow.push_back({-half * std::cos(kPi * i / 12), kGateHeight * (0.5f + 0.5f * std::sin(kPi * i / 12)), 0});
  bow.push_back({half, -0.3f, 0});
  AddMesh(frame, SharedMesh(fmt::format("props/course_gate/{}/{}", style.width, style.palette.Key()), [&] {
            return shapes::Tube(bow, 0.3f)
                .Paint([&](const Vertex& vertex) {
                  return Lerp(style.palette.accent, Color::White(), vertex.position.y / kGateHeight);
                })
                .Build();
          }));
  for (const auto kind : kFlowerKinds) {
    gate.visualsList.push_back(
        {kind, AddMeshChild(frame, "Sign", FlowerEmblem(kind), {0, kGateHeight + 1.1f, 0}).Object().SetLocalScale(2)});
  }

  const MeshPtr bars = SharedMesh(fmt::format("props/course_door/{}", style.width), [&] {
    return shapes::Box({style.width, 0.22f, 0.15f})
        .Move({0, 0.6f, 0})
        .Repeat(3, {0, 0.8f, 0})
        .Paint(Color::Hex(0xFF5A5F))
        .Glow(0.5f)
        .Build();
  });
  SceneObject& door = AddMeshChild(frame, "Door", bars).Object();
  // The collider fills the gate's full 5 m, though the bars end a little above 2 m, so the top bar
  // is no way over.
  door.Add<BoxCollider>({.size = {style.width, kGateHeight, 0.5f}, .center = {0, kGateHeight / 2, 0}});
  root.Add<world::LockableDoor>().door = door;
}

void BuildPiece(SceneObject& root, const Road& road, const CourseStyle& style) {
  root.Add<RoadOfPiece>(road);
  // The key names all that RoadMesh reads: type, width, rails and palette. A new input to the mesh
  // must join it, or pieces that should differ would share one mesh.
  const std::string name =
      fmt::format("props/road/{}/{}/{}/{}", static_cast<int>(road.type), style.width, style.rails, style.palette.Key());
  SceneObject& deck = AddMeshChild(root, "Deck", SharedMesh(name, [&] { return RoadMesh(road, style); })).Object();
  deck.SetLayer(level::LayerMaskUtil::PlatformLayer());
  // Collision takes the flat top from edge to edge, without chevrons, flanks or caps. The rails'
  // wall below is 2 m high, well above the 0.9 m that is seen.
  deck.Add<MeshCollider>({.mesh = ToCollisionMesh(*Strip(road, style.width, {-1, 0}, {1, 0}).Build())});
  if (style.rails) {
    SceneObject& rails = root.AddChild("Rails");
    rails.Add<MeshCollider>({.mesh = ToCollisionMesh(*Rails(road, style, 0, 2).Build())});
    rails.Add<world::MarkedCollider>().colliderTypes = world::MarkedCollider::ColliderTypes::PlatformBorder;
  }
  if (road.type == CoursePiece::Start) AddGate(root, style);

  auto& platform = root.Add<world::HoveringPlatform>();
  platform.configurationAsset = style.contents;
  // The end of the run in the piece's own space: for Right, 12.7 m ahead and 12.7 m to the right,
  // turned by 90 degrees.
  platform.exitTransform = root.AddChild("Exit", road.Point(1)).SetLocalRotation(road.Heading(1));
  platform.shouldRespawnOnFall = style.respawnOnFall;
  // A tenth of the way in and just above the deck. On Start that is 0.8 m from the entry, before
  // the gate at 2 m.
  platform.respawnPoint = road.Point(0.1f, {0, 0.1f, 0});
  platform.respawnDirection = road.Heading(0.1f) * Vector3::Forward();
  platform.validDirections = {Vector3::Forward(), road.Heading(1) * Vector3::Forward()};
  platform.heightChange = road.rise;
  platform.chanceHeightAfterPlacement = true;
}

/// The piece that `along` lies on, and how far through it.
std::pair<const RoadOfPiece&, float> Locate(const world::HoveringCourseCreator& course, float along) {
  // For 2.5 the index is 2 and the share 0.5. With both clamped, an `along` equal to the number of
  // pieces gives the exit of the last one, and a negative one gives the entry of the first. The
  // course must have at least one piece.
  const int index = ClampInt(FloorToInt(along), 0, static_cast<int>(course.course.size()) - 1);
  return {At(course.course, index)->Get<RoadOfPiece>(), Clamp01(along - index)};
}

}  // namespace

std::shared_ptr<const world::HoveringCourseConfiguration> HoverCourseKit(const CourseStyle& style) {
  auto kit = std::make_shared<world::HoveringCourseConfiguration>();
  for (const Road& road : kRoads) {
    // The builder runs after this loop has moved on and may outlive the call, so it holds its own
    // copies of the road and the style.
    kit->items.push_back({road.type, {style.width, 1, road.length}, [road, style](SceneObject& root) {
                            BuildPiece(root, road, style);
                          }});
  }
  return kit;
}

world::HoveringCourseCreator& AddHoverCourse(SceneObject& parent, const CourseStyle& style,
                                             const std::vector<CoursePiece>& pieces) {
  auto& course = parent.AddChild("Course").Add<world::HoveringCourseCreator>();
  course.constructionType = world::HoveringCourseCreator::CourseConstructionType::Specific;
  course.configuration = HoverCourseKit(style);
  for (const CoursePiece piece : pieces) course.blocks.push_back({.type = piece});
  course.Generate();
  return course;
}

Vector3 PointOnCourse(const world::HoveringCourseCreator& course, float along, Vector3 offset) {
  const auto [piece, t] = Locate(course, along);
  return piece.Object().TransformPoint(piece.road.Point(t, offset));
}

SceneObject& PlaceOnCourse(const world::HoveringCourseCreator& course, const Template& prefab, float along,
                           Vector3 offset) {
  const auto [piece, t] = Locate(course, along);
  return world::PlaceUnder(piece.Object(), prefab, piece.road.Point(t, offset), {0, piece.road.turn * t, 0});
}

}  // namespace orvessa::content
