/*
 * Converts the joint positions of each tracked person into joint rotations relative to the parent,
 * bone offsets and foot contact scores. The table in Model drives it all: Metadata describes it to
 * the receiver, and SkeletonOf walks it once for rotations in the camera's space and again to make
 * them local. SkeletonPose3d puts both into one result, once the findings have depth and people.
 */
#include <array>

#include "engine/messages/skeleton_pose3d_result.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/blocks.h"

/// The skeleton model: 34 joints whose rotations turn a T-pose that faces the camera into the body's pose. Every
/// joint's rest rotation is the identity.
namespace orvessa::simulator {
namespace {

using engine::LandmarkDefinition;

/// Each joint: its parent, the joint at which its bone starts and the one toward which it points. A joint without a
/// bone of its own (an end) points nowhere.
struct ModelJoint {
  // An index into the same table, or -1 for the root. A parent must stand before its children,
  // because the rotations are worked out in table order and an end copies its parent's.
  int parent;
  // The start also gives the joint its position, from which the bone offsets are taken.
  Joint start, toward;
  Vector3 restDirection;  ///< In the camera's space, for a T-pose that faces the camera.
};

constexpr Joint kNone = Joint::None;
constexpr Vector3 kUp{0, 1, 0}, kDown{0, -1, 0}, kLeft{1, 0, 0}, kRight{-1, 0, 0}, kFront{0, 0, 1};

// A row's position is its joint index, which parents, contact joints and the metadata refer to.
// Inserting a row means renumbering the parents after it and kContactJoints.
const std::array<ModelJoint, 34>& Model() {
  static const std::array<ModelJoint, 34> model{{
      {-1, Joint::Hip, Joint::Neck, kUp},                                              // 0 hips
      {0, Joint::LeftHip, Joint::LeftKnee, kDown},                                     // 1
      {1, Joint::LeftKnee, Joint::LeftAnkle, kDown},                                   // 2
      {2, Joint::LeftAnkle, Joint::LeftBigToe, kFront},                                // 3
      {3, Joint::LeftBigToe, kNone, kFront},                                           // 4
      {4, kNone, kNone, kFront},                                                       // 5
      {0, Joint::RightHip, Joint::RightKnee, kDown},                                   // 6
      {6, Joint::RightKnee, Joint::RightAnkle, kDown},                                 // 7
      {7, Joint::RightAnkle, Joint::RightBigToe, kFront},                              // 8
      {8, Joint::RightBigToe, kNone, kFront},                                          // 9
      {9, kNone, kNone, kFront},                                                       // 10
      {0, Joint::Hip, Joint::Neck, kUp},                                               // 11 spine
      {11, Joint::Hip, Joint::Neck, kUp},                                              // 12 chest
      {12, Joint::Neck, Joint::Head, kUp},                                             // 13 upper chest
      {13, Joint::Neck, Joint::LeftShoulder, kLeft},                                   // 14
      {14, Joint::LeftShoulder, Joint::LeftElbow, kLeft},                              // 15
      {15, Joint::LeftElbow, Joint::LeftWrist, kLeft},                                 // 16
      {16, Joint::LeftWrist, Joint::LeftMiddleFingerBaseKnuckle, kLeft},               // 17
      {17, Joint::LeftIndexFingerBaseKnuckle, Joint::LeftIndexFingerTip, kLeft},       // 18
      {17, Joint::LeftLittleFingerBaseKnuckle, Joint::LeftLittleFingerTip, kLeft},     // 19
      {13, Joint::Neck, Joint::Head, kUp},                                             // 20 neck
      {20, Joint::Head, kNone, kUp},                                                   // 21 head
      {21, kNone, kNone, kUp},                                                         // 22
      {13, Joint::Neck, Joint::RightShoulder, kRight},                                 // 23
      {23, Joint::RightShoulder, Joint::RightElbow, kRight},                           // 24
      {24, Joint::RightElbow, Joint::RightWrist, kRight},                              // 25
      {25, Joint::RightWrist, Joint::RightMiddleFingerBaseKnuckle, kRight},            // 26
      {26, Joint::RightIndexFingerBaseKnuckle, Joint::RightIndexFingerTip, kRight},    // 27
      {26, Joint::RightLittleFingerBaseKnuckle, Joint::RightLittleFingerTip, kRight},  // 28
      {28, kNone, kNone, kRight},                                                      // 29
      {21, Joint::LeftEye, kNone, kFront},                                             // 30
      {21, Joint::RightEye, kNone, kFront},                                            // 31
      {21, kNone, kNone, kUp},                                                         // 32
      {21, kNone, kNone, kUp},                                                         // 33
  }};
  return model;
}

/// The joints at which contacts are judged: the ankles.
constexpr std::array kContactJoints{3, 8};
// Belongs with kContactHeight: a foot at just that height above the lower one scores exactly this
// value.
constexpr float kContactThreshold = 0.5f;
/// How far above the lower foot a foot still counts as on the floor, in metres.
constexpr float kContactHeight = 0.06f;

/// The turn from the rest pose to the pose, about the bone and the body's forward axis.
Quaternion TurnOf(Vector3 rest, Vector3 now, Vector3 restAcross, Vector3 across) {
  // So short a bone has no usable direction, so the joint counts as unturned.
  if (now.Length() < 1e-4f) return {};
  // Undoes the frame of the rest pose, then applies the present one; if both are equal they cancel
  // to the identity. The bone's direction is met exactly, while the second axis only settles the
  // roll about it.
  return Quaternion::LookRotation(now, across) * Quaternion::LookRotation(rest, restAcross).Inverse();
}

engine::SkeletonModelMetadata Metadata() {
  engine::SkeletonModelMetadata metadata;
  for (const ModelJoint& joint : Model()) {
    metadata.MutableParents().push_back(joint.parent);
    // The identity as x, y, z, w. The list is flat, four numbers a joint, so 136 for the 34
    // joints.
    metadata.MutablePreRotations().insert(metadata.MutablePreRotations().end(), {0, 0, 0, 1});
  }
  for (int index = 0; const ModelJoint& joint : Model()) {
    // Hip and Neck start several rows, such as 0, 11 and 12 for Hip, and would give duplicate
    // keys. Each other start occurs once, so LeftAnkle maps to 3 alone.
    if (joint.start != kNone && joint.start != Joint::Hip && joint.start != Joint::Neck) {
      auto& entry = metadata.MutableLandmarkDefinitionToIndex().emplace_back();
      entry.SetKey(joint.start);
      entry.SetValue(index);
    }
    // Counts skipped rows too, so that the value remains the row's position.
    ++index;
  }
  metadata.MutableContactJointIndices().assign(kContactJoints.begin(), kContactJoints.end());
  metadata.MutableContactJointsThresholds().assign(kContactJoints.size(), kContactThreshold);
  return metadata;
}

engine::Skeleton SkeletonOf(const simulator::Skeleton& body, int label) {
  engine::Skeleton skeleton;
  skeleton.SetLabel(label);
  skeleton.SetNumJoints(static_cast<int>(Model().size()));
  // The hip centre is derived from the hip joints through Between rather than read as a joint of
  // its own.
  auto at = [&](Joint joint) { return joint == Joint::Hip ? body.Between(Joint::LeftHip) : body[joint]; };
  const Vector3 hips = at(Joint::Hip);
  skeleton.MutableRootPosition().SetX(hips.x);
  skeleton.MutableRootPosition().SetY(hips.y);
  skeleton.MutableRootPosition().SetZ(hips.z);

  // The body's forward axis, from its hips: the reference about which each bone's roll is fixed.
  const Vector3 left = (body[Joint::LeftHip] - body[Joint::RightHip]).Normalized();
  const Vector3 up = (body[Joint::Neck] - hips).Normalized();
  // In the rest pose, left (1, 0, 0) and up (0, 1, 0) give (0, 0, 1), which is kFront, so an
  // upright person who faces the camera gets an unturned root.
  const Vector3 forward = Cross(left, up).Normalized();
  std::vector<Quaternion> world(Model().size());
  for (std::size_t i = 0; i < Model().size(); ++i) {
    const ModelJoint& joint = Model()[i];
    Quaternion turn;
    // The root has no parent to fall back on, so it is always computed from the line between hips
    // and neck.
    if (i == 0) {
      turn = TurnOf(kUp, up, kFront, forward);
    } else if (joint.start != kNone && joint.toward != kNone && body.Has(joint.start) && body.Has(joint.toward)) {
      const Vector3 bone = at(joint.toward) - at(joint.start);
      // The roll reference must not be parallel to the bone. The feet (rows 3 and 8) rest along
      // kFront, where the product is 1, so they use up; a shin points down, gets 0 and uses
      // forward.
      const bool alongForward = std::abs(Dot(joint.restDirection, kFront)) > 0.5f;
      turn = TurnOf(joint.restDirection, bone, alongForward ? kUp : kFront, alongForward ? up : forward);
    } else {
      // Also taken when the body lacks one of the bone's joints. The parent's entry is already
      // filled, and the local rotation becomes the identity: row 5 repeats row 4, which repeats
      // row 3.
      turn = world[joint.parent];  // An end keeps its parent's turn.
    }
    world[i] = turn;
  }
  for (std::size_t i = 0; i < Model().size(); ++i) {
    const int parent = Model()[i].parent;
    // A world rotation is the parent's world rotation times the local one, so the parent's inverse
    // leaves the local part. This needs the first loop to be complete.
    const Quaternion local = parent < 0 ? world[i] : world[parent].Inverse() * world[i];
    skeleton.MutableQuaternions().insert(skeleton.MutableQuaternions().end(), {local.x, local.y, local.z, local.w});
    Vector3 offset;
    // The offset is the plain difference of two positions in the present pose. Rows that share
    // their parent's start, such as 12 and 11, get zero.
    if (parent >= 0 && Model()[i].start != kNone && Model()[parent].start != kNone) {
      offset = at(Model()[i].start) - at(Model()[parent].start);
    }
    skeleton.MutableBoneOffsets().insert(skeleton.MutableBoneOffsets().end(), {offset.x, offset.y, offset.z});
  }
  // A foot stands while it is about as low as the lower one.
  const float lowest = std::min(body[Joint::LeftAnkle].y, body[Joint::RightAnkle].y);
  for (int index : kContactJoints) {
    // The lower foot scores 1, even in a jump, as height is measured from that foot and not from
    // the floor. A foot 0.03 m higher scores 1 - 0.03 / 0.12 = 0.75, one 0.06 m higher 0.5, and
    // from 0.12 m on it is 0.
    const float height = at(Model()[index].start).y - lowest;
    skeleton.MutableContactScores().push_back(Clamp01(1 - height / (2 * kContactHeight)));
  }
  return skeleton;
}

class SkeletonPose3d : public Analyzer {
 public:
  void Analyze(Findings& findings) override {
    if (!findings.hasDepth || !findings.people) return;
    auto& result = findings.Publish<engine::SkeletonPose3dResult>();
    DescribeCamera(result, findings.capture.lens);
    result.SetSkeletonModelMetadata(metadata_);
    for (int label : *findings.people) {
      result.MutableSkeletons().push_back(SkeletonOf(findings.capture.people.at(label), label));
    }
    // Holds the labels in the same order as the skeletons above.
    result.MutableActiveTracks() = *findings.people;
  }

 private:
  // Depends on the model alone, so it is built once and sent along with each result.
  engine::SkeletonModelMetadata metadata_ = Metadata();
};

}  // namespace

std::unique_ptr<Analyzer> MakeSkeletonPose3d(const Parameters&) { return std::make_unique<SkeletonPose3d>(); }

}  // namespace orvessa::simulator
