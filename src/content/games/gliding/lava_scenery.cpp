/*
 * Models the scenery of the lava sea from simple shapes and places it in the scene. Each public
 * function picks measures by variant, gets a mesh shared under a key of name and look, and adds
 * what the object needs besides: a collision hull, smoke or idle motion. Hulls are separate, much
 * simpler shapes than the models, so a change to a model's outline has to be carried over to its
 * hull by hand. Random detail comes from fixed seeds, so a variant looks the same each time.
 */
#include "content/games/gliding/lava_scenery.h"

#include <fmt/format.h>

#include "content/props/idle_motion.h"
#include "content/props/scenery.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_collision.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

constexpr Color kMolten = Color::Hex(0xFF7A1E), kWhiteHot = Color::Hex(0xFFD850);

/// Scenery is too far off for its shadows to be seen.
SceneObject& AddModel(SceneObject& parent, const std::string& name, const std::string& look, Vector3 position,
                      const std::function<MeshBuilder()>& model) {
  // Name and look make up the key of the shared mesh, so `look` has to tell apart everything that
  // `model` depends on. A measure that followed neither palette nor variant would need a place in
  // it too.
  const MeshPtr mesh = SharedMesh(fmt::format("gliding/{}/{}", name, look), model);
  MeshRenderer& renderer = AddMeshChild(parent, name, mesh, position);
  renderer.castsShadows = false;
  return renderer.Object();
}

std::string LookOf(const Palette& palette, int variant) { return palette.Key() + std::to_string(variant); }

// The hull is given in the object's own space, with the same origin as its model.
void MakeSolid(SceneObject& object, const MeshBuilder& hull) {
  object.Add<MeshCollider>({.mesh = ToCollisionMesh(*hull.Build()), .convex = true});
}

MeshBuilder Volcano(const Palette& palette, float height, int seed) {
  // Pairs of radius and height, from a foot below the lava up to the rim. The slope stays apart
  // from the full profile because the streams follow it alone, without the crater.
  const std::vector<Vector2> slope{
      {50, -2}, {35, height * 0.2f}, {23, height * 0.48f}, {14, height * 0.76f}, {9.5f, height}};
  std::vector<Vector2> profile = slope;
  // Turns inward from the rim and down to the middle, which makes the crater.
  profile.insert(profile.end(), {{7, height - 1}, {0, height - 4}});
  MeshBuilder cone = shapes::Lathe(profile, 11).Roughen(1.6f, seed).PaintFaces([&](Vector3 centre, Vector3) {
    const float share = centre.y / height;
    return share < 0.1f ? palette.groundShade : Lerp(palette.rock, palette.rockShade, share);
  });
  // The flattened dome is about 8.5 * 0.45 = 3.8 m high and starts 1 m below the rim, so it bulges
  // some 2.8 m above it.
  cone.Speckle(0.06f).Add(shapes::Dome(8.5f, 9).Scale({1, 0.45f, 1}).Move({0, height - 1, 0}).Paint(kWhiteHot).Glow());

  for (int stream = 0; stream < 4; ++stream) {
    std::vector<Vector3> path;
    // Runs from the rim down. Even streams reach the foot at index 0; odd ones stop at index 2,
    // about halfway up. The index is signed, as an unsigned one could never fall below 0 and end
    // the loop.
    for (int i = static_cast<int>(slope.size()) - 1; i >= (stream % 2) * 2; --i) {
      // Streams start 90 degrees apart and stray by at most 26, so they cannot cross.
      const float bearing = 90.0f * stream + 26 * Scatter(i, seed + stream);
      // Drawn in by 0.6 m, so that the tube is partly sunk in the rock.
      path.push_back(Quaternion::Euler(0, bearing, 0) * Vector3{0, slope[i].y, slope[i].x - 0.6f});
    }
    cone.Add(shapes::Tube(path, 2.6f, 1.6f, 5).PaintByHeight(kMolten, kWhiteHot).Glow(0.8f));
  }
  return cone;
}

MeshBuilder SeaStack(const Palette& palette, float tallest, int variant) {
  const auto column = [&](float radius, float height, Vector3 foot) {
    MeshBuilder rock = shapes::Frustum(radius * 1.1f, radius, height, 6).Ground().Flat();
    rock.PaintByHeight(Lerp(palette.rockShade, kMolten, 0.25f), palette.rock).Speckle(0.07f);
    rock.Add(shapes::Cylinder(radius * 1.08f, 0.8f, 6)
                 .Flat()
                 .Paint(palette.groundShade)
                 .PaintTops(palette.ground)
                 .Move({0, height, 0}));
    // The glowing disc is wider than the column and marks where it meets the lava. The move comes
    // last and takes rock, cap and disc along together.
    return rock.Add(shapes::Disc(radius * 1.45f, 0, 6).Move({0, 0.5f, 0}).Paint(kWhiteHot).Glow(0.6f)).Move(foot);
  };
  MeshBuilder stack = column(3.6f, tallest, {});
  for (int i = 0; i < 4; ++i) {
    const Vector3 foot = Quaternion::Euler(0, 80.0f * i, 0) * Vector3{0, 0, 5};
    // Lower columns reach 0.2 to 0.75 of the tallest, 4 to 15 m beside one of 20 m, so the tree on
    // the middle one stays on top.
    stack.Add(column(2.2f + Scatter(i, variant), tallest * (0.2f + 0.55f * Scatter(i, variant + 4)), foot));
  }
  const MeshPtr tree = PropMesh(variant ? Prop::SpireTree : Prop::Tree, palette);
  return stack.Add(MeshBuilder(tree->Data()).Scale(1.7f).Move({0, tallest, 0}));
}

