#include "content/games/climbing/pitch.h"

#include <fmt/format.h>
#include <stdexcept>

#include "content/games/climbing/canyon_meshes.h"
#include "content/props/climbing_kit.h"
#include "content/props/pickups.h"
#include "content/props/scenery.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/noise.h"
#include "world/builders/spawner/moving_elements_spawner.h"

namespace orvessa::content {
namespace {

using input::CollectableType;
using Spawner = world::MovingElementsSpawner;

constexpr float kCell = 2, kLeastWidth = 7;
/// How far in front of the rock the climber's body is, and so whatever is to be touched.
constexpr float kClimberDepth = 0.6f;
constexpr float kGemReach = 1, kGemSway = 0.35f;
/// A bomb turns round just past its cell, so it blocks the way once in each round and then leaves a long gap.
constexpr float kPatrolLength = 5, kPatrolOvershoot = 0.4f;
/// The fifth hit ends the level, just as it brings the inhibition score to nothing.
constexpr float kBombDamage = 0.201f;
constexpr int kBombPenalty = 40;

/// A map with its measures, from the middle of its lower edge.
struct Face {
  const PitchMap& map;
  int rows = static_cast<int>(map.size());
  int columns = static_cast<int>(map.front().size());
  float width = std::max(columns * kCell + 1, kLeastWidth);
  float height = rows * kCell;

  /// Rows count from the bottom.
  char At(int row, int column) const { return map[rows - 1 - row][column]; }
  Vector3 Centre(int row, int column) const {
    return {(column - (columns - 1) / 2.0f) * kCell, (row + 0.5f) * kCell, 0};
  }
};

void Validate(const PitchMap& map) {
  const auto isBad = [&](const std::string& row) {
    return row.size() != map.front().size() || row.find_first_not_of(".od*LR=^<>") != std::string::npos;
  };
  if (map.empty() || map.size() % 2 || std::ranges::any_of(map, isBad))
    throw std::invalid_argument("A pitch needs an even number of equal rows of known signs");
}

/// Each kind gets a counter on the HUD, and a longer row of them would cover the way ahead.
Template Gem(char sign) {
  switch (sign) {
    case 'o':
      return Mineral(CollectableType::Mineral1, 10, kGemReach);
    case 'd':
      return Mineral(CollectableType::Mineral2, 20, kGemReach);
    case '*':
      return Star(30, CollectableType::SpaceGlow, kGemReach);
    default:
      return nullptr;
  }
}

/// Larger than it reaches, to stand out among the holds.
void BuildBigBomb(SceneObject& root) {
  Bomb(kBombDamage, kBombPenalty, 0.37f)(root);
  root.SetLocalScale(1.35f);
}

Spawner& AddSpawner(SceneObject& parent, const Face& face, float bombSpeed) {
  const float origin = face.width / 2 + kPatrolLength;  // Its items' places are counted leftwards from here.
  auto& spawner = parent.AddChild("Spawner", {origin, 0, -kClimberDepth}).Add<Spawner>();
  spawner.width = 2 * origin;
  spawner.startHeight = kCell / 2;
  spawner.height = face.height - kCell / 2;
  spawner.shouldSpawn = false;

  const auto patrol = [origin](Template item, float left, float right, float speed, bool startsLeft) {
    return Spawner::SpawnItem{std::move(item), speed, origin - right, origin - left, true, startsLeft};
  };
  auto& rows = spawner.itemBatches.emplace_back().rows;
  for (int row = 0; row < face.rows; ++row) {
    auto& items = rows.emplace_back().items;
    for (int column = 0; column < face.columns; ++column) {
      const char sign = face.At(row, column);
      const float x = face.Centre(row, column).x;
      if (Template gem = Gem(sign)) items.push_back(patrol(gem, x - kGemSway, x + kGemSway, 0.4f, row % 2));
      if (sign != 'L' && sign != 'R') continue;
      const bool goesLeft = sign == 'L';
      const float left = x - (goesLeft ? kPatrolLength : kPatrolOvershoot),
                  right = x + (goesLeft ? kPatrolOvershoot : kPatrolLength);
      items.push_back(patrol(BuildBigBomb, left, right, bombSpeed, goesLeft));
    }
  }
  return spawner;
}

std::vector<RouteMark> Arrows(const Face& face) {
  std::vector<RouteMark> arrows;
  for (int row = 0; row < face.rows; ++row) {
    for (int column = 0; column < face.columns; ++column) {
      const char sign = face.At(row, column);
      const Vector3 centre = face.Centre(row, column);
      if (sign == '^') arrows.push_back({{centre.x, centre.y}});
      if (sign == '<' || sign == '>') arrows.push_back({{centre.x, centre.y}, sign == '<' ? -1 : 1});
    }
  }
  return arrows;
}

/// Each hangs low in its row, to stop a climber level with the row below.
void AddOverhangs(SceneObject& parent, const Palette& palette, const Face& face) {
  for (int row = 0; row < face.rows; ++row) {
    for (int first = 0, end = 0; first < face.columns; first = end + 1) {
      for (end = first; end < face.columns && face.At(row, end) == '=';) ++end;
      if (end == first) continue;
      const Vector3 size{(end - first) * kCell + 1, 0.7f, 1.5f};
      const Vector3 centre = (face.Centre(row, first) + face.Centre(row, end - 1)) / 2 + Vector3{0, -0.5f, -0.55f};
      const MeshPtr mesh = SharedMesh(fmt::format("canyon/overhang/{}/{}", size.x, palette.Key()),
                                      [&] { return Overhang(palette, size).Build(); });
      AddMeshChild(parent, "Overhang", mesh, centre).Object().Add<BoxCollider>({.size = size});
    }
  }
}

/// Unseen fences: to a climber who slid off the side, the missing rock would pass for the top.
void AddFences(SceneObject& parent, const Face& face) {
  for (const float side : {-1.0f, 1.0f}) {
    parent.AddChild("Fence", {side * face.width / 2, face.height / 2, -1})
        .Add<BoxCollider>({.size = {1, face.height + 4, 2}});
  }
}

/// Rock from the canyon's floor up to just below the ledge, all of it behind the face.
void AddPillar(SceneObject& parent, const Palette& palette, const Face& face, float footHeight) {
  constexpr float kRadius = 5;
  const float stretch = (face.width / 2 + 2.2f) / kRadius;
  MeshBuilder pillar =
      Butte(palette, kRadius, footHeight + face.height - 1, RoundToInt(footHeight)).Scale({stretch, 1, 1});
  // Crystals grow out of both flanks.
  for (int row = 1; row < face.rows; row += 2) {
    const float side = row % 4 == 1 ? 1 : -1;
    MeshBuilder cluster(PropMesh(Prop::Crystals, palette, row / 4)->Data());
    cluster.Scale(1.3f + Scatter(row, face.rows)).Rotate({-20, 0, -55 * side});
    pillar.Add(cluster.Move({side * (face.width / 2 + 1.1f), footHeight + row * kCell, -kRadius + 1.2f}));
  }
  AddMeshChild(parent, "Pillar", pillar.Build(), {0, -footHeight, kRadius + 0.6f});
}

}  // namespace

PitchMap Straight(std::string_view cells) {
  PitchMap map;
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) map.emplace_back(1, *cell);
  return map;
}

