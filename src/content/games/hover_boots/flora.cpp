/*
 * Builds the lagoon's plants and creatures from simple shapes and supplies its palette. The public
 * functions for plants with variants go through Variant(), which picks the tints and the fineness,
 * makes a key and passes a builder to SharedMesh. The builders work in metres around the origin
 * and share Petal() and Stem(). Their transforms apply in the order written, so paint laid on by
 * height comes before the turn that tips a part over.
 */
#include "content/games/hover_boots/flora.h"

#include <fmt/format.h>

#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

// Most parts are painted from deep at the bottom to pale at the top; the lantern's bell swaps the
// two.
struct Tints {
  Color deep, pale;
};

// Indexed by the wrapped variant, so this needs one pair for each of kFloraVariants.
constexpr Tints kPetals[kFloraVariants] = {{Color::Hex(0xFF4FA8), Color::Hex(0xFFC2E6)},
                                           {Color::Hex(0x8E6BFF), Color::Hex(0xE2D2FF)},
                                           {Color::Hex(0xFF8F6B), Color::Hex(0xFFE6C2)}};
constexpr Tints kStem{Color::Hex(0x1C8F9C), Color::Hex(0x6FF0C4)};
constexpr Color kPollen = Color::Hex(0xFFF09A);

/// How finely a plant is cut: sides of its petals, stems and discs.
struct Sides {
  // kNear and kFar fill these by position, so a new field needs a number in the same place in
  // both.
  int petal, stem, disc, bell, dome, branch;
};
/// From afar a plant keeps its outline and colours with a quarter to a half of its triangles.
constexpr Sides kNear{6, 5, 9, 7, 8, 4}, kFar{4, 3, 6, 5, 5, 3};

// Wraps the variant before it is used as an index and in the key: 4 becomes 1, so both ask for
// "lagoon/bell1". The variant must not be negative, as % would keep the sign.
MeshPtr Variant(std::string_view name, int variant, FloraDetail detail, MeshBuilder (*build)(Tints, int, Sides)) {
  variant %= kFloraVariants;
  const bool far = detail == FloraDetail::Far;
  // The key has to name everything that changes the mesh, hence the "/far" ending. The lambda
  // copies what it captures, so it does not depend on this call's locals.
  return SharedMesh(fmt::format("lagoon/{}{}{}", name, variant, far ? "/far" : ""),
                    [=] { return build(kPetals[variant], variant, far ? kFar : kNear); });
}

/// Lies along +z from the origin.
MeshBuilder Petal(float length, float width, Tints tints, int sides) {
  // The sphere is 1 m across, so the scale is the size in metres: a petal of 4.4 by 2.1 is 0.46
  // thick. It is painted while still upright, which puts the deep tint at the root and the pale
  // one at the tip once it lies down.
  return shapes::Sphere(0.5f, sides)
      .Scale({width, length, width * 0.22f})
      .Ground()
      .Flat()
      .PaintByHeight(tints.deep, tints.pale)
      .Rotate({90, 0, 0});
}

MeshBuilder Stem(const std::vector<Vector3>& path, float radius, float leafLength, Sides sides) {
  // Tapers to 45% of the radius: 0.5 at the foot ends as 0.225 at the tip.
  MeshBuilder stem =
      shapes::Tube(path, radius, radius * 0.45f, sides.stem).Flat().PaintByHeight(kStem.deep, kStem.pale);
  return stem.Add(Petal(leafLength, leafLength * 0.4f, kStem, sides.petal).Rotate({-38, 20, 0}).RepeatAround(3));
}

MeshBuilder BuildLanternBell(Tints tints, int, Sides sides) {
  // The path starts 1 m below the origin, which sinks the foot into the ground.
  MeshBuilder plant = Stem(
      {{0, -1, 0}, {-0.3f, 3, 0}, {-0.2f, 6.5f, 0}, {0.5f, 8.5f, 0}, {1.6f, 9, 0}, {2.5f, 8.2f, 0}}, 0.24f, 3, sides);
  // The profile starts and ends at radius 0, which closes the bell below and above.
  MeshBuilder bell = shapes::Lathe({{0, 0.3f}, {1.25f, 0}, {0.85f, 0.5f}, {0.7f, 1.3f}, {0, 1.8f}}, sides.bell);
  bell.Flat().PaintByHeight(tints.pale, tints.deep).Glow(0.55f);
  bell.Add(shapes::Icosphere(0.45f, 0).Paint(kPollen).Glow());
  // The bell is 1.8 high, so its top comes to 8.3, just over the stem's tip at 8.2. Move both
  // together.
  return plant.Add(bell.Move({2.5f, 6.5f, 0}));
}

