#pragma once

#include "platform/animation/timeline/timeline_director.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::world {

/// What the cut-scene drivers share: a timeline with two camera shots.
class TwoShotCutScene : public Component {
 public:
  Ref<VirtualCamera> cam1, cam2;
  Ref<TimelineDirector> playableDirector;
  Ref<player::PlayerCharacterController> playerCharacterController;

  bool IsStopped() const { return isStopped_; }

 protected:
  void ShowShot(bool first) const;
  /// Has `OnStopped` called once, when the timeline next stops.
  void AwaitStop();
  virtual void OnStopped() = 0;

 private:
  RuntimeOnly<Subscription> stopped_;
  bool isStopped_ = false;
};

/// The opening scene: the player walks up to a guide, which starts the timeline, and waves.
class CutSceneZeroController : public TwoShotCutScene {
 public:
  Ref<SceneObject> triggerObject;     ///< Where the player walks to; has a trigger volume.
  Ref<SceneObject> tavrinController;  ///< The guide.

  void Init();
  /// Only the first call counts.
  void OnTrigger(Collider& other);
  /// The first signal shows the first shot, every later one the second.
  void OnTimelineSignal() { ShowShot(signalCnt_++ == 0); }

  bool GetWaveLeftHand() const;
  bool GetWaveRightHand() const;
  Vector3 GetWaveLeftHandVectorValue() const;
  Vector3 GetWaveRightHandVectorValue() const;

 private:
  void OnStopped() override;

  bool wasTriggered_ = false;
  int signalCnt_ = 0;
};

/// The selfie scene, after which the player stands still.
class CutSceneSelfieHelper : public TwoShotCutScene {
 public:
  void Init();
  void OnTimelineSignal() { ShowShot(false); }

 private:
  void OnStopped() override;
};

}  // namespace orvessa::world
