/*
 * Models the 3D home's objects from simple shapes with colours and glow painted onto the mesh, and
 * sets up the ship's thruster flames. The fixed models go through SharedMesh under a key, so a
 * model that depends on an argument must carry it in its key; the orbit trail depends on a whole
 * path and is built anew on each call. Parts are shaped, turned, moved and painted before they are
 * added to the larger builder, so those steps affect the new part alone. Many positions here must
 * agree with those in gamified_home.cpp, such as the nozzles with the thrusters and the cockpit
 * with the pilot's eye.
 */
#include "content/screens/home/home_art.h"

#include <cmath>

#include "platform/render/effects/particle_system.h"
#include "platform/render/material.h"
#include "platform/render/meshes/mesh_builder.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content::home {
namespace {

/// A smooth value noise on the sphere's surface, 0..1, so that the continents have coasts.
float Land(Vector3 p) {
  // Broad waves that lay out the continents. There is no random part, so the same point gives the
  // same value and the planet looks alike on every run.
  const float a = std::sin(p.x * 2.1f + 1.3f) * std::sin(p.y * 2.7f + 0.4f) * std::sin(p.z * 1.9f + 2.2f);
  // Finer waves at less than half the strength, to break up the coasts. Mixing two axes inside
  // each sine keeps them from lining up in a grid.
  const float b = std::sin(p.x * 5.3f + p.z * 3.1f) * std::sin(p.y * 4.7f - p.x * 2.3f) * 0.45f;
  // Moves the sum's zero to 0.5, the level that PlanetMesh takes as the coast.
  return 0.5f + 0.5f * (a + b);
}

}  // namespace

MeshPtr ShipBodyMesh() {
  // The profile lists pairs of radius and place along the axis, from the tail at -0.0135 to the
  // nose at 0.015. It is turned to lie along z and flattened to 0.78 of its height. The paint
  // tests the finished position, so it has to follow both steps: the top is then at about 0.0047,
  // and what lies above 0.0018 gets the hull's colour.
  return SharedMesh("home/ship_body", [] {
    // A rounded body along z, 3 cm long, with a glass canopy and a tail fin.
    MeshBuilder hull = shapes::Lathe({{0, -0.0135f},
                                      {0.0035f, -0.012f},
                                      {0.0055f, -0.006f},
                                      {0.006f, 0},
                                      {0.0052f, 0.007f},
                                      {0.0025f, 0.0135f},
                                      {0, 0.015f}},
                                     18)
                           .Rotate({90, 0, 0})
                           .Scale({1, 0.78f, 1})
                           .Paint([](const Vertex& v) { return v.position.y > 0.0018f ? kHull : kPanel; });
    // The trim strip is straight while the hull narrows toward both ends, so it is nearly flush
    // amidships and stands out further along.
    hull.Add(shapes::Box({0.0004f, 0.001f, 0.017f}).Move({0.0058f, 0.0006f, 0}).Paint(kTrim));
    hull.Add(shapes::Box({0.0004f, 0.001f, 0.017f}).Move({-0.0058f, 0.0006f, 0}).Paint(kTrim));
    const std::vector<Vector2> fin{{0, 0}, {0.0042f, 0}, {0.0009f, 0.0055f}, {-0.0009f, 0.0055f}};
    // The outline is drawn in the x-y plane; the quarter turn stands it along the ship, thin from
    // side to side.
    hull.Add(shapes::Extrusion(fin, 0.0006f).Rotate({0, 90, 0}).Move({0, 0.0032f, -0.0118f}).Paint(kTrim));
    // These x and y values are the ones AddShip gives its thrusters. Move a nozzle and its flame
    // has to move too.
    for (const float side : {-0.0026f, 0.0026f}) {
      hull.Add(shapes::Frustum(0.0019f, 0.0015f, 0.0036f, 12)
                   .Rotate({-90, 0, 0})
                   .Move({side, -0.0006f, -0.0125f})
                   .Paint(kPanel));
      hull.Add(shapes::Disc(0.0014f, 0, 12).Rotate({180, 0, 0}).Move({side, -0.0006f, -0.0143f}).Paint(kGlow).Glow(1));
    }
    hull.Add(shapes::Dome(0.0034f, 16)
                 .Scale({1, 0.6f, 1.5f})
                 .Move({0, 0.0036f, 0.0035f})
                 .Paint(kGlow.WithAlpha(0.85f))
                 .Glow(0.25f));
    // Smoothing comes last so that it works on the joined model.
    return hull.Smooth();
  });
}

