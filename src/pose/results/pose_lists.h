#pragma once

#include <span>

#include "pose/containers/poses.h"

/// How the engine's results turn their blocks into poses in camera coordinates. A null block holds no poses; an
/// incomplete one, or an index outside it, throws `std::out_of_range`.
namespace orvessa::pose {

template <class T>
using PoseList = std::vector<PosePtr<T>>;

/// One pose for each entry of `relevantObjectIndices`, with its header's label as the person id.
PoseList<BodyPose> MakeBodyPoses(const std::shared_ptr<const engine::Landmarks>& landmarks,
                                 std::span<const int> relevantObjectIndices);
PoseList<HandPose> MakeHandPoses(const std::shared_ptr<const engine::Landmarks>& landmarks);
PoseList<FacePose> MakeFacePoses(const std::shared_ptr<const engine::Landmarks>& landmarks);

/// The first hand of that side, or null.
PosePtr<HandPose> FindHand(const PoseList<HandPose>& hands, Handedness side);

}  // namespace orvessa::pose
