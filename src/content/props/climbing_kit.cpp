/*
 * Makes climbable cliffs out of stacked sections of rock with holds and painted route marks.
 * ClimbingWallKit supplies the prefabs, Section lays out the holds and marks of one storey as
 * data, and AddClimbingWall gives both to the wall constructor, lets it generate the objects, and
 * then colours the holds and adds the turf. The layout comes from Scatter with fixed seeds instead
 * of a running random state, so a wall is described by its arguments alone.
 */
#include "content/props/climbing_kit.h"

#include <fmt/format.h>

#include "content/props/scenery.h"
#include "input/character/climbable_wall.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {

namespace {

using Kit = world::ClimbWallConfiguration;
using Wall = world::ClimbingWallConstructor;

constexpr uint32_t kHoldColors[] = {0xFF5A5F, 0xFFC820, 0x38D0A0, 0x4C9CFF, 0xB878FF};
// Relies on SideOrange2 being the last mark type.
constexpr int kMarkTypes = static_cast<int>(Kit::MarkType::SideOrange2) + 1;

/// Slabs of rock whose fronts stay just behind the plane that is climbed, between rough shoulders.
MeshPtr SectionMesh(const Palette& palette, float width) {
  // The backing block starts 0.3 behind the climbed plane and fills the section to its full depth,
  // so that no gap shows between the slabs.
  MeshBuilder rock = shapes::Box({width, kWallSectionHeight, kWallDepth - 0.3f})
                         .Move({0, -kWallSectionHeight / 2, kWallDepth / 2 + 0.15f})
                         .Paint(palette.rockShade);
  constexpr int kRows = 2;
  constexpr float kRowHeight = kWallSectionHeight / kRows;
  for (int row = 0; row < kRows; ++row) {
    // A width of 12 gives 4 columns in the upper row and 5 in the lower, which staggers the joints
    // like brickwork.
    const int columns = std::max(1, RoundToInt(width / 3.2f)) + row;
    const auto joint = [&](int i) {
      // The outermost joints, where `i % columns` is 0, get no shift and stay exactly on the
      // section's edges. Neighbouring slabs ask for the joint between them with the same arguments
      // and so agree on its place.
      return width * ((i + (i % columns ? 0.5f * Scatter(i, row) - 0.25f : 0)) / columns - 0.5f);
    };
    for (int i = 0; i < columns; ++i) {
      const Color shade = Lerp(palette.rock, palette.rockShade, 0.45f * Scatter(i, row + 7));
      const Vector3 centre{(joint(i) + joint(i + 1)) / 2, -(row + 0.5f) * kRowHeight, 0.55f};
      // The extra 0.08 makes neighbours overlap, which closes the cracks that rounding and
      // roughening would open.
      rock.Add(shapes::RoundedBox({joint(i + 1) - joint(i) + 0.08f, kRowHeight + 0.08f, 1.1f}, 0.3f, 1)
                   .Roughen(0.09f, i + row * 9)
                   .Move(centre)
                   .Paint(shade));
    }
  }
  for (int i = 0; i < 4; ++i) {
    // Two rocks stand on either side, one pair near the front and one near the back.
    const float side = i % 2 ? 1 : -1, depth = i < 2 ? 1.6f : kWallDepth - 2.2f;
    rock.Add(shapes::Rock(1, i, 0.2f)
                 .Scale({1.5f, 2.7f, 2.4f})
                 .Move({side * (width / 2 + 0.4f), -2.5f, depth + 0.4f})
                 .Paint(Lerp(palette.rock, palette.rockShade, 0.45f))
                 .PaintTops(palette.ground, 50));
  }
  const MeshBuilder crystals(PropMesh(Prop::Crystals, palette)->Data());
  rock.Add(MeshBuilder(crystals).Scale(0.7f).Rotate({-50, 0, 25}).Move({-width / 2 + 0.1f, -1.2f, 0.1f}));
  rock.Add(MeshBuilder(PropMesh(Prop::Mushroom, palette)->Data())
               .Scale(0.55f)
               .Rotate({-35, 0, -15})
               .Move({width / 2 - 0.2f, -3.4f, 0.1f}));
  return rock.Speckle(0.025f).Build();
}

void BuildHold(SceneObject& root) {
  AddMesh(
      root,
      SharedMesh("props/hold",
                 [] {
                   // The squared term bends the ends down: the point at x = 0.2, y = 0 goes to x =
                   // 0.28, y = -0.08.
                   return shapes::Sphere(0.2f, 8)
                       .Deform([](Vector3 p) { return Vector3{p.x * 1.4f, p.y * 0.8f - 2 * p.x * p.x, p.z * 0.9f}; })
                       .Build();
                 }),
      materials::Glossy());
}

/// One or two painted chevrons that point up or to the side.
void BuildMark(SceneObject& root, int type) {
  // The type is read as bits, so the order of the enum matters: 6, for example, is a white,
  // doubled mark that points sideways.
  const bool orange = type & 1, doubled = type & 2, sideways = type & 4;
  MeshRenderer& mark =
      AddMesh(root, SharedMesh(fmt::format("props/route_mark/{}/{}", doubled, sideways), [&] {
                MeshBuilder chevron = shapes::Extrusion(
                    {{0, 0.25f}, {0.4f, -0.08f}, {0.4f, -0.28f}, {0, 0.05f}, {-0.4f, -0.28f}, {-0.4f, -0.08f}}, 0.2f);
                return chevron.Repeat(doubled ? 2 : 1, {0, 0.34f, 0})
                    .Rotate({0, 0, sideways ? -90.0f : 0})
                    .Move({0, 0, 0.02f})
                    .Build();
              }));
  mark.tint = orange ? Color::Hex(0xFF9030) : Color::White();
  mark.castsShadows = false;
}

Wall::WallEntryInfo Section(int index, float width, const std::vector<RouteMark>& route) {
  Wall::WallEntryInfo section{.offset = {0, kWallSectionHeight, 0}};
  const int columns = std::max(2, RoundToInt(width / 3.2f) * 2);
  for (int i = 0; i < columns * 2; ++i) {
    // The factor 97 keeps the seeds of neighbouring sections apart, as a section has far fewer
    // holds than that at usual widths: 16 at a width of 12.
    const auto draw = [&](int channel) { return Scatter(index * 97 + i, channel); };
    const int column = i / 2, row = i % 2;
    // Every hold has a cell of its own, one column wide and 2 high. With draws of 0.5, the first
    // column at width 12 gives x = -4.59, and the two rows give y = -1 and -3. The 1.5 taken off
    // the width keeps holds away from the sides.
    const Vector3 place{(width - 1.5f) * ((column + 0.25f + 0.5f * draw(0)) / columns - 0.5f),
                        -(row * 2 + 0.4f + 1.2f * draw(1)), -0.04f};
    section.blocks.push_back(
        {.position = place, .rotation = {0, 0, 90 * draw(2) - 45}, .scale = Vector3::One() * (0.8f + 0.5f * draw(3))});
  }
  for (const RouteMark& mark : route) {
    // A mark at height 5 belongs to section 1, whose top edge is at 8, and so gets y = -3. A
    // height of exactly 4 counts for the upper section, and a mark below or above the wall matches
    // no section and is dropped.
    if (FloorToInt(mark.place.y / kWallSectionHeight) != index) continue;
    section.markingEntries.push_back({.type = mark.side ? Kit::MarkType::SideWhite2 : Kit::MarkType::StraightWhite2,
                                      .position = {mark.place.x, mark.place.y - (index + 1) * kWallSectionHeight, 0},
                                      .rotation = {0, 0, mark.side < 0 ? 180.0f : 0}});
  }
  return section;
}

}  // namespace

