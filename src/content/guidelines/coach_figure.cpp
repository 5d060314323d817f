/*
 * Builds the coach as a tree of joints, each a scene object with one mesh. A limb hangs from its
 * joint along -y and the next joint sits at its lower end, so turning a joint carries everything
 * beyond it. AddJoint passes its shapes through AddCoachPart, which fetches the mesh by name and
 * gives it the shared material. Object names carry the side, as in "RightIndex0", and are what the
 * poses and MarkFingertip go by; mesh names leave it out, so both sides use one mesh.
 */
#include "content/guidelines/coach_figure.h"

#include <cmath>

#include "platform/core/process_state.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

constexpr Color kSkin = Color::Hex(0xE9A97E), kBlush = Color::Hex(0xEE8A78), kHair = Color::Hex(0x4A2A1C);
constexpr Color kShirt = Color::Hex(0x19C2AE), kTrousers = Color::Hex(0xEEF1FB), kTrim = Color::Hex(0xFFB020);
constexpr Color kShoe = Color::Hex(0xFF6B57), kDark = Color::Hex(0x1B2240);

constexpr float kUpperArm = 0.255f, kForearm = 0.225f, kThigh = 0.35f, kShin = 0.34f;
/// Large hands can be read from across a room.
constexpr float kHandScale = 1.15f;

struct SharedLook {
  MaterialPtr material = MakeMaterial({.glow = 0.35f, .gloss = 0.08f, .rim = Color::Hex(0x2A2C48), .fog = false});
};

/// Hangs from the origin, with round ends.
MeshBuilder Limb(float length, float topRadius, float bottomRadius, Color color) {
  // The outline runs from the lowest point on the axis, (0, -length - bottomRadius), round to
  // (bottomRadius, -length) and up to (0, topRadius). The ends thus reach past both joints, and a
  // bent elbow stays closed because the arm's bottom radius equals the forearm's top radius,
  // 0.039.
  std::vector<Vector2> profile;
  for (int step = 0; step <= 4; ++step) {
    const float angle = static_cast<float>(step) * kPi / 8;
    profile.push_back({bottomRadius * std::sin(angle), -length - bottomRadius * std::cos(angle)});
  }
  for (int step = 0; step <= 4; ++step) {
    const float angle = static_cast<float>(step) * kPi / 8;
    // The cosine of kPi / 2 is not exactly 0 in floats; the literal 0 closes the top on the axis.
    profile.push_back({step == 4 ? 0 : topRadius * std::cos(angle), topRadius * std::sin(angle)});
  }
  return shapes::Lathe(profile, 14).Paint(color);
}

MeshBuilder Blob(Vector3 radii, Vector3 at, Color color, int sides = 14) {
  return shapes::Sphere(1, sides).Scale(radii).Move(at).Paint(color);
}

/// A joint and its shape, which is built once for all figures and both sides.
SceneObject& AddJoint(SceneObject& parent, std::string name, Vector3 at, std::string_view shape,
                      const std::function<MeshBuilder()>& build) {
  // A name already known gets the mesh that was built first, whatever `build` would make, so the
  // name has to tell apart all that the shape depends on.
  return AddCoachPart(parent, std::move(name), at, fmt::format("Coach/{}", shape), build);
}

MeshBuilder Head() {
  MeshBuilder head = Blob({0.155f, 0.155f, 0.148f}, {0, 0.17f, 0}, kSkin, 28);
  head.Add(shapes::Cylinder(0.045f, 0.1f).Move({0, 0.01f, 0}).Paint(kSkin));
  // Larger than the skin, but set higher and 0.026 back: in front it ends at z = -0.134, behind
  // the face's -0.148, while it covers the top and the back.
  head.Add(Blob({0.168f, 0.145f, 0.16f}, {0, 0.215f, 0.026f}, kHair, 24));
  head.Add(Blob({0.09f, 0.045f, 0.055f}, {}, kHair).Rotate({0, 0, 14}).Move({-0.04f, 0.29f, -0.095f}));
  head.Add(Blob({0.06f, 0.04f, 0.05f}, {}, kHair).Rotate({0, 0, -28}).Move({0.075f, 0.28f, -0.085f}));
  head.Add(Blob({0.017f, 0.014f, 0.014f}, {0, 0.148f, -0.146f}, Lerp(kSkin, kBlush, 0.5f)));

  MeshBuilder half = Blob({0.019f, 0.026f, 0.012f}, {0.056f, 0.18f, -0.134f}, kDark);
  half.Add(Blob({0.007f, 0.007f, 0.005f}, {0.061f, 0.19f, -0.144f}, Color::White(), 8));
  half.Add(Blob({0.026f, 0.018f, 0.01f}, {}, kBlush).Rotate({-12, -36, 0}).Move({0.09f, 0.132f, -0.109f}));
  half.Add(Blob({0.022f, 0.034f, 0.02f}, {0.155f, 0.16f, 0}, kSkin));
  head.Add(half.MirrorX());

  std::vector<Vector3> smile;
  for (int step = -4; step <= 4; ++step) {
    const float across = static_cast<float>(step) / 4;
    smile.push_back({0.045f * across, 0.098f + 0.02f * across * across, -0.131f - 0.002f * across * across});
  }
  return head.Add(shapes::Tube(smile, 0.0065f).Paint(Color::Hex(0x8A2F2F)));
}

