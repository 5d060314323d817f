/*
 * Builds a round tower from repeated storeys of rock, gives it a convex collider, and covers it
 * with rings of holds taken from the climbing wall's kit. AddClimbingTower fits the storeys to the
 * height and passes their number to AddHolds, which describes one ring, repeats it up the tower
 * through the distributor, and tints what that has spawned.
 */
#include "content/props/climbing_tower.h"

#include "content/props/climbing_kit.h"
#include "input/character/climbable_wall.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_collision.h"
#include "platform/render/meshes/shapes.h"
#include "world/builders/climbing/circular_climb_configuration_distributor.h"

namespace orvessa::content {

namespace {

constexpr int kSides = 24;
constexpr float kStoreyHeight = 1.5f;

void AddHolds(SceneObject& tower, const Palette& palette, int storeys, float radius) {
  constexpr int kHoldsInRing = 14;
  // The kit is made just for its hold prefab, so the width of 1 has no effect here.
  const Template hold = ClimbingWallKit(palette, 1)->blockEntries.front().prefab;
  auto layout = std::make_shared<world::CircularClimbingConfiguration>();
  auto& ring = layout->configurations.emplace_back();
  // Holds step through offsets of 0, 0.25 and 0.5, so a ring is a zigzag and not a level line.
  for (int i = 0; i < kHoldsInRing; ++i)
    ring.entries.push_back({.prefab = hold, .verticalOffset = 0.25f * (i % 3), .angle = 360.0f * i / kHoldsInRing});

  auto& holds = tower.AddChild("Holds").Add<world::CircularClimbConfigurationDistributor>();
  holds.climbingAsset = std::move(layout);
  holds.radius = radius;
  auto& rings = holds.groups.emplace_back().entries;
  for (int i = 0; i < storeys; ++i)
    rings.push_back({.addedAngle = 37.0f * i, .verticalOffset = 0.6f + kStoreyHeight * i});
  // Spawns the holds, so it must come before the loop that tints them.
  holds.UpdateConfiguration();
  const Color colors[] = {palette.accent, palette.crystal, palette.foliageShade};
  for (size_t i = 0; const auto& placed : holds.spawnedObjects)
    placed->Get<Renderer>().tint = colors[i++ % std::size(colors)];
}

}  // namespace

SceneObject& AddClimbingTower(SceneObject& parent, const Palette& palette, float height, float radius) {
  SceneObject& tower = parent.AddChild("Tower");
  // At least one storey, which also keeps the division below from dividing by zero. A height of 10
  // gives 7 storeys of about 1.43, so they fill it exactly.
  const int storeys = std::max(1, RoundToInt(height / kStoreyHeight));
  const float storey = height / storeys;
  MeshBuilder rock = shapes::Cylinder(radius, storey, kSides).Ground().Repeat(storeys, {0, storey, 0});
  rock.PaintByHeight(palette.rockShade, palette.rock).Speckle(0.07f);
  rock.Add(shapes::Cylinder(radius + 0.06f, 0.4f, kSides).Move({0, height - 0.18f, 0}).Paint(palette.foliage));
  AddMesh(tower, rock.Build());
  // One smooth cylinder with the same number of sides as the rock, without the rim of foliage,
  // which juts out by 0.06.
  tower.Add<MeshCollider>(
      {.mesh = ToCollisionMesh(*shapes::Cylinder(radius, height, kSides).Ground().Build()), .convex = true});
  tower.Add<input::ClimbableWall>();
  AddHolds(tower, palette, storeys, radius);
  return tower;
}

}  // namespace orvessa::content