Pitch AddPitch(SceneObject& parent, const Palette& palette, const PitchMap& map, Vector3 foot, float bombSpeed) {
  Validate(map);
  const Face face{map};
  SceneObject& pitch = parent.AddChild("Pitch", foot);
  Palette mossy = palette;
  mossy.ground = Lerp(palette.foliage, palette.foliageShade, 0.4f);
  mossy.groundShade = palette.foliageShade;
  AddClimbingWall(pitch, mossy, RoundToInt(face.height / kWallSectionHeight), face.width, Arrows(face));
  AddOverhangs(pitch, palette, face);
  AddFences(pitch, face);
  AddPillar(pitch, palette, face, foot.y);

  const MeshPtr pennant = SharedMesh("canyon/pennant", [] { return Pennant(Color::Hex(0xFF5A5F)).Build(); });
  AddMeshChild(pitch, "Pennant", pennant, {face.width / 2 - 0.4f, face.height, 0.6f});
  AddProp(pitch, Prop::Tree, palette, {-face.width / 2 + 0.3f, face.height, 2}, 0.75f, face.rows / 2);
  ScatterProps(pitch, palette,
               {.props = {Prop::Grass, Prop::Grass, Prop::Crystals, Prop::Grass, Prop::Mushroom},
                .count = RoundToInt(face.width * 2),
                .center = {0, face.height + 0.1f, kWallDepth / 2},
                .size = {face.width, 0, kWallDepth - 0.6f},
                .minScale = 0.35f,
                .maxScale = 0.6f,
                .seed = RoundToInt(foot.y)});
  return {pitch.AddChild("Top", {0, face.height, 0}), AddSpawner(pitch, face, bombSpeed)};
}

}  // namespace orvessa::content
