#include "games/gatherers/side_jump/side_jump_cards.h"

namespace orvessa::games {

void FeedbackSideJumpOpenWide::OnUpdate() {
  SideJumpCard::OnUpdate();
  const SideJumpMetrics& metrics = metricsGatherer->CurrentMetrics();
  const auto& index = metrics.ThumbIndexFingerDistanceMetric;
  const auto& middle = metrics.ThumbMiddleFingerDistanceMetric;
  // A hand that has not been measured yet is not a closed one.
  const bool closed = index.HasValue() && middle.HasValue() &&
                      index.LastValue() < thumbIndexFingerMinimumDistanceForOpenHand &&
                      middle.LastValue() < thumbMiddleFingerMinimumDistanceForOpenHand;
  closedForSeconds_ = closed ? closedForSeconds_ + Time::Delta() : 0;
}

}  // namespace orvessa::games
