/*
 * Builds a skinned figure of a child wholly in code. Plan lists the bones in the figure's own
 * space, and BuildAvatarFigure turns that list into scene objects, along with maps of each bone's
 * segment and number. Body parts are then shaped in the same space and handed to a SkinAssembly,
 * which weights each one to the bones named for it and joins all into one mesh. The skeleton has
 * to come first, because the parts look up its segments and numbers. Vertices, weights and blend
 * shape offsets run in parallel, so they must grow together.
 */
#include "content/labs/avatar/avatar_figure.h"

#include <map>

#include "platform/core/enum_names.h"
#include "platform/render/meshes/shapes.h"
#include "util/geometry/quaternion_extensions.h"

namespace orvessa::content {
namespace {

using enum HumanoidBone;

constexpr Color kSkin = Color::Hex(0xF2C4A0), kHair = Color::Hex(0x5A3A22), kTrousers = Color::Hex(0x3D5AFE),
                kShoe = Color::Hex(0xF5F7FC), kSole = Color::Hex(0x1B2240), kEyeWhite = Color::Hex(0xFFFFFF),
                kPupil = Color::Hex(0x1B2240), kLips = Color::Hex(0xC9545A), kCheek = Color::Hex(0xF59A8E);

/// Where each bone starts in the T-pose, and the direction of its +z; +y points to `next`.
struct BonePlan {
  HumanoidBone bone;
  // `LastBone` stands for no parent; such a bone hangs from the armature.
  HumanoidBone parent;
  Vector3 at;
  // Its distance counts as well: `at` to `next` is the segment that vertices are weighted to.
  Vector3 next;     ///< A point that +y points at.
  Vector3 forward;  ///< Which way +z leans.
};

// Takes local +y to `along` and leans local +z toward `forward`, which need not be exactly at
// right angles to it.
Quaternion Orient(Vector3 along, Vector3 forward) {
  return util::QuaternionExtensions::LookRotationWithCustomAxes(along, forward, Vector3::Up(), Vector3::Forward());
}

// Parents must come before their children, because BuildAvatarFigure looks up the parent's object
// while it walks the list. The place in the list also becomes the bone's number in the skin.
std::vector<BonePlan> Plan() {
  std::vector<BonePlan> plan = {
      {Hips, LastBone, {0, 0.80f, 0}, {0, 1, 0}, {0, 0, 1}},
      {Spine, Hips, {0, 0.90f, 0}, {0, 1.0f, 0}, {0, 0, 1}},
      {Chest, Spine, {0, 1.00f, 0}, {0, 1.16f, 0}, {0, 0, 1}},
      // The upper chest and the neck start on the shoulder line, and the head at the ears: where the rig's joints are.
      {UpperChest, Chest, {0, 1.16f, 0}, {0, 1.26f, 0}, {0, 0, 1}},
      {Neck, UpperChest, {0, 1.16f, 0}, {0, 1.39f, 0}, {0, 0, 1}},
      {Head, Neck, {0, 1.39f, 0}, {0, 1.6f, 0}, {0, 0, 1}},
  };
  // Left is at negative x, since the figure faces +z. All that differs between the sides is the
  // sign of x and the bone names.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const float x = left ? -1.0f : 1.0f;
    auto bone = [&](HumanoidBone l, HumanoidBone r) { return left ? l : r; };
    const Vector3 palm{0, -1, 0};
    // The shoulder bones lie on the upper chest itself: the arms are placed from the upper chest's frame.
    plan.push_back({bone(LeftShoulder, RightShoulder), UpperChest, {0, 1.16f, 0}, {0, 1.26f, 0}, {0, 0, 1}});
    // The arm lies level at shoulder height: 0.24 from shoulder to elbow, then 0.22 to the wrist.
    plan.push_back({bone(LeftUpperArm, RightUpperArm),
                    bone(LeftShoulder, RightShoulder),
                    {0.16f * x, 1.16f, 0},
                    {0.40f * x, 1.16f, 0},
                    palm});
    plan.push_back({bone(LeftLowerArm, RightLowerArm),
                    bone(LeftUpperArm, RightUpperArm),
                    {0.40f * x, 1.16f, 0},
                    {0.62f * x, 1.16f, 0},
                    palm});
    plan.push_back({bone(LeftHand, RightHand),
                    bone(LeftLowerArm, RightLowerArm),
                    {0.62f * x, 1.16f, 0},
                    {0.70f * x, 1.16f, 0},
                    palm});
    // Fingers from the base knuckles, thumb first; each of three bones.
    const HumanoidBone firstFinger = bone(LeftThumbProximal, RightThumbProximal);
    // Offsets along z of the four fingers' base knuckles, beginning on the thumb's side. The thumb
    // has its own start below.
    const float spread[] = {0.034f, 0.018f, 0.0f, -0.018f};
    // One row for each finger, from base to tip; the second finger is the longest, 0.085 in all.
    const float lengths[4][3] = {
        {0.034f, 0.026f, 0.02f}, {0.038f, 0.027f, 0.02f}, {0.034f, 0.025f, 0.019f}, {0.028f, 0.02f, 0.016f}};
    for (int digit = 0; digit < 5; ++digit) {
      Vector3 start, direction;
      float length[3];
      if (digit == 0) {
        // The thumb leaves the hand nearer the wrist than the fingers do, a little below the
        // middle of the palm, and points mostly forward.
        start = {0.635f * x, 1.155f, 0.03f};
        direction = Vector3{0.45f * x, -0.1f, 0.9f}.Normalized();
        length[0] = 0.032f, length[1] = 0.026f, length[2] = 0.022f;
      } else {
        // The knuckles lie at x = 0.70, the point where the hand's own segment ends.
        start = {0.70f * x, 1.16f, spread[digit - 1]};
        direction = {x, 0, 0};
        for (int k = 0; k < 3; ++k) length[k] = lengths[digit - 1][k];
      }
      HumanoidBone parent = bone(LeftHand, RightHand);
      Vector3 at = start;
      for (int k = 0; k < 3; ++k) {
        // Relies on the enum listing a hand's finger bones without a gap, three for each digit
        // from base to tip. The last bone of the fifth digit is `firstFinger` + 4 * 3 + 2 = 14
        // places on.
        const auto self = static_cast<HumanoidBone>(int(firstFinger) + digit * 3 + k);
        // Palm down: +z points out of the palm, across the finger.
        const Vector3 across = Cross(direction, Cross(palm, direction)).Normalized() * -1;
        plan.push_back({self, parent, at, at + direction * length[k], digit == 0 ? across : palm});
        parent = self;
        // Each bone starts where the one before it ended: the first finger's bones start at 0.70,
        // 0.734 and 0.760 from the middle, and its tip is at 0.780.
        at += direction * length[k];
      }
    }
    plan.push_back(
        {bone(LeftUpperLeg, RightUpperLeg), Hips, {0.085f * x, 0.76f, 0}, {0.085f * x, 0.43f, 0}, {0, 0, 1}});
    plan.push_back({bone(LeftLowerLeg, RightLowerLeg),
                    bone(LeftUpperLeg, RightUpperLeg),
                    {0.085f * x, 0.43f, 0},
                    {0.085f * x, 0.08f, 0},
                    {0, 0, 1}});
    // The foot slopes from the ankle down to the ball, along {0, -0.055, 0.12}. The forward {0, 1,
    // 0.4} is almost square to that, so +z points up out of the foot.
    plan.push_back({bone(LeftFoot, RightFoot),
                    bone(LeftLowerLeg, RightLowerLeg),
                    {0.085f * x, 0.08f, 0},
                    {0.085f * x, 0.025f, 0.12f},
                    {0, 1, 0.4f}});
    // The toes lie level, so here +z is straight up.
    plan.push_back({bone(LeftToes, RightToes),
                    bone(LeftFoot, RightFoot),
                    {0.085f * x, 0.025f, 0.12f},
                    {0.085f * x, 0.025f, 0.2f},
                    {0, 1, 0}});
  }
  return plan;
}

/// One skinned mesh assembled from parts, each hung from a few bones and sharing itself across their joints.
class SkinAssembly {
 public:
  // Keeps a reference to `index`, which must outlive the assembly and hold every bone that a part
  // names.
  explicit SkinAssembly(const std::map<HumanoidBone, int>& index) : index_(index) {}