MeshPtr WingMesh(bool left) {
  // Left and right differ in shape and so need separate keys; with one key both sides would get
  // whichever was made first.
  return SharedMesh(left ? "home/wing_left" : "home/wing_right", [left] {
    const std::vector<Vector2> outline{{0, 0.004f}, {0.011f, -0.002f}, {0.012f, -0.006f}, {0, -0.0055f}};
    // The outline's first value runs from the root at 0 out to the tip, the second from back to
    // front; the turn lays it flat. The front edge sweeps back from 0.004 at the root to -0.002.
    MeshBuilder wing = shapes::Extrusion(outline, 0.0007f).Rotate({90, 0, 0}).Paint(kHull);
    wing.Add(shapes::Icosphere(0.0008f, 1).Move({0.0121f, 0, -0.0058f}).Paint(kTrim).Glow(0.9f));
    wing.Add(shapes::Box({0.006f, 0.0009f, 0.0012f}).Move({0.005f, 0.0002f, -0.0035f}).Paint(kTrim));
    // Mirrored once all parts are in, so the tip's lamp and the trim change sides too: the lamp
    // goes from x 0.0121 to -0.0121.
    if (left) wing.MirrorX();
    return wing;
  });
}

MeshPtr CockpitMesh() {
  return SharedMesh("home/cockpit", [] {
    // Seen from the pilot's eye at the origin, looking along +z: a dashboard below the window with three glowing
    // screens and a row of buttons, and the window's frame at the edges of the view.
    MeshBuilder desk = shapes::RoundedBox({0.0092f, 0.0008f, 0.0042f}, 0.0003f).Paint(kPanel);
    // Moves everything the builder holds so far, so it must stay ahead of the parts added below,
    // which are already given in the eye's space.
    desk.Rotate({10, 0, 0}).Move({0, -0.0029f, 0.0062f});
    desk.Add(shapes::Box({0.0094f, 0.006f, 0.0006f}).Move({0, -0.0062f, 0.0044f}).Paint(kPanel));
    desk.Add(shapes::Box({0.0092f, 0.00018f, 0.00018f}).Move({0, -0.0024f, 0.0083f}).Paint(kTrim).Glow(0.5f));
    const Color screens[] = {Color::Hex(0x3DD6FF), Color::Hex(0x6CFF9A), Color::Hex(0xFFB347)};
    for (int i = 0; i < 3; ++i) {
      desk.Add(shapes::RoundedBox({0.0013f, 0.0008f, 0.0001f}, 0.00005f)
                   .Rotate({-35, 0, 0})
                   .Move({-0.0017f + 0.0017f * static_cast<float>(i), -0.0021f, 0.0074f})
                   .Paint(screens[i])
                   .Glow(0.8f));
    }
    // What the screens show: a radar's rings, a course of bars, and a gauge.
    const Quaternion tilt = Quaternion::Euler(-35, 0, 0);
    // Maps a point on a screen's face to the cockpit: it is tilted like the screen and then moved
    // to that screen's centre, so screen 2 lands at x 0.0017. The extra 0.00008 toward the eye
    // exceeds half the screen's thickness of 0.0001, so the drawing lies just before the face. The
    // centres repeat those of the loop above and must change with them.
    const auto onScreen = [&](int screen, Vector3 at) {
      return tilt * at + Vector3{-0.0017f + 0.0017f * static_cast<float>(screen), -0.0021f, 0.0074f - 0.00008f};
    };
    const Color ink = Color::Hex(0x10163F);
    // The first turn makes the flat ring face the pilot, and only then does the tilt lean it back
    // like the screen; in the other order it would not lie on the glass.
    desk.Add(shapes::Torus(0.00026f, 0.00003f, 20, 4).Rotate({-90, 0, 0}).Turn(tilt).Move(onScreen(0, {})).Paint(ink));
    desk.Add(shapes::Torus(0.00013f, 0.00003f, 16, 4).Rotate({-90, 0, 0}).Turn(tilt).Move(onScreen(0, {})).Paint(ink));
    for (int bar = 0; bar < 4; ++bar) {
      // Gives an uneven course without a table: the remainders are 0, 3, 2 and 1, so the heights
      // are 0.00012, 0.00042, 0.00032 and 0.00022.
      const float height = 0.00012f + 0.0001f * static_cast<float>((bar * 3) % 4);
      // Boxes are placed by their middle, so half the height is added to stand all four bars on
      // one line at -0.0002.
      desk.Add(shapes::Box({0.00014f, height, 0.00002f})
                   .Turn(tilt)
                   .Move(onScreen(1, {-0.00033f + 0.00022f * static_cast<float>(bar), height / 2 - 0.0002f, 0}))
                   .Paint(ink));
    }
    desk.Add(shapes::Disc(0.0003f, 0.00022f, 20).Rotate({-90, 0, 0}).Turn(tilt).Move(onScreen(2, {})).Paint(ink));
    desk.Add(
        shapes::Box({0.00003f, 0.00024f, 0.00002f}).Rotate({0, 0, -40}).Turn(tilt).Move(onScreen(2, {})).Paint(ink));
    for (int i = 0; i < 5; ++i) {
      const Color light = i % 2 == 0 ? Color::Hex(0xFFD23C) : Color::Hex(0xFF5C7A);
      desk.Add(shapes::Icosphere(0.00011f, 0)
                   .Move({-0.0016f + 0.0008f * static_cast<float>(i), -0.0024f, 0.0058f})
                   .Paint(light)
                   .Glow(1));
    }
    for (const float side : {-1.0f, 1.0f}) {
      // Multiplying by the side mirrors both the place and the lean, so the two window posts tilt
      // in opposite directions.
      desk.Add(shapes::Box({0.0004f, 0.0084f, 0.0004f})
                   .Rotate({-12, 0, side * -10})
                   .Move({side * 0.0031f, 0.0008f, 0.0076f})
                   .Paint(kHull));
    }
    desk.Add(shapes::Box({0.0084f, 0.0005f, 0.0009f}).Move({0, 0.0046f, 0.0072f}).Paint(kHull));
    // A throttle beside the pilot's right hand.
    desk.Add(
        shapes::Cylinder(0.00008f, 0.0009f, 8).Rotate({-25, 0, 0}).Move({0.0026f, -0.0027f, 0.0046f}).Paint(kHull));
    desk.Add(shapes::Icosphere(0.00022f, 1).Move({0.0026f, -0.0019f, 0.0050f}).Paint(kTrim).Glow(0.3f));
    return desk;
  });
}

