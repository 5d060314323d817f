/*
 * Turns the steering of a space-ship flight and the state of the lane's items into metrics, then
 * wraps those metrics in scorers, game stats and debug rows. While the ship flies, a frame first
 * refreshes the items and the current target, then sorts the steering into a zone, then opens or
 * closes the crossing windows on a change of zone. The zone of the frame before and the last side
 * steered to live in the gatherer's data, while the item lists and the target index live in the
 * gatherer itself. The scorers read the current metrics, so they depend on what the updates have
 * gathered up to then.
 */
#include "games/gatherers/spaceship/metrics_gatherer_space_ship.h"

#include <algorithm>

#include "input/motion/motion_input.h"
#include "input/motion/motion_input_declaration.h"
#include "level/session/level_tags.h"
#include "missions/metrics/metric_id.h"
#include "player/core/player_events.h"
#include "player/vehicles/space_ship_controller.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;
using Gatherer = MetricsGathererSpaceShip;
using Bus = player::PlayerEventsTrackingSystem;
using Event = VisualDiscriminationEventType;

// Text for the debug rows; a state that is neither side reads as DeadZone.
const char* ZoneName(ControlState state) {
  switch (state) {
    case ControlState::LeftZone:
      return "LeftZone";
    case ControlState::RightZone:
      return "RightZone";
    default:
      return "DeadZone";
  }
}

// The tuning cannot know the player, so it is filled in here, on a copy: the config is taken by
// value and the gatherer's own tuning stays as it was.
MidlineCrossingQualityMetric::Config WithPlayer(MidlineCrossingQualityMetric::Config config,
                                                player::PlayerCharacterController& player) {
  config.characterController = player;
  return config;
}

MidlineCrossingReachMetric::Config WithPlayer(MidlineCrossingReachMetric::Config config,
                                              player::PlayerCharacterController& player) {
  config.characterController = player;
  return config;
}

}  // namespace

// The guard is of the same type as the quality metric, but takes its config as it stands, without
// the player.
SpaceShipMetrics::SpaceShipMetrics(player::PlayerCharacterController& player, const SpaceShipTuning& tuning)
    : ShoulderLineRotationMetric(tuning.midlineCrossingFeedbackMetricConfig),
      MidlineCrossingQualityMetric(WithPlayer(tuning.midlineCrossingQualityMetricConfig, player)),
      MidlineCrossingReachGuardMetric(tuning.midlineCrossingReachGuardMetricConfig),
      MidlineCrossingReachMetric(WithPlayer(tuning.midlineCrossingReachMetricConfig, player)) {
  // The collection holds the addresses of the members, so a metric added to the struct must be
  // listed here too, and the object must stay where it was built.
  metrics_ = {&ShoulderLineRotationMetric, &MidlineCrossingQualityMetric,  &MidlineCrossingReachGuardMetric,
              &MidlineCrossingReachMetric, &BodyBasedAttentionMetric,      &MotorControlMetric,
              &GoodCollectedMetric,        &BadTargetsCollectedMetric,     &GoodTargetsPassedMetric,
              &BadTargetsPassedMetric,     &TargetsDiscriminatedListMetric};
}

// The gatherer derives from its tuning and passes itself as such, so new metrics are built from
// the thresholds as they stand at this moment.
std::unique_ptr<SpaceShipMetrics> Gatherer::InstantiateMetrics() {
  return std::make_unique<SpaceShipMetrics>(Player(), *this);
}

// Reads the player's tag anew on each call, so nothing has to be refreshed when the tag changes.
bool Gatherer::LeftHandedControl() { return Player().HasTag<player::UseLeftHandForSpaceflight>(); }

// The cast is needed because LeftHandedControl is not const. The answer is either left or right,
// never unset: without the tag the right arm is assumed.
OptionalHandedness Gatherer::ConfiguredHandedness() const {
  auto& self = const_cast<Gatherer&>(*this);
  return self.LeftHandedControl() ? OptionalHandedness::Left : OptionalHandedness::Right;
}

// Only Numbers has an id of its own; None, Colors and Patterns share the visual one.
std::string Gatherer::DiscriminationMetricId() const {
  return discriminationType == DiscriminationType::Numbers ? MG_SPACESHIP_METRIC_NUMBER_RECOGNITION
                                                           : MG_SPACESHIP_METRIC_VISUAL_DISCRIMINATION;
}

