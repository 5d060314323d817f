#pragma once

#include <span>

#include "engine/messages/device_camera.h"
#include "engine/messages/landmarks.h"
#include "simulator/analysis/analyzer.h"

/// Joints and the camera in the engine's wire form.
namespace orvessa::simulator {

constexpr engine::Handedness HandednessOf(Side side) {
  return side == Side::Left ? engine::Handedness::Left : engine::Handedness::Right;
}

engine::Rotation RotationOf(const Lens& lens);
/// The camera is the world's origin.
engine::DeviceCamera CameraOf(const Lens& lens);

template <class Result>
void DescribeCamera(Result& result, const Lens& lens) {
  result.SetCamera(CameraOf(lens));
  result.SetRotation(RotationOf(lens));
}

/// Joints beyond the picture's edge are estimated, with a low score.
engine::Landmarks BodyBlock(const Capture& capture, std::span<const int> labels);
/// Under side-free names, with the side in each header.
engine::Landmarks HandsBlock(const Lens& lens, std::span<const FoundHand> hands);
/// Under the names of the hand's own side.
engine::Landmarks SidedHandBlock(const Lens& lens, const FoundHand& hand);
/// The face mesh's slots: the nose, the eyes, the ears and the mouth's corners (left before right), then a grid of
/// 19 rows by 20 columns over the front of the head, in which slots 386 and 374 are the left eye's upper and lower
/// lids, 159 and 145 the right eye's, and 13 and 14 the upper and lower inner lips. It ends with slot 386, so that a
/// result with a mesh and two people fits the engine's event buffer.
inline constexpr int kFaceMeshColumns = 20, kFaceMeshRows = 19;
inline constexpr int kFaceMeshSize = 387;
/// Centimetres in the face's own space, with the block's transform placing it in the camera's. Without `mesh`, only
/// the seven named landmarks.
engine::Landmarks FaceBlock(const Capture& capture, std::span<const int> labels, bool mesh = true);

}  // namespace orvessa::simulator
