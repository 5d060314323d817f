/*
 * Judges a game steered by pinches of thumb and finger: how well each pinch is formed, how still
 * the hand stays around it, and whether jumps are timed to the collectibles. OnUpdateAlways keeps
 * the metrics gathering and prunes the window of recent pinches. OnUpdate reads the frame's
 * pinches and player events and passes them to JudgePinches and JudgeTiming, which raise the
 * counts. State that spans frames, such as the last pinch and the last jump, lives in the current
 * data, while the counts live in the current metrics. The scorers read those metrics when asked,
 * so they must not outlive them.
 */
#include "games/gatherers/side_jump/metrics_gatherer_side_jump.h"

#include "catalog/data/game_experience_level.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/status/level_status_controller.h"
#include "player/core/player_events.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;
using Gatherer = MetricsGathererSideJump;
using Bus = player::PlayerEventsTrackingSystem;
using Finger = FingerIsolationMetrics::FingerType;

// Without a controller or a loaded level the answer is false, so the level is treated as an
// ordinary one.
bool IsTutorialLevel() {
  const auto controller = level::LevelStatusController::Instance();
  return controller && controller->Level() && controller->Level()->GameModeId() == Gatherer::TUTORIALMODESTRING;
}

// Movement along the masked axes gets its own stop time and a fixed distance limit per frame.
// Fields that are not named here keep the defaults of the config.
DistanceTravelledConfig FluencyConfig(const SideJumpTuning& tuning) {
  return {.minTimeToStop = tuning.fluencyScore_minTimeToStop,
          .minTimeToStopOnMasked = tuning.fluencyScore_minTimeToStopOnYMovement,
          .maxMaskedDistanceBetweenFrames = 0.01f,
          .positionMask = tuning.fluencyScore_positionMask};
}

/// The thumb's tip is nearer the finger's tip than the thumb's knuckle is, and than the finger's knuckle is.
bool IsGoodPinch(const FingerDistanceMetric& tips, const FingerDistanceMetric& toKnuckle,
                 const FingerDistanceMetric& fromKnuckle, float margin) {
  // The margin is added to both knuckle distances, so a larger one is more lenient. With tips 0.02
  // apart, knuckle distances of 0.03 and 0.015 and a margin of 0.01, the tests are 0.02 < 0.04 and
  // 0.02 < 0.025, and the pinch is good; without the margin the second would fail.
  return tips.LastValue() < toKnuckle.LastValue() + margin && tips.LastValue() < fromKnuckle.LastValue() + margin;
}

// Takes the metrics as a parameter, as its twin below does, because the live scorer needs the
// current metrics and the level log the main ones.
CountRelationScorer IndexPinchQuality(const SideJumpMetrics& metrics) {
  return {MG_SIDEJUMP_METRIC_PINCH_QUALITY_INDEX, metrics.IndexPinchMetric, metrics.GoodIndexPinchCount,
          CountRelationScorer::Mode::PositiveCount};
}

CountRelationScorer MiddlePinchQuality(const SideJumpMetrics& metrics) {
  return {MG_SIDEJUMP_METRIC_PINCH_QUALITY_MIDDLE, metrics.MiddlePinchMetric, metrics.GoodMiddlePinchCount,
          CountRelationScorer::Mode::PositiveCount};
}

}  // namespace