// A ship that was set beforehand wins over the scene's. The one found is kept, and as long as none
// is found the search runs again on the next call, so the result can be null.
player::SpaceShipController* Gatherer::Ship() {
  if (!spaceShipController) spaceShipController = Scene::Find<player::SpaceShipController>();
  return spaceShipController.Get();
}

// No ship counts as not flying, and so does one that stands still.
bool Gatherer::IsFlying() {
  const auto* ship = Ship();
  return ship && ship->currentSpeed > 0;
}

void Gatherer::OnUpdate() {
  SpaceShipMetrics& metrics = CurrentMetrics();
  SpaceShipData& data = CurrentData();
  const bool flying = IsFlying();
  // Set on every frame and before the early return, so that gathering also stops in the frame in
  // which the flight does.
  metrics.EnableDataGathering(flying);
  if (!flying) {
    // The next flight starts from the dead zone, but lastSide is kept: going on to the same side
    // afterwards is not a side change.
    data.controlState = ControlState::DeadZone;
    return;
  }
  // Comes before the steering is read, so that a side change or crossing of this frame falls to
  // the target that is current now.
  UpdateTargets();

  namespace Motion = input::MotionInputDeclaration;
  const float steer =
      input::MotionInput::GetValue(LeftHandedControl() ? Motion::SteerSpaceShipLeft : Motion::SteerSpaceShip);
  // Both comparisons are strict: with the threshold of 0.1, a steer of 0.1 or -0.1 is still in the
  // dead zone, while 0.11 is right and -0.11 is left.
  const ControlState zone = steer > MIN_VALUE_FOR_LEAVING_DEADZONE    ? ControlState::RightZone
                            : steer < -MIN_VALUE_FOR_LEAVING_DEADZONE ? ControlState::LeftZone
                                                                      : ControlState::DeadZone;
  if (Bus::HasEvent<player::PlayerHitByObstacleEvent>()) metrics.MotorControlMetric.DiscardWindow();
  // Compares with the last side rather than the last frame, so a rest in the dead zone does not
  // count. Left, dead, left, dead, right gives two calls: one for the first left, as lastSide
  // starts as the dead zone, and one for the right.
  if (zone != ControlState::DeadZone && zone != data.lastSide) metrics.MotorControlMetric.OnCrossSeen();
  // Needs the zone of the frame before, so it must run before controlState is overwritten.
  UpdateCrossingWindows(data.controlState, zone);
  data.controlState = zone;
  if (zone != ControlState::DeadZone) data.lastSide = zone;
}

// Opens the windows on entering the crossing zone and ends them on leaving it. Staying inside or
// moving about outside does nothing, so one stay makes one crossing.
void Gatherer::UpdateCrossingWindows(ControlState before, ControlState zone) {
  SpaceShipMetrics& metrics = CurrentMetrics();
  // The zone across the body from the steering arm: right for the left arm, left for the right
  // one.
  const ControlState crossing = LeftHandedControl() ? ControlState::RightZone : ControlState::LeftZone;
  if (before != crossing && zone == crossing) {
    metrics.MidlineCrossingReachGuardMetric.OpenCrossingWindow();
    metrics.MidlineCrossingReachMetric.OpenWindow();
    metrics.MidlineCrossingQualityMetric.OpenCrossingWindow();
  } else if (before == crossing && zone != crossing) {
    // The guard's time must be read before its window is closed below. With the limit at 0.25
    // seconds, a crossing turned for 0.3 is dropped from the reach, while one turned for exactly
    // 0.25 still counts. The quality metric closes its window either way.
    if (metrics.MidlineCrossingReachGuardMetric.TimeWindowIsNotMatching() > maxTimeBadShoulderRotationForReach) {
      metrics.MidlineCrossingReachMetric.DiscardWindow();
    } else {
      metrics.MidlineCrossingReachMetric.CloseWindow();
    }
    metrics.MidlineCrossingQualityMetric.CloseWindow();
    metrics.MidlineCrossingReachGuardMetric.CloseWindow();
  }
}

