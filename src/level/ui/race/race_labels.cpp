/*
 * Turns lap counts and places into text and badges. A new place runs through a small state
 * machine: the old badge moves out, the picture is swapped while it is away, and the new badge
 * moves in. The controller then disables itself until the next change of place.
 */
#include "level/ui/race/race_labels.h"

#include <algorithm>

#include "platform/animation/animator/animator.h"

namespace orvessa::level {

Sprite RaceAssetMap::GetImage(AssetType type) const {
  const auto found = std::ranges::find(items, type, &Item::type);
  return found == items.end() ? Sprite{} : found->image;
}

void RaceLapsLabel::SetLaps(int lap, int laps) {
  lapLabel->SetText(std::to_string(lap));
  lapsLabel->SetText(fmt::format("/{}", laps));
}

void RacePositionLabel::SetPosition(int position) {
  using AssetType = RaceAssetMap::AssetType;
  constexpr int kPlaces = 8;
  image->sprite = {};
  if (position >= 1 && position <= kPlaces) {
    // The places are consecutive in the enum, so place 3 gives FirstPlace (5) + 3 - 1 = 7, which
    // is ThirdPlace.
    image->sprite = assetsMap->GetImage(static_cast<AssetType>(static_cast<int>(AssetType::FirstPlace) + position - 1));
  }
  image->SetEnabled(static_cast<bool>(image->sprite));
}

void RacePositionController::UpdatePosition(int position) {
  if (position == currentPosition_) return;
  // OnFrame turns the component off when idle, so it has to be enabled again for the states to
  // advance.
  SetEnabled(true);
  currentPosition_ = position;
  ChangeState(State::MoveOut);
}

void RacePositionController::ChangeState(State state) {
  state_ = state;
  stateTime_ = 0;
  // The swap leaves both animator flags as MoveOut set them, until MoveIn follows in the same
  // frame.
  if (state == State::Switch) return;
  positionAnimator->SetBool("MoveIn", state == State::MoveIn);
  positionAnimator->SetBool("MoveOut", state == State::MoveOut);
}

void RacePositionController::OnFrame() {
  stateTime_ += Time::Delta();
  if (state_ == State::Switch) {
    positionLabel->SetPosition(currentPosition_);
    ChangeState(State::MoveIn);
  } else if (state_ == State::MoveOut && stateTime_ > moveOutTime) {
    ChangeState(State::Switch);
  } else if (state_ == State::MoveIn && stateTime_ > moveInTime) {
    ChangeState(State::Idle);
  }
  if (state_ == State::Idle) SetEnabled(false);
}

}  // namespace orvessa::level
