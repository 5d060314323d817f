/*
 * Builds the world around a flight from nothing but the places it passes. They give a box, from
 * which come the lava, the invisible walls and the field over which scenery is strewn. Each kind
 * of scenery has its own grid and its own range of distances from the nearest place, which keeps
 * the way free. All chance is derived from grid index and seed, so the same places give the same
 * world. The looks defined here supply only colours and sky.
 */
#include "content/games/gliding/lava_world.h"

#include "content/games/gliding/lava_scenery.h"
#include "content/props/landmarks.h"
#include "content/props/scenery.h"
#include "platform/physics/colliders.h"
#include "platform/render/meshes/noise.h"
#include "world/objects/hazards/negative_effect_volumes.h"

namespace orvessa::content {
namespace {

/// How far beyond the outermost places, and above the highest, the flyer can go.
constexpr float kRoom = 70, kHeadroom = 16;

/// The area around the places that the flyer is to pass.
class Surroundings {
 public:
  // There must be at least one place, since the box starts from the first. The places are viewed,
  // not copied, and have to outlive this object.
  explicit Surroundings(std::span<const Vector3> places) : places_(places), low_(places.front()), high_(low_) {
    for (const Vector3 place : places) {
      low_ = Min(low_, place);
      high_ = Max(high_, place);
    }
  }

  // At height 0, where the lava lies.
  Vector3 Center() const { return ((low_ + high_) / 2).WithY(0); }
  // The margin is added on both sides, hence twice: places 100 m apart along z with a margin of 70
  // give 240 m.
  Vector3 Size(float margin) const { return (high_ - low_ + Vector3::One() * margin * 2).WithY(0); }
  float Top() const { return high_.y; }

  /// Calls `place(point, chance)` at most once in each square of the sea, where the nearest place is between `nearest`
  /// and `furthest` away. `chance` is 0..1, and the same each time.
  void Strew(float square, float nearest, float furthest, const std::function<void(Vector3, float)>& place) {
    // With `furthest` as the margin, the grid covers every point that could pass the distance test
    // below.
    const Vector3 size = Size(furthest), corner = Center() - size / 2;
    const int columns = CeilToInt(size.x / square), rows = CeilToInt(size.z / square);
    // One call uses three seeds in a row, so the next call draws fresh numbers. Adding, removing
    // or reordering calls therefore rearranges all the scenery strewn after them.
    seed_ += 3;
    for (int i = 0; i < columns * rows; ++i) {
      const int column = i % columns, row = i / columns;
      // A point keeps to the first 0.8 of its square each way, so two of the same call are at
      // least a fifth of a square apart.
      const Vector3 point =
          corner + Vector3{column + 0.8f * Scatter(i, seed_), 0, row + 0.8f * Scatter(i, seed_ + 1)} * square;
      const float distance = DistanceFrom(point);
      if (distance > nearest && distance < furthest) place(point, Scatter(i, seed_ + 2));
    }
  }

 private:
  float DistanceFrom(Vector3 point) const {
    float least = std::numeric_limits<float>::max();
    // Heights are dropped, so distance is measured over the map; a place high above a point still
    // counts as near.
    for (const Vector3 place : places_) least = std::min(least, Distance(place.WithY(0), point));
    return least;
  }

