#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/component.h"

namespace orvessa::level {

/// Drops its object onto the ground below, trying each frame until there is some.
class SnapToGround : public Component {
 public:
  float traceStart = 0;  ///< The ray starts this far above the object.
  float traceLength = 0;
  Vector3 offsetMin, offsetMax;      ///< The range of a random offset from the ground.
  Vector3 rotationMin, rotationMax;  ///< The range of random Euler angles, with `rotate`.
  bool rotate = true;
  bool fixWithGroundAngle = false;
  bool isSet = false;
  bool updateInEditorOnly = false;  ///< Never places it during play.
  bool updateOnMove = false;        ///< Waits until the object has left `pos`.
  Vector3 pos;                      ///< Where it was placed.

 private:
  void OnFrame() override;
  Physics::Hit FindGround() const;
  void Place(const RaycastHit& ground);
};

}  // namespace orvessa::level
