/*
 * Packs the skeletons and hands of a capture into landmark blocks, and describes the lens as a
 * device camera. Body and hand blocks hold camera-space points and share one path that scores each
 * object and fills its slots; the face block keeps its points in the first face's own space, with
 * the transform back. A point out of the lens's sight stays in, with a low score.
 */
#include "simulator/analysis/blocks.h"

#include <algorithm>
#include <cmath>

#include "pose/landmarks/landmarks_builder.h"

namespace orvessa::simulator {
namespace {

constexpr std::int64_t kInCameraSpace =
    engine::LandmarkMetadataFlag::Flag3D | engine::LandmarkMetadataFlag::CoordinateSystemCamera;
constexpr float kSeenScore = 0.95f;
constexpr float kEstimatedScore = 0.05f;

void AddObject(pose::LandmarksBuilder& block, pose::ObjectHeader header, const Lens& lens, const Skeleton& skeleton,
               std::span<const Joint> joints) {
  // The joints must not be empty, as the share in sight divides by their number. With half in
  // sight the object scores 0.725, midway between 0.5 and 0.95.
  const auto seen = std::ranges::count_if(joints, [&](Joint joint) { return lens.Sees(skeleton[joint]); });
  header.score = std::lerp(0.5f, kSeenScore, float(seen) / float(joints.size()));
  block.AddObject(header);
  for (int slot = 0; Joint joint : joints) {
    if (skeleton.Has(joint))
      block.Set(slot, skeleton[joint], lens.Sees(skeleton[joint]) ? kSeenScore : kEstimatedScore);
    // Advances past an absent joint too, whose slot stays unset, so that slots keep matching the
    // block's joint list.
    ++slot;
  }
}

engine::Landmarks PeopleBlock(const Capture& capture, std::span<const int> labels, std::span<const Joint> joints) {
  pose::LandmarksBuilder block(joints, kInCameraSpace);
  for (int region = 0; int label : labels) {
    AddObject(block, {.label = label, .regionOfInterestIndex = region++}, capture.lens, capture.people.at(label),
              joints);
  }
  return block.Build();
}

void AddHand(pose::LandmarksBuilder& block, const Lens& lens, const FoundHand& hand) {
  AddObject(block, {.handedness = HandednessOf(hand.side), .label = hand.label}, lens, hand.joints,
            HandJoints(hand.side));
}

}  // namespace

engine::Rotation RotationOf(const Lens& lens) { return engine::Rotation(lens.sensorDegrees / 90); }

engine::DeviceCamera CameraOf(const Lens& lens) {
  const float focal = lens.FocalLength();
  engine::DeviceCamera camera;
  // Column by column: the focal length on the diagonal, then the image's middle as the principal
  // point in the last column.
  camera.MutableIntrinsicsMatrix().MutableM() = {
      focal, 0, 0, 0, focal, 0, float(lens.width) / 2, float(lens.height) / 2, 1};
  camera.MutableCameraPose().MutableM() = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // A view matrix is the inverse of the camera's pose; a plain copy serves only because the pose
  // is the identity.
  camera.SetViewMatrix(*camera.CameraPose());
  camera.MutableImageDimension().SetWidth(lens.width);
  camera.MutableImageDimension().SetHeight(lens.height);
  camera.SetSensorRotation(RotationOf(lens));
  camera.SetLensFacing(lens.frontFacing ? engine::LensFacing::Front : engine::LensFacing::Back);
  return camera;
}

engine::Landmarks BodyBlock(const Capture& capture, std::span<const int> labels) {
  return PeopleBlock(capture, labels, kBodyJoints);
}

namespace {

// These take the first seven slots of a face block in this order, with or without the mesh, whose
// slots follow.
constexpr std::array kFaceJoints{Joint::Nose,     Joint::LeftEye,         Joint::RightEye,        Joint::LeftEar,
                                 Joint::RightEar, Joint::LeftMouthCorner, Joint::RightMouthCorner};

/// The face's own space: centimetres from the middle of the ears, x toward the person's left, y up, z forward.
Matrix4x4 FaceModel(const Skeleton& person) {
  const Vector3 middle = person.Between(Joint::LeftEar);
  const Vector3 left = (person[Joint::LeftEar] - person[Joint::RightEar]).Normalized();
  const Vector3 forward = (person[Joint::Nose] - middle).Normalized();
  const Vector3 up = Cross(forward, left).Normalized();
  // The nose's direction need not be square to the line of the ears, so forward is recomputed from
  // left and up. The scale turns centimetres into the skeleton's units: 6.5 becomes 0.065.
  return Matrix4x4::TRS(middle, Quaternion::LookRotation(Cross(left, up), up), Vector3::One() * 0.01f);
}

/// How far a smile has drawn the mouth's corners apart, 0..1.
float SmileOf(const Skeleton& person) {
  // Corners 0.06 apart give 0, 0.07 gives 0.5, and 0.08 or more gives 1.
  return Clamp01((Distance(person[Joint::LeftMouthCorner], person[Joint::RightMouthCorner]) - 0.06f) / 0.02f);
}

/// A point of the mesh, in the face's space. Most lie on a grid over the front of the head; the eyelids and the inner
/// lips have their own slots, whose gaps open and close: the lips part as the smile grows, and the eyes narrow.
Vector3 FacePoint(int slot, float smile) {
  const float lidGap = 0.65f - 0.06f * smile, lipGap = 0.2f + 0.8f * smile;
  const Vector3 leftEye{3.2f, 2.5f, 8.4f}, rightEye{-3.2f, 2.5f, 8.4f}, lips{0, -5, 8.9f};
  switch (slot) {
    case 386:
      return leftEye + Vector3{0, lidGap / 2, 0.3f};
    case 374:
      // Subtracting the negative z puts this lid 0.3 forward, like the upper one.
      return leftEye - Vector3{0, lidGap / 2, -0.3f};
    case 159:
      return rightEye + Vector3{0, lidGap / 2, 0.3f};
    case 145:
      return rightEye - Vector3{0, lidGap / 2, -0.3f};
    case 13:
      return lips + Vector3{0, lipGap / 2, 0};
    case 14:
      return lips - Vector3{0, lipGap / 2, 0};
    default:
      break;
  }
  // The slots after the joints fill the grid row by row, each from the person's right to the left,
  // and the rows rise from y -10.5 to 8.5.
  const int cell = slot - int(kFaceJoints.size());
  const float u = float(cell % kFaceMeshColumns) / float(kFaceMeshColumns - 1) * 2 - 1;
  const float v = float(cell / kFaceMeshColumns) / float(kFaceMeshRows - 1) * 2 - 1;
  // Deepest in the middle, at 1; the floor keeps the root real at the corners, where 1 - 0.7 - 0.6
  // is -0.3.
  const float depth = std::sqrt(std::max(0.05f, 1 - 0.7f * u * u - 0.6f * v * v));
  return {6.5f * u, 9.5f * v - 1, 9.2f * depth};
}

}  // namespace

engine::Landmarks FaceBlock(const Capture& capture, std::span<const int> labels, bool mesh) {
  auto metadata = std::make_shared<engine::LandmarkModelMetadata>(std::span<const Joint>(kFaceJoints));
  metadata->SetFlags(kInCameraSpace);
  const int size = mesh ? kFaceMeshSize : int(kFaceJoints.size());
  pose::LandmarksBuilder block(size, metadata);
  // One space for the block: that of the first face, in which the others are placed too.
  const Matrix4x4 model = labels.empty() ? Matrix4x4::Identity() : FaceModel(capture.people.at(labels.front()));
  const Matrix4x4 toModel = model.Inverse();
  for (int region = 0; int label : labels) {
    const Skeleton& person = capture.people.at(label);
    const auto seen = std::ranges::count_if(kFaceJoints, [&](Joint joint) { return capture.lens.Sees(person[joint]); });
    block.AddObject({.score = std::lerp(0.5f, kSeenScore, float(seen) / float(kFaceJoints.size())),
                     .label = label,
                     .regionOfInterestIndex = region++});
    // All points of a face share one score, decided by whether the nose is in sight.
    const float score = capture.lens.Sees(person[Joint::Nose]) ? kSeenScore : kEstimatedScore;
    for (std::size_t slot = 0; slot < kFaceJoints.size(); ++slot) {
      if (person.Has(kFaceJoints[slot]))
        block.Set(int(slot), toModel.MultiplyPoint3x4(person[kFaceJoints[slot]]), score);
    }
    // The mesh moves with the first face's space; another face's mesh is carried into it.
    const Matrix4x4 own = toModel * FaceModel(person);
    const float smile = SmileOf(person);
    for (int slot = int(kFaceJoints.size()); slot < size; ++slot) {
      block.Set(slot, own.MultiplyPoint3x4(FacePoint(slot, smile)), score);
    }
  }
  // The points were stored in the first face's space; this transform takes them back to camera
  // space.
  block.SetTransform(model);
  return block.Build();
}

engine::Landmarks HandsBlock(const Lens& lens, std::span<const FoundHand> hands) {
  auto names = HandJoints(Side::Left);
  // Left and right hands share these slots, so the names lose their side and each object states
  // its own. This relies on HandJoints listing both sides in the same order.
  for (Joint& name : names) name = pose::RemoveHandedness(name);
  pose::LandmarksBuilder block(names, kInCameraSpace | engine::LandmarkMetadataFlag::PerObjectHandedness);
  for (const FoundHand& hand : hands) AddHand(block, lens, hand);
  return block.Build();
}

engine::Landmarks SidedHandBlock(const Lens& lens, const FoundHand& hand) {
  const auto names = HandJoints(hand.side);
  // The names keep their side here, so the per-object flag isn't needed.
  pose::LandmarksBuilder block(names, kInCameraSpace);
  AddHand(block, lens, hand);
  return block.Build();
}

}  // namespace orvessa::simulator
