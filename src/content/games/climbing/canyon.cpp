/*
 * Builds the landscape that a climb looks out on, and sets its light, fog and drifting dust.
 * AddCanyon hangs the floor, river, towers, mesas, clouds and balloons under one "Canyon" object.
 * The summit's height sizes the towers, mesas and clouds and sets how many balloons float, while
 * its z sets how deep the towers and balloons stand; the floor and river ignore it. Positions are
 * computed from formulas and Scatter instead of being stored, and repeated shapes share a mesh.
 */
#include "content/games/climbing/canyon.h"

#include <fmt/format.h>

#include "content/games/climbing/canyon_meshes.h"
#include "content/props/idle_motion.h"
#include "content/props/scenery.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/noise.h"

namespace orvessa::content {
namespace {

constexpr float kTowerRadius = 7;
constexpr std::array kTowerHeights{22.0f, 46.0f, 72.0f, 100.0f};

// The river's course, as x for a given z: -24 at z = 0, about -30 at z = 42. The water, the arch
// and the keep-clear test all call this, so they stay together if the course changes.
float RiverX(float z) { return -24 - 0.25f * z + 7 * std::sin(z / 17); }

SceneObject& AddBackdrop(SceneObject& parent, MeshPtr mesh, Vector3 position) {
  MeshRenderer& renderer = AddMeshChild(parent, "Backdrop", std::move(mesh), position);
  renderer.castsShadows = false;
  return renderer.Object();
}

/// Towers of about the same height share a mesh.
void AddTower(SceneObject& parent, const Palette& palette, Vector3 top, int seed) {
  // A top at 30 takes the 22 m mesh and scales it by 30 / 22, about 1.36, in every direction. The
  // tower then ends at 30 exactly, but its radius grows from 7 to about 9.5.
  const auto nearest = std::ranges::min(kTowerHeights, {}, [&](float height) { return std::abs(height - top.y); });
  // The key must name all that the mesh depends on. The seed is derived from `nearest`, so it
  // needs no part of its own.
  const MeshPtr mesh = SharedMesh(fmt::format("canyon/tower/{}/{}", nearest, palette.Key()), [&] {
    return CrownedButte(palette, kTowerRadius, nearest, RoundToInt(nearest) / 2).Build();
  });
  AddBackdrop(parent, mesh, top.WithY(0))
      .SetLocalScale(top.y / nearest)
      .SetLocalEulerAngles({0, 360 * Scatter(seed), 0});
}

/// They grow taller up the canyon, so that at every height of the climb there are tops to look at.
void AddTowers(SceneObject& parent, const Palette& palette, Vector3 summit) {
  constexpr int kCount = 18;
  for (int i = 0; i < kCount; ++i) {
    // Even towers stand to the left, odd ones to the right. The first has a share of 0, and so a
    // height of 12 whatever the summit; dividing by kCount - 1 brings the last to a full 1.
    const float side = i % 2 ? 1 : -1, share = static_cast<float>(i) / (kCount - 1);
    const float distance = 36 + 22 * share + 50 * Scatter(i, 11);
    const float height = 12 + summit.y * share * (0.7f + 0.25f * Scatter(i, 12));
    AddTower(parent, palette, {side * distance, height, 30 + (summit.z + 75) * share + distance * 0.6f}, i);
  }
}

void AddSkyline(SceneObject& parent, const Palette& palette, float height) {
  const MeshPtr mesa =
      SharedMesh("canyon/mesa/" + palette.Key(), [&] { return Butte(palette, 26, 60, 5, 0.8f).Build(); });
  constexpr int kCount = 15;
  for (int i = 0; i < kCount; ++i) {
    // The mesas fan out from -85 to 85 degrees about forward, roughly 12 degrees apart. The float
    // factor keeps the division from dropping its fraction.
    const Vector3 place =
        Quaternion::Euler(0, -85 + 170.0f * i / (kCount - 1), 0) * Vector3::Forward() * (235 + 60 * Scatter(i, 2));
    const float width = 0.8f + 0.6f * Scatter(i, 3);
    // The mesh is 60 high, so a summit at 90 stretches it by a further 1.5. Below 60 that factor
    // stays 1, and a low climb keeps its horizon.
    AddBackdrop(parent, mesa, place)
        .SetLocalScale({width, (0.4f + 0.5f * Scatter(i, 4)) * std::max(height, 60.0f) / 60, width});
  }
}

void AddRiver(SceneObject& parent) {
  MeshBuilder river;
  constexpr float kStep = 5, kHalfWidth = 4.5f;
  const auto at = [](float z, float across) { return Vector3{RiverX(z) + across, 0.12f, z}; };
  for (float z = -40; z < 300; z += kStep) {
    // Each quad ends on the points where the next begins, so the bends open no gaps.
    river.AddQuad(at(z, -kHalfWidth), at(z + kStep, -kHalfWidth), at(z + kStep, kHalfWidth), at(z, kHalfWidth));
  }
  AddBackdrop(parent, river.Paint(Color::Hex(0x38D0E0)).Speckle(0.05f).Glow(0.25f).Build(), {});
}

void AddFloor(SceneObject& parent, const Palette& palette) {
  AddGround(parent, palette, {760, 760}, nullptr, 38);
  AddRiver(parent);
  AddBackdrop(parent, RockArch(palette, 15).Build(), {RiverX(42), 0, 42});
  // Keeps clear the walk from the start to the wall, a wider space behind the start, and the river
  // with 1.5 to spare beyond its half width of 4.5.
  const auto isTaken = [](Vector3 place) {
    return (std::abs(place.x) < 3.5f && place.z < 1) || (place.z < -7 && std::abs(place.x) < 8) ||
           std::abs(place.x - RiverX(place.z)) < 6;
  };
  using enum Prop;
  ScatterProps(parent, palette,
               {.props = {Grass, Crystals, Grass, Rock, Mushroom, GroundPatch},
                .count = 70,
                .center = {0, 0, -3},
                .size = {44, 0, 14},
                .minScale = 0.5f,
                .maxScale = 1.1f,
                .keepClear = isTaken});
  ScatterProps(parent, palette,
               {.props = {Tree, Crystals, SpireTree, Rock},
                .count = 70,
                .center = {0, 0, 38},
                .size = {130, 0, 64},
                .minScale = 1,
                .maxScale = 2.2f,
                .keepClear = isTaken,
                .seed = 1});
}

void AddSkyLife(SceneObject& parent, const Palette& palette, Vector3 summit) {
  ScatterProps(parent, palette,
               {.props = {Prop::Cloud},
                .count = 22,
                .center = {0, summit.y * 0.5f + 22, 105},
                .size = {280, summit.y * 0.9f, 90},
                .minScale = 1.2f,
                .maxScale = 2.6f,
                .seed = 2});
  const std::array balloons{Balloon(Color::Hex(0xFF5A6F)).Build(), Balloon(Color::Hex(0x4C8CFF)).Build()};
  int index = 0;
  // A summit at 4 or lower gives no floaters at all, so the division by summit.y below never meets
  // zero.
  for (float y = 16; y < summit.y + 12; y += 11, ++index) {
    const float side = index % 2 ? -1 : 1, ahead = 18 + 14 * Scatter(index, 5);
    // Follows the mean slope of the cliff: at half the summit's height the floater is half of
    // summit.z deep, plus `ahead`. The farther ahead it is, the farther it stands to the side.
    const Vector3 place{side * (12 + ahead * 0.5f), y, summit.z * y / summit.y + ahead};
    // Indexes 1, 4, 7 and so on become islands. The rest are balloons whose colour alternates with
    // the index, as the side does.
    SceneObject& floater = index % 3 == 1 ? AddProp(parent, Prop::FloatingIsland, palette, place, 0.9f, index)
                                          : AddBackdrop(parent, balloons[index % 2], place).SetLocalScale(0.7f);
    floater.Add<IdleMotion>(IdleMotion::Settings{.spin = 4, .sway = 2, .bob = 0.7f, .period = 7});
  }
}

}  // namespace

void AddCanyon(SceneObject& world, const Palette& palette, Vector3 summit) {
  SceneObject& canyon = world.AddChild("Canyon");
  AddFloor(canyon, palette);
  AddTowers(canyon, palette, summit);
  AddSkyline(canyon, palette, summit.y);
  AddSkyLife(canyon, palette, summit);
}

// Takes just the sunlight from the look. The look's sky reaches the level through LevelOptions in
// BuildClimbingLevel.
void LightCanyon(Environment& environment, const CanyonLook& look) {
  environment.sun->color = look.sunlight;
  environment.sun->Object().SetLocalEulerAngles({28, 38, 0});
  environment.haloStrength = 0.2f;
  environment.fogStartDistance = 35;
  // The skyline starts 235 out, short of this end, so the mesas fade without vanishing.
  environment.fogEndDistance = 380;
}

void AddCrystalDust(SceneObject& around, Color color) {
  auto& dust = around.AddChild("Crystal dust", {0, 3, -2}).Add<ParticleSystem>();
  dust.SetMaterial(materials::Twinkle());
  dust.castsShadows = false;
  dust.prewarm = true;
  dust.shape = EmitterShape::Box;
  dust.boxSize = {26, 16, 3};
  // With lifetimes of 2 to 4, averaging 3, this keeps about 36 specks alive.
  dust.rateOverTime = 12;
  dust.startLifetime = {2, 4};
  dust.startSpeed = {0.1f, 0.4f};
  dust.startSize = {0.15f, 0.4f};
  dust.startColor = {color, Color::White()};
  // Fades each speck in and out, so that none appears or vanishes at full strength.
  dust.alphaOverLifetime = {0, 1, 0};
}

}  // namespace orvessa::content
