/*
 * Describes two ways to find face regions and two analyses that build on them.
 * FaceDetectorAnalytics works from camera frames and FacePose2dDetectorAnalytics from the 2D body
 * pose, yet both publish FaceDetectorResult. The mesh and expression components consume that event
 * together with the camera frame, so either finder can feed them.
 */
#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Finding and reading faces.
namespace orvessa::pose {

/// Finds faces in the picture.
class FaceDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose.components.FaceDetectorAnalytics";

  // Passed on as plain text; a misspelt name is not noticed here.
  std::string faceDetectionModelParam = "face.o-box.1f.full-range.light_1-default.modelconfigjson";
  int faceDetectorTargetFPS = 30;
  int faceDetectorMaxConcurrency = 1;
  int faceDetectorMaximumInboundQueueSize = 1;
  bool faceDetectorUsePersonROIs = false;

  FaceDetectorAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Derives face regions from the 2D body pose.
class FacePose2dDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.FacePose2dDetectorAnalytics";

  // There is nothing to set, so the base's empty Parameters() serves.
  FacePose2dDetectorAnalytics() : ComponentDescriptor(Identifier) {}
};

/// A mesh for each face.
class FaceMeshDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.FaceMeshDetectorAnalytics";

  std::string faceMeshModelParam = "face-mesh.keypoints.1f.general.light_3-default.modelconfigjson";
  int faceMeshTargetFPS = 30;
  int faceMeshMaxConcurrency = 1;
  // The default is one more than the inbound queue size of the face detector and of the expression
  // component, which start at 1.
  int faceMeshMaximumInboundQueueSize = 2;

  FaceMeshDetectorAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Classifies expressions.
class FacialExpressionAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.FacialExpressionAnalytics";

  std::string facialExpressionModelParam = "facial-expression.7c.1f-image.general.light_1-float16.modelconfigjson";
  float facialExpressionFaceRegionScale = 0.67f;
  int facialExpressionTargetFPS = 30;
  int facialExpressionMaxConcurrency = 1;
  int facialExpressionMaximumInboundQueueSize = 1;
  // Starts at a single face, so an application that reads several expressions at once has to raise
  // it.
  int facialExpressionMaxFaces = 1;

  FacialExpressionAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