MeshPtr PlanetMesh() {
  return SharedMesh("home/planet", [] {
    // Static, so that the inner lambda can use these colours although it captures nothing.
    static constexpr Color kOcean = Color::Hex(0x2D6BD8), kShallow = Color::Hex(0x3FA9E8);
    static constexpr Color kGrass = Color::Hex(0x5BCB6A), kHills = Color::Hex(0x2F9A66), kSand = Color::Hex(0xF2D38A);
    static constexpr Color kIce = Color::Hex(0xF4FAFF);
    MeshBuilder planet = shapes::Icosphere(kPlanetRadius, 5);
    // Paints whole faces by their centres, so the coasts follow the triangles' edges with no
    // blending between colours.
    planet.PaintFaces([](Vector3 centre, Vector3) {
      const Vector3 p = centre / kPlanetRadius;
      // Tested before the land so that the caps cover sea and land alike. They lie round the z
      // axis and reach about 26 degrees from either end.
      if (std::abs(p.z) > 0.9f) return kIce;
      const float land = Land(p * 1.6f);
      // The bands rise from sea to hills: below 0.42 ocean, to 0.5 shallows, to 0.53 sand, to 0.64
      // grass, above that hills. A value of 0.45 gives shallows and 0.52 a beach, so shores get a
      // strip of each.
      if (land < 0.5f) return land < 0.42f ? kOcean : kShallow;
      if (land < 0.53f) return kSand;
      return land > 0.64f ? kHills : kGrass;
    });
    return planet;
  });
}