MeshBuilder Torso() {
  MeshBuilder torso = shapes::Lathe({{0, -0.02f},
                                     {0.14f, -0.02f},
                                     {0.146f, 0.04f},
                                     {0.142f, 0.14f},
                                     {0.162f, 0.28f},
                                     {0.165f, 0.35f},
                                     {0.135f, 0.41f},
                                     {0.06f, 0.44f},
                                     {0, 0.44f}},
                                    22)
                          .Scale({1, 1, 0.7f})
                          .Paint(kShirt);
  torso.Add(shapes::Torus(0.054f, 0.014f).Move({0, 0.437f, 0}).Paint(Color::White()));
  // The torso is about 0.161 * 0.7 = 0.112 deep at this height, so the star lies right on the
  // chest; a new profile or flattening must move it too.
  return torso.Add(shapes::Star(0.062f, 0.024f).Move({0, 0.27f, -0.113f}).Paint(kTrim));
}

MeshBuilder Shoe() {
  MeshBuilder shoe = shapes::RoundedBox({0.115f, 0.09f, 0.23f}, 0.042f, 3).Move({0, -0.025f, -0.045f}).Paint(kShoe);
  return shoe.Add(
      shapes::RoundedBox({0.122f, 0.034f, 0.24f}, 0.016f).Move({0, -0.063f, -0.045f}).Paint(Color::White()));
}

/// `out` is 1 for the right and -1 for the left.
SceneObject& AddHand(SceneObject& parent, const std::string& side, float out, Vector3 at) {
  SceneObject& hand = AddJoint(parent, side + "Hand", at, "Palm", [] {
    return shapes::RoundedBox({0.03f, 0.1f, 0.088f}, 0.015f, 4).Move({0, -0.05f, 0}).Paint(kSkin);
  });
  for (int finger = 0; finger < 4; ++finger) {
    SceneObject* joint = &hand;
    Vector3 knuckle = CoachHand::kKnuckles[finger];
    // `joint` and `knuckle` walk down the finger: the first bone hangs from the palm, the next
    // from the end of the one before. The index finger's first bone is 0.04 * 0.96 = 0.0384 long,
    // so its second starts at y = -0.0384.
    for (int bone = 0; bone < 3; ++bone) {
      const float length = CoachHand::kFingerBones[bone] * CoachHand::kFingerSizes[finger];
      const float radius = 0.0112f - 0.0006f * static_cast<float>(bone);
      const std::string name = fmt::format("{}{}", CoachHand::kFingers[finger], bone);
      joint =
          &AddJoint(*joint, side + name, knuckle, name, [=] { return Limb(length, radius, radius - 0.0006f, kSkin); });
      knuckle = {0, -length, 0};
    }
  }
  // The knuckles have x = 0 and serve both hands as they are; the thumb's root does not, so it is
  // mirrored by `out`.
  const auto [first, second] = CoachHand::kThumbBones;
  SceneObject& thumb = AddJoint(hand, side + "Thumb0", Scale(CoachHand::kThumbRoot, {out, 1, 1}), "Thumb0",
                                [=] { return Limb(first, 0.02f, 0.0132f, kSkin); });
  AddJoint(thumb, side + "Thumb1", {0, -first, 0}, "Thumb1", [=] { return Limb(second, 0.0132f, 0.0112f, kSkin); });
  return hand;
}

