/*
 * Follows the player's landings, mistakes and finger presses and scores pace, timing, inhibition,
 * monitoring and finger control from them. An update takes one time stamp, judges landings and
 * mistakes from the player's events and then turns to the presses. The tracking methods share the
 * last platform, the last landing and the last mistake, and the order in which they read and
 * overwrite these decides what counts. The scorers read the collected lists and counters later;
 * those built with Always keep the values of the moment they were made, so a live score needs a
 * new scorer.
 */
#include "games/gatherers/puzzle/metrics_gatherer_puzzle_game.h"

#include "catalog/localization/localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "player/core/player_events.h"
#include "util/math_utils.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;
using Gatherer = MetricsGathererPuzzleGame;
using Bus = player::PlayerEventsTrackingSystem;
using PlatformType = world::GridPlatform::GridPlatformType;
using Finger = FingerIsolationMetrics::FingerType;

constexpr float kHandLowCutoff = 0.06f, kHandHighCutoff = 0.12f, kPalmLowCutoff = 4, kPalmHighCutoff = 12;
constexpr float kFingerIsolationLowCutoff = 10, kFingerIsolationHighCutoff = 25;
constexpr float kWorkingMemoryLowCutoff = 0, kWorkingMemoryHighCutoff = 2;
constexpr float kInhibitionLowCutoff = 0.1f, kInhibitionHighCutoff = 3;

// Freezes a value: the function returns it for every bucket and does not follow later changes of
// the data.
ScoreFunction Always(float value) {
  return [value](MetricBucket) { return value; };
}

PressCountMetric Press(Handedness side, PressCountMetric::PressType type) { return PressCountMetric({side, type}); }

// For "Index" the two names become "LeftIndexFingerBendingAngleBase" and
// "RightIndexFingerBendingAngleBase", so `finger` has to be spelled just as it stands in them.
FingerBentMetric Bent(const char* finger, Handedness side, float limit) {
  const std::string name = std::string(finger) + "FingerBendingAngleBase";
  return FingerBentMetric("Left" + name, "Right" + name, {limit}, side);
}

}  // namespace

// Of 7 timings these are the last 5; of 3, all of them; of none, an empty list. The minimum keeps
// the start of the range from falling before the beginning of the vector.
std::vector<float> PuzzleGameData::CurrentPaceTimings() const {
  const size_t count = std::min<size_t>(PaceTimings.size(), 5);
  return {PaceTimings.end() - static_cast<std::ptrdiff_t>(count), PaceTimings.end()};
}

PuzzleGameMetrics::PuzzleGameMetrics(Handedness side, float fingerBentLimit)
    : IndexPressMetric(Press(side, PressCountMetric::PressType::Index)),
      MiddlePressMetric(Press(side, PressCountMetric::PressType::Middle)),
      RingPressMetric(Press(side, PressCountMetric::PressType::Ring)),
      ThumbPressMetric(Press(side, PressCountMetric::PressType::Thumb)),
      HandDissociationMetric({.Handedness = side, .PostEventWindowLength = 0.5f, .PreEventWindowLength = 1}),
      FingerIsolationMetrics(side, 1),
      FingertipsSpeedMetric({0.25f}, side),
      IndexFingerBentMetric(Bent("Index", side, fingerBentLimit)),
      MiddleFingerBentMetric(Bent("Middle", side, fingerBentLimit)),
      RingFingerBentMetric(Bent("Ring", side, fingerBentLimit)),
      LittleFingerBentMetric(Bent("Little", side, fingerBentLimit)) {
  // WorkingMemoryMetric takes no argument above but still has to be listed here with the others.
  // The list holds addresses of members, so the object must not be copied or moved.
  metrics_ = {&IndexPressMetric,       &MiddlePressMetric,      &RingPressMetric,      &ThumbPressMetric,
              &HandDissociationMetric, &FingerIsolationMetrics, &WorkingMemoryMetric,  &FingertipsSpeedMetric,
              &IndexFingerBentMetric,  &MiddleFingerBentMetric, &RingFingerBentMetric, &LittleFingerBentMetric};
}

// The metrics are bound to the hand that is set at this moment; another hand needs new metrics.
std::unique_ptr<PuzzleGameMetrics> Gatherer::InstantiateMetrics() {
  // Bent means beyond the fist card's limit; the metrics' own limit is the straight finger's.
  return std::make_unique<PuzzleGameMetrics>(GetHandedness(), 100);
}