  /// `bones` pairs each bone with its parent among them (or none); the part's vertices go to the nearest.
  void Add(const MeshBuilder& part, const std::vector<std::pair<HumanoidBone, HumanoidBone>>& bones,
           const std::map<HumanoidBone, std::pair<Vector3, Vector3>>& segments, float blend = 0.05f) {
    std::vector<BoneSegment> local;
    for (const auto& [bone, parent] : bones) {
      // Stays -1 when the parent is not in this part's list, as with `LastBone`, so a part can
      // start in the middle of the skeleton.
      int parentIndex = -1;
      for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].first == parent) parentIndex = static_cast<int>(i);
      }
      const auto& [start, end] = segments.at(bone);
      // Kept in the order of `bones`, because the weights come back numbered by place in this
      // list.
      local.push_back({start, end, parentIndex});
    }
    const MeshData& data = part.Data();
    for (BoneWeights weights : WeightsByNearestBone(data, local, blend)) {
      // Turns a place in the part's list into the bone's number in the whole skeleton. For the
      // left arm's list, place 1 is the upper arm, which is bone 7 of the plan.
      for (auto& b : weights.bones) b = static_cast<std::uint16_t>(index_.at(bones.at(b).first));
      weights_.push_back(weights);
    }
    // Taken before the part's vertices go in: it is the shift for the part's indices. With 100
    // vertices present, index 3 becomes 103.
    const std::size_t first = mesh_.vertices.size();
    mesh_.vertices.insert(mesh_.vertices.end(), data.vertices.begin(), data.vertices.end());
    for (std::uint32_t i : data.indices) mesh_.indices.push_back(static_cast<std::uint32_t>(first + i));
    for (const BlendShape& shape : data.blendShapes) {
      // Parts added since this shape was last used did not move with it, so their vertices are
      // filled in with zero offsets before this part's offsets follow.
      shapes_[shape.name].resize(first);
      shapes_[shape.name].insert(shapes_[shape.name].end(), shape.offsets.begin(), shape.offsets.end());
    }
  }

  // The order of `shapeOrder` gives the blend shapes their indices. The mesh is moved out, so call
  // this once, after the last part.
  MeshData Build(const std::vector<std::string>& shapeOrder) {
    for (const std::string& name : shapeOrder) {
      // A name that no part has used gives a shape that moves nothing, not an error. Names given
      // to `AddBlendShape` must therefore match the requested ones exactly.
      std::vector<Vector3> offsets = shapes_[name];
      // Covers the parts that were added after the last one with this shape.
      offsets.resize(mesh_.vertices.size());
      mesh_.blendShapes.push_back({name, std::move(offsets)});
    }
    return std::move(mesh_);
  }

  // One entry for each vertex, in the order of the mesh. Moved out, so this too works once.
  std::vector<BoneWeights> TakeWeights() { return std::move(weights_); }

 private:
  const std::map<HumanoidBone, int>& index_;
  MeshData mesh_;
  std::vector<BoneWeights> weights_;
  // Offsets by shape name. A list may be shorter than the mesh until `Build` fills it up.
  std::map<std::string, std::vector<Vector3>> shapes_;
};

