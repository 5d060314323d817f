/*
 * Judges how well the tracked people can be seen: one analyzer checks each person's size and
 * visible joints, the other how far others cover the first person. Both measure with Extent, a
 * pixel box around the visible body joints, and both stay silent until the findings hold a list of
 * people. They carry state from one capture to the next, so an instance must see its captures in
 * the order of their timestamps.
 */
#include <algorithm>

#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "engine/messages/pose_presence_result.h"
#include "simulator/analysis/analyzers.h"
#include "simulator/analysis/measures.h"

namespace orvessa::simulator {
namespace {

using engine::PoseNotFoundReason;

/// Around the joints that are in the picture, in pixels.
struct Extent {
  // The corners start inverted, so the first visible joint sets both. With no joint in the picture
  // they stay infinite, which the users of the box rely on.
  Extent(const Lens& lens, const Skeleton& person) {
    for (Joint joint : kBodyJoints) {
      if (!lens.Sees(person[joint])) continue;
      low = Min(low, lens.Project(person[joint]));
      high = Max(high, lens.Project(person[joint]));
    }
  }

  /// The fraction of this box that the other covers, or the reverse when that is more.
  float Overlap(const Extent& other) const {
    // Negative sides count as 0. Otherwise two boxes that are apart in both directions would
    // multiply two negative sides into a positive area.
    const auto area = [](Vector2 size) { return std::max(size.x, 0.0f) * std::max(size.y, 0.0f); };
    // Boxes of 100 by 200 and 50 by 100 that share 50 by 50 overlap by 2500 / 5000 = 0.5. A box
    // without joints has no area and overlaps nothing.
    const float smaller = std::min(area(high - low), area(other.high - other.low));
    return smaller > 0 ? area(Min(high, other.high) - Max(low, other.low)) / smaller : 0;
  }

  Vector2 low{kInfinity, kInfinity};
  Vector2 high{-kInfinity, -kInfinity};
};

/// Sends its verdict with every capture, but renews it only at the configured interval.
class Presence : public Analyzer {
 public:
  explicit Presence(const Parameters& parameters)
      : minHeight_(parameters.Number("PosePresenceMinimumHeight", 0.1f)),
        maxHeight_(parameters.Number("PosePresenceMaximumHeight", 0.95f)),
        interval_(parameters.Number("PosePresenceMaxChangeFrequency", 2)) {}

  void Analyze(Findings& findings) override {
    if (!findings.people) return;
    const Capture& capture = findings.capture;
    // The list is empty only before the first judgement, as a judgement that finds nobody still
    // adds an entry. With an interval of 2, verdicts from timestamp 10 are repeated until 12, even
    // if the people in view change meanwhile.
    const bool isDue = verdicts_.empty() || capture.Timestamp() - judgedAt_ >= interval_;
    if (isDue) {
      judgedAt_ = capture.Timestamp();
      verdicts_.clear();
      for (int label : *findings.people) AddVerdict(label, Judge(capture.lens, capture.people[label]));
      if (verdicts_.empty()) AddVerdict(0, PoseNotFoundReason::NotFound);
    }
    auto& result = findings.Publish<engine::PosePresenceResult>();
    result.MutablePosePresenceUpdates() = verdicts_;
    result.SetIsUpdated(isDue);
  }

 private:
  PoseNotFoundReason Judge(const Lens& lens, const Skeleton& person) const {
    const Extent extent(lens, person);
    // Joints that span 540 of 1080 rows give 0.5. With no joint visible this is minus infinity, so
    // the verdict is TooFar. Size is judged before visibility and hides any missing torso or legs.
    const float height = (extent.high.y - extent.low.y) / float(lens.height);
    if (height < minHeight_) return PoseNotFoundReason::TooFar;
    if (height > maxHeight_) return PoseNotFoundReason::TooClose;

    const auto seesBoth = [&](Joint left) {
      return lens.Sees(person[left]) && lens.Sees(person[OnSide(left, Side::Right)]);
    };
    const bool torso = seesBoth(Joint::LeftShoulder) && seesBoth(Joint::LeftHip);
    const bool legs = seesBoth(Joint::LeftKnee) && seesBoth(Joint::LeftAnkle);
    if (torso) return legs ? PoseNotFoundReason::None : PoseNotFoundReason::LegsNotVisible;
    return legs ? PoseNotFoundReason::TorsoNotVisible : PoseNotFoundReason::TorsoAndLegsNotVisible;
  }

