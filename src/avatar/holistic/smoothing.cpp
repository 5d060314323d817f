/*
 * Keeps the latest landmark observations in a ring and answers queries from them. AddObservation
 * fills the whole ring the first time and then replaces the oldest slot. Scores are averaged over
 * the window, and ScoreBasedSmoothedLandmarksContainer averages positions weighted by score.
 * Coordinate changes and mirroring aren't carried out: they log an error and return this same
 * container, so they have to be done on the observations before these are added.
 */
#include "avatar/holistic/smoothing.h"

#include "platform/core/log.h"

namespace orvessa::avatar {

// A negative size becomes 0, an empty window that ignores observations. Members are initialized in
// order of declaration, so windowSize_ must be declared before window_.
WindowBasedSmoothedLandmarksContainer::WindowBasedSmoothedLandmarksContainer(int windowSize)
    : windowSize_(std::max(windowSize, 0)), window_(windowSize_) {}

void WindowBasedSmoothedLandmarksContainer::AddObservation(LandmarksContainer::Ptr container) {
  if (window_.empty()) return;
  if (!initialized_) {
    // Filling every slot keeps the average score from being pulled down by empty slots at the
    // start.
    std::fill(window_.begin(), window_.end(), container);
    initialized_ = true;
    return;
  }
  pos_ = (pos_ + 1) % windowSize_;
  window_[pos_] = std::move(container);
}

const LandmarksContainer::Ptr& WindowBasedSmoothedLandmarksContainer::Latest() const {
  // The function returns a reference, so an empty window needs a lasting null to refer to.
  static const LandmarksContainer::Ptr none;
  return window_.empty() ? none : window_[pos_];
}

util::CoordinateSystem WindowBasedSmoothedLandmarksContainer::CoordinateSystem() const {
  return initialized_ && window_[0] ? window_[0]->CoordinateSystem() : util::CoordinateSystem::Unknown;
}

bool WindowBasedSmoothedLandmarksContainer::HasLandmark(LandmarkDefinition landmark) const {
  for (const auto& slot : window_) {
    if (slot && slot->HasLandmark(landmark)) return true;
  }
  return false;
}

std::vector<LandmarkDefinition> WindowBasedSmoothedLandmarksContainer::GetIncludedLandmarks() const {
  return Latest() ? Latest()->GetIncludedLandmarks() : std::vector<LandmarkDefinition>{};
}

float WindowBasedSmoothedLandmarksContainer::GetScore(LandmarkDefinition landmark) const {
  if (window_.empty()) return 0;
  float sum = 0;
  for (const auto& slot : window_) sum += slot ? slot->GetScore(landmark) : 0;
  // The sum is divided by the whole window, empty slots included: 0.9, 0.6 and 0 give 0.5.
  return sum / static_cast<float>(window_.size());
}

namespace {

void Refuse(const char* operation) {
  Log::Error("Operation {} not supported on WindowBasedSmoothedLandmarksContainer", operation);
}

}  // namespace

LandmarksContainer::Ptr WindowBasedSmoothedLandmarksContainer::GetInCoordinates(util::CoordinateSystem,
                                                                                const engine::DeviceCamera&) const {
  Refuse("GetInCoordinates");
  // shared_from_this requires that a shared pointer already owns this container.
  return shared_from_this();
}
LandmarksContainer::Ptr WindowBasedSmoothedLandmarksContainer::GetTransformedWith(const Matrix4x4&) const {
  Refuse("GetTransformedWith");
  return shared_from_this();
}
LandmarksContainer::Ptr WindowBasedSmoothedLandmarksContainer::GetMirroredHorizontally() const {
  Refuse("GetMirroredHorizontally");
  return shared_from_this();
}
LandmarksContainer::Ptr WindowBasedSmoothedLandmarksContainer::GetWithMirroredHandedness() const {
  Refuse("GetWithMirroredHandedness");
  return shared_from_this();
}

// Scores of 0.9 at y = 1 and 0.3 at y = 2 give 1.5 / 1.2 = 1.25; a least score of 0.5 drops the
// second slot and gives 1. A minScore passed in replaces the container's own.
std::optional<Vector3> ScoreBasedSmoothedLandmarksContainer::FindPosition(LandmarkDefinition landmark,
                                                                          std::optional<float> minScore) const {
  const float least = minScore.value_or(minScore_);
  Vector3 sum;
  float weight = 0;
  for (const auto& slot : window_) {
    if (!slot) continue;
    const auto position = slot->TryGetPosition(landmark);
    const float score = slot->GetScore(landmark);
    if (!position || !(score >= least)) continue;
    weight += score;
    sum += *position * score;
  }
  // With a least score of 0, slots that all score 0 give no weight to divide by.
  if (!(weight > 0)) return std::nullopt;
  return sum / weight;
}

}  // namespace orvessa::avatar
