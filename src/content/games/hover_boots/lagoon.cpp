/*
 * Builds the sea, islands and reefs of a level, then plants them. The constructor lays the sea
 * under one root object, and the calls that add islands, reefs, clear lines and pavings also
 * record circles in three shared lists. Grow reads those lists last, so anything recorded after it
 * has no effect on the planting. Placement draws on Scatter with an index and a seed, so the same
 * calls in the same order give the same garden.
 */
#include "content/games/hover_boots/lagoon.h"

#include <algorithm>

#include "content/games/hover_boots/flora.h"
#include "content/games/hover_boots/sea.h"
#include "content/props/hover_course_kit.h"
#include "content/props/idle_motion.h"
#include "content/props/scenery.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_collision.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"
#include "world/objects/marked_collider.h"
#include "world/objects/triggers/steering_volumes.h"

namespace orvessa::content {
namespace {

// Shared by the collider, the visible island and the sea planting, so that plants keep off a beach
// of any width set here.
constexpr float kBeachWidth = 4;
/// Keeps a lawn from flickering through the walkways that end on it.
constexpr float kLawnHeight = -0.04f;
constexpr Color kSand = Color::Hex(0xFFE6F2);

// A heading of 0 points along +z and 90 along +x.
Vector3 Polar(float degrees, float distance) { return Quaternion::Euler(0, degrees, 0) * Vector3{0, 0, distance}; }

/// The `index`th of many places that are spread evenly over a ring.
Vector3 InRing(int index, int seed, float inner, float outer) {
  // The square root evens out the density, since area grows with the square of the distance. From
  // 0 to 10, a scatter value of 0.25 gives distance 5, and the circle of radius 5 does hold a
  // quarter of the area.
  return Polar(360 * Scatter(index, seed), std::sqrt(Lerp(inner * inner, outer * outer, Scatter(index, seed + 1))));
}

MeshRenderer& Plant(SceneObject& parent, MeshPtr mesh, Vector3 place, float heading, float scale) {
  MeshRenderer& plant = AddMeshChild(parent, "Plant", std::move(mesh), place);
  plant.Object().SetLocalEulerAngles({0, heading, 0}).SetLocalScale(scale);
  return plant;
}

/// The same with one of the lagoon's plants, which draws its coarser cut where it is small on screen.
MeshRenderer& Plant(SceneObject& parent, MeshPtr (*flora)(int, FloraDetail), int variant, Vector3 place, float heading,
                    float scale) {
  MeshRenderer& plant = Plant(parent, flora(variant, FloraDetail::Near), place, heading, scale);
  // The same variant in both cuts keeps the plant recognisable when they swap.
  plant.simplerMesh = flora(variant, FloraDetail::Far);
  return plant;
}

// The island's collider: one straight slope from below the water up to a flat lawn. Its heights
// and outer radius must agree with IslandLook, or feet would sink into the ground or float above
// it.
MeshBuilder IslandShape(float radius) {
  const float shore = radius + kBeachWidth;
  return shapes::Lathe({{shore + 1, Lagoon::kSeaLevel - 0.25f}, {radius, kLawnHeight}, {0, kLawnHeight}}, 28);
}

/// Rings of lawn around a mosaic flower, a beach, and a line of glowing surf.
MeshBuilder IslandLook(float radius) {
  const Palette palette = LagoonPalette();
  const float shore = radius + kBeachWidth;
  const int rings = CeilToInt(radius / 2.5f);
  // The extra point at -0.38 gives the beach two bands of colour. It stays close to the collider's
  // straight slope, which for any radius is at about -0.395 there.
  std::vector<Vector2> profile{{shore + 1, Lagoon::kSeaLevel - 0.25f}, {radius + 1.6f, -0.38f}};
  // Counts down to 0 so that the lawn closes at the centre. Radius 9 gives 4 rings, with edges at
  // 9, 6.75, 4.5, 2.25 and 0.
  for (int ring = rings; ring >= 0; --ring) profile.push_back({radius * ring / rings, kLawnHeight});

  MeshBuilder island =
      shapes::Lathe(profile, ClampInt(RoundToInt(radius * 2.5f), 20, 48)).PaintFaces([&](Vector3 centre, Vector3) {
        // Faces on the slope are told from the lawn by height: those below -0.4 are plain sand,
        // and the band next to the lawn blends towards its green.
        if (centre.y < kLawnHeight - 0.01f) return centre.y < -0.4f ? kSand : Lerp(kSand, palette.ground, 0.35f);
        return Lerp(palette.ground, palette.groundShade, 0.45f + 0.8f * Noise3D(centre * 0.16f));
      });
  island.Speckle(0.008f);

  // The flower grows with the island up to a radius of about 8.2, then stays at 4.5.
  const float size = std::min(radius * 0.55f, 4.5f);
  MeshBuilder petal = shapes::Disc(0.5f, 0, 10).Scale({size * 0.42f, 1, size * 0.8f}).Move({0, 0, size * 0.6f});
  // Lifted just clear of the lawn to avoid flicker, yet still below the walkways at y = 0.
  island.Add(petal.Paint(Color::Hex(0xEBDDFF)).RepeatAround(6).Move({0, kLawnHeight + 0.015f, 0}));
  island.Add(shapes::Disc(size * 0.16f, 0, 12).Paint(palette.crystal).Glow(0.6f).Move({0, kLawnHeight + 0.015f, 0}));
  // The beach meets the sea about 3.9 beyond the lawn, so a band from 3.2 to 4.5 beyond it
  // straddles the waterline.
  return island.Add(shapes::Disc(shore + 0.5f, shore - 0.8f, 40)
                        .Paint(Color::Hex(0xC8FFF8))
                        .Glow(0.8f)
                        .Move({0, Lagoon::kSeaLevel + 0.03f, 0}));
}

struct SeaColors {
  Color water, light;
};

/// By `LagoonTime`.
constexpr SeaColors kSeaColors[] = {{Color::Hex(0x1C9CC4), Color::Hex(0xA4FFF0)},
                                    {Color::Hex(0x1C6CC0), Color::Hex(0x78F4F8)},
                                    {Color::Hex(0x12307C), Color::Hex(0x40F0E0)}};

}  // namespace

// Only the four colours passed to the lambda change with the time; the stars and planets are
// shared.
Sky LagoonSky(LagoonTime time) {
  const auto sky = [](uint32_t zenith, uint32_t middle, uint32_t horizon, Color clouds) {
    return Sky{.zenith = Color::Hex(zenith),
               .middle = Color::Hex(middle),
               .horizon = Color::Hex(horizon),
               .nadir = Color::Hex(horizon),
               .clouds = clouds,
               .stars = 1,
               .planets = {{-20, 11, 6.5f, Color::Hex(0xFFD2F0), Color::Hex(0xF590D8), Color::Hex(0xC8FFF4, 0.8f)},
                           {24, 13, 1.8f, Color::Hex(0xFFF6C8), Color::Hex(0xFFE6A0), Color::Clear()},
                           {150, 10, 4.5f, Color::Hex(0xB8FFE8), Color::Hex(0x6CD8E0), Color::Clear()}}};
  };
  switch (time) {
    case LagoonTime::Morning:
      return sky(0x5658E0, 0xA9A0FF, 0xC8FAF4, Color::Hex(0xFFE0F8, 0.35f));
    case LagoonTime::Twilight:
      return sky(0x2E2490, 0x7C5CE0, 0x9CECF4, Color::Hex(0xFF9CE4, 0.35f));
    default:
      return sky(0x141456, 0x34309C, 0x3C9CD4, Color::Hex(0x6CFFD8, 0.3f));
  }
}

Lagoon::Lagoon(SceneObject& world, SceneObject& player, LagoonTime time) : root_(world.AddChild("Lagoon")) {
  // The enum's value is the row number, so the table must keep the order of LagoonTime and gain a
  // row with each new time.
  const auto [water, light] = kSeaColors[static_cast<int>(time)];
  AddGlowingSea(root_, player, water, light).SetLocalPosition({0, kSeaLevel, 0});
}

SceneObject& Lagoon::AddIsland(Vector3 center, float radius) {
  // The recorded radius leaves out the beach; PlantSea adds it back as a margin.
  islands_.push_back({center, radius});
  MeshRenderer& look = AddMeshChild(root_, "Island", IslandLook(radius).Build(), center);
  look.castsShadows = false;
  // Collision uses the plain shape, so the petals and surf add no edges to walk on.
  look.Object().Add<MeshCollider>({.mesh = ToCollisionMesh(*IslandShape(radius).Build())});
  return look.Object();
}

void Lagoon::AddReef(Vector3 center, float radius) {
  const Palette palette = LagoonPalette();
  // The look depends on how many clearings came before, so moving this call among KeepClear and
  // Pave calls changes the rock.
  const int seed = static_cast<int>(clearings_.size());
  SceneObject& reef = root_.AddChild("Reef", center.WithY(kSeaLevel));
  MeshBuilder rock = shapes::Rock(radius, seed, 0.12f).Scale({1, 0.75f, 1});
  AddMesh(reef, rock.PaintByHeight(palette.rockShade * 0.8f, palette.rock).PaintTops(palette.ground, 25).Build());
  Plant(reef, LanternBell, seed, {0, radius * 0.6f, 0}, 70.0f * seed, 0.6f);
  for (int i = 0; i < 4; ++i)
    Plant(reef, Coral, seed + i, Polar(95.0f * i, radius * 0.55f).WithY(radius * 0.5f), 0, 1.2f);
  // Much taller than the rock, 16 for a radius of 3, so that the way leads round it and not over.
  reef.Add<CapsuleCollider>({.radius = radius, .height = 4 * radius + 4});
  reef.Add<world::MarkedCollider>().colliderTypes = world::MarkedCollider::ColliderTypes::Obstacle;
  clearings_.push_back({center, radius});
}

// Covers the line with circles no further apart than their radius, so they overlap without gaps. A
// line of 45 with radius 3.5 takes 13 steps and 14 circles. At least one step is taken, which
// keeps the division valid when both ends coincide; the radius must be above zero.
void Lagoon::KeepClear(Vector3 from, Vector3 to, float radius) {
  const int steps = std::max(1, CeilToInt(Distance(from, to) / radius));
  for (int i = 0; i <= steps; ++i) clearings_.push_back({Lerp(from, to, static_cast<float>(i) / steps), radius});
}

void Lagoon::Pave(Vector3 center, float radius) {
  pavings_.push_back({center, radius});
  // Every paving is a clearing too, one unit wider, which is why Extent need not look at the
  // pavings.
  clearings_.push_back({center, radius + 1});
}

// Distance along a course is counted in pieces, so this lays four circles per piece and one at the
// very end: 73 for 18 pieces.
void Lagoon::Pave(const world::HoveringCourseCreator& course) {
  constexpr float kRadius = 4.5f, kStep = 0.25f;
  for (float along = 0; along <= course.course.size(); along += kStep) Pave(PointOnCourse(course, along), kRadius);
}

// Heights are ignored, so a walkway high in the air still keeps the ground and sea beneath it
// clear.
bool Lagoon::AnyReaches(const std::vector<Spot>& spots, Vector3 place, float margin) {
  return std::ranges::any_of(
      spots, [&](const Spot& spot) { return (spot.center - place).WithY(0).Length() < spot.radius + margin; });
}

// Half the diagonal of the flat box around all the circles: a box of 60 by 80 gives a radius of
// 50. At least one island or clearing must exist, as otherwise the box stays infinite and has no
// centre.
Lagoon::Spot Lagoon::Extent() const {
  Vector3 low = Vector3::One() * kInfinity, high = -low;
  for (const auto* spots : {&islands_, &clearings_}) {
    for (const auto& [center, radius] : *spots) {
      low = Min(low, center - Vector3::One() * radius);
      high = Max(high, center + Vector3::One() * radius);
    }
  }
  return {((low + high) / 2).WithY(0), (high - low).WithY(0).Length() / 2};
}

void Lagoon::Grow(int seed) {
  constexpr float kRoomToStray = 15;
  const Spot extent = Extent();
  // Steps of 10 keep the random streams apart, as each planting uses at most seed to seed + 5.
  // Seed 18 with two islands gives 28 and 38, then 48 for the sea.
  for (const Spot& island : islands_) PlantIsland(island, seed += 10);
  PlantSea(extent, seed + 10);
  AddMountainRing(root_, LagoonPalette(), extent.center.WithY(kSeaLevel - 4), extent.radius + 110, 0.7f);

  SceneObject& bounds = root_.AddChild("Bounds", extent.center);
  bounds.SetLayer(kIgnoreCastsLayer);
  bounds.Add<SphereCollider>({.radius = extent.radius + kRoomToStray, .isTrigger = true});
  bounds.Add<world::DrawPlayerInVolume>();
}

void Lagoon::PlantIsland(const Spot& island, int seed) {
  const Palette palette = LagoonPalette();
  // Blossoms are too low to be in anybody's way.
  for (int i = 0; i < island.radius * island.radius * 0.3f; ++i) {
    const Vector3 place =
        island.center + InRing(i, seed + 4, std::min(island.radius * 0.6f, 5.0f), island.radius - 0.5f);
    // Tests pavings and not clearings, so blossoms may grow along a line that is merely kept clear
    // of tall things.
    if (AnyReaches(pavings_, place, 0)) continue;
    Plant(root_, Blossoms(i), place.WithY(kLawnHeight), 47.0f * i, 0.8f + 0.6f * Scatter(i, seed)).castsShadows = false;
  }
  for (int i = 0; i < island.radius * 5; ++i) {
    const Vector3 place = island.center + InRing(i, seed, island.radius * 0.7f, island.radius).WithY(kLawnHeight);
    const float size = 0.8f + 0.5f * Scatter(i, seed + 2);
    if (IsNearClearing(place, 0)) continue;
    // A plant too large for its place falls through to a smaller kind instead of leaving a hole.
    // Index 21 is a LanternBell, but within 2.5 of a clearing it becomes Coral; index 35 would
    // become a Mushroom.
    if (i % 7 == 0 && !IsNearClearing(place, 2.5f)) {
      Plant(root_, LanternBell, i, place, 47.0f * i, 0.55f * size);
    } else if (i % 11 == 0 && !IsNearClearing(place, 3.5f)) {
      AddProp(root_, Prop::Tree, palette, place, size, i % kPropVariants);
    } else if (i % 3 == 0) {
      // Dividing by 3 steps through the variants one by one, as only every third index gets here.
      Plant(root_, Coral, i / 3, place, 47.0f * i, size);
    } else {
      AddProp(root_, i % 5 == 0 ? Prop::Mushroom : Prop::Grass, palette, place, size, i % kPropVariants);
    }
  }
}

void Lagoon::PlantSea(const Spot& extent, int seed) {
  constexpr float kSquareMetresPerPlant = 85, kBeyond = 45;
  const float reach = extent.radius + kBeyond;
  const Palette palette = LagoonPalette();
  // One try per 85 square metres: an extent of radius 50 reaches to 95 and makes 334 tries, many
  // of which are then dropped.
  for (int i = 0; i < kPi * reach * reach / kSquareMetresPerPlant; ++i) {
    const Vector3 place = extent.center + InRing(i, seed, 0, reach).WithY(kSeaLevel);
    const float kind = Scatter(i, seed + 2), size = 0.7f + 0.7f * Scatter(i, seed + 3), heading = 47.0f * i;
    // Far from the player's way only the tall things can be seen.
    const bool isNear = IsNearClearing(place, 28);
    // Leaves the camera room to swing round.
    const bool blocksView = IsNearClearing(place, 5) || AnyReaches(islands_, place, kBeachWidth + 7);
    if (AnyReaches(islands_, place, kBeachWidth + 2)) continue;

    // The bounds on kind are running totals: about 6% GiantBloom, 1.2% floating islands, 18%
    // LanternBell, 8% Jellyfish and the rest LilyPad. The two kinds meant to be seen from afar
    // must come before the isNear test, which drops everything else out there.
    if (kind < 0.06f) {
      // Turns the bloom's forward side away from the middle of the level; one due +x of it gets a
      // heading of 90.
      const Vector3 outward = place - extent.center;
      if (!blocksView && !IsNearClearing(place, 9))
        Plant(root_, GiantBloom, i, place, std::atan2(outward.x, outward.z) * kRadToDeg, size);
    } else if (kind < 0.072f) {
      if (!IsNearClearing(place, 9))
        AddProp(root_, Prop::FloatingIsland, palette, place.WithY(9 + 8 * size), size, i % kPropVariants);
    } else if (!isNear) {
      continue;
    } else if (kind < 0.25f) {
      if (!blocksView) Plant(root_, LanternBell, i, place, heading, size);
    } else if (kind < 0.33f) {
      if (blocksView) continue;
      MeshRenderer& jelly = Plant(root_, Jellyfish, i, place.WithY(3 + 8 * Scatter(i, seed + 4)), heading, size);
      jelly.Object().Add<IdleMotion>({.spin = 12, .sway = 6, .bob = 0.7f, .period = 6});
    } else {
      Plant(root_, LilyPad, i, place, heading, size).castsShadows = false;
    }
  }
}

}  // namespace orvessa::content
