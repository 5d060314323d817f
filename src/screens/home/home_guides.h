#pragma once

#include "platform/render/effects/particle_system.h"
#include "platform/ui/graphics/text.h"
#include "screens/home/gamified_user_home_controller.h"

namespace orvessa::screens {

/// Tells the patient what to do in the 3D home, and cheers a finished mission.
class GamifiedHomeGuide final : public Component {
 public:
  Ref<GamifiedUserHomeController> home;
  Ref<SceneObject> hintPanel;
  Ref<Text> hint;
  std::string cockpitKey, finishedKey, orbitKey;
  Ref<SceneObject> celebrationBanner;
  std::vector<Ref<ParticleSystem>> confetti;
  float bannerSeconds = 3.5f;

 private:
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void Celebrate();

  std::string shownKey_;
};

/// Turns vertical swipes over the 3D home into flights between its stages.
class HomeSwipes final : public Component {
 public:
  static constexpr float kLeastSwipe = 140;  ///< Screen pixels.

  Ref<GamifiedUserHomeController> home;

 private:
  void OnFrame() override;

  std::optional<Vector2> start_;
};

/// Opens and folds the ship's wings by the animator's bool "Wings".
class ShipWings final : public Component {
 public:
  Ref<Animator> animator;
  std::vector<Ref<SceneObject>> wings;  ///< Each turns about its own forward axis.
  float openDegrees = 0, foldedDegrees = 70;
  float degreesPerSecond = 160;

 private:
  void OnLateFrame() override;

  float shown_ = -1;
};

}  // namespace orvessa::screens
