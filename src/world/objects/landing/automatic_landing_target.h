#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "world/capabilities.h"
#include "world/scene/bezier_curve.h"

namespace orvessa::world {

/// Pulls a gliding body that enters its volume along a curve to its own position.
class AutomaticLandingTarget : public Component {
 public:
  bool isActive = true;  ///< Clear it to hold the pulls where they are.
  float pullTime = 4;    ///< Seconds.

 private:
  struct LandTarget {
    Ref<CanAutoLand> target;
    BezierCurve::Segment path;
    float progress = 0;
  };

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;

  std::vector<LandTarget> pullTargets_;
};

}  // namespace orvessa::world
