/*
 * Builds a complete outdoor scene in code and returns its root object. The mesh functions only
 * make geometry, while the Add functions place it under the root they are given. GroundHeight ties
 * the parts together: the terrain mesh and the scattered props both sample it, and the hand-placed
 * objects rely on its flat valley floor at height 0. Build runs these steps under an inactive root
 * and activates it last.
 */
#pragma once

#include "platform/render/camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene.h"

/// A small valley that uses most of the renderer: the reference for its look and its speed.
namespace orvessa::test::showcase {

// The floor is flat within 3 units of a centre line that winds along x = -2 sin(0.08 z), and the
// hills reach full strength 19 units from it. At z = 0 and x = 11, (11 - 3) / 16 = 0.5, so half
// the hill height applies.
inline float GroundHeight(float x, float z) {
  const float hills = SmoothStep(0, 1, (std::abs(x + 2 * std::sin(z * 0.08f)) - 3) / 16);
  return hills * (4 + 5 * Noise3D({x * 0.08f, 0, z * 0.08f}, 1, 2));
}

inline MeshPtr Tree() {
  MeshBuilder tree = shapes::Frustum(0.2f, 0.13f, 1.2f, 6).Ground().Flat().Paint(Color::Hex(0x9A6A4A));
  // The trunk is painted before the crown is added, so each part keeps its own colour.
  tree.Add(shapes::Rock(1, 3, 0.15f).Move({0, 1.8f, 0}).PaintByHeight(Color::Hex(0xF06CA8), Color::Hex(0xFFB8D8)));
  return tree.Add(shapes::Rock(0.6f, 4, 0.15f).Move({0.5f, 2.4f, 0.1f}).Paint(Color::Hex(0xFFC4DE))).Build();
}

inline MeshPtr Rocket() {
  const Color red = Color::Hex(0xFF5A5F);
  MeshBuilder rocket = shapes::Lathe({{0, 0.3f}, {0.32f, 0.3f}, {0.5f, 0.8f}, {0.54f, 1.3f}, {0.42f, 1.9f}});
  // The nose starts at the body's last profile point, {0.42, 1.9}, which leaves no gap between
  // them.
  rocket.Add(shapes::Lathe({{0.42f, 1.9f}, {0.25f, 2.25f}, {0, 2.55f}}).Paint(red));
  rocket.Add(
      shapes::Extrusion({{0.35f, 0.4f}, {0.5f, 1.1f}, {0.9f, 0.5f}, {0.9f, 0}}, 0.08f).Paint(red).RepeatAround(3));
  // At height 1.4 the straight profile is 0.52 wide, so z = -0.5 sets the porthole into the hull,
  // on the camera's side.
  rocket.Add(shapes::Torus(0.2f, 0.05f).Rotate({90, 0, 0}).Move({0, 1.4f, -0.5f}).Paint(Color::Hex(0xFFB020)));
  return rocket.Add(shapes::Sphere(0.2f).Scale({1, 1, 0.4f}).Move({0, 1.4f, -0.5f}).Paint(Color::Hex(0x5CD8FF)).Glow())
      .Build();
}

inline void AddLandscape(SceneObject& root) {
  const auto grass = [](Vector3 centre, Vector3) {
    return Lerp(Color::Hex(0x8FDC6A), Color::Hex(0x3FB98A), centre.y / 5);
  };
  AddMeshChild(root, "Ground", shapes::Terrain({140, 320}, 3, GroundHeight).PaintFaces(grass).Speckle(0.02f).Build());
  const MeshPtr tree = Tree();
  const MeshPtr rock = shapes::Rock(0.6f, 7).Paint(Color::Hex(0xB4AED6)).Speckle().Build();
  for (int i = 0; i < 260; ++i) {
    const float x = (i % 2 ? 1 : -1) * (3 + 22 * Scatter(i, 1) * Scatter(i, 5));
    const float z = 3 + 130 * Scatter(i, 2);
    // Two meshes serve all 260 props: multiples of 3 become the 87 rocks, the rest the 173 trees.
    // Sinking each by 0.1 helps hide gaps under its base on a slope.
    SceneObject& prop = AddMeshChild(root, "Prop", i % 3 ? tree : rock, {x, GroundHeight(x, z) - 0.1f, z}).Object();
    prop.SetLocalEulerAngles({0, 360 * Scatter(i, 3), 0}).SetLocalScale(0.7f + 0.6f * Scatter(i, 4));
  }
  AddMeshChild(root, "Island", shapes::Island(4, 5, 2, Color::Hex(0x8FDC6A), Color::Hex(0xC99A7A)).Build(),
               {-8, 13, 46});
  // The tilted crystal is repeated before the upright one is added, so only the outer four form
  // the ring.
  const MeshBuilder shard =
      shapes::Crystal(0.14f, 0.7f).Rotate({28, 0, 0}).RepeatAround(4).Add(shapes::Crystal(0.2f, 1.1f));
  AddMeshChild(root, "Crystals", MeshBuilder(shard).Paint(Color::Hex(0x45C8FF)).Build(), {1.7f, 0, 1.5f},
               materials::Glowing());
}

inline void AddPickUps(SceneObject& root) {
  const MeshPtr star = shapes::Star(0.4f, 0.3f).Paint(Color::Hex(0xFFC820)).Build();
  auto& route = root.AddChild("Route").Add<LineRenderer>();
  route.width = 0.05f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 place{1.1f * std::cos(i * 0.9f), 1.1f + 0.1f * i, 4 + 3.0f * i};
    AddHalo(AddMeshChild(root, "Star", star, place, materials::Glowing()).Object(), Color::Hex(0xFFB020, 0.4f), 1.8f);
    // The line runs at height 0.1, so the stars must stay over the flat floor. The last has x =
    // 1.10 and z = 25, which is 2.92 from the centre line, just under the limit of 3.
    route.points.push_back(place.WithY(0.1f));
  }
  auto& sparkles = root.AddChild("Sparkles", {1.7f, 0.6f, 1.5f}).Add<ParticleSystem>();
  sparkles.SetMaterial(materials::Twinkle());
  sparkles.prewarm = true;
  sparkles.startLifetime = 2;
  sparkles.startSpeed = {0.5f, 1.2f};
  sparkles.startSize = {0.2f, 0.45f};
  sparkles.coneAngle = 35;
}

inline SceneObject& Build(Sky sky = Sky::Day()) {
  SceneObject& root = Scene::Create("Valley", false);
  AddSkyAndSun(root, std::move(sky)).fogEndDistance = 150;
  root.AddChild("Camera", {0, 3.4f, -7}).SetLocalEulerAngles({6, 0, 0}).Add<Camera>();
  AddLandscape(root);
  AddPickUps(root);
  AddMeshChild(root, "Rocket", Rocket(), {-0.9f, 0, 1}, materials::Glossy());
  const MaterialPtr outlined = MakeMaterial({.outlineColor = Color::White(), .outlineWidth = 0.004f});
  AddMeshChild(
      root, "Crate",
      shapes::RoundedBox({0.7f, 0.7f, 0.7f}, 0.1f).Ground().Rotate({0, 30, 0}).Paint(Color::Hex(0x6B6DFF)).Build(),
      {0.6f, 0, -0.8f}, outlined);
  auto& label =
      root.AddChild("Label", {-0.9f, 3, 1}).Add<TextRenderer>({.text = "Go <color=#FFC820>1</color>", .size = 0.5f});
  label.OwnMaterial()->outlineWidth = 1;
  label.OwnMaterial()->outlineColor = Color::Hex(0x1B2240);
  root.SetActive(true);
  return root;
}

}  // namespace orvessa::test::showcase