// Each finger has three distances to the thumb: tip to tip, thumb tip to finger knuckle, and thumb
// knuckle to finger tip. IsGoodPinch needs all three of a finger, measured on the same hand as the
// pinch.
SideJumpMetrics::SideJumpMetrics(SceneObject& player, Handedness side, const SideJumpTuning& tuning)
    : IndexPinchMetric({side, PinchCountMetric::PinchType::Index}),
      MiddlePinchMetric({side, PinchCountMetric::PinchType::Middle}),
      ThumbIndexFingerDistanceMetric("ThumbIndexFingerDistance", side),
      ThumbIndexFingerKnuckleDistanceMetric("ThumbIndexFingerKnuckleDistance", side),
      ThumbKnuckleIndexFingerDistanceMetric("ThumbKnuckleIndexFingerDistance", side),
      ThumbMiddleFingerDistanceMetric("ThumbMiddleFingerDistance", side),
      ThumbMiddleFingerKnuckleDistanceMetric("ThumbMiddleFingerKnuckleDistance", side),
      ThumbKnuckleMiddleFingerDistanceMetric("ThumbKnuckleMiddleFingerDistance", side),
      HandDissociationMetric({.Handedness = side,
                              .PostEventWindowLength = tuning.handDissociation_postPinchWindowLength,
                              .PreEventWindowLength = tuning.handDissociation_prePinchWindowLength}),
      DistanceTravelledMetric(player, FluencyConfig(tuning)),
      FingerIsolationMetrics(side, tuning.fingerIsolation_baselineWindow) {
  // The list points at members of this object, which therefore must not be moved or copied to
  // another place while the list is in use.
  metrics_ = {&IndexPinchMetric,
              &MiddlePinchMetric,
              &GoodIndexPinchCount,
              &GoodMiddlePinchCount,
              &ThumbIndexFingerDistanceMetric,
              &ThumbIndexFingerKnuckleDistanceMetric,
              &ThumbKnuckleIndexFingerDistanceMetric,
              &ThumbMiddleFingerDistanceMetric,
              &ThumbMiddleFingerKnuckleDistanceMetric,
              &ThumbKnuckleMiddleFingerDistanceMetric,
              &HandDissociationMetric,
              &DistanceTravelledMetric,
              &FingerIsolationMetrics,
              &TimingJumpCountGood,
              &TimingJumpCountBad};
}

// The hand is handed over at construction, so the metrics are made for the hand chosen at that
// time.
std::unique_ptr<SideJumpMetrics> Gatherer::InstantiateMetrics() {
  return std::make_unique<SideJumpMetrics>(Player().Object(), GetHandedness(), *this);
}

void Gatherer::OnUpdateAlways() {
  CurrentMetrics().EnableDataGathering(true);
  // Pruned in every frame, so that the window empties once the pinches stop.
  const auto now = static_cast<float>(Time::Real());
  // A pinch exactly as old as the window still counts. With a window of 5 s, at time 20 a pinch
  // from 14.5 is dropped and one from 15 stays.
  std::erase_if(pinchesInWindow_, [&](float time) { return now - time > pinchWindowInSeconds; });
}

void Gatherer::OnUpdate() {
  SideJumpData& data = CurrentData();
  SideJumpMetrics& metrics = CurrentMetrics();
  const auto now = static_cast<float>(Time::Real());
  const bool index = metrics.IndexPinchMetric.IsPinched(), middle = metrics.MiddlePinchMetric.IsPinched();
  // HasEvent only tells whether there was such an event, so each counter rises by at most one in a
  // frame.
  if (Bus::HasEvent<player::PlayerSideJumpEvent>()) data.JumpCounter += 1;
  if (Bus::HasEvent<player::PlayerSideThrustEvent>()) data.ThrustCounter += 1;
  JudgePinches(index, middle);
  // Has to run before the return below: a missed collectible is found by time passing, mostly in
  // frames without a pinch.
  JudgeTiming(now);
  if (!index && !middle) return;
  // Only a pinch that follows more than a second without one is scored for isolation. After a
  // pause, pinches at 10, 10.6 and 11.4 give one score, for the first, as each later gap is under
  // a second. If both fingers pinch at once, the index finger gets the score. The test must come
  // before LastPinchTime is overwritten, or the gap would be 0.
  if (now - data.LastPinchTime > 1)
    metrics.FingerIsolationMetrics.AddScore(index ? Finger::Index : Finger::Middle, 0.5f, 1);
  data.LastPinchTime = now;
  // Both fingers in one frame leave two entries, so the window counts pinches by finger and not by
  // moment.
  if (index) pinchesInWindow_.push_back(now);
  if (middle) pinchesInWindow_.push_back(now);
}

