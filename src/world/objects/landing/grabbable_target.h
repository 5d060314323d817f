#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/templates.h"
#include "world/capabilities.h"
#include "world/objects/placement/capsule_trace_handler.h"

namespace orvessa::world {

/// Something to hang from: draws whoever grabs it into place, until they let go.
class GrabbableTarget : public Component, public Grabbable {
 public:
  Template onGrabEffect;
  bool alignToYAxis = true;
  Vector3 targetLocalPosition;

  bool HasTargets() const { return !grabbers_.empty(); }
  void DidStopGrabbing(CanGrab& canGrab) override;

 private:
  struct GrabberData {
    Ref<SceneObject> transform;
    float grabProgress = 0;
  };

  void OnTriggerEnter(Collider& other) override;
  void OnFrame() override;

  std::vector<GrabberData> grabbers_;
};

/// A balloon: rises while it is held, and sinks back afterwards.
class FloatingWhenGrabbed : public Component {
 public:
  CapsuleTraceHandler traceHandler;
  Ref<GrabbableTarget> grabbableTarget;
  float maxFloatHeight = 5;
  float floatingUpSpeed = 1, floatingDownSpeed = 1;  ///< Metres a second.

 private:
  void OnCreate() override { origin_ = Object().Position(); }
  void OnFrame() override;
  void MoveToward(Vector3 destination, float speed);

  Vector3 origin_;
  float floatPower_ = 0;
  bool isGoingToDestination_ = false;
};

}  // namespace orvessa::world