/// An eyelid that closes over an eye at `centre`: a skin shell over the top that turns down about x.
MeshBuilder EyeWithLid(Vector3 centre, float radius, const std::string& shape) {
  MeshBuilder eye = shapes::Sphere(radius, 14).Paint(kEyeWhite);
  // The pupil reaches 0.62 + 0.55 = 1.17 radii forward, so it stands out of the white.
  eye.Add(shapes::Sphere(radius * 0.55f, 10).Paint(kPupil).Move({0, 0, radius * 0.62f}));
  eye.Move(centre);
  // Tilted while still at the origin, so that the eye's centre is the hinge; the shell is a little
  // larger than the eye to clear the white.
  MeshBuilder lid = shapes::Dome(radius * 1.12f, 14).Paint(kSkin).Rotate({-35, 0, 0}).Move(centre);
  // Turning about x by 100 degrees brings the open lid from 35 degrees behind upright to 65
  // degrees in front of it.
  const Quaternion shut = Quaternion::AngleAxis(100, Vector3::Right());
  lid.AddBlendShape(shape, [centre, shut](Vector3 p) { return centre + shut * (p - centre); });
  MeshBuilder both = std::move(eye);
  MeshData data = both.Data();
  // The eye itself does not move with the lid.
  BlendShape still{shape, std::vector<Vector3>(data.vertices.size())};
  MeshData lidData = lid.Data();
  const std::size_t first = data.vertices.size();
  data.vertices.insert(data.vertices.end(), lidData.vertices.begin(), lidData.vertices.end());
  for (std::uint32_t i : lidData.indices) data.indices.push_back(static_cast<std::uint32_t>(first + i));
  // The lid's offsets follow the eye's zeros, in the same order as the vertices were joined, so
  // that each offset meets its own vertex.
  still.offsets.insert(still.offsets.end(), lidData.blendShapes[0].offsets.begin(),
                       lidData.blendShapes[0].offsets.end());
  data.blendShapes = {still};
  return MeshBuilder(std::move(data));
}

}  // namespace