MeshPtr AtmosphereMesh() {
  return SharedMesh("home/atmosphere", [] {
    // A shell 3.5 percent larger than the planet with its faces turned inward. From outside, its
    // far half is what shows, and the planet hides the middle of that, which leaves a glow round
    // the rim.
    return shapes::Icosphere(kPlanetRadius * 1.035f, 3).Paint(Color::Hex(0x8FD3FF, 0.22f)).InsideOut();
  });
}

MeshPtr MoonMesh() {
  return SharedMesh("home/moon", [] {
    MeshBuilder moon = shapes::Rock(0.35f, 7, 0.12f, 3).Paint(Color::Hex(0xC9C6E8));
    moon.Speckle(0.08f, 3);
    return moon;
  });
}

MeshPtr StationMesh() {
  return SharedMesh("home/station", [] {
    // A ring with spokes round a hub, and two solar wings: the dock that the ship leaves from.
    MeshBuilder station = shapes::Torus(0.09f, 0.012f, 32, 8).Paint(kHull);
    // Lowered by half its height of 0.06, to centre the hub on the ring's plane.
    station.Add(shapes::Cylinder(0.02f, 0.06f, 16).Move({0, -0.03f, 0}).Paint(kPanel));
    // Each bar spans the ring's full diameter of 0.18, so four of them at steps of 45 degrees make
    // eight spokes.
    for (int i = 0; i < 4; ++i) {
      station.Add(shapes::Box({0.18f, 0.006f, 0.006f}).Rotate({0, 45.0f * i, 0}).Paint(kHull));
    }
    for (const float side : {-1.0f, 1.0f}) {
      // Centred at 0.17 and 0.12 long, a wing runs from 0.11 to 0.23 and so begins just outside
      // the ring, whose outer edge is at 0.102.
      station.Add(shapes::Box({0.12f, 0.002f, 0.05f}).Move({side * 0.17f, 0, 0}).Paint(Color::Hex(0x2B3FB8)));
      station.Add(shapes::Box({0.004f, 0.004f, 0.004f}).Move({side * 0.1f, 0, 0}).Paint(kTrim).Glow(0.8f));
    }
    for (int i = 0; i < 12; ++i) {
      const float angle = static_cast<float>(i) * 30 * 3.14159265f / 180;
      // Twelve lamps, one every 30 degrees, sit at the height of the tube's radius and are thus
      // half sunk into the ring's top. Even ones are gold.
      station.Add(shapes::Icosphere(0.004f, 0)
                      .Move({0.09f * std::cos(angle), 0.012f, 0.09f * std::sin(angle)})
                      .Paint(i % 2 ? kGlow : kGold)
                      .Glow(1));
    }
    return station;
  });
}

MeshPtr PortalMesh(Color color) {
  // The colour is painted into the mesh, so it has to be part of the key; otherwise a locked
  // portal could appear in an open one's colour.
  return SharedMesh("home/portal_" + color.ToHex(), [color] {
    MeshBuilder ring = shapes::Torus(0.0105f, 0.0011f, 32, 8).Rotate({90, 0, 0}).Paint(color).Glow(0.6f);
    // The disc's radius of 0.0095 reaches just past the ring's inner edge at 0.0094, so no gap
    // shows between them.
    ring.Add(shapes::Disc(0.0095f, 0, 32).Rotate({-90, 0, 0}).Move({0, 0, -0.0004f}).Paint(Color::Hex(0x10163F, 0.9f)));
    return ring;
  });
}

MeshPtr StarMesh(bool achieved) {
  return SharedMesh(achieved ? "home/star_on" : "home/star_off", [achieved] {
    MeshBuilder star = shapes::Star(0.0026f, 0.0006f);
    // Both versions have the same outline, so swapping one for the other at the same place changes
    // the look but not the shape.
    if (achieved) return star.Paint(kGold).Glow(0.7f);
    return star.Paint(Color::Hex(0x6B7399));
  });
}

