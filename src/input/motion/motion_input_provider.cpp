/*
 * Asks the engine for 3D body poses for each provider that does not override the request.
 */
#include "input/motion/motion_input_provider.h"

#include "engine/messages/key_point_pose3d_result.h"

namespace orvessa::input {

std::vector<engine::MessageType> MotionInputProvider::RequestedEvents() const {
  return engine::TypesOf<engine::KeyPointPose3dResult>();
}

}  // namespace orvessa::input
