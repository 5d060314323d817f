/*
 * Turns the members of the face descriptors into the key and value pairs that the engine reads.
 * The pairs are built anew from the current members at each call, without clamping or checks.
 * FacePose2dDetectorAnalytics has no override and so sends an empty set.
 */
#include "pose/descriptors/face_components.h"

namespace orvessa::pose {

// The keys are text of their own: renaming a member is harmless, but changing the quoted name
// changes what the engine is told.
engine::ComponentParameters FaceDetectorAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "FaceDetectionModelParam"), faceDetectionModelParam},
      {Key(kPoseComponents, "FaceDetectorTargetFPS"), faceDetectorTargetFPS},
      {Key(kPoseComponents, "FaceDetectorMaxConcurrency"), faceDetectorMaxConcurrency},
      {Key(kPoseComponents, "FaceDetectorMaximumInboundQueueSize"), faceDetectorMaximumInboundQueueSize},
      {Key(kPoseComponents, "FaceDetectorUsePersonROIs"), faceDetectorUsePersonROIs},
  };
}

engine::ComponentParameters FaceMeshDetectorAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "FaceMeshModelParam"), faceMeshModelParam},
      {Key(kPoseComponents, "FaceMeshTargetFPS"), faceMeshTargetFPS},
      {Key(kPoseComponents, "FaceMeshMaxConcurrency"), faceMeshMaxConcurrency},
      {Key(kPoseComponents, "FaceMeshMaximumInboundQueueSize"), faceMeshMaximumInboundQueueSize},
  };
}

// FacialExpressionMaxFaces and FacialExpressionFaceRegionScale have no counterpart in the mesh
// component; the other four settings do, under its own prefix.
engine::ComponentParameters FacialExpressionAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "FacialExpressionModelParam"), facialExpressionModelParam},
      {Key(kPoseComponents, "FacialExpressionFaceRegionScale"), facialExpressionFaceRegionScale},
      {Key(kPoseComponents, "FacialExpressionTargetFPS"), facialExpressionTargetFPS},
      {Key(kPoseComponents, "FacialExpressionMaxConcurrency"), facialExpressionMaxConcurrency},
      {Key(kPoseComponents, "FacialExpressionMaximumInboundQueueSize"), facialExpressionMaximumInboundQueueSize},
      {Key(kPoseComponents, "FacialExpressionMaxFaces"), facialExpressionMaxFaces},
  };
}

}  // namespace orvessa::pose
