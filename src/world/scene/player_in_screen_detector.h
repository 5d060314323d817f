#pragma once

#include <deque>

#include "engine/consumers/tavrin_behaviour.h"
#include "engine/messages/enums.h"
#include "platform/math/curve.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// Moves a camera so that it mirrors how the patient's shoulders are framed, and times how long that has been good.
class PlayerInScreenDetector : public engine::TavrinBehaviour {
 public:
  Vector2 min, max;            ///< x: the band's edges, as shares of the screen's width.
  Vector2 minRatio, maxRatio;  ///< x: the good range of twice the shoulder width over the band's.
  float minCamDist = 0, maxCamDist = 0;
  Curve xToZCurve;  ///< From the offset within the band to a depth factor.
  float cameraSpeed = 25;
  int maxSamplesCnt = 15;
  engine::LandmarkDefinition leftJDef = engine::LandmarkDefinition::LeftShoulder;
  engine::LandmarkDefinition rightJDef = engine::LandmarkDefinition::RightShoulder;
  Ref<SceneObject> camera;

  /// Seconds without a break.
  float TimeInGoodRange() const { return timeInGoodRange_; }

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

 private:
  struct Sample {
    Vector3 left, right;  ///< Screen pixels.
  };

  void OnFrame() override;

  std::deque<Sample> samples_;
  float timeInGoodRange_ = 0;
};

}  // namespace orvessa::world
