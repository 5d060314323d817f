#pragma once

#include <vector>

#include "vision/pose_model.h"

namespace orvessa::vision {

/// A person followed from frame to frame.
struct TrackedPerson {
  int label = 0;  ///< The same while the person stays in view; the first person seen has 0.
  BodyLandmarks landmarks;
};

/// Follows people through a run of frames: the detector looks for people only when nobody is followed and now and
/// then for newcomers; otherwise each person's landmarks in one frame frame them in the next, which costs one pass of
/// the landmark model a person.
class PoseTracker {
 public:
  /// The landmark model's presence below which a person counts as lost.
  static constexpr float kMinPresence = 0.5f;

  /// `detectEvery` frames, the detector also looks for newcomers.
  explicit PoseTracker(PoseModel& model, int detectEvery = 30) : model_(model), detectEvery_(detectEvery) {}

  /// Everyone in the frame, the longest followed first.
  std::vector<TrackedPerson> Track(const Picture& picture);
  /// Forgets everyone, as for a picture that does not follow from the last.
  void Reset();

 private:
  PoseModel& model_;
  int detectEvery_;
  int sinceDetection_ = 0;
  int nextLabel_ = 0;
  std::vector<TrackedPerson> people_;
};

}  // namespace orvessa::vision