MeshBuilder Crust(const Palette& palette, int variant) {
  MeshBuilder plates;
  for (int i = 0; i < 5; ++i) {
    // The first plate is the large one in the middle; the others have radii of 1 to 2.5 m.
    const float radius = i == 0 ? 3.4f : 1 + 1.5f * Scatter(i, variant);
    MeshBuilder plate = shapes::Frustum(radius, radius * 0.82f, 0.7f, 5 + i % 2).Roughen(radius * 0.1f, i);
    plate.Paint(Lerp(palette.rockShade, kMolten, 0.3f)).PaintTops(Lerp(palette.rockShade, palette.rock, 0.15f * i));
    plate.Add(shapes::Disc(radius + 0.5f, 0, 5 + i % 2).Paint(kWhiteHot).Glow(0.6f));
    const float distance = i == 0 ? 0 : 6 + 3 * Scatter(i, variant + 2);
    // Moved out first and turned afterwards, which swings the plate around the middle; the other
    // way round, all would lie in one line. Half its thickness is 0.35 m, so a lift of 0.4 m keeps
    // it just above the lava.
    plates.Add(plate.Move({0, 0.4f, distance}).Rotate({0, 77.0f * i + 40 * variant, 0}));
  }
  return plates;
}

MeshBuilder Balloon(int variant) {
  const Color stripe = Color::Hex(variant ? 0xFF5C8A : 0x4B6DFF);
  MeshBuilder balloon = shapes::Lathe({{0.7f, 2}, {2.4f, 4.2f}, {3.3f, 6.4f}, {2.9f, 8.4f}, {1.6f, 9.6f}, {0, 10}}, 12);
  balloon.PaintFaces([&](Vector3 centre, Vector3) {
    // The angle becomes 0 to 12, one step for each side of the balloon, and odd steps get the
    // stripe. At 45 degrees it is (0.25 + 1) * 6 = 7.5, so step 7, a stripe.
    return FloorToInt((std::atan2(centre.x, centre.z) / kPi + 1) * 6) % 2 ? stripe : Color::Hex(0xFFF8E8);
  });
  // Ropes 1.3 m long, centred at 1.4 m, run from the basket's rim up to the balloon's mouth at 2
  // m.
  MeshBuilder basket = shapes::Cylinder(0.04f, 1.3f, 3).Move({0, 1.4f, 0.6f}).RepeatAround(4);
  return balloon.Add(basket.Add(shapes::Frustum(0.55f, 0.7f, 0.8f, 6).Ground()).Paint(Color::Hex(0xB07848)));
}

}  // namespace

SceneObject& AddVolcano(SceneObject& parent, const Palette& palette, Vector3 position, int variant) {
  const float height = variant ? 42 : 56;
  SceneObject& volcano = AddModel(parent, "Volcano", LookOf(palette, variant), position,
                                  [&] { return Volcano(palette, height, variant); });
  // A convex hull cannot follow the hollow slope, so a straight cone replaces it. At 0.48 of the
  // height its radius is 38 - 29 * 0.48, about 24 m, against the model's 23.
  MakeSolid(volcano, shapes::Frustum(38, 9, height, 8).Ground());

  auto& smoke = volcano.AddChild("Smoke", {0, height + 3, 0}).Add<ParticleSystem>();
  // The plume stands at full height from the first frame, instead of growing for the 7 to 9
  // seconds that a puff lives.
  smoke.prewarm = true;
  smoke.radius = 3;
  smoke.coneAngle = 12;
  // With lives of about 8 seconds, some ten puffs are in the air at once.
  smoke.rateOverTime = 1.2f;
  smoke.startLifetime = {7, 9};
  smoke.startSpeed = {3.5f, 5};
  smoke.startSize = {12, 17};
  smoke.sizeOverLifetime = {0.6f, 1.8f};
  smoke.colorOverLifetime = {Color::Hex(0xFFC080), palette.cloud, palette.cloud};
  return volcano;
}

SceneObject& AddSeaStack(SceneObject& parent, const Palette& palette, Vector3 position, int variant) {
  const float height = variant ? 13 : 20;
  SceneObject& stack = AddModel(parent, "SeaStack", LookOf(palette, variant), position,
                                [&] { return SeaStack(palette, height, variant); });
  // Fits the middle column with its cap: 3.6 * 1.08 is about 3.9 m, and half of the 0.8 m cap
  // stands above the column.
  MakeSolid(stack, shapes::Cylinder(3.9f, height + 0.4f, 6).Ground());
  return stack;
}

SceneObject& AddCrust(SceneObject& parent, const Palette& palette, Vector3 position, int variant) {
  return AddModel(parent, "Crust", LookOf(palette, variant), position, [&] { return Crust(palette, variant); });
}

SceneObject& AddIslet(SceneObject& parent, const Palette& palette, Vector3 position, int variant) {
  SceneObject& islet = AddProp(parent, Prop::FloatingIsland, palette, position, 1, variant);
  // Lowered by half its height, which puts the hull's wide top level with `position`.
  MakeSolid(islet, shapes::Frustum(0.6f, 4, 4.8f, 8).Move({0, -2.4f, 0}));
  return islet;
}

SceneObject& AddBalloon(SceneObject& parent, Vector3 position, int variant) {
  SceneObject& balloon =
      AddModel(parent, "Balloon", std::to_string(variant), position, [&] { return Balloon(variant); });
  balloon.Add<IdleMotion>({.spin = 6, .sway = 2, .bob = 1, .period = 9});
  return balloon;
}

}  // namespace orvessa::content