// Runs from UpdateTargets while there are no targets. If the level's tag is absent the list stays
// empty, and the next frame of flight tries again.
void Gatherer::LoadTargets() {
  const auto* amounts = level::LevelTags::Container().GetTag<level::LevelCollectablesAmount>();
  if (!amounts) return;
  const auto itemsOf = [](const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Item> items;
    for (const auto& object : objects) {
      // Null references and objects without a collectable are left out, so the totals of the
      // scorer count only real items.
      if (!object) continue;
      if (const auto collectable = object->Find<world::CollectableItem>())
        items.push_back({collectable, object->Position().z});
    }
    return items;
  };
  targetItems_ = itemsOf(amounts->items);
  // currentTargetIndex_ walks this list from the front, so it must follow the direction of flight,
  // towards larger z. Items at the same z keep the order of the tag. The bad items are only
  // counted and need no order.
  std::ranges::stable_sort(targetItems_, {}, &Item::z);
  if (const auto* bad = level::LevelTags::Container().GetTag<level::LevelBadCollectables>()) {
    badItems_ = itemsOf(bad->items);
  }
  // SetCurrentTarget indexes the list, so it must not be reached with an empty one.
  if (targetItems_.empty()) return;
  CurrentMetrics().MotorControlMetric.OpenWindow();
  SetCurrentTarget();
}

// Requires currentTargetIndex_ to lie inside targetItems_. The three metrics are set together so
// that they judge the same target; the guard takes none.
void Gatherer::SetCurrentTarget() {
  SpaceShipMetrics& metrics = CurrentMetrics();
  const LaneTarget& target = targetItems_[currentTargetIndex_].item;
  metrics.MotorControlMetric.SetTarget(target);
  metrics.MidlineCrossingReachMetric.SetTarget(target);
  metrics.MidlineCrossingQualityMetric.SetTarget(target);
}

void Gatherer::UpdateTargets() {
  // The frame that sets this flag still runs the counting below; later frames stop here.
  if (allTargetsPassed_) return;
  if (targetItems_.empty()) LoadTargets();
  for (std::vector<Item>* list : {&targetItems_, &badItems_}) {
    for (Item& entry : *list) {
      if (!entry.item) continue;  // gone: it keeps where it was last seen, and counts as taken if it was
      // Read again each frame, so an item that moves is judged by where it is now.
      entry.z = entry.item->Object().Position().z;
      entry.collected = entry.item->collected;
    }
  }
  const float playerZ = Player().Object().Position().z;
  SpaceShipMetrics& metrics = CurrentMetrics();
  // A target stays current until it lies more than 5 behind the player: one at z 20 is still
  // current with the player at 25 and gives way at 25.1. The index moves on by at most one a
  // frame.
  if (!targetItems_.empty() && currentTargetIndex_ < targetItems_.size() &&
      targetItems_[currentTargetIndex_].z < playerZ - 5) {
    if (++currentTargetIndex_ < targetItems_.size()) {
      SetCurrentTarget();
    } else {
      allTargetsPassed_ = true;
      // Cleared in the same three metrics that SetCurrentTarget fills, so none of them holds on to
      // the last target.
      metrics.MotorControlMetric.ClearTarget();
      metrics.MidlineCrossingReachMetric.ClearTarget();
      metrics.MidlineCrossingQualityMetric.ClearTarget();
    }
  }
  if (targetItems_.empty()) return;

  // Passed means level with or behind the player, whether taken or not. A taken item therefore
  // ends up in both counts, and the discrimination score relies on that.
  const auto count = [playerZ](const std::vector<Item>& items, bool collected) {
    return static_cast<int>(std::ranges::count_if(
        items, [&](const Item& entry) { return collected ? entry.collected : entry.z <= playerZ; }));
  };
  // The counts are worked out afresh each frame, and the counter is moved by the difference: from
  // 3 to 4 it gets 1. An unchanged count adds no event and returns false, which keeps the
  // announcements to frames in which something was taken.
  const auto follow = [&](missions::SimpleCountMetric& counter, int now, Event kind) {
    if (now == counter.Count()) return false;
    counter.Inc(now - counter.Count());
    metrics.TargetsDiscriminatedListMetric.AddDataPoint(kind);
    return true;
  };
  const auto announce = [this](player::SignificantMetricChangeEvent::Type type) {
    Bus::AddEvent(player::SignificantMetricChangeEvent{.metricId = DiscriminationMetricId(), .type = type});
  };
  if (follow(metrics.GoodCollectedMetric, count(targetItems_, true), Event::GoodCollected)) {
    announce(player::SignificantMetricChangeEvent::Type::Positive);
  }
  follow(metrics.GoodTargetsPassedMetric, count(targetItems_, false), Event::GoodPassed);
  // On a lane without look-alikes the counters of the bad items stay untouched.
  if (badItems_.empty()) return;
  if (follow(metrics.BadTargetsCollectedMetric, count(badItems_, true), Event::BadCollected)) {
    announce(player::SignificantMetricChangeEvent::Type::Negative);
  }
  follow(metrics.BadTargetsPassedMetric, count(badItems_, false), Event::BadPassed);
}

