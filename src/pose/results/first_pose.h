#pragma once

#include "engine/schema/public_event.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::pose {

/// The first person of a 3D body result or a holistic result, in world coordinates.
/// Null for any other event and for a result without poses.
LandmarksContainer::Ptr FirstWorldPose(const engine::PublicEvent& event);

}  // namespace orvessa::pose
