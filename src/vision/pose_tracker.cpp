#include "vision/pose_tracker.h"

#include <algorithm>

namespace orvessa::vision {
namespace {

/// Whether a region frames a person already followed: their centres lie closer than a quarter of the larger side.
bool SamePerson(const Region& a, const Region& b) {
  return Distance(a.center, b.center) < 0.25f * std::max(a.side, b.side);
}

}  // namespace

void PoseTracker::Reset() {
  people_.clear();
  sinceDetection_ = 0;
  nextLabel_ = 0;
}

std::vector<TrackedPerson> PoseTracker::Track(const Picture& picture) {
  std::vector<Region> regions;
  std::vector<int> labels;
  for (const TrackedPerson& person : people_) {
    regions.push_back(person.landmarks.next);
    labels.push_back(person.label);
  }
  if (people_.empty() || ++sinceDetection_ >= detectEvery_) {
    sinceDetection_ = 0;
    for (const Detection& detection : model_.Detect(picture)) {
      const Region region = detection.BodyRegion();
      if (std::ranges::any_of(regions, [&](const Region& known) { return SamePerson(known, region); })) continue;
      regions.push_back(region);
      labels.push_back(nextLabel_++);
    }
  }

  people_.clear();
  for (std::size_t i = 0; i < regions.size(); ++i) {
    BodyLandmarks landmarks = model_.Landmarks(picture, regions[i]);
    if (landmarks.presence < kMinPresence || landmarks.next.side <= 1) continue;
    // Two regions that came to frame one person keep the one followed longer.
    if (std::ranges::any_of(
            people_, [&](const TrackedPerson& kept) { return SamePerson(kept.landmarks.next, landmarks.next); })) {
      continue;
    }
    people_.push_back({labels[i], std::move(landmarks)});
  }
  if (people_.empty()) nextLabel_ = 0;
  return people_;
}

}  // namespace orvessa::vision