MeshBuilder BuildGiantBloom(Tints tints, int variant, Sides sides) {
  // The outer ring has 7, 8 or 9 petals, depending on the variant.
  MeshBuilder head = Petal(4.4f, 2.1f, tints, sides.petal).Rotate({-12, 0, 0}).RepeatAround(7 + variant).Glow(0.3f);
  // The inner petals stand up more steeply, 34 degrees against 12, and are turned by 25 so that
  // they do not start in line with the outer ones.
  head.Add(
      Petal(2.6f, 1.3f, {tints.pale, Color::White()}, sides.petal).Rotate({-34, 25, 0}).RepeatAround(5).Glow(0.4f));
  head.Add(shapes::Dome(1.05f, sides.dome).Flat().Paint(kPollen).Move({0, 0.25f, 0}).Glow());
  // The head is tilted about its own centre first and only then lifted to the last point of the
  // stem.
  return Stem({{0, -1, 0}, {0.4f, 4, 0.6f}, {0.1f, 8, 0.7f}, {0, 11, 0}}, 0.5f, 5.5f, sides)
      .Add(head.Rotate({-58, 0, 0}).Move({0, 11, 0}));
}

MeshBuilder BuildLilyPad(Tints tints, int variant, Sides sides) {
  MeshBuilder pad = shapes::Disc(1.35f, 0, sides.disc).Paint(Color::Hex(0x52E0A8)).Speckle(0.06f, variant);
  // The rim begins at the radius where the leaf ends and has as many sides, so the two edges meet
  // without gaps.
  pad.Add(shapes::Disc(1.5f, 1.35f, sides.disc).Paint(Color::Hex(0xC4FFDC)).Glow(0.5f));
  if (variant > 0) {
    // Takes the petals from the variant before, for contrast with the centre: variant 1 has the
    // petals of 0 around its own pale tint. The check above also keeps the index from reaching -1.
    pad.Add(Petal(0.8f, 0.45f, kPetals[variant - 1], sides.petal).Rotate({-35, 0, 0}).RepeatAround(5).Glow(0.6f));
    pad.Add(shapes::Icosphere(0.17f, 0).Paint(tints.pale).Move({0, 0.25f, 0}).Glow());
  }
  return pad.Move({0, 0.05f, 0});
}

// Ignores the fineness, as its petals are single quads; Blossoms() therefore always asks for Near.
MeshBuilder BuildBlossoms(Tints tints, int variant, Sides) {
  // Kept const and copied for each use, because the flowers and the leaves below scale and paint
  // it differently.
  const MeshBuilder petal = MeshBuilder().AddQuad({}, {-0.09f, 0.05f, 0.15f}, {0, 0.08f, 0.26f}, {0.09f, 0.05f, 0.15f});
  MeshBuilder blossom =
      MeshBuilder(petal).Paint(variant == 1 ? Color::Hex(0xA8FFF4) : tints.pale).RepeatAround(5).Glow(0.35f);
  blossom.Add(shapes::Disc(0.07f, 0, 5).Paint(variant == 1 ? kPollen : tints.deep).Move({0, 0.05f, 0}).Glow(0.5f));
  MeshBuilder patch = MeshBuilder(petal).Scale({3, 1, 2.6f}).Paint(Color::Hex(0x48D0B0)).RepeatAround(5);
  for (int i = 0; i < 3; ++i) {
    // Each flower is moved out before it is turned about the patch's centre, which spreads them to
    // 0, 125 and 250 degrees, at heights of 0.14, 0.19 and 0.24.
    patch.Add(MeshBuilder(blossom).Rotate({14, 0, 0}).Move({0, 0.14f + 0.05f * i, 0.3f}).Rotate({0, 125.0f * i, 0}));
  }
  return patch;
}

