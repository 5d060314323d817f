/*
 * Models scenery from simple shapes in the colours of a palette and places it in a scene. AddProp
 * gets its mesh from PropMesh, which names it and has Model pick the builder; ScatterProps and
 * AddMountainRing call AddProp for every place they choose. Places, sizes and turns come from
 * Scatter, keyed by the item's index and a channel. AddGround and AddSolidIsland make their own
 * meshes and are the ones that add colliders here.
 */
#include "content/props/scenery.h"

#include <fmt/format.h>

#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_collision.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {

namespace {

Color Lighter(Color color, float amount) { return Lerp(color, Color::White(), amount); }

MeshBuilder Boulders(const Palette& palette, int variant) {
  // Variant 0 is a low boulder and the other a taller one. The variant also goes into the seeds,
  // so their outlines differ.
  MeshBuilder rocks = shapes::Rock(0.8f, 7 + variant).Scale({1, variant ? 1.1f : 0.7f, 0.85f}).Move({0, 0.3f, 0});
  rocks.Add(shapes::Rock(0.35f, 3 + variant, 0.25f, 0).Move({0.85f, 0.12f, -0.3f}));
  return rocks.PaintByHeight(palette.rockShade, palette.rock).Speckle();
}

MeshBuilder Crystals(const Palette& palette, int variant) {
  const Color color = variant ? Lerp(palette.crystal, palette.accent, 0.25f) : palette.crystal;
  MeshBuilder shards = shapes::Crystal(0.17f, 0.9f).Rotate({32, 0, 0}).RepeatAround(3 + variant);
  shards.Add(shapes::Crystal(0.26f, 1.5f).Rotate({0, 0, variant ? 10.0f : -4.0f}));
  // Paint and glow are applied before the rock at the foot is added, so that it keeps its own dull
  // colour.
  shards.PaintByHeight(color * 0.8f, Lighter(color, 0.45f)).Speckle(0.1f).Glow(0.45f);
  return shards.Add(shapes::Rock(0.45f, variant, 0.2f, 0).Scale({1, 0.45f, 1}).Paint(palette.rockShade));
}

MeshBuilder PuffTree(const Palette& palette, int variant) {
  const float lean = variant ? -0.45f : 0.25f;
  MeshBuilder tree =
      shapes::Tube({{0, -0.2f, 0}, {lean * 0.2f, 0.8f, 0}, {lean, 1.6f, 0}, {lean, 2.4f, 0}}, 0.28f, 0.13f, 5)
          .Flat()
          .Paint(palette.trunk);
  MeshBuilder crown = shapes::Rock(1.25f, 3 + variant, 0.12f).Scale({1, variant ? 0.7f : 0.9f, 1});
  crown.Add(shapes::Rock(0.75f, 5, 0.12f, 0).Move({0.85f, variant ? 0.6f : -0.3f, 0.2f}));
  crown.Add(shapes::Rock(0.65f, 6, 0.12f, 0).Move({-0.7f, variant ? -0.3f : 0.7f, -0.3f}));
  crown.PaintByHeight(palette.foliageShade, palette.foliage);
  crown.Add(shapes::Icosphere(0.14f, 0)
                .Move({0.3f, -0.35f, 1.1f})
                .RepeatAround(3)
                .Paint(Lighter(palette.crystal, 0.3f))
                .Glow(0.7f));
  // The crown is modelled around the origin and then moved by the same lean as the top of the
  // trunk, so the two stay joined in both variants.
  return tree.Add(crown.Move({lean, 2.8f, 0}));
}

MeshBuilder SpireTree(const Palette& palette, int variant) {
  const int tiers = 3 + variant;
  MeshBuilder tree = shapes::Frustum(0.26f, 0.1f, 4.4f, 5).Move({0, 2, 0}).Flat().Paint(palette.trunk);
  for (int i = 0; i < tiers; ++i) {
    // Runs from 0 at the lowest tier to 1 at the top. Three tiers get 0, 0.5 and 1 and so sit at
    // heights 1.7, 2.8 and 3.9. There must be at least two tiers, or this divides by zero.
    const float share = static_cast<float>(i) / static_cast<float>(tiers - 1);
    const Color leaves =
        Lighter(variant ? palette.foliageShade : Lerp(palette.groundShade, palette.crystal, 0.2f), 0.3f * share);
    tree.Add(shapes::Cone(Lerp(1.35f, 0.6f, share), 1.5f, 7)
                 .Flat()
                 .PaintByHeight(leaves * 0.9f, Lighter(leaves, 0.2f))
                 .Rotate({4, 70.0f * i, 0})
                 .Move({0, Lerp(1.7f, 3.9f, share), 0}));
  }
  return tree.Add(shapes::Icosphere(0.2f, 0).Move({0, 4.75f, 0}).Paint(Lighter(palette.crystal, 0.3f)).Glow(0.8f));
}

MeshBuilder Mushrooms(const Palette& palette, int variant) {
  const Color cap = variant ? palette.crystal : palette.accent, cream = Color::Hex(0xFFF4E0);
  MeshBuilder plain = shapes::Frustum(0.26f, 0.16f, 1.2f, 6).Ground().Flat().Paint(cream);
  plain.Add(shapes::Dome(0.85f, 10)
                .Scale({1, 0.72f, 1})
                .Flat()
                .PaintByHeight(cap * 0.88f, Lighter(cap, 0.15f))
                .Move({0, 1.1f, 0}));
  // Each spot is lifted to 0.86, just above the dome's radius of 0.85, and then tilted about the
  // centre, so it lies on the cap. Below, the spots get the same squash and lift as the cap to
  // stay on it.
  MeshBuilder spots = shapes::Disc(0.16f, 0, 6).Move({0, 0.86f, 0}).Rotate({56, 0, 0}).RepeatAround(5);
  spots.Add(shapes::Disc(0.13f, 0, 6).Move({0, 0.86f, 0}).Rotate({22, 36, 0}).RepeatAround(2));
  MeshBuilder group =
      spots.Scale({1, 0.72f, 1}).Move({0, 1.1f, 0}).Paint(cream).Glow(0.3f).Add(plain).Rotate({0, 0, -6});
  // This shrinks the plain mushroom itself, so it must come after the full-size one has been added
  // to the group.
  return group.Add(plain.Scale(0.4f).Rotate({0, 0, 16}).Move({-0.6f, -0.03f, -0.3f}));
}

MeshBuilder GrassTuft(const Palette& palette, int variant) {
  MeshBuilder tuft = shapes::Cone(0.08f, 0.6f, 3)
                         .Ground()
                         .Rotate({24, 0, 0})
                         .RepeatAround(5)
                         .Flat()
                         .PaintByHeight(palette.groundShade * 0.85f, palette.ground);
  const Color bud = variant ? Color::Hex(0xFFF4B0) : palette.accent;
  // Sits near the tip of a blade: 0.6 long and tilted by 24 degrees, it ends at about y = 0.55 and
  // z = 0.24.
  return tuft.Add(shapes::Icosphere(0.1f, 0).Move({0, 0.58f, 0.24f}).RepeatAround(1 + variant).Paint(bud).Glow(0.25f));
}

MeshBuilder GroundPatch(const Palette& palette, int variant) {
  const auto blot = [variant](Vector3 point) { return point * (1 + 0.3f * Noise3D(point * 0.5f, variant)); };
  const Color color = variant ? Lerp(palette.ground, palette.groundShade, 0.6f) : Lighter(palette.ground, 0.25f);
  // The variants lie at different heights, so that a patch of one does not flicker where it
  // overlaps the other or the level ground. The lift follows the deformation, which would
  // otherwise scale it too.
  return shapes::Disc(2.5f, 0, 14).Deform(blot).Move({0, variant ? 0.03f : 0.05f, 0}).Paint(color);
}

MeshBuilder Mountain(const Palette& palette, int variant) {
  const auto peak = [](float radius, float height, int seed) {
    // The profile starts 2 below the origin, so the foot stays buried where the ground is uneven.
    return shapes::Lathe({{radius, -2},
                          {radius * 0.62f, height * 0.28f},
                          {radius * 0.36f, height * 0.58f},
                          {radius * 0.18f, height * 0.8f},
                          {0, height}},
                         8)
        .Roughen(radius * 0.08f, seed);
  };
  const float height = variant ? 30 : 40;
  MeshBuilder range = peak(28, height, variant).Add(peak(19, height * 0.66f, 5 + variant).Move({17, 0, 5}));
  return range.PaintFaces([&](Vector3 centre, Vector3) {
    // For a height of 40, faces above 24 take the cloud colour as snow. Rock just below that is
    // 0.96 of the way to its light shade. The second peak is 26.4 high, so only its tip is white.
    return centre.y > height * 0.6f ? palette.cloud : Lerp(palette.rockShade, palette.rock, centre.y / height * 1.6f);
  });
}

MeshBuilder Cloud(const Palette& palette, int variant) {
  MeshBuilder cloud;
  for (int i = -2; i <= 2; ++i) {
    // Puffs shrink from the middle outwards, with base radii of 2.7, 2.05 and 1.4. The offsets 2
    // and 9 keep the draws for radius and depth on different indices.
    const float radius = 2.7f - 0.65f * std::abs(i) + 0.6f * Scatter(i + 2, variant);
    cloud.Add(shapes::Icosphere(radius, 1).Move({2.3f * i, radius * 0.35f, 2 * Scatter(i + 9, variant) - 1}));
  }
  // Squashes the underside more than the top, which gives the cloud a flat base.
  cloud.Deform([](Vector3 point) { return point.WithY(point.y * (point.y < 0 ? 0.3f : 0.8f)); });
  return cloud.Smooth().PaintByHeight(Lerp(palette.cloud, palette.rock, 0.3f), palette.cloud);
}

MeshBuilder BareIsland(const Palette& palette, float radius, int seed) {
  return shapes::Island(radius, radius * 1.2f, seed, palette.ground, Lerp(palette.rock, palette.rockShade, 0.3f));
}

MeshBuilder WoodedIsland(const Palette& palette, int variant) {
  MeshBuilder island = BareIsland(palette, 4, 2 + variant);
  island.Add((variant ? SpireTree(palette, 0) : PuffTree(palette, 0)).Move({-1, 0, 0.5f}));
  return island.Add((variant ? Mushrooms(palette, 0) : Crystals(palette, 0)).Move({1.8f, 0, -0.8f}));
}

MeshBuilder Model(Prop prop, const Palette& palette, int variant) {
  // Indexed by the value of Prop, so the order must match the enumerators. A value beyond the
  // table makes at() throw.
  constexpr std::array kModels{Boulders,  Crystals,    PuffTree, SpireTree, Mushrooms,
                               GrassTuft, GroundPatch, Mountain, Cloud,     WoodedIsland};
  return kModels.at(static_cast<size_t>(prop))(palette, variant);
}

}  // namespace

