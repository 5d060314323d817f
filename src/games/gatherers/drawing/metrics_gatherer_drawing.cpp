#include "games/gatherers/drawing/metrics_gatherer_drawing.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

#include "input/motion/motion_input.h"
#include "platform/core/enum_names.h"

namespace orvessa::games {

level::GameValues MetricsGathererDrawing::GetGameStats() {
  // Whole seconds are taken on the clock itself, so that rounding it to a float cannot add one.
  return {{"game_statistic_label_time", level::ClockText(static_cast<float>(std::floor(GetClock())))}};
}

std::vector<input::DebugMetric> MetricsGathererDrawing::GetDebugMetrics() {
  return {TimesRow(),
          {"left p:", EnumName(fingerPinch_->LeftHandPinch)},
          {"right p:", EnumName(fingerPinch_->RightHandPinch)},
          {"left m:", fmt::format("{}", fmt::join(handMatching_->LeftHandMatches, ", "))},
          {"right m:", fmt::format("{}", fmt::join(handMatching_->RightHandMatches, ", "))}};
}

void MetricsGathererDrawing::OnUpdateAlways() {
  CurrentMetrics().EnableDataGathering(true);
  // A level without the keys keeps the last records it had.
  if (auto pinch = input::MotionInput::GetRaw<input::FingerPinchInputData>(input::MotionInputDeclaration::FingerPinch))
    fingerPinch_ = std::move(pinch);
  if (auto matches = input::MotionInput::GetRaw<input::HandMatchInputData>(input::MotionInputDeclaration::HandMatching))
    handMatching_ = std::move(matches);
}

}  // namespace orvessa::games
