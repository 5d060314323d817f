/*
 * Models the rocks, balloon and pennant of the canyon by merging simple shapes and finished props
 * into one MeshBuilder each. Parts are shaped, painted and moved before they are added, because a
 * later call on the whole would change them all. Butte is the base of CrownedButte, and
 * StratumColor bands both the buttes and the arch. The builders are returned unbuilt, so that
 * callers can still transform them.
 */
#include "content/games/climbing/canyon_meshes.h"

#include "content/props/scenery.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

constexpr Color kCream = Color::Hex(0xFFF0DC), kWood = Color::Hex(0x8A5548);

// Puts a finished prop's mesh data into a builder, so that the prop can be scaled, moved and
// merged into a larger model.
MeshBuilder PropModel(Prop prop, const Palette& palette, int variant = 0) {
  return MeshBuilder(PropMesh(prop, palette, variant)->Data());
}

Color StratumColor(const Palette& palette, int layer) {
  // Layers 3, 8 and 13 are pale bands. No butte seed enters here, so buttes of one palette show
  // the same order of bands.
  return layer % 5 == 3 ? Lerp(palette.rock, kCream, 0.5f) : Lerp(palette.rockShade, palette.rock, Scatter(layer, 3));
}

}  // namespace

MeshBuilder Butte(const Palette& palette, float radius, float height, int seed, float flare) {
  // A radius of 7 and a height of 22 give 22 / 3.85, rounded to 6 layers. The minimum of 2 keeps a
  // foot apart from the top and rules out a division by zero.
  const int layers = std::max(2, RoundToInt(height / std::max(3.5f, radius * 0.55f)));
  const float thickness = height / layers;
  MeshBuilder butte;
  for (int layer = 0; layer < layers; ++layer) {
    // Falls to exactly 0 at the top layer, which therefore gets the full radius and the ground
    // colour. With 6 layers the lowest has 0.83, so a flare of 0.7 widens it by about 0.49, not by
    // the full share.
    const float depth = 1 - (layer + 1.0f) / layers;
    const float size = radius * (1 + flare * depth * depth) * (depth > 0 ? 0.82f + 0.18f * Scatter(layer, seed) : 1);
    // Each slab starts a tenth of its thickness below its own base, so that it sinks into the one
    // beneath and no gap shows.
    MeshBuilder slab = shapes::Lathe(
        {{size * 0.7f, -0.1f * thickness}, {size, 0.25f * thickness}, {size * 0.95f, thickness}, {0, thickness}}, 7);
    slab.Roughen(std::min(radius, thickness) * 0.07f, seed + layer).Paint(StratumColor(palette, layer));
    if (depth <= 0) slab.PaintTops(palette.ground);
    butte.Add(slab.Rotate({0, 25 * Scatter(layer, seed + 1), 0}).Move({0, layer * thickness, 0}));
  }
  return butte.Speckle(0.03f);
}

MeshBuilder CrownedButte(const Palette& palette, float radius, float height, int seed) {
  MeshBuilder butte = Butte(palette, radius, height, seed, 0.7f);
  butte.Add(PropModel(Prop::Crystals, palette, seed).Scale(radius * 0.6f).Move({radius * 0.25f, height, 0}));
  butte.Add(PropModel(seed % 2 ? Prop::Tree : Prop::SpireTree, palette)
                .Scale(radius * 0.2f)
                .Move({-radius * 0.5f, height, 0}));
  for (int i = 1; i <= 4; ++i) {
    MeshBuilder cluster = PropModel(Prop::Crystals, palette).Scale(radius * 0.45f).Rotate({50, 0, 0});
    // The move out to the side comes before the turn, so the turn carries the cluster round the
    // tower's axis. Steps of 137 degrees spread the four clusters, at 89, 78, 67 and 56 percent of
    // the height.
    butte.Add(cluster.Move({0, height * (1 - 0.11f * i), radius * 0.8f}).Rotate({0, 137.0f * (i + seed), 0}));
  }
  return butte;
}

