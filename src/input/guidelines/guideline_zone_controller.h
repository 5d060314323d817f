#pragma once

#include "input/guidelines/guideline_options.h"
#include "input/guidelines/guideline_type.h"
#include "platform/scene/component.h"

namespace orvessa::input {

/// A trigger volume that shows a card while the player character stands in it. The cards for Interact, Climb and
/// MoveForward also leave once the player makes that movement.
class GuidelineZoneController : public Component {
 public:
  GuidelineType guideline = GuidelineType::None;
  GuidelineCardSize guidelineCardSize = GuidelineCardSize::FullScreen;
  GuidelineAppearanceMode guidelineAppearanceMode = GuidelineAppearanceMode::CenterPopup;
  float cooldown = 0.1f;      ///< Least seconds between entering and hiding.
  float firstTimeDelay = -1;  ///< Seconds from the zone's start before it shows anything; counted down in place.
  bool showOnce = false;
  bool blockCharacter = false;     ///< Holds the character still while a dwell card shows.
  float actionDwellDuration = -1;  ///< Above 0: the amount of movement that completes the zone for good.

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  void PlayerEntered();
  void UpdateDwell();
  bool IsMotionDetected() const;
  bool CooldownPassed() const;
  void HideInstruction(bool animate);

  float collisionTimestamp_ = 0.1f;
  bool needToShow_ = true;
  bool shouldHide_ = false;  ///< The player left within the cooldown.
  bool isShowing_ = false;
  bool entryPending_ = false;  ///< The player is inside, waiting for the first-time delay.
  float actionDwellElapsed_ = 0;
};

}  // namespace orvessa::input