// The limits are handed over when the scorer is built, so a change to them shows in the next
// scorer without new metrics.
SimpleMetricsScorer Gatherer::GetMidlineCrossingQualityScorer() {
  return CurrentMetrics().MidlineCrossingQualityMetric.MidlineCrossingScorer(
      maxTimeBadShoulderRotationForQuality, lowCutOffForQuality, highCutOffForForQuality);
}

SimpleMetricsScorerWithRaw<MidlineCrossingReachMetric::ScorerRawData> Gatherer::GetMidlineCrossingReachScorer() {
  return CurrentMetrics().MidlineCrossingReachMetric.GetScorer();
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetMotorControlScorer() {
  return CurrentMetrics().MotorControlMetric.GetScorer(motorControl_lowCutoff, motorControl_highCutoff);
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetBodyAttentionScorer() {
  return CurrentMetrics().BodyBasedAttentionMetric.GetAttentionScorer(MG_SPACESHIP_METRIC_BODY_ATTENTION,
                                                                      attention_lowCutoff, attention_highCutoff);
}

// The scorer's functions hold a reference to the current metrics, so it must not outlive them. The
// two item totals are copied and stay as they were at this call.
SimpleMetricsScorerWithDictionaryRaw Gatherer::GetDiscriminationScorer() {
  const SpaceShipMetrics& metrics = CurrentMetrics();
  const int totalBad = static_cast<int>(badItems_.size());
  const int totalItems = static_cast<int>(targetItems_.size()) + totalBad;
  struct Counts {
    int goodPassed = 0, badPassed = 0, goodCollected = 0, badCollected = 0;
  };
  const auto counts = [&metrics](MetricBucket bucket) {
    // A fixed bucket has its own count in each counter. For the others the last events of the
    // global list are tallied, since only that list keeps the order in which things happened.
    if (bucket.IsFixed) {
      return Counts{metrics.GoodTargetsPassedMetric.GetCount(bucket), metrics.BadTargetsPassedMetric.GetCount(bucket),
                    metrics.GoodCollectedMetric.GetCount(bucket), metrics.BadTargetsCollectedMetric.GetCount(bucket)};
    }
    Counts counts;
    for (Event kind : LastEntries(metrics.TargetsDiscriminatedListMetric.global().dataPoints, bucket)) {
      switch (kind) {
        case Event::GoodCollected:
          ++counts.goodCollected;
          break;
        case Event::BadCollected:
          ++counts.badCollected;
          break;
        case Event::GoodPassed:
          ++counts.goodPassed;
          break;
        case Event::BadPassed:
          ++counts.badPassed;
          break;
      }
    }
    return counts;
  };
  const auto score = [counts](MetricBucket bucket) {
    const Counts c = counts(bucket);
    const int passed = c.goodPassed + c.badPassed;
    // Avoids a division by zero: with nothing passed the score is 1.
    if (passed < 1) return 1.0f;
    // Taking a good item and leaving a bad one both earn a point. A bad item that was taken is
    // also among the passed, so the subtraction cancels its point. With 4 good items passed and 3
    // of them taken, and 2 bad ones passed and 1 of them taken, it is (3 + 2 - 1) / 6, about 0.67.
    return static_cast<float>(c.goodCollected + c.badPassed - c.badCollected) / static_cast<float>(passed);
  };
  return SimpleMetricsScorerWithDictionaryRaw(DiscriminationMetricId(), score)
      .WithHasData([&metrics](MetricBucket) { return metrics.TargetsDiscriminatedListMetric.HasValues(); })
      .WithRaw([counts, totalItems, totalBad, &metrics](MetricBucket bucket) {
        const Counts c = counts(bucket);
        return RawDataMap{{"good", c.goodCollected},
                          {"bad", c.badCollected},
                          {"totalItems", totalItems},
                          {"badItems", totalBad},
                          {"totalPassedItems", c.goodPassed + c.badPassed},
                          {"badPassedItems", metrics.BadTargetsPassedMetric.Count()}};
      });
}

level::GameValues Gatherer::GetGameStats() {
  level::GameValues stats = GameGatherer::GetGameStats();
  // Counts the quality metric's windows, because the reach drops those in which the trunk turned
  // for too long.
  stats["mg_spaceship_game_statistic_crossing_count"] =
      fmt::format("{}", CurrentMetrics().MidlineCrossingQualityMetric.TotalWindowCount());
  return stats;
}

level::GameValues Gatherer::GetGameSettings() {
  return {{"game_setting_label_arm", LeftHandedControl() ? Handedness::Left : Handedness::Right},
          {"game_setting_label_no_damage", Player().damageHandler.blockAll}};
}

ScorerList Gatherer::GetScorersWithLayout() {
  const SpaceShipMetrics& metrics = CurrentMetrics();
  ScorerList scorers = {
      GetMidlineCrossingQualityScorer().WithSufficientData(metrics.MidlineCrossingQualityMetric.TotalWindowCount() > 0),
      GetMidlineCrossingReachScorer().WithSufficientData(metrics.MidlineCrossingReachMetric.TotalWindowCount() > 0),
      // No lane passed measures no control: 0 would read as a poor result.
      GetMotorControlScorer().WithSufficientData(metrics.MotorControlMetric.TotalWindowCount() > 0,
                                                 LevelOfDetail::Sparse),
      GetBodyAttentionScorer().WithSufficientData(metrics.BodyBasedAttentionMetric.HasSufficientData()),
  };
  // Without look-alikes there is nothing to tell apart, so the score is left out altogether.
  if (HasBadItems()) scorers.push_back(GetDiscriminationScorer().WithLayout());
  return scorers;
}

ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_SPACESHIP_METRIC_MIDLINE_QUALITY) return Retained(GetMidlineCrossingQualityScorer());
  if (metricId == MG_SPACESHIP_METRIC_MIDLINE_REACH) return Retained(GetMidlineCrossingReachScorer());
  if (metricId == MG_SPACESHIP_METRIC_MOTOR_CONTROL) return Retained(GetMotorControlScorer());
  if (metricId == MG_SPACESHIP_METRIC_BODY_ATTENTION) return Retained(GetBodyAttentionScorer());
  // Both ids lead to the same scorer, whichever type is set; the scorer itself carries the id from
  // DiscriminationMetricId.
  if (metricId == MG_SPACESHIP_METRIC_VISUAL_DISCRIMINATION || metricId == MG_SPACESHIP_METRIC_NUMBER_RECOGNITION) {
    return Retained(GetDiscriminationScorer());
  }
  // Ids that are not this game's own go to the base class.
  return GameGatherer::GetLiveMetricScorer(metricId);
}

