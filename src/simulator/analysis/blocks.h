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
/// A coarse mesh: the nose, then the eyes, the ears and the mouth's corners, left before right.
engine::Landmarks FaceBlock(const Capture& capture, std::span<const int> labels);

}  // namespace orvessa::simulator
