#include "simulator/analysis/blocks.h"

#include <algorithm>

#include "pose/landmarks/landmarks_builder.h"

namespace orvessa::simulator {
namespace {

constexpr std::int64_t kInCameraSpace =
    engine::LandmarkMetadataFlag::Flag3D | engine::LandmarkMetadataFlag::CoordinateSystemCamera;
constexpr float kSeenScore = 0.95f;
constexpr float kEstimatedScore = 0.05f;

void AddObject(pose::LandmarksBuilder& block, pose::ObjectHeader header, const Lens& lens, const Skeleton& skeleton,
               std::span<const Joint> joints) {
  const auto seen = std::ranges::count_if(joints, [&](Joint joint) { return lens.Sees(skeleton[joint]); });
  header.score = std::lerp(0.5f, kSeenScore, float(seen) / float(joints.size()));
  block.AddObject(header);
  for (int slot = 0; Joint joint : joints) {
    if (skeleton.Has(joint))
      block.Set(slot, skeleton[joint], lens.Sees(skeleton[joint]) ? kSeenScore : kEstimatedScore);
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
  camera.MutableIntrinsicsMatrix().MutableM() = {
      focal, 0, 0, 0, focal, 0, float(lens.width) / 2, float(lens.height) / 2, 1};
  camera.MutableCameraPose().MutableM() = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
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

engine::Landmarks FaceBlock(const Capture& capture, std::span<const int> labels) {
  constexpr std::array kFace{Joint::Nose,     Joint::LeftEye,         Joint::RightEye,        Joint::LeftEar,
                             Joint::RightEar, Joint::LeftMouthCorner, Joint::RightMouthCorner};
  return PeopleBlock(capture, labels, kFace);
}

engine::Landmarks HandsBlock(const Lens& lens, std::span<const FoundHand> hands) {
  auto names = HandJoints(Side::Left);
  for (Joint& name : names) name = pose::RemoveHandedness(name);
  pose::LandmarksBuilder block(names, kInCameraSpace | engine::LandmarkMetadataFlag::PerObjectHandedness);
  for (const FoundHand& hand : hands) AddHand(block, lens, hand);
  return block.Build();
}

engine::Landmarks SidedHandBlock(const Lens& lens, const FoundHand& hand) {
  const auto names = HandJoints(hand.side);
  pose::LandmarksBuilder block(names, kInCameraSpace);
  AddHand(block, lens, hand);
  return block.Build();
}

}  // namespace orvessa::simulator