MeshBuilder RockArch(const Palette& palette, float radius) {
  const float girth = radius * 0.2f;
  return shapes::Torus(radius, girth, 18, 6)
      .Rotate({90, 0, 0})
      .Scale({1, 1.3f, 1.4f})
      .Roughen(girth * 0.3f)
      .PaintFaces([&](Vector3 centre, Vector3 normal) {
        // With a radius of 15 the girth is 3, so faces 9 to 12 from the middle are layer 3, a pale
        // band. The absolute value keeps the layer from going negative in the lower half.
        return normal.y > 0.8f ? palette.ground : StratumColor(palette, FloorToInt(std::abs(centre.y) / girth));
      });
}

MeshBuilder Overhang(const Palette& palette, Vector3 size) {
  MeshBuilder shelf = shapes::RoundedBox(size, size.y * 0.3f, 1)
                          .Roughen(0.07f)
                          .Paint(palette.rockShade * 0.7f)
                          .PaintTops(palette.foliageShade);
  const int count = RoundToInt(size.x / 0.7f);
  for (int i = 0; i < count; ++i) {
    // Spaces the thorns evenly along the front edge: a width of 3.5 gives 5 of them, at -1.4,
    // -0.7, 0, 0.7 and 1.4. A very narrow shelf rounds to a count of 0 and skips the loop.
    const Vector3 place{size.x * ((i + 0.5f) / count - 0.5f), 0, -size.z / 2 + 0.1f};
    MeshBuilder thorn = shapes::Crystal(0.13f, 0.55f + 0.35f * Scatter(i)).Rotate({-150, 0, 30 * Scatter(i, 1) - 15});
    shelf.Add(thorn.Move(place).Paint(palette.crystal).Speckle(0.15f).Glow(0.4f));
    if (i % 3 == 1) shelf.Add(PropModel(Prop::Grass, palette, i).Move(place + Vector3{0, size.y / 2 - 0.05f, 0.3f}));
  }
  return shelf;
}

MeshBuilder Balloon(Color stripe) {
  constexpr int kGores = 12;
  MeshBuilder balloon =
      shapes::Lathe({{0.7f, 2.2f}, {2.3f, 4.2f}, {3.1f, 6}, {2.8f, 7.6f}, {1.6f, 8.7f}, {0, 9}}, kGores);
  balloon
      .PaintFaces([stripe](Vector3 centre, Vector3) {
        // Maps the angle round the axis to 0 to 12, one step for each side of the lathe. At 45
        // degrees it is 7.5, so gore 7, which is odd and gets the stripe. The number of gores must
        // stay even for the colours to alternate across the seam.
        return FloorToInt((std::atan2(centre.x, centre.z) / kPi + 1) * kGores / 2) % 2 ? stripe : kCream;
      })
      .Glow(0.12f);
  balloon.Add(shapes::Cylinder(0.04f, 1.6f, 4).Move({0.55f, 1.5f, 0}).RepeatAround(4).Paint(kWood));
  balloon.Add(shapes::Icosphere(0.3f, 0).Move({0, 1.8f, 0}).Paint(Color::Hex(0xFFC040)).Glow());
  return balloon.Add(shapes::Frustum(0.55f, 0.7f, 0.8f, 6).Ground().Flat().Paint(kWood));
}

MeshBuilder Pennant(Color color) {
  MeshBuilder pennant = shapes::Cylinder(0.05f, 3, 6).Ground().Paint(kCream);
  pennant.Add(shapes::Icosphere(0.13f).Move({0, 3.05f, 0}).Paint(Color::Hex(0xFFC820)).Glow(0.6f));
  return pennant.Add(shapes::Extrusion({{0, 2.9f}, {1.3f, 2.5f}, {0, 2.1f}}, 0.04f).Paint(color).Glow(0.2f));
}

}  // namespace orvessa::content
