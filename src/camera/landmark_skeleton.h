#pragma once

#include "simulator/body/skeleton.h"
#include "simulator/capture.h"
#include "vision/hand_model.h"
#include "vision/pose_model.h"

namespace orvessa::camera {

/// The points below this visibility are left out of the skeleton, as hidden or outside the picture.
inline constexpr float kMinVisibility = 0.5f;

/// The body that the landmark model saw, in the camera space of the analysis. Each point projects through the lens
/// onto the pixel where the model saw it; its distance comes from the size of the body in metres against its size in
/// pixels, and from the model's depth of each point about the hips. The head, neck and hip centres are made from
/// their neighbours.
simulator::Skeleton ToSkeleton(const vision::BodyLandmarks& landmarks, const simulator::Lens& lens);

/// Sets the wrist and the joints of the fingers of the hand that the hand model saw, each projecting onto its pixel.
/// Their distances are the wrist's in the skeleton, or for a hand alone the one at which its palm has its size, and
/// the hand model's depth of each point about the wrist.
void AddHand(simulator::Skeleton& skeleton, const vision::HandLandmarks& hand, bool left, const simulator::Lens& lens);

}  // namespace orvessa::camera