// The fingers are judged independently, so one frame can raise both good counts. A pinch that
// fails the test is not counted here, but it still starts the measuring of the hand.
void Gatherer::JudgePinches(bool index, bool middle) {
  SideJumpMetrics& m = CurrentMetrics();
  const float margin = pinchQuality_distanceMargin;
  if (index && IsGoodPinch(m.ThumbIndexFingerDistanceMetric, m.ThumbIndexFingerKnuckleDistanceMetric,
                           m.ThumbKnuckleIndexFingerDistanceMetric, margin)) {
    m.GoodIndexPinchCount.Inc();
  }
  if (middle && IsGoodPinch(m.ThumbMiddleFingerDistanceMetric, m.ThumbMiddleFingerKnuckleDistanceMetric,
                            m.ThumbKnuckleMiddleFingerDistanceMetric, margin)) {
    m.GoodMiddlePinchCount.Inc();
  }
  // One start serves both fingers, since they share the one hand whose movement is measured.
  if (index || middle) m.HandDissociationMetric.StartTimer();
}

void Gatherer::JudgeTiming(float now) {
  SideJumpData& data = CurrentData();
  SideJumpMetrics& metrics = CurrentMetrics();
  const auto check = [&] {
    // Runs after either time is renewed, so it doesn't matter which event comes first. The
    // difference must be strictly below the window.
    if (std::abs(data.TimingLastJumpTime - data.TimingLastNearCollectibleTime) < timing_windowSize) {
      data.TimingConditionsMet = true;
    }
  };
  if (Bus::HasEvent<player::PlayerNearCollectibleEvent>()) {
    data.TimingLastNearCollectibleTime = now;
    check();
  }
  if (Bus::HasEvent<player::PlayerSideJumpEvent>()) {
    data.TimingLastJumpTime = now;
    check();
  }
  // Clearing the flag first ends the case, so it is counted and announced once. Opening another
  // takes a new jump or a new collectible nearby.
  const auto verdict = [&](SimpleCountMetric& count, player::SignificantMetricChangeEvent::Type type) {
    data.TimingConditionsMet = false;
    count.Inc();
    Bus::AddEvent(player::SignificantMetricChangeEvent{.metricId = MG_SIDEJUMP_METRIC_TIMING, .type = type});
  };
  // Tested before the time limit, so an item collected in the very frame in which the window runs
  // out still counts as good, and the cleared flag then keeps the bad verdict from following.
  if (data.TimingConditionsMet && Bus::HasEvent<player::PlayerCollectedItemEvent>()) {
    verdict(metrics.TimingJumpCountGood, player::SignificantMetricChangeEvent::Type::Positive);
  }
  if (data.TimingConditionsMet && now - data.TimingLastNearCollectibleTime > timing_windowSize) {
    verdict(metrics.TimingJumpCountBad, player::SignificantMetricChangeEvent::Type::Negative);
  }
}

CountRelationScorer Gatherer::GetIndexPinchQualityScorer() { return IndexPinchQuality(CurrentMetrics()); }

CountRelationScorer Gatherer::GetMiddlePinchQualityScorer() { return MiddlePinchQuality(CurrentMetrics()); }

// Without any pinch the first return applies too, so the index scorer stands in and the result is
// never null for lack of data. Once both fingers have pinched, their qualities are averaged by how
// often each was used.
ScorerPtr Gatherer::GetPinchQualityScorer() {
  const SideJumpMetrics& metrics = CurrentMetrics();
  const bool indexPinched = metrics.IndexPinchMetric.Count() >= 1,
             middlePinched = metrics.MiddlePinchMetric.Count() >= 1;
  // A hand that pinched with one finger only is judged by that finger.
  if (!middlePinched) return GetIndexPinchQualityScorer().WithId(MG_SIDEJUMP_METRIC_PINCH_QUALITY).Share();
  if (!indexPinched) return GetMiddlePinchQualityScorer().WithId(MG_SIDEJUMP_METRIC_PINCH_QUALITY).Share();
  // Gives a finger's part of the pinches in a bucket as its weight: 6 index and 2 middle pinches
  // weigh 0.75 and 0.25, so qualities of 0.8 and 0.4 average to 0.7. In a bucket without pinches
  // both weights are 0. The pointers are copied into the inner lambda, which outlives this
  // function.
  const auto share = [index = &metrics.IndexPinchMetric, middle = &metrics.MiddlePinchMetric](bool ofIndex) {
    return [=](MetricBucket bucket) {
      const float i = static_cast<float>(index->GetCount(bucket)), m = static_cast<float>(middle->GetCount(bucket));
      return i + m > 0 ? (ofIndex ? i : m) / (i + m) : 0;
    };
  };
  WeightedAverageScorer scorer(MG_SIDEJUMP_METRIC_PINCH_QUALITY);
  scorer.Add(GetIndexPinchQualityScorer(), share(true)).Add(GetMiddlePinchQualityScorer(), share(false));
  return scorer.Share();
}