MeshBuilder BuildCoral(Tints tints, int variant, Sides sides) {
  MeshBuilder coral;
  for (int i = 0; i < 5; ++i) {
    const float height = 0.8f + 0.8f * Scatter(i, variant);
    // Branch 0 rises in the middle; the other four lean out by 0.6, a quarter turn apart.
    const Vector3 tip{0, height, i == 0 ? 0 : 0.6f};
    // The middle point has 45% of the height but 80% of the lean, so a branch goes outwards first
    // and then up.
    MeshBuilder branch = shapes::Tube({{}, {0, height * 0.45f, tip.z * 0.8f}, tip}, 0.1f, 0.05f, sides.branch);
    branch.Flat().PaintByHeight(tints.deep, tints.pale);
    branch.Add(shapes::Icosphere(0.15f, 0).Paint(i % 2 ? kPollen : Color::Hex(0x9CFFF4)).Move(tip).Glow());
    coral.Add(branch.Rotate({0, 90.0f * i, 0}));
  }
  return coral;
}

MeshBuilder BuildJellyfish(Tints tints, int, Sides sides) {
  MeshBuilder jelly = shapes::Dome(1, sides.dome + 1).Flat().PaintByHeight(tints.deep, tints.pale);
  const std::vector<Vector3> tentacle{{0, 0, 0.5f}, {0.15f, -0.7f, 0.65f}, {-0.1f, -1.4f, 0.4f}, {0.1f, -2, 0.55f}};
  // The last Glow covers dome and tentacles alike. The tentacles have three sides at either
  // detail.
  return jelly.Add(shapes::Tube(tentacle, 0.08f, 0.02f, 3).Paint(tints.pale).RepeatAround(5)).Glow(0.7f);
}

}  // namespace

Palette LagoonPalette() {
  return {.ground = Color::Hex(0xB79CFA),
          .groundShade = Color::Hex(0x8C72EA),
          .rock = Color::Hex(0xDCD8FF),
          .rockShade = Color::Hex(0x6F68CC),
          .foliage = Color::Hex(0xFFB0E0),
          .foliageShade = Color::Hex(0xF455B0),
          .trunk = Color::Hex(0x2F9DA8),
          .crystal = Color::Hex(0x62FFEA),
          .accent = Color::Hex(0xFF62B4),
          .cloud = Color::Hex(0xF0E8FF)};
}

MeshPtr LanternBell(int variant, FloraDetail detail) { return Variant("bell", variant, detail, BuildLanternBell); }
MeshPtr GiantBloom(int variant, FloraDetail detail) { return Variant("bloom", variant, detail, BuildGiantBloom); }
MeshPtr LilyPad(int variant, FloraDetail detail) { return Variant("lily", variant, detail, BuildLilyPad); }
MeshPtr Blossoms(int variant) { return Variant("blossoms", variant, FloraDetail::Near, BuildBlossoms); }
MeshPtr Coral(int variant, FloraDetail detail) { return Variant("coral", variant, detail, BuildCoral); }
MeshPtr Jellyfish(int variant, FloraDetail detail) { return Variant("jellyfish", variant, detail, BuildJellyfish); }

MeshPtr Thornball() {
  return SharedMesh("lagoon/thornball", [] {
    const MeshBuilder thorn = shapes::Cone(0.16f, 0.45f, 5).Paint(Color::Hex(0xFF4A3D)).Glow(0.7f).Move({0, 0.66f, 0});
    MeshBuilder ball = shapes::Icosphere(0.52f).Paint(Color::Hex(0x3A1F5C)).Speckle(0.1f).Add(thorn);
    // With the one on top this makes 16 thorns, in rings 50, 95 and 140 degrees from it. Five to a
    // ring stand 72 degrees apart, so the middle ring's 36 sets its thorns between those of its
    // neighbours.
    for (const Vector3 ring : {Vector3{50, 0, 0}, {95, 36, 0}, {140, 0, 0}}) {
      ball.Add(MeshBuilder(thorn).Rotate(ring).RepeatAround(5));
    }
    return ball.Build();
  });
}

}  // namespace orvessa::content
