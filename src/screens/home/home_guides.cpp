/*
 * Supplies the hints, swipe input and wing movement around the home controller. The guide reads
 * the controller's state in each late frame and touches the panel when the hint changes, while
 * celebrations reach it through a notification. Swipes go the other way, as calls into the
 * controller. The wings follow the animator's bool at a limited speed.
 */
#include "screens/home/home_guides.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "platform/core/time.h"
#include "platform/device/input.h"

namespace orvessa::screens {

void GamifiedHomeGuide::OnFirstFrame() {
  if (celebrationBanner) celebrationBanner->SetActive(false);
  if (hintPanel) hintPanel->SetActive(false);  // Until there is something to tell, as during the intro flight.
  Keep(home->onCelebration.Add([this] { Celebrate(); }));
}

void GamifiedHomeGuide::Celebrate() {
  for (const Ref<ParticleSystem>& burst : confetti) {
    if (burst) burst->Play();
  }
  if (!celebrationBanner) return;
  celebrationBanner->SetActive(true);
  // The callback holds its own reference and tests it, as the banner may be gone when the delay
  // ends.
  const Ref<SceneObject> banner = celebrationBanner;
  CallAfter(bannerSeconds, [banner] {
    if (banner) banner->SetActive(false);
  });
}

void GamifiedHomeGuide::OnLateFrame() {
  using State = GamifiedUserHomeController::State;
  std::string key;
  const State state = home->CurrentState();
  if (state == State::InCockpit && home->IsShipInCockpit()) {
    const auto& mission = home->ActiveMission();
    key = mission && !mission->hasCompleted() ? cockpitKey : finishedKey;
  } else if (home->IsShipInOrbit() && state != State::Cutscene && !home->InputLocked() &&
             !home->shipComponent->Flying()) {
    key = orbitKey;
  }
  // An empty key means no hint and is also the initial value, so the panel hidden in the first
  // frame stays hidden until a key is chosen.
  if (key == shownKey_) return;
  shownKey_ = key;
  if (hintPanel) hintPanel->SetActive(!key.empty());
  if (!key.empty()) catalog::LocalizedTMPExtension::LocalizeTMP(hint, key);
}

void HomeSwipes::OnFrame() {
  for (const Pointer& pointer : Input::Pointers()) {
    if (pointer.wentDown) start_ = pointer.position;
    if (!pointer.wentUp || !start_) continue;
    const Vector2 moved = pointer.position - *start_;
    start_.reset();
    // The move must be long enough and at least twice as tall as wide: (60, 150) counts, (80, 150)
    // does not, since 150 is less than 160.
    if (std::abs(moved.y) < kLeastSwipe || std::abs(moved.y) < 2 * std::abs(moved.x)) continue;
    if (moved.y > 0) {
      home->OnSwipeUp();
    } else {
      home->OnSwipeDown();
    }
  }
}

void ShipWings::OnLateFrame() {
  if (!animator) return;
  const float target = animator->GetBool(GamifiedUserHomeController::kWings) ? openDegrees : foldedDegrees;
  // A negative angle means nothing has been shown yet, so the first frame jumps to the target.
  // Both configured angles must therefore be zero or more.
  if (shown_ < 0) shown_ = target;
  const float step = degreesPerSecond * Time::Delta();
  shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
  for (std::size_t i = 0; i < wings.size(); ++i) {
    if (!wings[i]) continue;
    // Even entries turn one way and odd ones the other, so list the wings as mirrored pairs.
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    wings[i]->SetLocalEulerAngles({0, 0, side * shown_});
  }
}

}  // namespace orvessa::screens
