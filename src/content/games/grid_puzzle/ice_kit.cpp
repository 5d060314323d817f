/*
 * Makes the platforms and decorations that a grid is put together from, and gathers them in one
 * configuration. Each build function furnishes an empty root: meshes to look at, a solid box to
 * stand on for platforms, and trigger volumes that notice the player. Platform tops lie at height
 * 0 of their root, which is where decorations begin. IceKit lists the build functions, and they
 * run later, when a course needs the piece.
 */
#include "content/games/grid_puzzle/ice_kit.h"

#include <fmt/format.h>

#include "content/props/idle_motion.h"
#include "content/props/landmarks.h"
#include "content/props/palette.h"
#include "content/props/pickups.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_builder.h"
#include "platform/render/meshes/shapes.h"
#include "world/builders/grid/grid_platform.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"
#include "world/objects/switches/activation_switches.h"
#include "world/objects/switches/switch_targets.h"
#include "world/objects/triggers/player_triggers.h"
#include "world/objects/triggers/volume_overlap_monitor.h"
#include "world/scene/move_with_pattern.h"

namespace orvessa::content {
namespace {

using PlatformType = world::GridPlatform::GridPlatformType;

constexpr float kFloeRadius = 2.5f, kFloeDepth = 1.1f;

/// An eight-sided floe with its top at the origin, a little rounder at the rim.
MeshPtr FloeMesh(Color top, Color side, std::string_view key) {
  // The key alone identifies the mesh, so other colours need another key. Plain floes and switch
  // floes share "plain" because their colours are equal.
  return SharedMesh(fmt::format("grid/floe/{}", key), [=] {
    // A frustum is centred on its middle; moving it down by half its depth brings the top to 0.
    MeshBuilder floe = shapes::Frustum(kFloeRadius * 0.75f, kFloeRadius, kFloeDepth, 8)
                           .Flat()
                           .PaintByHeight(side, top)
                           .PaintTops(top)
                           .Move({0, -kFloeDepth / 2, 0});
    // This paler cap runs from -0.02 to 0.06, so its upper face lies clear of the floe's top and
    // the two do not flicker.
    floe.Add(shapes::Cylinder(kFloeRadius * 0.92f, 0.08f, 8)
                 .Flat()
                 .Paint(Lerp(top, Color::White(), 0.5f))
                 .Move({0, 0.02f, 0}));
    return floe.Build();
  });
}

MeshPtr RaftMesh() {
  return SharedMesh("grid/raft", [] {
    const Color wood = Color::Hex(0xB9763E), dark = Color::Hex(0x7A4A24);
    MeshBuilder raft;
    // Five logs of radius 0.45 set 0.9 apart just touch, from x -2.25 to 2.25. For i = -1 the
    // remainder is -1, which still counts as true, so the colours alternate on both sides.
    for (int i = -2; i <= 2; ++i) {
      raft.Add(shapes::Cylinder(0.45f, 4.6f, 7)
                   .Flat()
                   .Paint(i % 2 ? dark : wood)
                   .Rotate({90, 0, 0})
                   .Move({i * 0.9f, -0.35f, 0}));
    }
    // The crossbeams reach from -0.05 to 0.15 while the logs end at 0.1, so they are sunk into the
    // wood and stick out a little.
    raft.Add(shapes::Box({4.6f, 0.2f, 0.5f}).Paint(dark).Move({0, 0.05f, 1.6f}));
    raft.Add(shapes::Box({4.6f, 0.2f, 0.5f}).Paint(dark).Move({0, 0.05f, -1.6f}));
    return raft.Build();
  });
}

// Gives a platform its solid body, a box 4.5 wide that stays a little inside the 5 wide floe, with
// its upper face level with the ice. The component is returned for further settings: BuildFloe and
// BuildSwitchFloe use it to set canSpawnOn, which the other platforms leave at its default.
world::GridPlatform& AddFloeBody(SceneObject& root, PlatformType type) {
  root.Add<BoxCollider>(
      {.size = {kFloeRadius * 1.8f, kFloeDepth, kFloeRadius * 1.8f}, .center = {0, -kFloeDepth / 2, 0}});
  auto& platform = root.Add<world::GridPlatform>();
  platform.type = type;
  platform.centerPosition = {};
  return platform;
}

void BuildFloe(SceneObject& root) {
  root.name = "Floe";
  AddMeshChild(root, "Ice", FloeMesh(Color::Hex(0xF2FBFF), Color::Hex(0x7CC4E8), "plain"));
  AddFloeBody(root, PlatformType::Normal).canSpawnOn = true;
}

void BuildSwitchFloe(SceneObject& root) {
  root.name = "SwitchFloe";
  AddMeshChild(root, "Ice", FloeMesh(Color::Hex(0xF2FBFF), Color::Hex(0x7CC4E8), "plain"));
  AddMeshChild(
      root, "Button",
      SharedMesh("grid/button", [] { return shapes::Cylinder(1.3f, 0.25f, 16).Paint(Color::Hex(0x2F7BFF)).Build(); }),
      {0, 0.1f, 0}, materials::Glowing());
  AddFloeBody(root, PlatformType::Normal).canSpawnOn = true;
  SceneObject& pad = root.AddChild("Pad");
  // As wide as the button, whose radius is 1.3, and 1.5 high, so it holds whoever stands on the
  // button. On a child of its own, the trigger stays apart from the floe's solid box.
  pad.Add<BoxCollider>({.size = {2.6f, 1.5f, 2.6f}, .center = {0, 0.75f, 0}, .isTrigger = true});
  pad.Add<world::PressureActivationSwitch>();
}

void BuildHiddenFloe(SceneObject& root) {
  root.name = "HiddenFloe";
  SceneObject& ice = AddMeshChild(root, "Ice", FloeMesh(Color::Hex(0xBFE6FF), Color::Hex(0x2F7BFF), "hidden"), {},
                                  materials::Glowing())
                         .Object();
  AddFloeBody(root, PlatformType::Invisible);
  // Only the ice is handed over as visuals. The solid box, the platform and this component sit on
  // the root, outside what is shown and hidden.
  root.Add<world::ShowWhileSwitchedOn>().visuals = ice;
}

void BuildSinkingFloe(SceneObject& root) {
  root.name = "SinkingFloe";
  SceneObject& ice =
      AddMeshChild(root, "Ice", FloeMesh(Color::Hex(0xD8E4EA), Color::Hex(0x5A7C8C), "cracked")).Object();
  // The rocking is on the ice child, so the box underfoot does not move with it.
  ice.Add<IdleMotion>({.spin = 0, .sway = 3, .bob = 0.12f, .period = 2.6f});
  AddFloeBody(root, PlatformType::Sinking);
  // It goes under while someone stands on it, slowly enough for a prompt hop, and comes up again once they are off.
  root.Add<BoxCollider>(
      {.size = {kFloeRadius * 1.6f, 1.6f, kFloeRadius * 1.6f}, .center = {0, 0.8f, 0}, .isTrigger = true});
  auto& floating = root.Add<world::FloatingPlatform>();
  // At 0.4 a second the top, 0.7 above the lake's surface, is awash after about 1.75 s, and the
  // full distance of 2 takes 5 s.
  floating.sinkSpeed = 0.4f;
  floating.sinkDistance = 2;
}

void BuildFerry(SceneObject& root) {
  root.name = "Ferry";
  // The lane between the raft's two stops: whoever hops into it and sinks has missed the ferry.
  SceneObject& lane = root.AddChild("Lane");
  // Covers the ferry's own cell and the one on its right, less half a metre along each edge. It
  // hangs on the root and not on the raft, so it stays put while the raft drifts.
  lane.Add<BoxCollider>(
      {.size = {kIcePitch * 2 - 1, 4, kIcePitch - 1}, .center = {kIcePitch / 2, 0.5f, 0}, .isTrigger = true});
  lane.Add<world::MovingPlatformAreaTrigger>();
  SceneObject& raft = root.AddChild("Raft");
  AddMeshChild(raft, "Logs", RaftMesh());
  AddFloeBody(raft, PlatformType::Moving);
  // Waits at each end for as long as it takes to hop on or off.
  auto& drift = raft.Add<world::MoveWithPattern>();
  // Positions are relative to the root: one cell to the right, then home again. The raft comes to
  // rest in the middle of the neighbouring cell, so a plan needs water to the right of an 'f'.
  drift.steps = {
      {.position = {kIcePitch, 0, 0},
       .stepMultiplier = Vector3::One(),
       .speed = 1.6f,
       .delay = 2.5f,
       .localPosition = true},
      {.position = {}, .stepMultiplier = Vector3::One(), .speed = 1.6f, .delay = 2.5f, .localPosition = true}};
}

void BuildSpikes(SceneObject& root) {
  root.name = "IceSpikes";
  AddMeshChild(root, "Spikes",
               SharedMesh("grid/spikes",
                          [] {
                            MeshBuilder spikes;
                            // Seven steps of 0.9 radians make 6.3, almost exactly a full turn, so
                            // the cones form an even ring. Their heights go 1.2, 1.45, 1.7 and
                            // start again; half the height as y stands each one on the ice.
                            for (int i = 0; i < 7; ++i) {
                              const float height = 1.2f + 0.25f * static_cast<float>(i % 3);
                              spikes.Add(shapes::Cone(0.35f, height, 6)
                                             .Flat()
                                             .PaintByHeight(Color::Hex(0x3E8FD0), Color::Hex(0xE8F8FF))
                                             .Move({std::cos(i * 0.9f) * 1.1f, height / 2, std::sin(i * 0.9f) * 1.1f}));
                            }
                            return spikes.Build();
                          }),
               {}, materials::Glossy());
  // Reaches up to 2.2, above the tallest cone, and about as far out as the ring.
  root.Add<SphereCollider>({.radius = 1.4f, .center = {0, 0.8f, 0}, .isTrigger = true});
  auto& spikes = root.Add<world::DamageDealingObstacle>();
  spikes.type = world::DamageDealerType::IceSpikes;
  spikes.health = {.maxValue = 1, .currentValue = 1};
  // A hit takes nothing from the spikes' single point of health, so they are still there for the
  // next try.
  spikes.onHitSelfDamage = 0;
}

void BuildPropeller(SceneObject& root) {
  root.name = "Propeller";
  AddMeshChild(root, "Mast", SharedMesh("grid/mast", [] {
                 return shapes::Cylinder(0.15f, 1.4f, 8).Paint(Color::Hex(0x4A5266)).Move({0, 0.7f, 0}).Build();
               }));
  SceneObject& blades = AddMeshChild(root, "Blades",
                                     SharedMesh("grid/blades",
                                                [] {
                                                  MeshBuilder blades;
                                                  for (int i = 0; i < 3; ++i) {
                                                    // Moved first, the blade reaches from 0.05 to 1.95
                                                    // beside the axis, and the turn then swings it round
                                                    // the mast. Turned first, the three would lie across
                                                    // each other at x = 1.
                                                    blades.Add(shapes::Box({1.9f, 0.08f, 0.45f})
                                                                   .Paint(Color::Hex(0xFF6A3D))
                                                                   .Move({1, 0, 0})
                                                                   .Rotate({0, 120.0f * i, 0}));
                                                  }
                                                  return blades.Build();
                                                }),
                                     {0, 1.4f, 0}, materials::Glossy())
                            .Object();
  blades.Add<IdleMotion>({.spin = 240, .bob = 0});
  // Narrower than the blades, which reach 1.95, so being grazed by a tip does not count as a hit.
  root.Add<CapsuleCollider>({.radius = 1.6f, .height = 3.2f, .center = {0, 1, 0}, .isTrigger = true});
  // The cells around it are the danger: getting past them counts.
  SceneObject& danger = root.AddChild("Danger");
  // Extends one pitch from the mast each way, as far as the middles of the neighbouring cells,
  // diagonal ones included.
  danger.Add<BoxCollider>({.size = {kIcePitch * 2, 4, kIcePitch * 2}, .center = {0, 1, 0}, .isTrigger = true});
  danger.Add<world::MovingObstacleAreaTrigger>();
  auto& propeller = root.Add<world::DamageDealingObstacle>();
  propeller.type = world::DamageDealerType::SmallPropeller;
  propeller.health = {.maxValue = 1, .currentValue = 1};
  propeller.onHitSelfDamage = 0;
}

}  // namespace

// The kit is made at the first call and shared from then on; it is const because each level that
// asks gets the same one. A new piece needs an entry here and a character in ReadCell before a
// plan can use it.
std::shared_ptr<const world::SideScrollerConfiguration> IceKit() {
  static const auto kit = [] {
    auto made = std::make_shared<world::SideScrollerConfiguration>();
    // The full width of a floe, given for the ferry too, although its raft is slightly narrower.
    const Vector3 size{kFloeRadius * 2, kFloeDepth, kFloeRadius * 2};
    made->platforms = {{"Floe", BuildFloe, size},
                       {"Ferry", BuildFerry, size},
                       {"HiddenFloe", BuildHiddenFloe, size},
                       {"SinkingFloe", BuildSinkingFloe, size},
                       {"SwitchFloe", BuildSwitchFloe, size}};
    // The crystal floats 1.1 above the ice; the others stand at the origin of their cell.
    made->configurations = {{"Crystal", {{.prefab = Star(10), .position = {0, 1.1f, 0}}}},
                            {"Spikes", {{.prefab = BuildSpikes}}},
                            {"Propeller", {{.prefab = BuildPropeller}}},
                            {"Finish", {{.prefab = FinishGate(5)}}}};
    return made;
  }();
  return kit;
}

}  // namespace orvessa::content