MeshPtr PadlockMesh() {
  return SharedMesh("home/padlock", [] {
    // Centred on the origin, because the locked stage spins the lock about it.
    MeshBuilder lock = shapes::RoundedBox({0.009f, 0.0075f, 0.003f}, 0.001f).Paint(Color::Hex(0x8890B0));
    lock.Add(shapes::Torus(0.0032f, 0.0008f, 16, 6).Move({0, 0.0038f, 0}).Paint(Color::Hex(0xC3C8DE)));
    lock.Add(shapes::Cylinder(0.0009f, 0.0032f, 8).Rotate({90, 0, 0}).Move({0, -0.0004f, -0.0003f}).Paint(kPanel));
    return lock;
  });
}

MeshPtr TrophyMesh() {
  return SharedMesh("home/trophy", [] {
    // The profile climbs from the foot to the rim at 0.0135 and then returns to the axis lower
    // down, at 0.0115, which makes the bowl hollow.
    MeshBuilder cup = shapes::Lathe({{0, 0},
                                     {0.004f, 0},
                                     {0.004f, 0.0012f},
                                     {0.0012f, 0.002f},
                                     {0.001f, 0.006f},
                                     {0.0055f, 0.0085f},
                                     {0.0062f, 0.0135f},
                                     {0, 0.0115f}},
                                    20)
                          .Paint(kGold)
                          .Glow(0.35f);
    cup.Add(shapes::Star(0.0022f, 0.0006f).Move({0, 0.0175f, 0}).Paint(kGold).Glow(1));
    // Cup and star together reach from 0 to about 0.0197; lowering them by 0.009 brings the middle
    // near the origin, so the trophy sits inside its halo.
    return cup.Move({0, -0.009f, 0});
  });
}

// Joins all the dots into one mesh, so the trail needs a single object however long the path is.
// An empty path adds no dots.
MeshPtr OrbitTrailMesh(const std::vector<Vector3>& path) {
  MeshBuilder trail;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Every fourth dot, starting with the first, is larger and gold. For a closed path the number
    // of points should divide by 4, or the rhythm breaks at the join.
    const float size = i % 4 == 0 ? 0.0011f : 0.0006f;
    trail.Add(shapes::Icosphere(size, 0).Move(path[i]).Paint(i % 4 == 0 ? kGold : kGlow).Glow(1));
  }
  return trail.Build();
}

// Adds a flame at the given place on the ship and returns its object switched off, for the caller
// to keep and activate.
SceneObject& AddThruster(SceneObject& ship, const char* name, Vector3 at) {
  SceneObject& thruster = ship.AddChild(name, at);
  auto& flame = thruster.Add<ParticleSystem>();
  flame.SetMaterial(materials::Spark());
  // Turns the emitter round so that the flame leaves toward the tail, away from the nose on +z.
  thruster.SetLocalEulerAngles({180, 0, 0});
  flame.castsShadows = false;
  // The flame stays with the ship as it moves instead of hanging in space behind it.
  flame.worldSpace = false;
  flame.shape = EmitterShape::Cone;
  flame.radius = 0.0007f;
  flame.coneAngle = 5;
  flame.rateOverTime = 70;
  flame.startLifetime = {0.12f, 0.22f};
  // With the lifetimes above, a spark travels between 0.0036 and 0.011, so the flame stays shorter
  // than the hull.
  flame.startSpeed = {0.03f, 0.05f};
  flame.startSize = {0.0022f, 0.0035f};
  flame.startColor = Color::Hex(0xFFE9A8);
  flame.colorOverLifetime = {Color::Hex(0xFFF4C8), Color::Hex(0x7FE8FF), Color::Hex(0x6A5CFF).WithAlpha(0)};
  flame.sizeOverLifetime = {1, 0.3f};
  thruster.SetActive(false);
  return thruster;
}

}  // namespace orvessa::content::home