  void AddVerdict(int label, PoseNotFoundReason reason) {
    engine::PosePresence& verdict = verdicts_.emplace_back();
    verdict.SetPersonId(label);
    verdict.SetReason(reason);
    verdict.SetIsValidPose(reason == PoseNotFoundReason::None);
  }

  float minHeight_, maxHeight_, interval_;
  double judgedAt_ = 0;
  std::vector<engine::PosePresence> verdicts_;
};

/// How much others overlap the first person: 1 at the yellow threshold and 2 at the red one.
class Interference : public Analyzer {
 public:
  explicit Interference(const Parameters& parameters)
      : yellow_(parameters.Number("OverlapThresholdYellow", 0.4f)),
        red_(parameters.Number("OverlapThresholdRed", 0.8f)),
        holdSeconds_(parameters.Number("MinimumTimeInHigherState", 1)),
        smoothing_(parameters.Number("ExponentialSmoothingAlpha", 0.6f)) {}

  void Analyze(Findings& findings) override {
    if (!findings.people) return;
    auto& result = findings.Publish<engine::MultiPoseInterferenceIndicatorResult>();
    // With nobody tracked an empty result goes out, and the smoothed level stays where it was.
    if (findings.people->empty()) return;

    const Capture& capture = findings.capture;
    const int player = findings.people->front();
    const Extent extent(capture.lens, capture.people[player]);
    float overlap = 0;
    // Everybody in view counts here, tracked or not, and the largest single overlap decides rather
    // than the sum.
    for (int other : PeopleInView(capture)) {
      if (other != player) overlap = std::max(overlap, extent.Overlap(Extent(capture.lens, capture.people[other])));
    }

    // Each ramp adds up to 1. With the default thresholds 0.4 and 0.8, an overlap of 0.6 gives 1 +
    // 0.5 + 0 = 1.5.
    const float level =
        InverseLerp(0, yellow_, overlap) + InverseLerp(yellow_, red_, overlap) + InverseLerp(red_, 1, overlap);
    // With the default 0.6, a jump of the level from 0 to 2 reads 1.2, then 1.68.
    smoothed_ = Lerp(smoothed_, level, smoothing_);
    // The whole part of the level is the state. The same or a higher state is reported at once and
    // restarts the hold; a lower one must wait. After 2.1, a level of 1.9 is held back until the
    // hold time has passed since the last report.
    if (int(smoothed_) >= int(reported_) || capture.Timestamp() - reachedAt_ >= holdSeconds_) {
      reported_ = smoothed_;
      reachedAt_ = capture.Timestamp();
    }

    engine::MultiPoseInterferenceIndicator& indicator = result.MutableInterferences().emplace_back();
    indicator.SetPoseLabel(player);
    indicator.SetInterference(reported_);
    indicator.SetOverlapWithOtherPerson(overlap);
    indicator.SetNumAmbiguousJoints(0);
    indicator.SetRelevancySelectionConfidence(1 - overlap / 2);
  }

 private:
  float yellow_, red_, holdSeconds_, smoothing_;
  float smoothed_ = 0;
  float reported_ = 0;
  double reachedAt_ = 0;
};

}  // namespace

std::unique_ptr<Analyzer> MakePresence(const Parameters& parameters) { return std::make_unique<Presence>(parameters); }
std::unique_ptr<Analyzer> MakeInterference(const Parameters& parameters) {
  return std::make_unique<Interference>(parameters);
}

}  // namespace orvessa::simulator
