/*
 * Cards that count game time down from Show and then deactivate their object, and one that fills
 * its two pictures from item lists.
 */
#include "level/ui/hud/hud_cards.h"

#include "platform/core/errors.h"

namespace orvessa::level {

void TimedCard::Show() {
  // Replaces a countdown still running, so a repeated Show restarts the full time.
  countdownController_.emplace(maxTimeOn);
  Object().SetActive(true);
}

void TimedCard::OnFrame() {
  if (!countdownController_) return;
  countdownController_->TickTime(Time::Delta());
  if (!countdownController_->IsFinished()) return;
  countdownController_.reset();
  Object().SetActive(false);
}

void ItemDiscriminationUICard::Setup(const std::vector<input::CollectableType>& good,
                                     const std::vector<input::CollectableType>& bad) {
  goodImage->sprite = assetMap->GetImage(At(good, 0));
  badImage->sprite = assetMap->GetImage(At(bad, 0));
}

}  // namespace orvessa::level
