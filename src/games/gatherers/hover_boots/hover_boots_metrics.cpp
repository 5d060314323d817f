/*
 * Sets the conditions by which the hover boots' metrics judge a tracked value, and looks for a
 * platform beneath the player with a raycast. Three counters compare a value of each hand or foot
 * with a fixed limit, the hip metric picks its limit by the leg in front, and the platform metric
 * remembers two platforms to tell a new one from a return.
 */
#include "games/gatherers/hover_boots/hover_boots_metrics.h"

#include "platform/physics/physics.h"

namespace orvessa::games {
namespace {

constexpr LayerMask PLATFORM_LAYER_MASK{256};
constexpr float kPlatformProbeLength = 0.5f;

}  // namespace

AnkleSpeedTooHighMetric::AnkleSpeedTooHighMetric(Config config)
    : HandedCountMetric("LeftAnkleSpeed", "RightAnkleSpeed",
                        [=](float speed) { return speed > config.sideStepAnkleSpeedThreshold; }) {}

WristMoveCountMetric::WristMoveCountMetric(Config config)
    : HandedCountMetric("LeftWristSpeed", "RightWristSpeed",
                        [=](float speed) { return speed > config.wristMoveThreshold; }) {}

FallCountMetric::FallCountMetric(Config config)
    : HandedCountMetric("LeftWristAboveFloor", "RightWristAboveFloor",
                        [=](float height) { return height < config.wristAboveFloorThreshold; }) {}

HoverHipLineRotationMetric::HoverHipLineRotationMetric(Config config)
    : ListEngineMetric("HipLineRotation", missions::MetricValueMode::Angle) {
  // The leg is read at the time of the call, hence the captured `this`. With the left leg in front
  // and the defaults of Config, 25 degrees turns into that leg and exceeds 20, while -25 turns
  // away from it and stays within 30.
  WithThresholdPredicate([=, this](float rotation) {
    using enum missions::OptionalHandedness;
    if (activeLeg_ == None) return std::abs(rotation) > config.maxAllowedRotationNoActiveLeg;
    const bool intoFrontLeg = (activeLeg_ == Left) == (rotation >= 0);
    return std::abs(rotation) >
           (intoFrontLeg ? config.maxAllowedRotationIntoFrontLeg : config.maxAllowedRotationAwayFromFrontLeg);
  });
}

void PlayerAbovePlatformMetric::OnUpdate() {
  if (!IsGatheringData()) return;
  const auto hit = Physics::Raycast(player_->Position(), -Vector3::Up(), kPlatformProbeLength, PLATFORM_LAYER_MASK);
  IsMatching = hit.has_value();
  // Platforms A, B, A, B count 2, but A, B, C, A counts 4, as only the last two are remembered. A
  // gap without a hit changes neither, so coming back to the same platform adds nothing.
  if (hit && hit->collider != lastPlatform_) {
    if (hit->collider != secondLastPlatform_) UpdateData([](Data& data) { ++data.addData.platformCount; });
    secondLastPlatform_ = std::exchange(lastPlatform_, hit->collider);
  }
  TimingMetric::OnUpdate();
}

}  // namespace orvessa::games
