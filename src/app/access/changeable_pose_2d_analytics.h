#pragma once

#include "pose/descriptors/body_pose_components.h"

namespace orvessa::app {

/// The 2D pose component with a larger model, for users whose access and settings ask for one. The choice is made at
/// each load.
class ChangeablePose2DAnalytics : public pose::Pose2DAnalytics {
 public:
  std::string largePoseModelRoi = "pose.roi-25fhlu.1f.fitness.medium_5-float16.modelconfigjson";

  void NotifyAboutToBeLoaded() override;
  engine::ComponentParameters Parameters() const override;

 private:
  bool useLargeModel_ = false;
};

}  // namespace orvessa::app