// The thumb has no say in this. The negated comparison also turns away a value that is not a
// number, which a plain `<=` would let pass as bent.
bool Gatherer::FistMade() {
  const PuzzleGameMetrics& metrics = CurrentMetrics();
  for (const FingerBentMetric* finger : {&metrics.IndexFingerBentMetric, &metrics.MiddleFingerBentMetric,
                                         &metrics.RingFingerBentMetric, &metrics.LittleFingerBentMetric}) {
    if (!(finger->LastValue() > fingerbend_threshold)) return false;
  }
  return true;
}

bool Gatherer::IsFingersMovingQuickly() {
  return CurrentMetrics().FingertipsSpeedMetric.IsFingersMovingQuickly() &&
         CurrentMetrics().MiddleFingerBentMetric.IsFingerStraight();
}

void Gatherer::OnUpdate() {
  const auto now = static_cast<float>(Time::Real());
  TrackLandingsAndFailures(now);
  TrackPresses(now);
}

void Gatherer::TrackLandingsAndFailures(float now) {
  PuzzleGameData& data = CurrentData();
  if (const auto* landing = Bus::GetEvent<player::PlayerLandedOnGridPlatform>()) {
    // Landings on fixed platforms at 10, 12 and 15 s add timings of 2 and 3. If the one at 12 s is
    // on a moving platform, the jumps onto it and off it both count as ferry jumps and neither
    // adds a timing.
    if (landing->type == PlatformType::Moving || lastPlatform_.PlatformType == PlatformType::Moving) {
      data.SuccessfulFerryJumps += 1;
    } else if (timeLastJump_) {
      data.PaceTimings.push_back(now - *timeLastJump_);
    }
    // Set after ferry jumps too, so that the next interval starts at this landing and not at an
    // earlier one.
    timeLastJump_ = now;
    // Overwritten only after the test above, which needs the platform that the jump came from. A
    // landing without a platform object is stored with a zero position.
    lastPlatform_ = {landing->type, landing->platform ? landing->platform->Object().LocalPosition() : Vector3{}};
  }
  // Has to run before `timeLastMistake_` is set below. Otherwise a mistake would be compared with
  // its own time, 0 seconds ago, and pass for a repeat.
  TrackMonitoring(now);
  if (Bus::HasEvent<player::PlayerFellIntoWaterEvent>() || Bus::HasEvent<player::PlayerHitByObstacleEvent>()) {
    // This too is measured from the former mistake, hence before the assignment. Clearing the jump
    // time afterwards keeps the recovery out of the pace: the next landing only starts a new
    // interval.
    TrackInhibition(now);
    timeLastMistake_ = now;
    timeLastJump_.reset();
  }
  if (Bus::HasEvent<player::PlayerMissedMovingPlatform>()) data.FailedFerryJumps += 1;
}

void Gatherer::TrackMonitoring(float now) {
  // While the last landing was on an invisible platform, mistakes leave all the monitoring
  // counters as they are.
  if (lastPlatform_.PlatformType == PlatformType::Invisible) return;
  // The earlier mistake may be of either kind, a fall or a hit, and one exactly
  // `monitoring_maxTime` ago still counts.
  const bool repeated = timeLastMistake_ && now - *timeLastMistake_ <= monitoring_maxTime;
  if (const auto* hit = Bus::GetEvent<player::PlayerHitByObstacleEvent>()) {
    using enum world::DamageDealerType;
    // Hits are counted whether repeated or not; MonitoringRaw lets the first of each kind go.
    if (hit->type == LargePropeller || hit->type == SmallPropeller) monitoringObstacleCounter_ += 1;
    if (hit->type == IceSpikes) monitoringIcebergCounter_ += 1;
  }
  // Kept as the scores have always been stored: a missed ferry takes a repeat off the water's count.
  if (Bus::HasEvent<player::PlayerMissedMovingPlatform>() && lastPlatform_.PlatformType != PlatformType::Moving &&
      repeated) {
    monitoringWaterCounter_ -= 1;
  }
  if (Bus::HasEvent<player::PlayerFellIntoWaterEvent>()) {
    if (repeated) {
      // From a sinking platform a repeat is enough. From others the fall must also start at the
      // spot of the last recorded fall: the squared limit of 1e-10 means a distance below 0.00001.
      if (lastPlatform_.PlatformType == PlatformType::Sinking) {
        monitoringSinkingCounter_ += 1;
      } else if ((lastPlatform_.Position - monitoringLastWaterPosition_).SqrLength() < 1e-10f) {
        monitoringWaterCounter_ += 1;
      }
    }
    // Stored after the comparison, and for falls that are no repeat as well, so that the next fall
    // has a spot to be compared with.
    monitoringLastWaterPosition_ = lastPlatform_.Position;
  }
}