MeshPtr PropMesh(Prop prop, const Palette& palette, int variant) {
  // Accepts any number: with two variants, -3 leaves a remainder of -1, which becomes 1. Doing
  // this before the name is made lets equal variants share a mesh.
  variant = std::abs(variant % kPropVariants);
  const std::string name = fmt::format("props/scenery/{}/{}/{}", static_cast<int>(prop), variant, palette.Key());
  return SharedMesh(name, [&] { return Model(prop, palette, variant).Build(); });
}

SceneObject& AddProp(SceneObject& parent, Prop prop, const Palette& palette, Vector3 position, float scale,
                     int variant) {
  const MaterialPtr material = prop == Prop::Cloud ? materials::Unlit() : materials::Matte();
  MeshRenderer& renderer = AddMeshChild(parent, "Prop", PropMesh(prop, palette, variant), position, material);
  // Relies on the order of Prop: kinds from Grass onwards, such as patches, mountains and clouds,
  // cast no shadow.
  renderer.castsShadows = prop < Prop::Grass;
  return renderer.Object().SetLocalScale(scale);
}

SceneObject& ScatterProps(SceneObject& parent, const Palette& palette, const Scattering& scattering) {
  SceneObject& group = parent.AddChild("Scenery");
  if (scattering.props.empty()) return group;
  for (int i = 0; i < scattering.count; ++i) {
    // Each item uses channels 0 to 5. Multiplying the seed by 8 keeps the channels of different
    // seeds from overlapping.
    const auto draw = [&](int channel) { return Scatter(i, scattering.seed * 8 + channel); };
    // Subtracting a half centres the draws, so size is the full extent: a centre of 30 and a size
    // of 80 reach from -10 to 70.
    Vector3 place = scattering.center + Scale(Vector3{draw(0), draw(1), draw(2)} - Vector3::One() / 2, scattering.size);
    if (scattering.groundHeight) place.y = scattering.groundHeight(place.x, place.z);
    // Tested after the ground height is set, so the callback sees the final place. A skipped item
    // is not replaced, so fewer than count may appear, but the others stay where they are.
    if (scattering.keepClear && scattering.keepClear(place)) continue;
    const Prop prop = scattering.props[i % scattering.props.size()];
    const float scale = Lerp(scattering.minScale, scattering.maxScale, draw(3));
    // Clouds are long along x and turn by at most 30 degrees either way, so they keep their broad
    // side to the front.
    const float turn = prop == Prop::Cloud ? 60 : 360;
    AddProp(group, prop, palette, place, scale, FloorToInt(draw(4) * kPropVariants))
        .SetLocalEulerAngles({0, turn * (draw(5) - 0.5f), 0});
  }
  return group;
}