std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const SpaceShipMetrics& metrics = CurrentMetrics();
  const auto& quality = metrics.MidlineCrossingQualityMetric;
  const auto& guard = metrics.MidlineCrossingReachGuardMetric;
  const auto& reach = metrics.MidlineCrossingReachMetric;
  // Empty until the reach has its first aggregate, hence the 0 shown in its place below.
  const auto& aggregates = reach.global().aggregates;
  namespace Motion = input::MotionInputDeclaration;
  // The input row picks its axis by the steering arm, as OnUpdate does. It stays live when the
  // ship does not fly, while the state row then shows the dead zone.
  return {
      TimesRow(),
      {"state", ZoneName(CurrentData().controlState)},
      {"input",
       input::MotionInput::GetValue(LeftHandedControl() ? Motion::SteerSpaceShipLeft : Motion::SteerSpaceShip)},
      {"rotation good", fmt::format("{}", IsAcceptableShoulderRotation())},
      {"quality window", fmt::format("{} ({})", quality.TimeWindowIsNotMatching(), quality.IsWindowOpen())},
      {"rotation", metrics.ShoulderLineRotationMetric.LastValue()},
      {"reach windows",
       fmt::format("{} ({})", reach.TotalWindowCount(),
                   guard.IsWindowOpen() && guard.TimeWindowIsNotMatching() < maxTimeBadShoulderRotationForReach)},
      {"reach diff. target / aggregate / last",
       fmt::format("{} / {} / {}", reach.GetTargetDifficulty(), aggregates.empty() ? 0 : aggregates.back(),
                   reach.LastValue())},
      {"cross count", fmt::format("{}/{}", guard.CountValidCrossings(maxTimeBadShoulderRotationForQuality),
                                  quality.TotalWindowCount())},
      {"motor control count", metrics.MotorControlMetric.CurrentSideChanges()},
      {"miss target count (quality)", quality.MissedMandatoryTargetCount()},
  };
}

}  // namespace orvessa::games