SimpleMetricsScorer Gatherer::GetHandMovementDissociationScorer() {
  return CurrentMetrics().HandDissociationMetric.GetHandMovementDissociationScorer(
      MG_SIDEJUMP_METRIC_HAND_MOVEMENT_DISOCIATION, handDisplacement_lowCutoff, handDisplacement_highCutoff,
      handPalmAngleDisplacement_lowCutoff, handPalmAngleDisplacement_highCutoff);
}

// The score is the part of good verdicts: 3 good and 1 bad give 0.75. Without a verdict it is 1,
// but the data check then reports that there is nothing to score. The raw data carries the two
// counts, from which the ratio can be followed.
SimpleMetricsScorerWithDictionaryRaw Gatherer::GetTimingScorer() {
  const auto* good = &CurrentMetrics().TimingJumpCountGood;
  const auto* bad = &CurrentMetrics().TimingJumpCountBad;
  const auto score = [=](MetricBucket bucket) {
    const float g = static_cast<float>(good->GetCount(bucket)), b = static_cast<float>(bad->GetCount(bucket));
    return g + b > 0 ? g / (g + b) : 1;
  };
  return SimpleMetricsScorerWithDictionaryRaw(
             MG_SIDEJUMP_METRIC_TIMING, score, score,
             [=](MetricBucket bucket) { return good->GetCount(bucket) + bad->GetCount(bucket) > 0; })
      .WithRaw([=](MetricBucket bucket) {
        return RawDataMap{{"good", good->GetCount(bucket)}, {"bad", bad->GetCount(bucket)}};
      });
}