SceneObject& AddMountainRing(SceneObject& parent, const Palette& palette, Vector3 center, float radius, float scale) {
  SceneObject& ring = parent.AddChild("Mountains", center);
  // Allows about 42 units of the circle per mountain, scaled, and at least six: a radius of 140 at
  // scale 1 gives 21.
  const int count = std::max(6, RoundToInt(2 * kPi * radius / (42 * scale)));
  for (int i = 0; i < count; ++i) {
    // The half step puts a gap, not a peak, straight ahead on +z.
    const Vector3 place =
        Quaternion::Euler(0, 360 * (i + 0.5f) / count, 0) * Vector3::Forward() * radius * (1 + 0.15f * Scatter(i, 1));
    AddProp(ring, Prop::Mountain, palette, place, scale * (0.7f + 0.5f * Scatter(i, 2)), i)
        .SetLocalEulerAngles({0, 360 * Scatter(i, 3), 0});
  }
  return ring;
}

SceneObject& AddGround(SceneObject& parent, const Palette& palette, Vector2 size, HeightField height, float cellSize) {
  // Has to be noted before the next line fills in a flat height function, as the choice of
  // collider depends on it.
  const bool isLevel = !height;
  if (isLevel) height = [](float, float) { return 0.0f; };
  const auto paint = [&](Vector3 centre, Vector3 normal) {
    // Faces steeper than about 44 degrees show rock, and darker the steeper they are.
    if (normal.y < 0.72f) return Lerp(palette.rockShade, palette.rock, normal.y / 0.72f);
    return Lerp(palette.ground, palette.groundShade, 0.35f + 0.7f * Noise3D(centre * 0.05f));
  };
  const MeshPtr mesh = shapes::Terrain(size, cellSize, height).PaintFaces(paint).Speckle(0.02f).Build();
  MeshRenderer& renderer = AddMeshChild(parent, "Ground", mesh);
  renderer.castsShadows = false;
  SceneObject& ground = renderer.Object();
  if (isLevel) {
    // The box is 2 thick and centred at -1, so its top is level with the ground at 0.
    ground.Add<BoxCollider>({.size = {size.x, 2, size.y}, .center = {0, -1, 0}});
  } else {
    ground.Add<MeshCollider>({.mesh = ToCollisionMesh(*mesh), .isTerrain = true});
  }
  return ground;
}