  std::span<const Vector3> places_;
  Vector3 low_, high_;
  int seed_ = 0;
};

void AddSea(SceneObject& parent, const Surroundings& area) {
  // A flyer at the wall, `kRoom` out, still has a full range of sight of lava ahead and never sees
  // its edge.
  const Vector3 size = area.Size(kRoom + kLavaWorldSight);
  SceneObject& sea = Instantiate(Lava({size.x, size.z}), &parent).SetLocalPosition(area.Center());
  // The bounce ends above the lower islands, so that the flight can go on.
  sea.Get<world::LavaVolumeEffect>().upPower = 22;
}

void AddBounds(SceneObject& parent, const Surroundings& area) {
  constexpr float kThickness = 4;
  const float height = area.Top() + kHeadroom;
  // The box stands on the lava and ends `kHeadroom` above the highest place: a top of 17 gives 33
  // m.
  const Vector3 size = area.Size(kRoom).WithY(height);
  SceneObject& bounds = parent.AddChild("Bounds", area.Center().WithY(height / 2));
  const auto addSide = [&](Vector3 outward) {
    // Squaring drops the sign, so opposite sides share one axis.
    const Vector3 along = Scale(outward, outward);
    // Along its axis a side keeps only the thickness; across it, it is 4 m longer than the box,
    // which closes the corners. For a width of 240 the centre lies at 122, so the inner face is
    // exactly at 120.
    bounds.Add<BoxCollider>({.size = size - Scale(size, along) + Vector3::One() * kThickness,
                             .center = Scale(size + Vector3::One() * kThickness, outward) / 2});
  };
  // No side faces down, as the lava closes the box there.
  for (const Vector3 side : {Vector3{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}}) addSide(side);
}

/// Further numbers in 0..1 from one.
float Reroll(float chance, int times) { return Scatter(FloorToInt(chance * 10000), times); }

void Vary(SceneObject& object, float chance, float smallest, float largest) {
  // Size and turn use rerolls 1 and 2, and callers use 3 for height. Taken straight from `chance`,
  // they would be tied to the variant, which is chosen by it.
  object.SetLocalScale(Lerp(smallest, largest, Reroll(chance, 1))).SetLocalEulerAngles({0, 360 * Reroll(chance, 2), 0});
}

}  // namespace

// Also the base of the other looks: whatever they leave unset follows a change made here.
LavaWorldLook LavaWorldLook::Morning() {
  LavaWorldLook look{.palette = Palette::Volcano()};
  look.sky.zenith = Color::Hex(0x1878D8);
  look.sky.middle = Color::Hex(0x58D0E8);
  look.sky.horizon = look.sky.nadir = Color::Hex(0xFFE2B0);
  look.sky.stars = 0.4f;
  look.sky.planets = {{.azimuth = 26, .elevation = 17, .radius = 6}};
  look.palette.foliage = Color::Hex(0x8CF0B0);
  look.palette.foliageShade = Color::Hex(0x18A890);
  look.palette.cloud = Color::Hex(0xFFFAF2);
  return look;
}

LavaWorldLook LavaWorldLook::Noon() {
  // Stars, ground and clouds stay as in the morning.
  LavaWorldLook look = Morning();
  look.sky.zenith = Color::Hex(0x2448D0);
  look.sky.middle = Color::Hex(0x60A8FF);
  look.sky.horizon = look.sky.nadir = Color::Hex(0xFFD8D0);
  look.sky.planets = {
      {.azimuth = -28, .elevation = 16, .radius = 7, .color = Color::Hex(0xC0FFE8), .bandColor = Color::Hex(0x70D0E0)}};
  look.palette.rock = Color::Hex(0x8C8CC8);
  look.palette.rockShade = Color::Hex(0x48447C);
  look.palette.foliage = Color::Hex(0xFFD0E4);
  look.palette.foliageShade = Color::Hex(0xF070A8);
  return look;
}

LavaWorldLook LavaWorldLook::Twilight() {
  // The rock colours stay as in the morning.
  LavaWorldLook look = Morning();
  look.sky.zenith = Color::Hex(0x241C78);
  look.sky.middle = Color::Hex(0x6850C8);
  look.sky.horizon = look.sky.nadir = Color::Hex(0xF898A8);
  look.sky.stars = 1;
  look.sky.planets = {
      {.azimuth = 20, .elevation = 18, .radius = 9, .color = Color::Hex(0xB0E8FF), .bandColor = Color::Hex(0x78A0F8)}};
  look.palette.ground = Color::Hex(0x6CE8C0);
  look.palette.groundShade = Color::Hex(0x28A8A0);
  look.palette.foliage = Color::Hex(0xFFE878);
  look.palette.foliageShade = Color::Hex(0xF8A840);
  look.palette.cloud = Color::Hex(0xFFD8EC);
  return look;
}

void AddLavaWorld(SceneObject& parent, const LavaWorldLook& look, std::span<const Vector3> places) {
  // Not const, because strewing moves its seed on.
  Surroundings area(places);
  AddSea(parent, area);
  AddBounds(parent, area);

  SceneObject& scenery = parent.AddChild("Scenery");
  const Palette& palette = look.palette;
  const auto variant = [](float chance) { return chance < 0.5f ? 0 : 1; };
  // At the largest scale a volcano's foot reaches 50 * 1.45 = 72.5 m, which leaves over 20 m to
  // the nearest place. Raising the scale means raising the 95 as well.
  area.Strew(135, 95, 260, [&](Vector3 at, float chance) {
    Vary(AddVolcano(scenery, palette, at, variant(chance)), chance, 0.8f, 1.45f);
  });
  area.Strew(54, 32, 130, [&](Vector3 at, float chance) {
    Vary(AddSeaStack(scenery, palette, at, variant(chance)), chance, 0.7f, 1.35f);
  });
  // May lie right under the course, since the plates are flat and rise hardly at all above the
  // lava.
  area.Strew(25, 0, 100, [&](Vector3 at, float chance) {
    Vary(AddCrust(scenery, palette, at, variant(chance)), chance, 0.8f, 1.5f);
  });
  // Tops hang at 30 to 52 m. The widest has a radius of 4 * 1.9 = 7.6 m, well within the 34 m kept
  // free.
  area.Strew(70, 34, 110, [&](Vector3 at, float chance) {
    Vary(AddIslet(scenery, palette, at.WithY(30 + 22 * Reroll(chance, 3)), variant(chance)), chance, 1, 1.9f);
  });
  area.Strew(95, 26, 90, [&](Vector3 at, float chance) {
    AddBalloon(scenery, at.WithY(22 + 18 * Reroll(chance, 3)), variant(chance));
  });
  area.Strew(85, 40, 220, [&](Vector3 at, float chance) {
    Vary(AddProp(scenery, Prop::Cloud, palette, at.WithY(48 + 30 * Reroll(chance, 3)), 1, variant(chance)), chance,
         1.6f, 3);
  });
}

}  // namespace orvessa::content
