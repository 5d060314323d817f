/*
 * Measures each drawn shape in four ways from the drawing events and the pointer position. In
 * every gathering frame the shared OnUpdate takes over a newly presented model, fixes W the first
 * time it can, and calls the metric's Step, which gathers working values in AdditionalData. When
 * the shape is completed, Step boils them down to one raw score and passes it to Record. Scorers
 * later weigh the raw scores between two cut-offs. Several events can arrive in one frame, so the
 * order in which a Step handles them matters.
 */
#include "games/gatherers/drawing/graph_motor_metrics.h"

#include <cmath>
#include <numeric>

#include "games/drawing/graph_motor_events.h"

namespace orvessa::games {
namespace {

namespace Events = GraphMotorEvents;
using missions::MetricBucket;
using missions::RawKeys;
using Bus = player::PlayerEventsTrackingSystem;

// Gives null when there is no such event, so a caller can test and bind it in one condition.
template <class E>
const E* Seen() {
  return Bus::GetEvent<E>();
}

float Mean(const std::vector<float>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

}  // namespace

// Falls in a straight line between the cut-offs: with 10 and 30, a raw 15 gives 0.75, anything
// under 10 gives 1 and anything from 30 up gives 0. The low cut-off must be below the high one, as
// their difference is the divisor.
template <class T>
float GraphMotorMetric<T>::Weight(float raw, float low, float high) {
  const float t = (raw - low) / (high - low);
  return t < 0 ? 1 : 1 - std::min(t, 1.0f);
}

// Nothing to score gives 1, the same as a perfect result. The last argument in GetScorer tells the
// two apart by reporting whether any shape was recorded.
template <class T>
float GraphMotorMetric<T>::Score(const std::vector<GraphMotorShapeScores>& scores, MetricBucket bucket, float low,
                                 float high) {
  if (scores.empty()) return 1;
  const auto kept = missions::LastEntries(scores, bucket);
  if (kept.empty()) return 1;
  float sum = 0;
  for (const auto& entry : kept) sum += Weight(entry.RawScore, low, high);
  return sum / static_cast<float>(kept.size());
}

template <class T>
missions::SimpleMetricsScorerWithDictionaryRaw GraphMotorMetric<T>::GetScorer(const std::string& id, float lowCutoff,
                                                                              float highCutoff) {
  // The cut-offs are scaled when the scorer is built and captured by value, so they belong to the
  // W known at that moment. The shapes are read at each call, and later ones are included.
  const float low = ModifyCutOff(lowCutoff), high = ModifyCutOff(highCutoff);
  const auto score = [this, low, high](MetricBucket bucket) { return Score(this->global().Scores, bucket, low, high); };
  missions::SimpleMetricsScorerWithDictionaryRaw scorer(
      id, score, score, [this](MetricBucket) { return !this->global().Scores.empty(); });
  scorer.WithRaw([this, low, high](MetricBucket) { return GetSerializedRawData(low, high); });
  return scorer;
}

// Lists every recorded shape, whatever bucket was asked for, with its weight under the same
// cut-offs as the score. Without shapes the data key is absent rather than empty.
template <class T>
missions::RawDataMap GraphMotorMetric<T>::GetSerializedRawData(float low, float high) const {
  missions::RawDataMap raw{
      {RawKeys::TimeKey, this->global().timeActive},
      {RawKeys::Config, missions::RawDataMap{{RawKeys::LowCutoff, low}, {RawKeys::HighCutoff, high}}}};
  const auto& scores = this->global().Scores;
  if (scores.empty()) return raw;
  cloud::Array entries;
  for (const auto& entry : scores) {
    entries.emplace_back(missions::RawDataMap{{RawKeys::IdKey, entry.Id},
                                              {RawKeys::RawScoreKey, entry.RawScore},
                                              {RawKeys::ScoreKey, Weight(entry.RawScore, low, high)}});
  }
  raw.emplace(RawKeys::DataKey, std::move(entries));
  return raw;
}

template <class T>
Vector2 GraphMotorMetric<T>::AnchorOnScreen(Vector2Int cell) const {
  const GraphMotorModel& model = CurrentModel ? *CurrentModel : controller_.GetCurrentChallenge();
  return controller_.BoardToScreen(model.GetCenterForCell(cell, controller_.BoardWidth()));
}

// Links are followed in their given direction. For A to B and B to C, the anchor B leads to C,
// while C starts no link and falls back to cell (0, 0). Anchors are compared by screen position,
// since that is what the events carry.
template <class T>
Vector2 GraphMotorMetric<T>::NextDot(Vector2 anchor) const {
  if (!CurrentModel) return AnchorOnScreen({0, 0});
  for (const auto& link : CurrentModel->RequiredLinks()) {
    if (Approximately(AnchorOnScreen(link.point1), anchor)) return AnchorOnScreen(link.point2);
  }
  return AnchorOnScreen({0, 0});
}

template <class T>
void GraphMotorMetric<T>::OnUpdate() {
  if (!this->IsGatheringData()) return;
  if (const auto* presented = Seen<Events::ShapePresented>()) {
    CurrentModel = presented->model;
    // W is set once and kept, so later shapes on other grids are judged by the same scale. On four
    // columns it is the distance from cell 0 to cell 3. The model must be assigned first, because
    // AnchorOnScreen reads it.
    if (!HasWidth() && CurrentModel && CurrentModel->data) {
      const Vector2Int size = CurrentModel->gridSize();
      ScreenWidthFactor = Distance(AnchorOnScreen({0, 0}), AnchorOnScreen({size.x - 1, 0}));
    }
  }
  Step(this->MutableGlobal());
}

// A score that fails the checks is dropped without notice; the callers clear their working values
// either way, so nothing leaks into the next shape.
template <class T>
void GraphMotorMetric<T>::Record(Data& data, float rawScore) {
  // Without a presentation there is neither a shape to name nor a scale to judge it by.
  if (!CurrentModel || !CurrentModel->data || !HasWidth() || !std::isfinite(rawScore)) return;
  data.Scores.push_back({CurrentModel->data->modelId, rawScore});
}

// The template's methods are defined in this source file, so each data type needs an instantiation
// here; a new metric without one fails to link.
template class GraphMotorMetric<SelfRegulationData>;
template class GraphMotorMetric<SmoothnessData>;
template class GraphMotorMetric<StartEndAccuracyData>;
template class GraphMotorMetric<AccuracyData>;

// The first stretch runs from where the pointer was at the presentation, later ones from the
// previous anchor. A start S followed by anchors A and B gives SA plus AB. Starting a line at the
// anchor reached last adds nothing.
void SelfRegulationMetric::AddToBaseline(Data& data, Vector2 anchor) {
  if (!drawingStarted_) return;
  data.AdditionalData.CurrentShapeBaselineDistance += Distance(locationLastAnchor_.value_or(startingLocation_), anchor);
  locationLastAnchor_ = anchor;
}

void SelfRegulationMetric::Step(Data& data) {
  SelfRegulationData& work = data.AdditionalData;
  const Vector2 pointer = Pointer();
  if (drawingStarted_ && HasWidth()) {
    const float d = Distance(lastLocation_, pointer);
    // The reference point moves on only when the threshold is exceeded, so jitter is dropped but
    // slow travel is not. With a limit of 5 pixels, two steps of 3 the same way add nothing and
    // then 6.
    if (d > distanceThreshold_ * ScreenWidthFactor) {
      work.CurrentShapeUserDistance += d;
      lastLocation_ = pointer;
    }
  }
  if (const auto* line = Seen<Events::LineStarted>()) AddToBaseline(data, line->anchorScreenSpace);
  if (const auto* correct = Seen<Events::CorrectAnchorConnected>()) AddToBaseline(data, correct->anchorScreenSpace);
  // Handled after the travel and anchors above, so the presentation itself adds no distance from
  // an old position. Completion comes last, when the final anchor is already in the baseline.
  if (Seen<Events::ShapePresented>()) {
    lastLocation_ = startingLocation_ = pointer;
    drawingStarted_ = true;
  }
  if (Seen<Events::ShapeCompleted>()) {
    Record(data, work.CurrentShapeUserDistance - work.CurrentShapeBaselineDistance);
    work = {};
    drawingStarted_ = false;
    locationLastAnchor_.reset();
  }
}

// Going straight on gives 0 and a right-angled corner 90. With fewer than two anchors there is no
// way in to compare, and 180 is returned.
float SmoothnessMetric::NextDotAngle() const {
  if (!locationLastAnchor_ || !locationCurrentAnchor_) return 180;
  const Vector2 current = *locationCurrentAnchor_;
  return Angle(current - *locationLastAnchor_, NextDot(current) - current);
}

void SmoothnessMetric::Step(Data& data) {
  SmoothnessData& work = data.AdditionalData;
  if (Seen<Events::ShapeFailed>()) shapeActive_ = false;
  if (const auto* line = Seen<Events::LineStarted>()) {
    shapeActive_ = true;
    locationCurrentAnchor_ = line->anchorScreenSpace;
  }
  if (const auto* correct = Seen<Events::CorrectAnchorConnected>()) {
    locationLastAnchor_ = locationCurrentAnchor_;
    locationCurrentAnchor_ = correct->anchorScreenSpace;
  }
  if (const auto* completed = Seen<Events::ShapeCompleted>()) {
    float drawn = 0;
    for (const auto& link : completed->model->pathLinks)
      drawn += Distance(AnchorOnScreen(link.point1), AnchorOnScreen(link.point2));
    // A shape drawn without a length cannot be judged per pixel.
    if (drawn > 0) Record(data, static_cast<float>(work.CurrentShapeStops) / drawn);
    work.CurrentShapeStops = 0;
    shapeActive_ = false;
  }
  const Vector2 pointer = Pointer();
  // The location starts at minus infinity, so the first frame just takes the pointer and no
  // movement is measured from nowhere.
  if (lastPointerLocation_.x < 0) {
    lastPointerLocation_ = pointer;
    return;
  }
  if (!shapeActive_ || !HasWidth()) return;
  const float moved = Distance(lastPointerLocation_, pointer);
  // Updated even when the movement was too small, so each frame is judged by its own step and a
  // slow drift counts as standing still.
  lastPointerLocation_ = pointer;
  const float now = static_cast<float>(Time::Game());
  if (moved > config_.MovementDistanceThreshold * ScreenWidthFactor) {
    work.LastMovementTime = now;
    return;
  }
  if (now - work.LastMovementTime <= config_.StopTimeThreshold || !locationCurrentAnchor_) return;
  // A pause at a sharp corner is not held against the player. At the default 80 degrees a
  // right-angled turn is excused near its anchor, but a bend of 30 is not.
  const bool turningAtAnchor =
      locationLastAnchor_ &&
      Distance(pointer, *locationCurrentAnchor_) <= config_.StopDistanceThreshold * ScreenWidthFactor &&
      NextDotAngle() >= config_.StopAngleThreshold;
  if (turningAtAnchor) return;
  ++work.CurrentShapeStops;
  // Restarts the wait, so a long pause counts again each time the threshold runs out: at 0.5
  // seconds, standing for 1.6 seconds gives about three stops.
  work.LastMovementTime = now;
}

std::optional<Vector2> StartEndAccuracyMetric::ExpectedStart() const {
  if (!CurrentModel || CurrentModel->RequiredLinks().empty()) return std::nullopt;
  const auto& links = CurrentModel->RequiredLinks();
  if (!locationCurrentAnchor_) return AnchorOnScreen(links.front().point1);
  for (const auto& link : links) {
    if (Approximately(AnchorOnScreen(link.point1), *locationCurrentAnchor_)) return AnchorOnScreen(link.point2);
  }
  // Reached when no link starts at the current anchor, as where one stroke ends and the next
  // begins elsewhere. For A to B and C to D, the anchor B leads to C, and D gives nothing, so a
  // pinch there is not measured.
  for (size_t i = 0; i < links.size(); ++i) {
    if (!Approximately(AnchorOnScreen(links[i].point2), *locationCurrentAnchor_)) continue;
    // Past the last link there is nothing to start.
    if (i + 1 < links.size()) return AnchorOnScreen(links[i + 1].point1);
    return std::nullopt;
  }
  return std::nullopt;
}

void StartEndAccuracyMetric::Step(Data& data) {
  StartEndAccuracyData& work = data.AdditionalData;
  if (Seen<Events::ShapeFailed>()) shapeActive_ = false;
  if (Seen<Events::ShapePresented>()) {
    locationCurrentAnchor_.reset();
    locationCurrentLineEndAnchor_.reset();
    shapeActive_ = true;
  }
  if (const auto* correct = Seen<Events::CorrectAnchorConnected>()) locationCurrentAnchor_ = correct->anchorScreenSpace;
  if (const auto* finished = Seen<Events::LineFinished>()) locationCurrentLineEndAnchor_ = finished->anchorScreenSpace;
  if (Seen<Events::LineStarted>()) locationCurrentLineEndAnchor_.reset();
  if (Seen<Events::ShapeCompleted>()) {
    shapeActive_ = false;
    // A shape without offsets is left out, because Mean would return 0 for it and that would pass
    // for perfect accuracy.
    if (!work.CurrentShapeOffsets.empty()) Record(data, Mean(work.CurrentShapeOffsets));
    work.CurrentShapeOffsets.clear();
  }
  if (!shapeActive_ || !HasWidth()) return;
  if (Seen<Events::Pinch>()) {
    if (const auto expected = ExpectedStart()) work.CurrentShapeOffsets.push_back(Distance(Pointer(), *expected));
  }
  if (Seen<Events::PinchRelease>() && locationCurrentLineEndAnchor_)
    work.CurrentShapeOffsets.push_back(Distance(*locationCurrentLineEndAnchor_, Pointer()));
}

// Clears the line in progress but not the closed lines' scores, since LineFinished also calls this
// in the middle of a shape.
void AccuracyMetric::ResetLine(Data& data) {
  lineActive_ = false;
  locationCurrentAnchor_.reset();
  previousDist_ = 0;
  previousAlong_ = {};
  data.AdditionalData.CurrentIntegral = 0;
}

// The two lists grow together, and Step pairs them by index. Call this before the current anchor
// moves on, or the length is that of the wrong line. An unknown start gives length 0, which Step
// skips.
void AccuracyMetric::CloseLine(Data& data) {
  AccuracyData& work = data.AdditionalData;
  work.CurrentShapeLineScores.push_back(work.CurrentIntegral);
  work.CurrentLineLenghts.push_back(locationCurrentAnchor_ ? Distance(*locationCurrentAnchor_, locationNextAnchor_)
                                                           : 0);
  work.CurrentIntegral = 0;
}

void AccuracyMetric::Sample(Data& data, Vector2 p) {
  AccuracyData& work = data.AdditionalData;
  if (!locationCurrentAnchor_ || !HasWidth()) return;
  const Vector2 c = *locationCurrentAnchor_;
  const Vector2 v = locationNextAnchor_ - c;
  const float vv = Dot(v, v);
  // A line of no length has no direction to stray from.
  if (vv <= 0) return;
  // Projects the pointer onto the line. From (0, 0) to (100, 0), a pointer at (30, 40) gives t =
  // 0.3, the foot point (30, 0) and a distance of 40. t is not clamped, so beyond the ends the
  // distance is still measured square to the line.
  const float t = Dot(p - c, v) / vv;
  const Vector2 along = v * t;
  const float distance = Distance(p, c + along);
  work.CurrentDistance = distance;
  if (previousAlong_ == Vector2{}) {
    previousDist_ = distance;
    previousAlong_ = along;
    return;
  }
  const float s = Distance(along, previousAlong_);
  if (s <= distanceThreshold_ * ScreenWidthFactor) {
    // Until the pointer has advanced far enough for a sample, the largest distance is kept, so a
    // short swerve between samples still counts.
    previousDist_ = std::max(previousDist_, distance);
    return;
  }
  // Adds the mean of the two distances plus the advance: 4 and 8 pixels off with an advance of 10
  // add 16. On an exact trace the advances alone add up to about the line's length, which gives
  // the ratio of about 1.
  work.CurrentIntegral = static_cast<float>(static_cast<double>(work.CurrentIntegral) +
                                            (static_cast<double>(distance) + previousDist_) * 0.5 + s);
  previousDist_ = distance;
  previousAlong_ = along;
}

// A failure is handled first, so that a line started in the same frame survives it. A reached
// anchor closes its line before LineFinished clears the integral, and sampling comes last, against
// the anchors as they now stand.
void AccuracyMetric::Step(Data& data) {
  AccuracyData& work = data.AdditionalData;
  if (Seen<Events::ShapeFailed>()) ResetLine(data);
  if (const auto* line = Seen<Events::LineStarted>()) {
    locationCurrentAnchor_ = line->anchorScreenSpace;
    locationNextAnchor_ = NextDot(line->anchorScreenSpace);
    lineActive_ = true;
  }
  if (const auto* correct = Seen<Events::CorrectAnchorConnected>()) {
    if (Approximately(correct->anchorScreenSpace, locationNextAnchor_)) CloseLine(data);
    locationCurrentAnchor_ = correct->anchorScreenSpace;
    locationNextAnchor_ = NextDot(correct->anchorScreenSpace);
    previousDist_ = 0;
    previousAlong_ = {};
  }
  if (Seen<Events::LineFinished>()) ResetLine(data);
  if (Seen<Events::ShapeCompleted>()) {
    float sum = 0;
    int lines = 0;
    for (size_t i = 0; i < work.CurrentShapeLineScores.size() && i < work.CurrentLineLenghts.size(); ++i) {
      if (work.CurrentLineLenghts[i] <= 0) continue;
      // Each line is divided by its own length, so short and long lines weigh the same: 120 over
      // 100 pixels and 80 over 50 give 1.2 and 1.6, and a raw score of 1.4.
      sum += work.CurrentShapeLineScores[i] / work.CurrentLineLenghts[i];
      ++lines;
    }
    if (lines > 0) Record(data, sum / static_cast<float>(lines));
    work.CurrentShapeLineScores.clear();
    work.CurrentLineLenghts.clear();
    ResetLine(data);
  }
  if (lineActive_) Sample(data, Pointer());
}

}  // namespace orvessa::games
