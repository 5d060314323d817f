#pragma once

#include "engine/consumers/tavrin_behaviour.h"
#include "engine/messages/fwd.h"
#include "platform/core/enum_names.h"

namespace orvessa::engine {

enum class PoseType : std::int64_t { None = 0, Pose2d = 1, Pose3d = 2, HandPose = 4, HolisticPose = 8, FaceMesh = 16 };
ORVESSA_FLAGS(PoseType)

/// A consumer of pose results, with a hook for each kind. A result without poses reaches no hook.
class TavrinBasePoseBehaviour : public TavrinBehaviour {
 public:
  /// Drops poses unless the last presence result held a valid one.
  bool filterViaPosePresence = false;
  PoseType requestedPoseTypes = PoseType::None;

  virtual bool FilterViaPosePresence() const { return filterViaPosePresence; }
  virtual PoseType RequestedPoseTypes() const { return requestedPoseTypes; }

  /// Presence, then the requested pose types.
  std::vector<MessageType> RequestedEvents() override;
  void OnPublicEvent(const PublicEvent& event) override;

 protected:
  /// Only for a subclass that adds the class to RequestedEvents.
  virtual void OnSkeletonPoseUpdate(const SkeletonPose3dResult& result) {}
  virtual void OnHandPoseUpdate(const HandPoseResult& result) {}
  virtual void OnPose3dUpdate(const KeyPointPose3dResult& result) {}
  virtual void OnPose2dUpdate(const KeyPointPose2dResult& result) {}
  virtual void OnHolisticPoseUpdate(const HolisticPose3DResult& result) {}
  /// Never filtered.
  virtual void OnPosePresenceUpdate(const PosePresenceResult& result) {}
  virtual void OnFaceMeshUpdate(const FaceMeshResult& result) {}

 private:
  RuntimeOnly<bool> validPoseSeen_;
};

class TavrinHolisticPoseBehaviour : public TavrinBasePoseBehaviour {
 public:
  PoseType RequestedPoseTypes() const override { return PoseType::HolisticPose; }
};

}  // namespace orvessa::engine
