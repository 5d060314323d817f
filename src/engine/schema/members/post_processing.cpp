// The app's world is the engine's with z negated. Only what is listed here is converted: the cameras of frame metadata,
// of 2D holistic results and inside holistic predictions stay as they arrive.

#include "engine/geometry/transform_utils.h"
#include "engine/messages/ball_location.h"
#include "engine/messages/extrapolated_ball_location.h"
#include "engine/messages/face_mesh_result.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "engine/messages/skeleton_pose3d_result.h"

namespace orvessa::engine {
namespace {

void ConvertCamera(auto& result) {
  if (!result.Camera()) throw MissingFieldError(DeviceCamera::kDescriptor.name);
  result.MutableCamera().PostProcess();
}

void ConvertLocation(auto& ball) {
  const float z = ball.Location()->Z();
  ball.MutableLocation().SetZ(-z);
}

}  // namespace

void DeviceCamera::PostProcess() {
  SetCameraPose(Float4x4(TransformUtils::FlipZTransform * *CameraPose()));
  SetViewMatrix(Float4x4(*ViewMatrix() * TransformUtils::FlipZTransform));
}

void KeyPointPose2dResult::PostProcess() { ConvertCamera(*this); }
void KeyPointPose3dResult::PostProcess() { ConvertCamera(*this); }
void HandPoseResult::PostProcess() { ConvertCamera(*this); }
void FaceMeshResult::PostProcess() { ConvertCamera(*this); }
void SkeletonPose3dResult::PostProcess() { ConvertCamera(*this); }
void HolisticPose3DResult::PostProcess() { ConvertCamera(*this); }

void BallLocation::PostProcess() { ConvertLocation(*this); }
void ExtrapolatedBallLocation::PostProcess() { ConvertLocation(*this); }

void Landmarks::PostProcess() {}
void HolisticPosePrediction::PostProcess() {}

}  // namespace orvessa::engine