void AddArm(SceneObject& spine, const std::string& side, float out) {
  SceneObject& arm = AddJoint(spine, side + "Arm", {0.178f * out, 0.355f, 0}, "Arm", [] {
    return Limb(kUpperArm, 0.046f, 0.039f, kSkin).Add(Limb(0.1f, 0.062f, 0.055f, kShirt));
  });
  SceneObject& forearm = AddJoint(arm, side + "Forearm", {0, -kUpperArm, 0}, "Forearm", [] {
    return Limb(kForearm, 0.039f, 0.028f, kSkin)
        .Add(shapes::Cylinder(0.037f, 0.04f).Move({0, 0.025f - kForearm, 0}).Paint(kTrim));
  });
  // The scale covers the fingers as well and is uniform, so angles worked out from CoachHand's
  // unscaled measures still bring the tips together.
  AddHand(forearm, side, out, {0, -kForearm, 0}).SetLocalScale(kHandScale);
}

void AddLeg(SceneObject& hips, const std::string& side, float out) {
  SceneObject& thigh = AddJoint(hips, side + "Thigh", {0.075f * out, -0.05f, 0}, "Thigh",
                                [] { return Limb(kThigh, 0.074f, 0.058f, kTrousers); });
  // The trouser leg stops 0.02 above the foot's joint, level with the shoe's top, and its round
  // end goes into the shoe.
  SceneObject& shin = AddJoint(thigh, side + "Shin", {0, -kThigh, 0}, "Shin",
                               [] { return Limb(kShin - 0.02f, 0.058f, 0.045f, kTrousers); });
  AddJoint(shin, side + "Foot", {0, -kShin, 0}, "Shoe", Shoe);
}

}  // namespace

SceneObject& AddCoachPart(SceneObject& parent, std::string name, Vector3 at, std::string_view meshName,
                          const std::function<MeshBuilder()>& build) {
  const MeshPtr mesh = SharedMesh(meshName, build);
  MeshRenderer& renderer = AddMeshChild(parent, std::move(name), mesh, at, ProcessState<SharedLook>().material);
  renderer.castsShadows = false;
  return renderer.Object();
}

void AddCoach(SceneObject& parent) {
  // This height puts the soles on the ground: 0.82 - 0.05 - kThigh - kShin leaves 0.08, and the
  // shoe reaches 0.063 + 0.034 / 2 = 0.08 below its joint. A change to one of these needs a change
  // to another.
  SceneObject& hips = AddJoint(parent, "Hips", {0, 0.82f, 0}, "Hips", [] {
    return shapes::RoundedBox({0.29f, 0.19f, 0.15f}, 0.07f, 4).Move({0, -0.03f, 0}).Paint(kTrousers);
  });
  SceneObject& spine = AddJoint(hips, "Spine", {0, 0.02f, 0}, "Torso", Torso);
  AddJoint(spine, "Head", {0, 0.44f, 0}, "Head", Head);
  for (const auto& [side, out] : {std::pair{"Left", -1.0f}, {"Right", 1.0f}}) {
    AddArm(spine, side, out);
    AddLeg(hips, side, out);
  }
}

void MarkFingertip(SceneObject& hand, std::string_view finger) {
  const bool isThumb = finger == "Thumb";
  // `hand` must hold a right hand and `finger` be one of the known names, as the result is used at
  // once. The thumb's last bone is number 1, a finger's number 2.
  SceneObject& lastBone = *hand.FindDescendant(fmt::format("Right{}{}", finger, isThumb ? 1 : 2));
  const float length = isThumb ? CoachHand::kThumbBones[1] : CoachHand::kFingerBones[2];
  AddJoint(lastBone, "Mark", {0, 0.01f - length, 0}, "Mark",
           [] { return Limb(0.011f, 0.0128f, 0.012f, kShirt).Glow(0.4f); });
}

void AddCoachHand(SceneObject& parent) {
  SceneObject& wrist = AddJoint(parent, "Wrist", {}, "Cuff", [] {
    MeshBuilder cuff = shapes::Cylinder(0.033f, 0.05f, 24).Move({0, 0.01f, 0}).Paint(kSkin);
    cuff.Add(shapes::RoundedBox({0.078f, 0.034f, 0.078f}, 0.016f, 4).Move({0, 0.036f, 0}).Paint(kTrim));
    return cuff.Scale({0.5f, 1, 1});
  });
  // The joint names match the full figure's, so the same hand poses and fingertip marks fit.
  // kHandScale is not applied here.
  AddHand(wrist, "Right", 1, {});
}

}  // namespace orvessa::content