// Each thrust raises the stop offset by one. The counter is read when the scorer is built, so a
// scorer that is kept does not take in later thrusts; ask for a new one.
SimpleMetricsScorerWithDictionaryRaw Gatherer::GetFluencyScorer() {
  return CurrentMetrics().DistanceTravelledMetric.GetFluencyScorer(
      MG_SIDEJUMP_METRIC_FLUENCY, fluencyScore_lowCutoff, fluencyScore_highCutoff,
      fluencyScore_stopOffset + static_cast<float>(CurrentData().ThrustCounter));
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetFingerIsolationScorer() {
  return CurrentMetrics().FingerIsolationMetrics.GetIsolationScorer(
      MG_SIDEJUMP_METRIC_FINGER_ISOLATION, fingerIsolation_lowCutoff, fingerIsolation_highCutoff);
}

// Timing counts as sufficiently measured from 5 verdicts on, and fluency is left out in the
// tutorial. Finger isolation is not in this list but can be had by its id from
// GetLiveMetricScorer.
ScorerList Gatherer::GetScorersWithLayout() {
  ScorerList scorers{{GetPinchQualityScorer(), std::nullopt},
                     GetHandMovementDissociationScorer().WithLayout(),
                     GetTimingScorer().WithSufficientData(TimingJumpCountTotal() >= 5)};
  if (!IsTutorialLevel()) scorers.push_back(GetFluencyScorer().WithLayout());
  return scorers;
}

// Adds the quality of each finger to the base's logs, where the layout has only the combined one.
// It reads the main metrics, not the current ones, so the two can differ from what the live
// scorers show.
std::vector<level::MetricLog> Gatherer::GetScorersForLevelLog() {
  std::vector<level::MetricLog> logs = GameGatherer::GetScorersForLevelLog();
  std::ranges::move(IndexPinchQuality(MainMetrics()).ToMetricLogs(), std::back_inserter(logs));
  std::ranges::move(MiddlePinchQuality(MainMetrics()).ToMetricLogs(), std::back_inserter(logs));
  return logs;
}

// Fluency has no case here, so its id goes to the base class along with unknown ones.
ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_SIDEJUMP_METRIC_FINGER_ISOLATION) return Retained(GetFingerIsolationScorer());
  if (metricId == MG_SIDEJUMP_METRIC_HAND_MOVEMENT_DISOCIATION) return Retained(GetHandMovementDissociationScorer());
  if (metricId == MG_SIDEJUMP_METRIC_TIMING) return Retained(GetTimingScorer());
  if (metricId == MG_SIDEJUMP_METRIC_PINCH_QUALITY) return Retained(*GetPinchQualityScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

level::GameValues Gatherer::GetGameStats() {
  level::GameValues stats = GameGatherer::GetGameStats();
  // Counts the pinches of both fingers, good or not, on top of the base's statistics.
  stats["mg_sidejump_game_statistic_pinch_count"] =
      CurrentMetrics().IndexPinchMetric.Count() + CurrentMetrics().MiddlePinchMetric.Count();
  return stats;
}

level::GameValues Gatherer::GetGameSettings() {
  return {{"game_setting_label_arm", GetHandedness()},
          {"result_screen_settings_shield", Player().damageHandler.blockAll}};
}

std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const SideJumpData& data = CurrentData();
  const SideJumpMetrics& m = CurrentMetrics();
  const auto& hand = m.HandDissociationMetric;
  const auto& run = m.DistanceTravelledMetric;
  // The lists are empty until the first pinch has been measured, and back() on an empty vector is
  // undefined, hence the 0.
  const auto last = [](const std::vector<float>& values) { return values.empty() ? 0 : values.back(); };
  const auto distances = [](const auto& a, const auto& b, const auto& c) {
    return fmt::format("{:.2f}/{:.2f}/{:.2f}", a.LastValue(), b.LastValue(), c.LastValue());
  };
  // Must be formed just as in GetFluencyScorer, or the fluency row would differ from the score the
  // player gets.
  const float stopOffset = fluencyScore_stopOffset + static_cast<float>(data.ThrustCounter);
  return {
      TimesRow(),
      {"Pinch index (good) / middle (good)",
       fmt::format("{} ({}) / {} ({})", m.IndexPinchMetric.Count(), m.GoodIndexPinchCount.Count(),
                   m.MiddlePinchMetric.Count(), m.GoodMiddlePinchCount.Count())},
      {"index: tt/tk/kt", distances(m.ThumbIndexFingerDistanceMetric, m.ThumbIndexFingerKnuckleDistanceMetric,
                                    m.ThumbKnuckleIndexFingerDistanceMetric)},
      {"middle: tt/tk/kt", distances(m.ThumbMiddleFingerDistanceMetric, m.ThumbMiddleFingerKnuckleDistanceMetric,
                                     m.ThumbKnuckleMiddleFingerDistanceMetric)},
      {"displacement: pre/post", fmt::format("{:.2f} / {:.2f} ({})", last(hand.DisplacementsPreEvent),
                                             last(hand.DisplacementsPostEvent), hand.DisplacementsPostEvent.size())},
      {"displacement: lastAngle95p", fmt::format("{:.2f}", last(hand.WristAngleDisplacements))},
      {"jump time: good/bad", fmt::format("{}/{}", m.TimingJumpCountGood.Count(), m.TimingJumpCountBad.Count())},
      {"distance/stop", fmt::format("{:.2f}/{}", run.DistanceTravelled(), run.StopCount())},
      {"jumps/thrusts", fmt::format("{}/{}", data.JumpCounter, data.ThrustCounter)},
      {"fluency raw/score",
       fmt::format("{:.2f}/{:.2f}", run.GetFluencyRawScore(stopOffset),
                   run.GetFluencyScore(fluencyScore_lowCutoff, fluencyScore_highCutoff, stopOffset))},
      {"last pinch", fmt::format("{:.2f}", data.LastPinchTime)},
      {"index isolation raw", fmt::format("{:.2f}", m.FingerIsolationMetrics.GetLastRawScore(Finger::Index))},
      {"middle isolation raw", fmt::format("{:.2f}", m.FingerIsolationMetrics.GetLastRawScore(Finger::Middle))},
      {" isolation score", fmt::format("{:.2f}", GetFingerIsolationScorer().GetScore())},
      {"pinch count/5s", fmt::format("{:.2f}", PinchCountInWindow())},
      {"finger close1", fmt::format("{:.2f}", m.ThumbIndexFingerDistanceMetric.LastValue())},
      {"finger close2", fmt::format("{:.2f}", m.ThumbMiddleFingerDistanceMetric.LastValue())}};
}

}  // namespace orvessa::games
