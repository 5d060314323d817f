/*
 * Records how the player approaches each target and turns the records into scores. `SetTarget`
 * opens a record, `WatchItems` keeps all records in step with their items, and `OnUpdate` adds
 * path, time and steering samples to the last one until its item is collected. The score getters
 * pass the records of a bucket to the functions for target approaches, and the scorers wrap those
 * getters with raw data and result cards. Records live in the global data only, and `items_` must
 * stay parallel to them.
 */
#include "missions/metrics/measures/reach_target_metric.h"

#include "level/results/result_screen_configuration.h"
#include "platform/cloud/record.h"
#include "player/core/player_controller.h"
#include "player/core/player_events.h"
#include "player/core/player_tags.h"
#include "world/objects/collectables/collectable_item.h"

namespace orvessa::missions {
namespace {

using Scorer = SimpleMetricsScorerWithDictionaryRaw;
using ScoresFunction = std::function<TargetScores(MetricBucket)>;

/// A shorter step adds nothing to the path.
constexpr float kMinPathStep = 0.001f;

// Drops the height; z becomes the second component.
Vector2 OnGround(Vector3 vector) { return {vector.x, vector.z}; }

/// Stores the targets' own values beside the given raw data.
Scorer TargetScorer(std::string id, const ScoresFunction& scores, const RawDataMap& config) {
  return Scorer(std::move(id), [=](MetricBucket bucket) { return scores(bucket).score; })
      .WithRaw([=](MetricBucket bucket) {
        // The captured map serves every call, so the sub-scores go into a copy.
        RawDataMap raw = config;
        raw.emplace(RawKeys::SubScoresKey, cloud::ToValue(scores(bucket).values));
        return raw;
      });
}

Scorer::CardFunction PieForEachTarget(ScoresFunction scores) {
  return [=](const IMetricsScorer& scorer, level::ResultScreenConfiguration& config,
             level::ResultScreenLayoutConfig layout) {
    const std::string title = scorer.GetMetricTitleKey(), subtitle = scorer.GetMetricSubtitleKey(),
                      info = scorer.GetMetricInfoKey();
    const TargetScores all = scores(MetricBucket::Global);
    // A sparse layout gets the overall score alone.
    if (layout.levelOfDetail == LevelOfDetail::Sparse) {
      config.AddPercentageResult(title, subtitle, info, all.score);
      return;
    }
    std::vector<std::pair<std::string, float>> pies;
    // The pies follow the order of the values. A target that the score leaves out has no value and
    // so no pie.
    for (const float value : all.values) pies.emplace_back("", value);
    config.AddMultiPercentageResult(title, subtitle, info, all.score, pies, true, "result_screen_label_target", true);
  };
}

}  // namespace

ReachTargetMetric::ReachTargetMetric(player::IPlayerController& player, MetricConfig config)
    : player_(player.GetTransform()), config_(config) {
  if (config_.targetMode != TargetMode::Auto) return;
  // A target may have been set before this metric existed; the tag still names it, while
  // `OnUpdateAlways` looks for events only.
  if (const auto* next = player.GetTagsObject().GetTag<player::NextTargetTag>()) SetTarget(next->target);
}

void ReachTargetMetric::SetTarget(Ref<world::CollectableItem> target, TargetConfig config) {
  // `items_` is not empty once a config is set, so `back()` is valid here. After `ClearTarget` the
  // same item may begin a second record.
  if (!target || (currentConfig_ && items_.back() == target)) return;
  const Vector3 position = target->Object().Position();
  // The record and its item are added together, since `WatchItems` pairs them by index. `position`
  // will follow the item, while the original positions stay.
  MutableGlobal().targets.push_back({.position = position,
                                     .collected = target->IsCollected(),
                                     .originalPosition = position,
                                     .originalPlayerPosition = player_->Position()});
  items_.push_back(target);
  currentConfig_ = config;
}

void ReachTargetMetric::OnUpdateAlways() {
  // Comes before the mode check, because records need their items' state in manual mode too.
  WatchItems();
  if (config_.targetMode == TargetMode::Manual) return;
  using Bus = player::PlayerEventsTrackingSystem;
  if (const auto* next = Bus::GetEvent<player::NextTargetForPlayerAvailableEvent>()) SetTarget(next->target);
}

void ReachTargetMetric::WatchItems() {
  for (size_t i = 0; i < items_.size(); ++i) {
    TargetApproach& target = MutableGlobal().targets[i];
    // A destroyed item counts as collected, and its record keeps the last position seen.
    target.collected = !items_[i] || items_[i]->IsCollected();
    if (items_[i]) target.position = items_[i]->Object().Position();
  }
}

float ReachTargetMetric::DistanceTo(const TargetApproach& target, Vector3 from) const {
  return config_.restrictDistanceToTargetToXz ? Distance(OnGround(from), OnGround(target.position))
                                              : Distance(from, target.position);
}

void ReachTargetMetric::OnUpdate() {
  if (!currentConfig_) return;
  TargetApproach& target = MutableGlobal().targets.back();
  // Leaves before the player's position is stored, so the record ends with that of the update
  // before.
  if (target.collected) return ClearTarget();

  // Stored even while not gathering, because the remaining distance is measured from here.
  const Vector3 here = target.lastPlayerPosition = player_->Position();
  const Vector3 before = std::exchange(lastPlayerPosition_, here);
  // `OnStateChange` clears the flag, so the first step after a switch is 0 and the way covered
  // meanwhile does not lengthen the path.
  const float step = std::exchange(lastPlayerPositionSet_, true) ? Distance(here, before) : 0;
  if (!IsGatheringData()) return;
  // The previous position has moved on already, so short steps do not add up: a hundred steps of
  // 0.0005 still give 0.
  if (step > kMinPathStep) target.distanceTravelled += step;

  // Both distances use the target's present position, so only the player's own movement decides.
  // Going from 3 to 2.9 gives -0.1 and counts as towards; standing still gives 0 and does too.
  const float distance = DistanceTo(target, here);
  (distance - DistanceTo(target, before) <= 0 ? target.timeTowardsTarget : target.timeAwayFromTarget) += Time::Delta();
  // Outside the band, path and time have been counted already; only the samples are skipped. With
  // the default band a distance of 0.4 gives none, while 0.5 does.
  if (distance < currentConfig_->motorControl_minTargetDistance ||
      distance > currentConfig_->motorControl_maxTargetDistance)
    return;
  const Vector3 toTarget = target.position - here;
  target.steeringOffsets.push_back(SignedAngle(OnGround(toTarget), OnGround(player_->Forward())));
  // With the default mask, an offset of (3, 4, 12) becomes (3, 4, 0), which gives 5.
  target.axisRestrictedDistances.push_back(Scale(toTarget, config_.motorControlDistanceMask).Length());
}

TargetScores ReachTargetMetric::GetSpatialOrientationScore(float lowCutoff, float highCutoff,
                                                           MetricBucket bucket) const {
  // Always reads the global records; the bucket only selects which of the last ones count.
  return ScoreSpatialOrientation(LastEntries(global().targets, bucket), {lowCutoff, highCutoff});
}

TargetScores ReachTargetMetric::GetMotorControlScore(float lowCutoff, float highCutoff, MotorControlType type,
                                                     MetricBucket bucket) const {
  return ScoreMotorControl(LastEntries(global().targets, bucket), {lowCutoff, highCutoff}, type);
}

TargetScores ReachTargetMetric::GetPlanningScore(float pathLengthCutoff, MetricBucket bucket) const {
  return ScorePlanning(LastEntries(global().targets, bucket), pathLengthCutoff);
}

Scorer ReachTargetMetric::GetSpatialOrientationScorer(std::string id, float lowCutoff, float highCutoff) const {
  // Score, raw data and card share this function, so they agree on cutoffs and bucket. It holds
  // `this`, so the metric must outlive the scorer.
  const auto scores = [=, this](MetricBucket bucket) {
    return GetSpatialOrientationScore(lowCutoff, highCutoff, bucket);
  };
  return TargetScorer(std::move(id), scores, Cutoffs{lowCutoff, highCutoff}.ToRawData())
      .WithResultScreenConfiguration(PieForEachTarget(scores));
}

Scorer ReachTargetMetric::GetMotorControlScorer(std::string id, float lowCutoff, float highCutoff,
                                                MotorControlType type) const {
  const auto scores = [=, this](MetricBucket bucket) {
    return GetMotorControlScore(lowCutoff, highCutoff, type, bucket);
  };
  return TargetScorer(std::move(id), scores, Cutoffs{lowCutoff, highCutoff}.ToRawData())
      .WithResultScreenConfiguration(PieForEachTarget(scores))
      .WithHasData([=](MetricBucket bucket) {
        // Flags of {false, true} mean no data, though the second target has samples. The check for
        // emptiness guards `front()`.
        const std::vector<bool> hasData = scores(bucket).hasData;
        return !hasData.empty() && hasData.front();
      });
}

Scorer ReachTargetMetric::GetPlanningScorer(std::string id, float pathLengthCutoff) const {
  // The single cutoff is put under the config key by hand, as `Cutoffs` takes a pair.
  return TargetScorer(std::move(id),
                      [=, this](MetricBucket bucket) { return GetPlanningScore(pathLengthCutoff, bucket); },
                      {{RawKeys::Config, RawDataMap{{"pathLengthCutoff", pathLengthCutoff}}}});
}

}  // namespace orvessa::missions