AvatarFigure BuildAvatarFigure(SceneObject& root, Color shirt) {
  const std::vector<BonePlan> plan = Plan();
  SceneObject& armature = root.AddChild("Armature");
  Humanoid& humanoid = root.Add<Humanoid>();
  std::map<HumanoidBone, Ref<SceneObject>> objects;
  std::map<HumanoidBone, std::pair<Vector3, Vector3>> segments;
  std::map<HumanoidBone, int> index;
  std::vector<Ref<SceneObject>> bones;
  for (const BonePlan& entry : plan) {
    // `at` throws if a bone is listed before its parent.
    SceneObject& parent = entry.parent == LastBone ? armature : *objects.at(entry.parent);
    SceneObject& object = parent.AddChild(EnumName(entry.bone));
    // The plan is in the figure's own space, wherever the figure stands.
    object.SetPosition(root.TransformPoint(entry.at));
    object.SetRotation(root.Rotation() * Orient(entry.next - entry.at, entry.forward));
    objects[entry.bone] = object;
    segments[entry.bone] = {entry.at, entry.next};
    humanoid.SetBone(entry.bone, object);
    // Read before the push, so the number is the bone's own place in `bones`, which the renderer
    // uses too.
    index[entry.bone] = static_cast<int>(bones.size());
    bones.push_back(object);
  }

  SkinAssembly skin(index);
  // The trunk: trousers over the hips, the shirt above, a neck.
  MeshBuilder trunk = shapes::Lathe({{0, 0.70f},
                                     {0.13f, 0.72f},
                                     {0.155f, 0.80f},
                                     {0.15f, 0.90f},
                                     {0.145f, 0.98f},
                                     {0.16f, 1.08f},
                                     {0.155f, 1.16f},
                                     {0.10f, 1.205f},
                                     {0, 1.215f}},
                                    20, 70)
                          .Scale({1, 1, 0.72f})
                          .Paint([shirt](const Vertex& v) { return v.position.y < 0.86f ? kTrousers : shirt; });
  // The hips have no parent in this list; the other three name theirs, so the trunk bends smoothly
  // along the spine.
  skin.Add(trunk, {{Hips, LastBone}, {Spine, Hips}, {Chest, Spine}, {UpperChest, Chest}}, segments, 0.06f);
  // Bridges the gap between the top of the trunk at 1.215 and the underside of the head at 1.40 -
  // 0.13 * 1.05 = 1.2635. With one bone listed, the part moves rigidly.
  skin.Add(shapes::Cylinder(0.045f, 0.16f, 12).Paint(kSkin).Move({0, 1.24f, 0}), {{Neck, LastBone}}, segments);

  // The head: a round face with hair, ears, cheeks, eyes with lids, and a mouth that opens and smiles.
  MeshBuilder head = shapes::Sphere(0.13f, 24).Scale({1, 1.05f, 0.95f}).Paint(kSkin).Move({0, 1.40f, 0});
  // Slightly larger than the head and tilted back, which leaves the face free.
  head.Add(shapes::Dome(0.138f, 24).Scale({1, 1.0f, 1}).Rotate({-18, 0, 0}).Paint(kHair).Move({0, 1.41f, -0.012f}));
  // Modelled on the right and mirrored for the other side, as are the cheeks.
  head.Add(shapes::Sphere(0.03f, 10).Scale({0.6f, 1, 1}).Paint(kSkin).Move({0.128f, 1.39f, 0}).MirrorX());
  head.Add(shapes::Sphere(0.022f, 10).Scale({1, 0.6f, 0.4f}).Paint(kCheek).Move({0.068f, 1.365f, 0.105f}).MirrorX());
  skin.Add(head, {{Head, LastBone}}, segments);
  // The shape names here and on the mouth must be those of the FigureShape values, by which the
  // mesh is built below.
  skin.Add(EyeWithLid({-0.045f, 1.42f, 0.102f}, 0.024f, "LeftEyeClosed"), {{Head, LastBone}}, segments);
  skin.Add(EyeWithLid({0.045f, 1.42f, 0.102f}, 0.024f, "RightEyeClosed"), {{Head, LastBone}}, segments);
  MeshBuilder mouth = shapes::Sphere(0.03f, 14).Scale({1, 0.28f, 0.35f}).Paint(kLips).Move({0, 1.345f, 0.118f});
  // The same point that the mouth was moved to; both shapes stretch about it.
  const Vector3 lips{0, 1.345f, 0.118f};
  // Half the mouth's height goes from 0.0084 to about 0.027, while its width shrinks to 0.8.
  mouth.AddBlendShape("MouthOpen", [lips](Vector3 p) {
    return lips + Vector3{(p - lips).x * 0.8f, (p - lips).y * 3.2f, (p - lips).z};
  });
  // The lift grows with the square of the distance from the middle: a corner at 0.03 rises by
  // 0.0081, and the middle stays put.
  mouth.AddBlendShape("Smile", [lips](Vector3 p) {
    const Vector3 d = p - lips;
    return lips + Vector3{d.x * 1.35f, d.y + d.x * d.x * 9, d.z};
  });
  skin.Add(mouth, {{Head, LastBone}}, segments);

  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const float x = left ? -1.0f : 1.0f;
    auto bone = [&](HumanoidBone l, HumanoidBone r) { return left ? l : r; };
    // Sleeve and arm: one tube from the shoulder to the wrist, which bends at the elbow.
    std::vector<Vector3> arm;
    // Starts inside the trunk, which is 0.155 wide to each side at this height, so the seam is
    // hidden. The close steps give the tube rings to bend with at the elbow.
    for (float t = 0.1f; t <= 0.625f; t += 0.025f) arm.push_back({t * x, 1.16f, 0});
    MeshBuilder limb = shapes::Tube(arm, 0.05f, 0.034f, 12).Paint([shirt](const Vertex& v) {
      return std::abs(v.position.x) < 0.30f ? shirt : kSkin;
    });
    skin.Add(limb,
             {{bone(LeftShoulder, RightShoulder), LastBone},
              {bone(LeftUpperArm, RightUpperArm), bone(LeftShoulder, RightShoulder)},
              {bone(LeftLowerArm, RightLowerArm), bone(LeftUpperArm, RightUpperArm)}},
             segments, 0.06f);
    // The palm, then each digit as a tube over its three bones.
    MeshBuilder palm =
        shapes::RoundedBox({0.085f, 0.028f, 0.075f}, 0.013f, 3).Paint(kSkin).Move({0.662f * x, 1.16f, 0.008f});
    skin.Add(palm, {{bone(LeftHand, RightHand), LastBone}}, segments);
    const HumanoidBone firstFinger = bone(LeftThumbProximal, RightThumbProximal);
    for (int digit = 0; digit < 5; ++digit) {
      std::vector<Vector3> path;
      std::vector<std::pair<HumanoidBone, HumanoidBone>> chain;
      HumanoidBone parent = LastBone;
      for (int k = 0; k < 3; ++k) {
        const auto self = static_cast<HumanoidBone>(int(firstFinger) + digit * 3 + k);
        const auto& [start, end] = segments.at(self);
        // Takes points at 0, 1/3 and 2/3 of each bone. The end is left out because the next bone
        // starts there, and a doubled point would give the tube a step without length. With the
        // tip added, a digit has 10 points.
        for (int step = 0; step < 3; ++step) path.push_back(Lerp(start, end, step / 3.0f));
        if (k == 2) path.push_back(end);
        chain.emplace_back(self, parent);
        parent = self;
      }
      const float radius = digit == 0 ? 0.012f : 0.0105f;
      // The blend is far narrower than the default 0.05, which is longer than any finger bone and
      // would smear each joint over its neighbours.
      skin.Add(shapes::Tube(path, radius, radius * 0.85f, 8).Paint(kSkin), chain, segments, 0.012f);
    }
    // Trouser leg and shin as one tube, then the shoe.
    std::vector<Vector3> leg;
    // From inside the trunk down to the ankle: 25 rings, the last at 0.80 - 24 * 0.03 = 0.08. The
    // limit lies a little lower, so that rounding cannot drop that ring.
    for (float y = 0.80f; y >= 0.075f; y -= 0.03f) leg.push_back({0.085f * x, y, 0});
    MeshBuilder legTube = shapes::Tube(leg, 0.07f, 0.048f, 12).Paint([](const Vertex& v) {
      return v.position.y > 0.2f ? kTrousers : kSkin;
    });
    skin.Add(legTube,
             {{bone(LeftUpperLeg, RightUpperLeg), LastBone},
              {bone(LeftLowerLeg, RightLowerLeg), bone(LeftUpperLeg, RightUpperLeg)}},
             segments, 0.06f);
    MeshBuilder shoe =
        shapes::RoundedBox({0.1f, 0.085f, 0.24f}, 0.04f, 3).Paint(kShoe).Move({0.085f * x, 0.045f, 0.05f});
    // Slightly wider and longer than the shoe, so that it shows as a dark rim.
    shoe.Add(shapes::RoundedBox({0.104f, 0.022f, 0.245f}, 0.01f).Paint(kSole).Move({0.085f * x, 0.008f, 0.05f}));
    skin.Add(shoe, {{bone(LeftFoot, RightFoot), LastBone}, {bone(LeftToes, RightToes), bone(LeftFoot, RightFoot)}},
             segments, 0.03f);
  }

  // Has no offset from the root, so the coordinates that the parts were shaped in hold for the
  // mesh as they are.
  SceneObject& body = root.AddChild("Body");
  auto& renderer = body.Add<SkinnedMeshRenderer>();
  std::vector<std::string> order;
  // Must keep the order of the enum: others use a FigureShape's value as the blend shape's index,
  // so `Smile`, 3, has to come fourth.
  for (FigureShape shape :
       {FigureShape::LeftEyeClosed, FigureShape::RightEyeClosed, FigureShape::MouthOpen, FigureShape::Smile}) {
    order.push_back(EnumName(shape));
  }
  renderer.mesh = std::make_shared<Mesh>(skin.Build(order));
  renderer.bones = bones;
  renderer.SetMaterial(materials::Glossy());
  // Comes after the mesh and the bones are set, while the skeleton still stands in the T-pose. The
  // weights refer to bones by their place in `bones`.
  renderer.Bind(skin.TakeWeights());
  return {humanoid, renderer, armature};
}

}  // namespace orvessa::content