SceneObject& AddSolidIsland(SceneObject& parent, const Palette& palette, Vector3 position, float radius, int seed) {
  const MeshPtr mesh = SharedMesh(fmt::format("props/island/{}/{}/{}", radius, seed, palette.Key()), [&] {
    MeshBuilder island = BareIsland(palette, radius, seed);
    constexpr std::array kPlants{Prop::Grass, Prop::Mushroom, Prop::Grass, Prop::Crystals, Prop::Grass, Prop::Rock};
    const int count = RoundToInt(radius * 1.6f);
    for (int i = 0; i < count; ++i) {
      const Prop prop = kPlants[i % kPlants.size()];
      // The plants repeat after six, and i / 6 then moves on to the next variant.
      MeshBuilder plant = Model(prop, palette, i / 6 % kPropVariants).Scale(prop == Prop::Grass ? 1 : 0.65f);
      // Moving outwards before rotating sets the plants on a ring at 0.8 of the radius, which
      // leaves the middle free. The random part is at most half a step, so they keep their order.
      island.Add(plant.Move({0, 0, radius * 0.8f}).Rotate({0, 360 * (i + 0.5f * Scatter(i, seed)) / count, 0}));
    }
    return island.Build();
  });
  SceneObject& island = AddMeshChild(parent, "Island", mesh, position).Object();
  const float depth = radius * 1.2f;
  // Collision uses a plain tapered hull with its top at y = 0, level with the island's surface.
  // For a radius of 4 it reaches down to -4.8. The plants are not part of it and do not block.
  const MeshBuilder hull = shapes::Frustum(radius * 0.15f, radius, depth, 16).Move({0, -depth / 2, 0});
  island.Add<MeshCollider>({.mesh = ToCollisionMesh(*hull.Build()), .convex = true});
  return island;
}

}  // namespace orvessa::content