void Gatherer::TrackInhibition(float now) {
  PuzzleGameData& data = CurrentData();
  const std::vector<float> pace = data.CurrentPaceTimings();
  // At least three timings are needed, so an empty list never reaches the mean. The former mistake
  // must be less than `inhibition_maxTime` ago; unlike in TrackMonitoring, the exact limit is
  // already too late.
  if (pace.size() < 3 || !timeLastMistake_ || now - *timeLastMistake_ >= inhibition_maxTime) return;
  // Timings of 0.5 s make 2 hops a second, and with thresholds of, say, 1 and 3 that gives (2 - 1)
  // / (3 - 1) = 0.5. Fast hopping around repeated mistakes thus gives a high value, which
  // GetInhibitionScorer turns round. The two thresholds must differ, as their difference is the
  // divisor.
  const float hopsPerSecond = 1 / util::MathUtils::Mean(pace);
  data.InhibitionScores.push_back(Clamp01((hopsPerSecond - inhibition_paceLowThreshold) /
                                          (inhibition_paceHighThreshold - inhibition_paceLowThreshold)));
}

void Gatherer::TrackPresses(float now) {
  PuzzleGameData& data = CurrentData();
  PuzzleGameMetrics& metrics = CurrentMetrics();
  const bool index = metrics.IndexPressMetric.IsPressed(), middle = metrics.MiddlePressMetric.IsPressed(),
             ring = metrics.RingPressMetric.IsPressed(), thumb = metrics.ThumbPressMetric.IsPressed();
  if (index || middle || ring || thumb) {
    // The pause is measured from the latest press, not from the first of a series. With a timeout
    // of, say, 0.5 s, presses at 10.0, 10.3 and 10.7 s after a long rest start the timer once,
    // though the last comes 0.7 s after the first. The comparison has to come before the new time
    // is stored.
    if (now - data.handDisplacement_lastPressTime > fingerPress_timeout) metrics.HandDissociationMetric.StartTimer();
    data.handDisplacement_lastPressTime = now;
  }
  // The thumb is left out here, so the two press times can differ: a thumb press alone renews only
  // the one above.
  if (index || middle || ring) {
    fingerBendsInWindow_.push_back(now);
    if (now - data.fingerIsolation_lastPressTime > fingerPress_timeout) {
      // Fingers pressed together yield a single score, with ring going before middle and middle
      // before index.
      const Finger finger = ring ? Finger::Ring : middle ? Finger::Middle : Finger::Index;
      metrics.FingerIsolationMetrics.AddScore(finger, 0.2f, 0.6f);
    }
    data.fingerIsolation_lastPressTime = now;
  }
  // Runs without a press too, so the window empties by itself. An entry exactly as old as the
  // window is long stays in.
  std::erase_if(fingerBendsInWindow_, [&](float time) { return now - time > fingerBentWindowSeconds; });
}

SimpleMetricsScorer Gatherer::GetHandMovementDissociationScorer() {
  return CurrentMetrics().HandDissociationMetric.GetHandMovementDissociationScorer(
      MG_PUZZLEGAME_METRIC_HAND_MOVEMENT_DISSOCIATION, kHandLowCutoff, kHandHighCutoff, kPalmLowCutoff,
      kPalmHighCutoff);
}

SimpleMetricsScorer Gatherer::GetPaceScorer() {
  const auto& timings = CurrentData().PaceTimings;
  // A mean of 1.5 s gives 40 hops a minute. The 1 for an empty list only keeps the division below
  // defined, as the scorer then reports that it has no data.
  const float raw = timings.empty() ? 1 : util::MathUtils::Mean(timings);
  const float perMinute = 60 / raw;  // hops a minute, which is no share and is not clamped
  return SimpleMetricsScorer(MG_PUZZLEGAME_METRIC_PACE, Always(raw), Always(perMinute))
      .WithHasData([has = !timings.empty()](MetricBucket) { return has; })
      .WithResultScreenConfiguration([perMinute](const auto& scorer, auto& config, auto) {
        config.AddStringResult(scorer.GetMetricTitleKey(), scorer.GetMetricSubtitleKey(), scorer.GetMetricInfoKey(),
                               fmt::format("{:.2f} ", perMinute) +
                                   catalog::LocalizationManager::GetLocalizedStringForKey(
                                       MetricsHelper::GetShortLabelKeyForMetricId(MG_PUZZLEGAME_METRIC_PACE)));
      });
}