std::shared_ptr<const Kit> ClimbingWallKit(const Palette& palette, float width) {
  auto kit = std::make_shared<Kit>();
  const Vector3 size{width, kWallSectionHeight, kWallDepth};
  // Captures by value, because the kit keeps the prefab after this call has returned. Width and
  // palette are both in the mesh's name, since both shape the result.
  kit->wallEntries.push_back({.size = size, .prefab = [=](SceneObject& root) {
                                AddMesh(root, SharedMesh(fmt::format("props/wall/{}/{}", width, palette.Key()),
                                                         [&] { return SectionMesh(palette, width); }));
                                // A plain box whose front is the plane z = 0: climbing happens on
                                // a flat face, whatever the rock looks like.
                                root.Add<BoxCollider>({.size = size, .center = {0, -size.y / 2, size.z / 2}});
                                root.Add<input::ClimbableWall>();
                              }});
  kit->blockEntries.push_back({.prefab = BuildHold});
  for (int type = 0; type < kMarkTypes; ++type) {
    kit->markingEntries.push_back(
        {static_cast<Kit::MarkType>(type), [type](SceneObject& root) { BuildMark(root, type); }});
  }
  return kit;
}

Wall& AddClimbingWall(SceneObject& parent, const Palette& palette, int sections, float width,
                      const std::vector<RouteMark>& route) {
  SceneObject& root = parent.AddChild("Wall");
  auto& wall = root.Add<Wall>();
  wall.configuration = ClimbingWallKit(palette, width);
  for (int i = 0; i < sections; ++i) wall.wallEntries.push_back(Section(i, width, route));
  // Needs the configuration and the entries set above; the holds coloured below and the total
  // height exist only after it.
  wall.Generate();

  int hold = 0;
  for (const auto& renderer : root.FindAllInChildren<MeshRenderer>(Inactive::Include)) {
    // Holds are told apart by their glossy material, so another generated part with that material
    // would be coloured as well.
    if (renderer->SharedMaterial() != materials::Glossy()) continue;
    // The palette skips one colour after every seventh hold, which breaks up the regular cycle:
    // hold 6 gets index 1, and hold 7 gets (7 + 1) % 5 = 3 instead of 2.
    renderer->tint = Color::Hex(kHoldColors[(hold + hold / 7) % std::size(kHoldColors)]);
    ++hold;
  }
  const MeshBuilder turf = shapes::RoundedBox({width + 0.6f, 0.5f, kWallDepth + 0.2f}, 0.2f, 1)
                               .PaintByHeight(palette.groundShade, palette.ground);
  // The turf is 0.5 thick and centred 0.11 below the top, so it rises 0.14 above the rock.
  AddMeshChild(root, "Top", turf.Build(), {0, wall.GetTotalHeight() - 0.11f, kWallDepth / 2});
  return wall;
}

}  // namespace orvessa::content
