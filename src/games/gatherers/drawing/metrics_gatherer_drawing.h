#pragma once

#include <memory>

#include "games/gatherers/game_gatherer.h"
#include "input/providers/hand/finger_pinch_input_data.h"
#include "input/providers/hand/hand_match_input_provider.h"

namespace orvessa::games {

struct DrawingData : missions::MetricsGathererData {};

/// Nothing is scored while a figure is traced.
struct DrawingMetrics : missions::MetricCollection {};

/// The gatherer of the tracing levels. It measures nothing and scores nothing: the result is the time played. It keeps
/// what the hands do, for the cards and scripts that read its pinch flags and for the development overlay.
class MetricsGathererDrawing : public GameGatherer<DrawingData, DrawingMetrics> {
 public:
  using PinchType = input::FingerPinchInputData::PinchType;

  bool IsLeftIndexPinched() const { return fingerPinch_->LeftHandPinch == PinchType::Index; }
  bool IsLeftMiddlePinched() const { return fingerPinch_->LeftHandPinch == PinchType::Middle; }
  bool IsLeftRingPinched() const { return fingerPinch_->LeftHandPinch == PinchType::Ring; }
  bool IsLeftLittlePinched() const { return fingerPinch_->LeftHandPinch == PinchType::Little; }
  bool IsRightIndexPinched() const { return fingerPinch_->RightHandPinch == PinchType::Index; }
  bool IsRightMiddlePinched() const { return fingerPinch_->RightHandPinch == PinchType::Middle; }
  bool IsRightRingPinched() const { return fingerPinch_->RightHandPinch == PinchType::Ring; }
  bool IsRightLittlePinched() const { return fingerPinch_->RightHandPinch == PinchType::Little; }

  int GetPlayerScore() override { return 0; }
  float GetPlayerScoreRatio() override { return 1; }
  int GetMaxPossibleScore() override { return 0; }
  level::GameValues GetGameStats() override;
  /// The time alone: nothing is measured that another person in the picture could spoil, so there is no warning.
  level::ResultScreenConfiguration ConfigureResultScreen() override {
    return level::ResultScreenConfiguration()
        .AddAllGameStats(GetGameStats())
        .AddAllGameSettings(GetGameSettings())
        .AddAll(GetScorersWithLayout());
  }
  level::GameValues GetGameSettings() override { return {}; }
  ScorerList GetScorersWithLayout() override { return {}; }
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  std::unique_ptr<DrawingMetrics> InstantiateMetrics() override { return std::make_unique<DrawingMetrics>(); }
  void OnUpdateAlways() override;

  /// Empty records until the level's motion input has the keys.
  std::shared_ptr<const input::FingerPinchInputData> fingerPinch_ = std::make_shared<input::FingerPinchInputData>(1);
  std::shared_ptr<const input::HandMatchInputData> handMatching_ = std::make_shared<input::HandMatchInputData>();
};

}  // namespace orvessa::games
