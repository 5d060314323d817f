/*
 * Builds the astronaut's body parts in code, from primitive shapes that are painted, placed and
 * merged in the local space of one joint. The functions at the end hand a builder and a name to
 * Shared, which returns the mesh that callers get. VisorPoint and OnHelmet map a flat rounded
 * rectangle onto the helmet's ellipsoid; the visor, the glass and the orange frame go through
 * them, so they stay aligned when the helmet's size or shape changes.
 */
#include "content/player/astronaut_meshes.h"

#include "platform/render/meshes/shapes.h"

namespace orvessa::content::astronaut {
namespace {

using namespace shapes;

constexpr Color kSuit = Color::Hex(0xF7F8FF);
constexpr Color kSuitShade = Color::Hex(0xCDD5F2);
constexpr Color kOrange = Color::Hex(0xFF8A3D);
constexpr Color kIndigo = Color::Hex(0x5557F0);
constexpr Color kGraphite = Color::Hex(0x39416B);
constexpr Color kGold = Color::Hex(0xFFC93C);

constexpr float kHelmetRadius = 0.35f;
constexpr Vector3 kHelmetCenter{0, 0.29f, 0.01f};
// The shell, the visor and the stripe are stretched by this same shape before the centre is added.
// A part that skipped it would sink into the helmet or float off it.
constexpr Vector3 kHelmetShape{1.06f, 0.96f, 1};

// The name is the key under which a mesh is shared, so it must differ for each builder. The
// builder is a plain function pointer and takes no arguments: a part that came in variants would
// need the variant in its name.
MeshPtr Shared(const char* name, MeshBuilder (*build)()) { return SharedMesh(std::string("Astronaut/") + name, build); }

/// A point of the visor's rounded rectangle, -1..1 both ways, as it is seen from the front.
Vector2 VisorPoint(float share, float radians) {
  // A power below 1 pushes the circle out towards its corners: at 45 degrees 0.707 becomes 0.77 on
  // both axes, while 0 and 1 stay put. The sign is taken off and put back because std::pow gives
  // NaN for a negative base with a fractional exponent.
  const auto square = [](float value) { return std::copysign(std::pow(std::abs(value), 0.75f), value); };
  return Vector2{square(std::cos(radians)), square(std::sin(radians))} * share;
}

/// That point on the helmet, which the visor bulges out of a little.
Vertex OnHelmet(Vector2 point, float lift) {
  // The patch spans 52 degrees to either side and 36 up and down, round a middle that is tilted by
  // 4: its top edge has a pitch of -32, its bottom edge 40, and negative looks up. The yaw is
  // negated because whoever faces the astronaut sees its -x side on the right.
  const Vector3 out = Quaternion::Euler(4 - point.y * 36, -point.x * 52, 0) * Vector3::Forward();
  return {.position = kHelmetCenter + Scale(out, kHelmetShape) * (kHelmetRadius + lift),
          .normal = out,
          .uv = point * 0.5f + Vector2{0.5f, 0.5f}};
}

MeshBuilder Visor() {
  constexpr int kRings = 6, kSides = 28;
  const auto corner = [](int ring, int side) {
    const float share = static_cast<float>(ring) / kRings;
    // The lift falls from 0.03 in the middle to 0.008 at the rim, which gives the bulge. The angle
    // runs backwards to set the winding, and with it the side that the quads face.
    return OnHelmet(VisorPoint(share, -2 * kPi * static_cast<float>(side) / kSides), 0.03f - 0.022f * share * share);
  };
  MeshData data;
  for (int ring = 0; ring < kRings; ++ring) {
    for (int side = 0; side < kSides; ++side) {
      // In ring 0 the share is 0, so the inner corners coincide and the quads shrink to triangles.
      // At the seam `side + 1` reaches 28, a full turn, which lands on side 0 again without
      // wrapping the index.
      data.AddQuad(corner(ring, side), corner(ring + 1, side), corner(ring + 1, side + 1), corner(ring, side + 1));
    }
  }
  return MeshBuilder(std::move(data));
}

MeshBuilder Helmet() {
  MeshBuilder helmet = Sphere(kHelmetRadius, 24).Scale(kHelmetShape).PaintByHeight(kSuitShade, Color::White());
  helmet.Move(kHelmetCenter);

  std::vector<Vector3> frame, stripe;
  // 28 steps of pi / 14 make the full turn. Points 28 and 29 repeat points 0 and 1, so the tube
  // overlaps its own start by one segment and shows no open seam.
  for (int i = 0; i <= 29; ++i)
    frame.push_back(OnHelmet(VisorPoint(1, static_cast<float>(i) * kPi / 14), 0.004f).position);
  helmet.Add(Tube(frame, 0.022f, -1, 6).Paint(kOrange));
  // Starts just above the visor's top edge at -32, runs over the crown at -90 and the back at
  // -180, and ends 36 degrees below that: 13 points in all.
  for (float pitch = -36; pitch >= -216; pitch -= 15) {
    const Vector3 out = Quaternion::Euler(pitch, 0, 0) * Vector3::Forward();
    stripe.push_back(kHelmetCenter + Scale(out, kHelmetShape) * (kHelmetRadius - 0.006f));
  }
  // The path lies in the plane x = 0, so stretching x widens the band without moving it.
  helmet.Add(Tube(stripe, 0.02f, -1, 6).Scale({3.2f, 1, 1}).Paint(kOrange));

  // The ear cup is built upright, with its lamp on top; the turn by -90 degrees points that top
  // along +x. Mirroring comes last, when the cup is already off to one side.
  MeshBuilder ear = Frustum(0.115f, 0.09f, 0.07f).Paint(kIndigo);
  ear.Add(Dome(0.055f, 12).Scale({1, 0.5f, 1}).Paint(kEnergyColor).Glow(0.8f).Move({0, 0.035f, 0}));
  helmet.Add(ear.Rotate({0, 0, -90}).Move(kHelmetCenter + Vector3{0.37f, -0.02f, -0.02f}).MirrorX());

  // The glass is set just under the face, which is drawn over it.
  MeshBuilder glass = Visor().Move({0, 0, -0.004f}).PaintByHeight(Color::Hex(0x2C2F8F), Color::Hex(0x0B1036));
  // The glass stays a sub-mesh of its own rather than being merged, so that it can be drawn with a
  // different material from the shell.
  return helmet.AddSubMesh(glass);
}

MeshBuilder Backpack() {
  MeshBuilder pack = RoundedBox({0.38f, 0.38f, 0.2f}, 0.07f).Paint(kIndigo);
  MeshBuilder tank = Capsule(0.068f, 0.34f).Paint(kSuit);
  tank.Add(Cylinder(0.072f, 0.06f, 12).Paint(kOrange).Move({0, 0.05f, 0}));
  tank.Add(Frustum(0.062f, 0.04f, 0.06f, 12).Paint(kGraphite).Move({0, -0.18f, 0}));
  pack.Add(tank.Move({0.135f, -0.01f, -0.09f}).MirrorX());
  // The pack's rear face is at z = -0.1, so the star and the light bars sit on it, facing
  // backwards.
  pack.Add(Star(0.075f, 0.04f).Paint(kGold).Glow(0.6f).Move({0, 0.06f, -0.11f}));
  pack.Add(Box({0.08f, 0.018f, 0.02f}).Paint(kEnergyColor).Glow().Move({0, -0.05f, -0.1f}).Repeat(3, {0, -0.034f, 0}));
  return pack;
}

MeshBuilder Torso() {
  constexpr Vector3 kFlattened{1, 1, 0.84f};
  MeshBuilder torso = Capsule(0.225f, 0.56f, 16).Scale(kFlattened).PaintByHeight(kSuitShade, kSuit).Move({0, 0.18f, 0});
  // The belt gets the same flattening as the body, or it would stand off at the front and the
  // back.
  torso.Add(Torus(0.21f, 0.035f, 16, 6).Scale(kFlattened).Paint(kGraphite).Move({0, 0.06f, 0}));
  torso.Add(RoundedBox({0.1f, 0.075f, 0.04f}, 0.018f, 1).Paint(kGold).Move({0, 0.06f, 0.205f}));
  torso.Add(Torus(0.17f, 0.045f, 16, 6).Paint(kIndigo).Move({0, 0.41f, 0}));

  torso.Add(RoundedBox({0.22f, 0.12f, 0.06f}, 0.025f, 1).Paint(kIndigo).Move({0, 0.23f, 0.18f}));
  float x = -0.06f;
  for (const Color lamp : {kEnergyColor, kGold, Color::Hex(0xFF6B8B)}) {
    // The panel's front is at z = 0.21, so lamps centred at 0.208 are sunk by about half. They sit
    // at x = -0.06, 0 and 0.06.
    torso.Add(Sphere(0.023f, 8).Paint(lamp).Glow(0.8f).Move({x, 0.23f, 0.208f}));
    x += 0.06f;
  }
  return torso.Add(Backpack().Move({0, 0.21f, -0.25f}));
}

MeshBuilder Antenna() {
  MeshBuilder antenna = Cylinder(0.011f, 0.3f, 6).Paint(kGraphite).Ground();
  return antenna.Add(Sphere(0.042f, 10).Paint(kGold).Glow().Move({0, 0.32f, 0}));
}

MeshBuilder UpperArm() {
  // The capsule is centred between shoulder and elbow, so its extra 0.12 is split evenly over the
  // two joints and covers the gap when they bend.
  MeshBuilder arm = Capsule(0.072f, kUpperArmLength + 0.12f).Paint(kSuit).Move({0, -kUpperArmLength / 2, 0});
  return arm.Add(Sphere(0.092f, 12).Paint(kOrange));
}

MeshBuilder ForeArm() {
  MeshBuilder arm = Capsule(0.07f, 0.24f).Paint(kSuit).Move({0, -0.06f, 0});
  arm.Add(Torus(0.07f, 0.026f, 12, 6).Paint(kIndigo).Move({0, -0.15f, 0}));
  arm.Add(Sphere(0.088f, 12).Scale({0.9f, 1.05f, 1}).Paint(kOrange).Move({0, 0.015f - kForeArmLength, 0}));
  // The thumb points forward, along +z, and not to a side: the part stays symmetric in x and fits
  // either arm.
  return arm.Add(Sphere(0.038f, 8).Paint(kOrange).Move({0, -0.21f, 0.08f}));
}

MeshBuilder Thigh() { return Capsule(0.095f, kThighLength + 0.17f).Paint(kSuit).Move({0, -kThighLength / 2, 0}); }

MeshBuilder Boot() {
  MeshBuilder boot = Frustum(0.112f, 0.096f, 0.17f, 12).Paint(kOrange).Move({0, -0.13f, 0});
  boot.Add(Torus(0.094f, 0.026f, 12, 6).Paint(kIndigo).Move({0, -0.045f, 0}));
  boot.Add(Dome(0.12f, 12).Scale({1, 1.1f, 1.45f}).Paint(kOrange).Move({0, -0.255f, 0.045f}));
  boot.Add(Cylinder(0.126f, 0.022f, 12).Scale({1, 1, 1.43f}).Paint(kEnergyColor).Glow().Move({0, -0.258f, 0.045f}));
  // The sole is 0.032 thick and centred 0.016 above the end of the shin, which puts its underside
  // exactly at -kShinLength. The other heights in the boot are plain numbers and have to be
  // adjusted along with that constant.
  return boot.Add(
      Frustum(0.1f, 0.126f, 0.032f, 12).Scale({1, 1, 1.43f}).Paint(kGraphite).Move({0, 0.016f - kShinLength, 0.045f}));
}

/// A rounded blade that hangs from the wing's spar, swept outward by `degrees`, with a shining end.
MeshBuilder Feather(float x, float length, float degrees, Color color) {
  // The blade spans from 0.06 of its length above the spar to 0.94 below it, so its root is hidden
  // in the spar.
  MeshBuilder blade = Sphere(0.5f, 8).Scale({0.24f, length, 0.035f}).Move({0, -length * 0.44f, 0});
  // Painting comes before the turn, so the bright end follows the blade's tip however far it is
  // swept.
  return blade.PaintByHeight(kEnergyColor, color).Glow(0.3f).Rotate({0, 0, degrees}).Move({x, 0, 0});
}

MeshBuilder Wing() {
  MeshBuilder wing = Tube({{0, 0, 0}, {kWingLength, 0, 0}}, 0.05f, 0.042f).Paint(kSuit);
  wing.Add(Sphere(0.06f, 10).Paint(kOrange).Move({kWingLength, 0, 0}));
  for (const float share : {0.25f, 0.55f, 0.85f}) {
    wing.Add(Feather(kWingLength * share, 0.42f + 0.14f * share, 16 * share, kIndigo));
  }
  return wing;
}

MeshBuilder WingTip() {
  MeshBuilder tip = Tube({{0, 0, 0}, {kWingTipLength * 0.62f, 0, 0}}, 0.042f, 0.02f).Paint(kSuit);
  // The sweep runs from 22 to 80 degrees and carries on from the wing's last feather, at 13.6, so
  // that the two parts read as one fan.
  for (const float share : {0.0f, 0.33f, 0.66f, 1.0f}) {
    tip.Add(Feather(0.04f + 0.24f * share, 0.58f, 22 + 58 * share, kIndigo));
  }
  return tip;
}

MeshBuilder Hoverboard() {
  MeshBuilder board = Sphere(0.5f, 16).Scale({0.6f, 0.08f, 1.4f}).Paint(kIndigo);
  return board.Add(Torus(0.5f, 0.03f).Scale({0.6f, 0.7f, 1.4f}).Paint(kEnergyColor).Glow());
}

}  // namespace

MeshPtr TorsoMesh() { return Shared("Torso", Torso); }
MeshPtr HelmetMesh() { return Shared("Helmet", Helmet); }
MeshPtr VisorMesh() { return Shared("Visor", Visor); }
MeshPtr AntennaMesh() { return Shared("Antenna", Antenna); }
MeshPtr UpperArmMesh() { return Shared("UpperArm", UpperArm); }
MeshPtr ForeArmMesh() { return Shared("ForeArm", ForeArm); }
MeshPtr ThighMesh() { return Shared("Thigh", Thigh); }
MeshPtr BootMesh() { return Shared("Boot", Boot); }
MeshPtr WingMesh() { return Shared("Wing", Wing); }
MeshPtr WingTipMesh() { return Shared("WingTip", WingTip); }
MeshPtr HoverboardMesh() { return Shared("Hoverboard", Hoverboard); }

}  // namespace orvessa::content::astronaut
