/*
 * Draws people from their joints as layers of simple shapes, with sizes in metres that the painter
 * scales by distance. Nothing compares depth per pixel, so whatever is drawn later covers what is
 * already there. The order therefore carries the depth: people from far to near, then for each one
 * the shadows, legs, trunk, head and arms, with the farther limb of a pair first. An absent joint
 * reads as the zero vector, which is the camera's own position, so parts are checked for their
 * joints before they are drawn.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "simulator/body/skeleton.h"
#include "simulator/picture/painter.h"
#include "simulator/picture/picture.h"

namespace orvessa::simulator {
namespace {

using enum engine::LandmarkDefinition;

struct Outfit {
  std::uint32_t skin, hair, shirt, trousers;
};
// Chosen by label modulo the number of outfits, so with these two a third person wears the first
// one again.
constexpr std::array kOutfits{Outfit{0xF0B98F, 0x54382A, 0x5A5CF0, 0x2C3560},
                              Outfit{0xB97C56, 0x241C1C, 0xF07A5A, 0x51606B}};

/// Draws one person, part by part.
class Figure {
 public:
  // Keeps references only, so the painter, skeleton and outfit must outlive the figure.
  Figure(Painter& painter, const Skeleton& skeleton, const Outfit& outfit)
      : painter_(painter), joints_(skeleton), outfit_(outfit) {}

  // Arms come last and so cover the trunk and head even when a hand is behind them.
  void Draw() {
    for (Side side : kSides) DrawShadow(side);
    for (Side side : FartherFirst(LeftKnee)) DrawLeg(side);
    if (joints_.HasAll(std::array{LeftShoulder, RightShoulder, LeftHip, RightHip})) DrawTrunk();
    if (joints_.HasAll(std::array{Head, Neck, Nose, LeftEye, RightEye, LeftEar, RightEar})) DrawHead();
    for (Side side : FartherFirst(LeftWrist)) {
      DrawArm(side);
      if (joints_.HasAll(HandJoints(side))) DrawHand(side);
    }
  }

 private:
  Vector3 At(Joint left, Side side) const { return joints_[OnSide(left, side)]; }
  // Takes the left-hand joints and looks up their twins on the given side.
  bool Has(Side side, std::initializer_list<Joint> lefts) const {
    return std::ranges::all_of(lefts, [&](Joint left) { return joints_.Has(OnSide(left, side)); });
  }
  // z is negative in front of the lens, so the smaller z is farther: with the left at -2.1 and the
  // right at -1.9, the left goes first. An absent joint has z 0 and sorts as the nearer one.
  std::array<Side, 2> FartherFirst(Joint left) const {
    return At(left, Side::Left).z < At(left, Side::Right).z ? kSides : std::array{Side::Right, Side::Left};
  }
  Paint Skin(float roundness) const { return {Color::Hex(outfit_.skin), roundness}; }

  // The shadow hangs 7 cm below the ankle rather than on a fixed floor, so it rises with a lifted
  // foot.
  void DrawShadow(Side side) {
    if (!Has(side, {LeftAnkle})) return;
    const Vector3 ankle = At(LeftAnkle, side);
    painter_.FloorEllipse({ankle.x, ankle.y - 0.07f, ankle.z + 0.04f}, 0.16f, 0.17f,
                          {{0.1f, 0.1f, 0.3f, 0.2f}, 0, 0.07f});
  }

  void DrawLeg(Side side) {
    if (!Has(side, {LeftHip, LeftKnee, LeftAnkle, LeftBigToe})) return;
    const Vector3 knee = At(LeftKnee, side), ankle = At(LeftAnkle, side), toe = At(LeftBigToe, side);
    // The orange sole lies about 2 cm lower than the white shoe painted over it, so a strip of it
    // stays visible underneath.
    painter_.Fill({{ankle - Vector3{0, 0.02f, 0}, toe + Vector3{0, 0.03f, 0}, 0.048f, 0.056f}}, {Color::Hex(0xFFB020)});
    painter_.Fill({{ankle, toe + Vector3{0, 0.048f, 0}, 0.046f, 0.054f}}, {Color::Hex(0xFFFFFF), 0.02f});
    // The trousers come after the shoe to cover its top, and end 86% of the way down the shin.
    painter_.Fill({{At(LeftHip, side) * 0.85f + joints_.Between(LeftHip) * 0.15f, knee, 0.088f, 0.064f},
                   {knee, Lerp(knee, ankle, 0.86f), 0.064f, 0.048f}},
                  {Color::Hex(outfit_.trousers), 0.03f});
  }

  void DrawTrunk() {
    const Vector3 chest = joints_.Between(LeftShoulder), pelvis = joints_.Between(LeftHip);
    const Vector3 up = (chest - pelvis).Normalized();
    const auto shoulder = [&](Side side) { return Lerp(chest, At(LeftShoulder, side), 0.66f) - up * 0.01f; };
    const auto hem = [&](Side side) { return pelvis + (At(LeftHip, side) - pelvis) * 1.1f + up * 0.07f; };
    // Painted before the shirt, whose lower edge then overlaps this band.
    painter_.Fill({{hem(Side::Left) - up * 0.06f, hem(Side::Right) - up * 0.06f, 0.06f}},
                  {Color::Hex(outfit_.trousers)});
    // The corners must run around the outline, because Polygon fills convex shapes only. Either
    // direction will do, so a person seen from behind, whose corners run the other way round, is
    // filled too.
    painter_.Polygon({shoulder(Side::Left), shoulder(Side::Right), hem(Side::Right), hem(Side::Left)}, 0.062f,
                     {Color::Hex(outfit_.shirt), 0.05f});

    // A star on the shirt, as five kites.
    const Vector3 across = (joints_[LeftShoulder] - joints_[RightShoulder]).Normalized();
    // For someone facing the camera, across is +x and up is +y, so their cross product is +z,
    // toward the lens: the star sits 6 cm in front of the chest line.
    const Vector3 centre = chest - up * 0.17f + Cross(across, up) * 0.06f;
    const auto ray = [&](int tenths, float length) {
      const float angle = kPi * float(tenths) / 5;
      return centre + (up * std::cos(angle) + across * std::sin(angle)) * length;
    };
    // A whole star is not convex, but each kite is. Even tenths of a turn are tips and odd ones
    // notches: the first kite has its tip at 0 degrees and its notches at -36 and 36.
    for (int tip = 0; tip < 10; tip += 2) {
      painter_.Polygon({centre, ray(tip - 1, 0.028f), ray(tip, 0.06f), ray(tip + 1, 0.028f)}, 0.006f,
                       {Color::Hex(0xFFD257)});
    }
  }

  void DrawHead() {
    const Vector3 head = joints_[Head], neck = joints_[Neck];
    // Without z, up stays in the plane of the image, so nodding does not shorten the face. across
    // keeps its z, so turning does narrow it.
    const Vector3 up = (head - neck).WithZ(0).Normalized(),
                  across = (joints_[LeftEar] - joints_[RightEar]).Normalized();
    // Features stay on a flat face, shifted by how far the head is turned, which reads better than true depth.
    const Vector3 turned = across * Dot(Cross(across, up).Normalized(), Vector3{1, 0, 0}) * 0.04f;
    // Hair and ears use `on` and stay with the head; eyes, cheeks, nose and mouth use `face` and
    // take the shift. A head turned by 30 degrees gives 0.5 * 0.04, or 2 cm.
    const auto on = [&](float x, float y) { return head + across * x + up * y; };
    const auto face = [&](float x, float y) { return on(x, y) + turned; };
    const Paint hair{Color::Hex(outfit_.hair), 0.02f}, ink{Color::Hex(0x2A2238)};

    painter_.Fill({{neck - up * 0.01f, head, 0.048f, 0.04f}}, Skin(0.04f));
    // The hair disc is larger than the face and sits higher, so a rim of it remains around the
    // face. The ears go between the two, and the face covers their inner edges.
    painter_.Disc(on(0, 0.024f), 0.11f, hair);
    for (float side : {-1.0f, 1.0f}) painter_.Disc(on(0.096f * side, -0.012f), 0.021f, Skin(0.012f));
    painter_.Fill({{on(0, 0.005f), on(0, -0.03f), 0.094f, 0.083f}}, Skin(0.022f));
    painter_.Fill(
        {{on(0.02f, 0.088f), on(-0.078f, 0.05f), 0.04f, 0.02f}, {on(0.03f, 0.09f), on(0.082f, 0.048f), 0.034f, 0.016f}},
        {hair.color});
    for (float side : {-1.0f, 1.0f}) {
      painter_.Disc(face(0.056f * side, -0.038f), 0.016f, {{1, 0.45f, 0.45f, 0.35f}, 0, 0.016f});
      painter_.Fill({{face(0.035f * side, -0.003f), face(0.035f * side, -0.009f), 0.0095f}}, ink);
      // The 0.003 is not multiplied by side, so both glints sit on the same side of their pupils,
      // as from one light.
      painter_.Disc(face(0.035f * side + 0.003f, -0.001f), 0.0032f, {Color::Hex(0xFFFFFF)});
      painter_.Fill({{face(0.024f * side, 0.023f), face(0.049f * side, 0.021f), 0.0035f}}, {hair.color});
    }
    painter_.Disc(face(0, -0.03f), 0.009f, {{0.6f, 0.3f, 0.2f, 0.25f}, 0, 0.004f});
    std::vector<Stroke> smile;
    constexpr float kMouthAtEase = 0.056f;
    const bool hasMouth = joints_.HasAll(std::array{LeftMouthCorner, RightMouthCorner});
    // Corners 7 cm apart give 1.25, which both widens the mouth and deepens its curve. Without
    // corners the mouth is drawn at ease.
    const float wide = hasMouth ? Distance(joints_[LeftMouthCorner], joints_[RightMouthCorner]) / kMouthAtEase : 1;
    // A parabola through seven points: at ease its middle is at y -0.068 and its ends, 3 cm to
    // either side, are at about -0.053.
    const auto lip = [&](int i) { return face(0.01f * wide * float(i), -0.068f + 0.0017f * wide * float(i * i)); };
    for (int i = -3; i < 3; ++i) smile.push_back({lip(i), lip(i + 1), 0.0042f});
    painter_.Fill(smile, {Color::Hex(0x9A3F3F)});
  }

  void DrawArm(Side side) {
    if (!Has(side, {LeftShoulder, LeftElbow, LeftWrist})) return;
    const Vector3 shoulder = At(LeftShoulder, side), elbow = At(LeftElbow, side), cuff = Lerp(shoulder, elbow, 0.42f);
    const Stroke upperArm{cuff, elbow, 0.044f, 0.039f}, forearm{elbow, At(LeftWrist, side), 0.039f, 0.026f};
    painter_.Fill({upperArm, forearm}, Skin(0.018f));
    // The sleeve starts slightly inside the shoulder to overlap the shirt. With the other shoulder
    // absent the share is 0, which keeps its zero vector out of the result.
    const Vector3 seam =
        Lerp(shoulder, At(LeftShoulder, Opposite(side)), Has(Opposite(side), {LeftShoulder}) ? 0.04f : 0);
    painter_.Fill({{seam, cuff, 0.057f, 0.052f}}, {Color::Hex(outfit_.shirt), 0.025f});
    // Drawn again, for a forearm that is in front of the sleeve.
    painter_.Fill({{Lerp(forearm.from, forearm.to, 0.3f), forearm.to, 0.029f, 0.02f}}, Skin(0));
  }

  void DrawHand(Side side) {
    const auto joint = [&](Digit digit, Knuckle knuckle) { return joints_[JointOf(side, digit, knuckle)]; };
    std::vector<Stroke> whole;
    for (Digit digit : kDigits) {
      // The palm is five strokes in one Fill, so they merge into one shape with no rims between
      // them.
      whole.push_back(
          {At(LeftWrist, side), joint(digit, Knuckle::Base), 0.026f, digit == Digit::Thumb ? 0.019f : 0.013f});
    }
    painter_.Fill(whole, Skin(0.008f));

    std::array digits = kDigits;
    // Ascending z puts the digit with the farthest tip first, so nearer ones cover it.
    std::ranges::sort(digits, {}, [&](Digit digit) { return joint(digit, Knuckle::Tip).z; });
    for (Digit digit : digits) {
      const float radius = digit == Digit::Thumb ? 0.0125f : 0.0098f;
      const Vector3 middle = joint(digit, Knuckle::Middle), upper = joint(digit, Knuckle::Upper);
      painter_.Fill({{joint(digit, Knuckle::Base), middle, radius * 1.1f, radius},
                     {middle, upper, radius, radius * 0.92f},
                     {upper, joint(digit, Knuckle::Tip), radius * 0.92f, radius * 0.84f}},
                    Skin(0.006f));
      // A soft, unshaded spot over the base of the digit hides the darker rim where it meets the
      // palm.
      painter_.Disc(Lerp(joint(digit, Knuckle::Base), At(LeftWrist, side), 0.12f), radius,
                    {Color::Hex(outfit_.skin), 0, 0.005f});
    }
  }

  Painter& painter_;
  const Skeleton& joints_;
  const Outfit& outfit_;
};

}  // namespace

void DrawPeople(Bitmap& picture, const Lens& lens, const std::vector<Skeleton>& people) {
  std::vector<std::size_t> labels(people.size());
  std::iota(labels.begin(), labels.end(), 0);
  // Sorting labels instead of people leaves each index intact, so nobody changes outfit when two
  // people swap depth.
  std::ranges::sort(labels, {}, [&](std::size_t label) { return people[label].Between(LeftShoulder).z; });
  Painter painter(picture, lens);
  for (std::size_t label : labels) Figure(painter, people[label], kOutfits[label % kOutfits.size()]).Draw();
}

}  // namespace orvessa::simulator
