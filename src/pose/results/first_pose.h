#pragma once

#include "engine/messages/fwd.h"
#include "engine/schema/public_event.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::pose {

/// The result's first person (or first hand) in that system; null when it has none.
LandmarksContainer::Ptr FirstPose(const engine::KeyPointPose3dResult& result,
                                  CoordinateSystem system = CoordinateSystem::World);
LandmarksContainer::Ptr FirstPose(const engine::HolisticPose3DResult& result,
                                  CoordinateSystem system = CoordinateSystem::World);
LandmarksContainer::Ptr FirstPose(const engine::KeyPointPose2dResult& result,
                                  CoordinateSystem system = CoordinateSystem::World);
LandmarksContainer::Ptr FirstPose(const engine::HandPoseResult& result,
                                  CoordinateSystem system = CoordinateSystem::World);

/// The first person of a 3D body result or a holistic result, in world coordinates.
/// Null for any other event and for a result without poses.
LandmarksContainer::Ptr FirstWorldPose(const engine::PublicEvent& event);

}  // namespace orvessa::pose