SimpleMetricsScorer Gatherer::GetTimingScorer() {
  const PuzzleGameData& data = CurrentData();
  // 3 successes and 1 failure give 0.75; the float total keeps this from becoming a whole-number
  // division. Without a ferry jump the score is 1, but the scorer reports no data.
  const float total = data.SuccessfulFerryJumps + data.FailedFerryJumps;
  const float score = total > 0 ? Clamp01(data.SuccessfulFerryJumps / total) : 1;
  return SimpleMetricsScorer(MG_PUZZLEGAME_METRIC_TIMING, Always(score)).WithHasData([total](MetricBucket) {
    return total > 0;
  });
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetFingerIsolationScorer() {
  return CurrentMetrics().FingerIsolationMetrics.GetIsolationScorer(
      MG_PUZZLEGAME_METRIC_FINGER_ISOLATION, kFingerIsolationLowCutoff, kFingerIsolationHighCutoff);
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetWorkingMemoryScorer() {
  return CurrentMetrics().WorkingMemoryMetric.GetWorkingMemoryScorer(MG_PUZZLEGAME_METRIC_WORKING_MEMORY,
                                                                     kWorkingMemoryLowCutoff, kWorkingMemoryHighCutoff);
}

SimpleMetricsScorer Gatherer::GetInhibitionScorer() {
  const auto& scores = CurrentData().InhibitionScores;
  float raw = 0;
  // The entries are added, not averaged, so further hasty mistakes keep lowering the score. A sum
  // of 1.55 gives 1 - 1.45 / 2.9 = 0.5; up to 0.1 nothing is lost, and from 3 on the score is 0.
  for (const float score : scores) raw += score;
  const float score = 1 - Clamp01((raw - kInhibitionLowCutoff) / (kInhibitionHighCutoff - kInhibitionLowCutoff));
  return SimpleMetricsScorer(MG_PUZZLEGAME_METRIC_INHIBITION, Always(raw), Always(score))
      .WithHasData([has = !scores.empty()](MetricBucket) { return has; });
}

float Gatherer::MonitoringRaw() const {
  // The first iceberg, propeller and sinking entries are free: water 1, iceberg 3, propeller 1 and
  // sinking 0 make 1 + 2 + 0 + 0 = 3. The water count has no such allowance and goes in as it is,
  // below zero too, since TrackMonitoring can lower it.
  const auto free = [](int count) { return std::max(0, count - 1); };
  return static_cast<float>(monitoringWaterCounter_ + free(monitoringIcebergCounter_) +
                            free(monitoringObstacleCounter_) + free(monitoringSinkingCounter_));
}

SimpleMetricsScorer Gatherer::GetMonitoringScorer() {
  const float raw = MonitoringRaw();
  // A raw value of 3 with a weight of, say, 0.1 scores 0.7. The clamp holds the score between 0
  // and 1 when the raw value is large or negative.
  return SimpleMetricsScorer(MG_PUZZLEGAME_METRIC_MONITORING, Always(raw),
                             Always(Clamp01(1 - monitoring_weight * raw)));
}

ScorerList Gatherer::GetScorersWithLayout() {
  const PuzzleGameData& data = CurrentData();
  ScorerList scorers{GetHandMovementDissociationScorer().WithLayout()};
  // Pace, timing and working memory are left out of the list while they have no data, whereas
  // inhibition stays in it and is flagged instead. The other three are listed in any case.
  if (!data.PaceTimings.empty()) scorers.push_back(GetPaceScorer().WithLayout());
  if (data.SuccessfulFerryJumps + data.FailedFerryJumps > 0) scorers.push_back(GetTimingScorer().WithLayout());
  scorers.push_back(GetFingerIsolationScorer().WithLayout());
  if (!CurrentMetrics().WorkingMemoryMetric.global().Values.empty()) {
    scorers.push_back(GetWorkingMemoryScorer().WithLayout());
  }
  scorers.push_back(GetInhibitionScorer().WithSufficientData(!data.InhibitionScores.empty()));
  scorers.push_back(GetMonitoringScorer().WithLayout());
  return scorers;
}

ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  // A scorer is built afresh for each request, which the values frozen by Always need in order to
  // stay current. Unlike in the list above, an id is answered even while its data is empty.
  if (metricId == MG_PUZZLEGAME_METRIC_HAND_MOVEMENT_DISSOCIATION) return Retained(GetHandMovementDissociationScorer());
  if (metricId == MG_PUZZLEGAME_METRIC_PACE) return Retained(GetPaceScorer());
  if (metricId == MG_PUZZLEGAME_METRIC_TIMING) return Retained(GetTimingScorer());
  if (metricId == MG_PUZZLEGAME_METRIC_FINGER_ISOLATION) return Retained(GetFingerIsolationScorer());
  if (metricId == MG_PUZZLEGAME_METRIC_WORKING_MEMORY) return Retained(GetWorkingMemoryScorer());
  if (metricId == MG_PUZZLEGAME_METRIC_INHIBITION) return Retained(GetInhibitionScorer());
  if (metricId == MG_PUZZLEGAME_METRIC_MONITORING) return Retained(GetMonitoringScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

level::GameValues Gatherer::GetGameStats() {
  level::GameValues stats = GameGatherer::GetGameStats();
  const PuzzleGameMetrics& metrics = CurrentMetrics();
  // The little finger has a bend metric but no press metric, so these four counts make up the
  // total.
  stats["mg_puzzlegame_game_statistic_press_count"] =
      metrics.IndexPressMetric.Count() + metrics.MiddlePressMetric.Count() + metrics.RingPressMetric.Count() +
      metrics.ThumbPressMetric.Count();
  return stats;
}

level::GameValues Gatherer::GetGameSettings() {
  return {{"game_setting_label_arm", GetHandedness()},
          {"result_screen_settings_shield", Player().damageHandler.blockAll}};
}

std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const PuzzleGameData& data = CurrentData();
  const PuzzleGameMetrics& metrics = CurrentMetrics();
  const auto& hand = metrics.HandDissociationMetric;
  const auto& isolation = metrics.FingerIsolationMetrics;
  const auto& memory = metrics.WorkingMemoryMetric.global();
  // Calling `back()` on an empty vector is undefined, so a list without entries shows 0.
  const auto last = [](const std::vector<float>& values) { return values.empty() ? 0 : values.back(); };
  return {
      TimesRow(),
      {"Presscount: index / middle /ring / thumb",
       fmt::format("{} / {} / {} / {}", metrics.IndexPressMetric.Count(), metrics.MiddlePressMetric.Count(),
                   metrics.RingPressMetric.Count(), metrics.ThumbPressMetric.Count())},
      {"Pace count / average",
       fmt::format("{} / {:.2f}", data.PaceTimings.size(), util::MathUtils::Mean(data.PaceTimings))},
      {"Timing succ / fail", fmt::format("{} / {}", data.SuccessfulFerryJumps, data.FailedFerryJumps)},
      {"Working memory succ / failed / cur length / next length /  latest rawscore",
       fmt::format("{} / {} / {} / {} / {:.2f}", memory.SuccessfulJumps, memory.FailedJumps, memory.CurrentPathLength,
                   memory.NewPathLength, last(memory.Values))},
      {"Inhibition - timeLastMistake / lastScore ",
       fmt::format("{:.2f} / {:.2f}", timeLastMistake_.value_or(0), last(data.InhibitionScores))},
      {"Monitoring - water / iceberg / sinking / obstacle ",
       fmt::format("{} / {} / {} / {}", monitoringWaterCounter_, monitoringIcebergCounter_, monitoringSinkingCounter_,
                   monitoringObstacleCounter_)},
      {"displacement: pre/post", fmt::format("{:.2f} / {:.2f} ({})", last(hand.DisplacementsPreEvent),
                                             last(hand.DisplacementsPostEvent), hand.DisplacementsPostEvent.size())},
      {"displacement: lastAngle95p", fmt::format("{:.2f}", last(hand.WristAngleDisplacements))},
      {"last press ", fmt::format("{:.2f}", data.fingerIsolation_lastPressTime)},
      {" isolation score", fmt::format("{:.2f}", GetFingerIsolationScorer().GetScore())},
      {"index isolation raw", fmt::format("{:.2f}", isolation.GetLastRawScore(Finger::Index))},
      {"middle isolation raw", fmt::format("{:.2f}", isolation.GetLastRawScore(Finger::Middle))},
      {"ring isolation raw", fmt::format("{:.2f}", isolation.GetLastRawScore(Finger::Ring))},
      {"FingerTipSpeed", fmt::format("{:.2f}", metrics.FingertipsSpeedMetric.LastValue())},
      {"MiddleFingerBentMetric", fmt::format("{:.2f}", metrics.MiddleFingerBentMetric.LastValue())},
      {"Show Feedback", IsFingersMovingQuickly()}};
}

}  // namespace orvessa::games
