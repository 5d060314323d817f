/*
 * Turns pictures from a camera, a video or a still image into skeletons of people and hands, one
 * sample for each capture number. `Take` gets a picture from `Frame`, which opens the source when
 * it is needed, then runs the body tracker, the hand model or both, and passes their landmarks
 * through one shared smoother. Model failures are kept from the constructor and source failures
 * from the last attempt to open, so that later samples can report them. Time is counted in capture
 * numbers, for reopening, video playback and smoothing alike.
 */
#include "camera/camera_body_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "camera/landmark_skeleton.h"

namespace orvessa::camera {
namespace {

using engine::SdkCameraProblem;

/// Tells the smoother the hands held up alone from those of a person.
constexpr int kHandsAlone = -2;

// `Unreadable` leaves the switch for the last return, which also gives any value outside the
// enumeration a result.
SdkCameraProblem ProblemOf(vision::SourceError::Fault fault) {
  switch (fault) {
    case vision::SourceError::Fault::NoCamera:
      return SdkCameraProblem::NoCamera;
    case vision::SourceError::Fault::CameraBusy:
      return SdkCameraProblem::CameraBusy;
    case vision::SourceError::Fault::NotAllowed:
      return SdkCameraProblem::NotAllowed;
    case vision::SourceError::Fault::Unreadable:
      break;
  }
  return SdkCameraProblem::FileUnreadable;
}

}  // namespace

CameraBodySource::Trouble CameraBodySource::TroubleOf(const vision::ModelError& error) {
  return {error.GetFault() == vision::ModelError::Fault::Missing ? SdkCameraProblem::ModelMissing
                                                                 : SdkCameraProblem::ModelDamaged,
          error.what()};
}

// Throws no `ModelError`: each is kept for `Take` to report. Body and hand models load apart, so
// that a missing hand model still leaves body tracking working.
CameraBodySource::CameraBodySource(CameraOptions options) : options_(std::move(options)) {
  vision::SetModelThreads(options_.threads);
  try {
    model_.emplace(options_.models, options_.quality);
    tracker_.emplace(*model_);
  } catch (const vision::ModelError& error) {
    modelTrouble_ = TroubleOf(error);
  }
  try {
    hands_.emplace(options_.models);
  } catch (const vision::ModelError& error) {
    handTrouble_ = TroubleOf(error);
  }
}

CameraBodySource::~CameraBodySource() = default;

// Leaves the loaded models in place. With `nextOpen_` at 0 the next `Frame` opens the source
// without waiting; `framesRead_` and `videoStart_` need no reset here, since that opening sets
// them.
void CameraBodySource::Close() {
  source_.reset();
  still_.reset();
  last_.reset();
  nextOpen_ = 0;
  lost_ = false;
  if (tracker_) tracker_->Reset();
  smoother_.Reset();
  handRegions_.clear();
}

bool CameraBodySource::Open(Trouble& trouble) {
  try {
    if (!options_.file.empty()) {
      source_ = vision::FrameSource::OpenFile(options_.file);
    } else {
      source_ = options_.openCamera ? options_.openCamera() : vision::FrameSource::OpenCamera(options_.device);
    }
    openTrouble_ = {};
    lost_ = false;
    return true;
  } catch (const vision::SourceError& error) {
    // A camera that went away keeps saying so until it is back.
    if (!lost_) openTrouble_ = {ProblemOf(error.GetFault()), error.what()};
    trouble = openTrouble_;
    return false;
  }
}

std::shared_ptr<const vision::Picture> CameraBodySource::Frame(std::int64_t number, Trouble& trouble) {
  // A still is read once and then answers every capture until `Close`.
  if (still_) return still_;
  if (!source_) {
    // A camera that went away is looked for again about once a second.
    if (number < nextOpen_) {
      trouble = openTrouble_;
      return nullptr;
    }
    nextOpen_ = number + simulator::kCapturesPerSecond;
    if (!Open(trouble)) return nullptr;
    framesRead_ = 0;
    videoStart_ = number;
  }
  if (source_->IsStill()) {
    auto picture = source_->Next();
    if (!picture) return nullptr;
    still_ = std::make_shared<const vision::Picture>(std::move(*picture));
    return still_;
  }
  if (options_.file.empty()) {
    if (auto picture = source_->Next()) return std::make_shared<const vision::Picture>(std::move(*picture));
    // The message needs the source's name, so it is made before the source is dropped. With
    // `lost_` set, `Open` keeps this message through failed attempts instead of putting its own in
    // place.
    openTrouble_ = {SdkCameraProblem::CameraGone,
                    fmt::format("The camera {} has gone away. Plug it in again: the game waits.", source_->Name())};
    source_.reset();
    lost_ = true;
    trouble = openTrouble_;
    nextOpen_ = number + simulator::kCapturesPerSecond;
    return nullptr;
  }
  // A video's frame that is due at this capture's time; at its end it begins again.
  const double seconds = double(number - videoStart_) / simulator::kCapturesPerSecond;
  // Counts the frames that must have been read by now, the first being due at once. One second
  // into a video of 15 frames a second it is floor(15.000001) + 1 = 16. The small addend keeps a
  // product rounded to just under 15 from giving 15. Where several frames are due, only the last
  // is kept.
  const auto due = std::int64_t(std::floor(seconds * source_->FramesPerSecond() + 1e-6)) + 1;
  std::optional<vision::Picture> picture;
  while (framesRead_ < due) {
    picture = source_->Next();
    if (!picture) {
      source_.reset();
      // Lets the call below reopen the file at this same capture. It calls itself only if a frame
      // was read since the last opening, so a video without frames ends in null rather than in
      // endless recursion.
      nextOpen_ = number;
      return framesRead_ > 0 ? Frame(number, trouble) : nullptr;
    }
    ++framesRead_;
  }
  // Until the next frame is due, the last one stands.
  if (picture) last_ = std::make_shared<const vision::Picture>(std::move(*picture));
  return last_;
}

// Follows up to two hands from picture to picture without a body, and gives none when no hand
// remains.
std::optional<simulator::Skeleton> CameraBodySource::HandsAlone(const vision::Picture& picture,
                                                                const simulator::Lens& lens, double seconds) {
  // The palm detector looks when no hand is followed, and once a second for one more; a followed hand stays followed.
  if (handRegions_.empty() || ++sinceHandSearch_ >= simulator::kCapturesPerSecond) {
    sinceHandSearch_ = 0;
    for (const vision::Region& found : hands_->FindHands(picture)) {
      if (handRegions_.size() >= 2) break;
      const bool known = std::ranges::any_of(handRegions_, [&](const vision::Region& followed) {
        // Regions count as one hand when their centers are closer than half the larger side: with
        // sides of 100 and 80, centers 40 apart match, as 40 < 50.
        return Distance(followed.center, found.center) < 0.5f * std::max(followed.side, found.side);
      });
      if (!known) handRegions_.push_back(found);
    }
  }
  simulator::Skeleton skeleton;
  std::vector<vision::Region> followed;
  for (const vision::Region& region : handRegions_) {
    const vision::HandLandmarks hand = hands_->Landmarks(picture, region);
    const bool left = hand.rightness < 0.5f;
    // A hand that is too faint, or a second one of the same side, is left out of the skeleton and
    // also no longer followed.
    if (hand.presence < kMinVisibility || skeleton.Has(vision::HandPointNames(left)[0])) continue;
    // The next frame is framed by the joints as seen; the game is given them smoothed.
    followed.push_back(hand.Next());
    // Uses the smoother's keys -2 for left and -1 for right, apart from those that `Take` makes of
    // labels from 0 up.
    AddHand(skeleton, smoother_.SmoothHand(kHandsAlone + (left ? 0 : 1), hand, seconds), left, lens);
  }
  handRegions_ = std::move(followed);
  if (handRegions_.empty()) return std::nullopt;
  return skeleton;
}

BodySample CameraBodySource::Take(std::int64_t number, Look look) {
  const bool hands = look != Look::Body;
  BodySample sample{.capture = {.number = number}};
  Trouble trouble;
  sample.picture = Frame(number, trouble);
  // Moves `sample` out, so each call must be the function's return.
  const auto say = [&](Trouble said) {
    sample.problem = said.problem;
    sample.detail = std::move(said.detail);
    return std::move(sample);
  };
  if (!sample.picture) return say(trouble);
  const vision::Picture& picture = *sample.picture;
  sample.capture.lens = {.width = picture.width, .height = picture.height, .sensorDegrees = 0, .frontFacing = true};
  // Checked after the picture is stored, so a sample that reports a missing model still carries
  // its picture.
  if (!tracker_) return say(modelTrouble_);
  if (hands && !hands_) return say(handTrouble_);
  try {
    const double seconds = double(number) / simulator::kCapturesPerSecond;
    // For hands alone the tracker is not run, and the empty list leads to `HandsAlone` below.
    const std::vector<vision::TrackedPerson> bodies = look == Look::HandsAlone
                                                          ? std::vector<vision::TrackedPerson>()
                                                          : smoother_.Smooth(tracker_->Track(picture), seconds);
    for (const vision::TrackedPerson& person : bodies) {
      // The reference is good for this turn of the loop only: the next `emplace_back` may move the
      // elements.
      simulator::Skeleton& skeleton =
          sample.capture.people.emplace_back(ToSkeleton(person.landmarks, sample.capture.lens));
      if (!hands) continue;
      for (const bool left : {true, false}) {
        const std::optional<vision::Region> region = vision::HandModel::RegionOf(person.landmarks, left);
        if (!region) continue;
        const vision::HandLandmarks hand = hands_->Landmarks(picture, *region);
        if (hand.presence < kMinVisibility) continue;
        // Each person has two smoothing keys: label 3 gives 6 for the left hand and 7 for the
        // right.
        AddHand(skeleton, smoother_.SmoothHand(2 * person.label + (left ? 0 : 1), hand, seconds), left,
                sample.capture.lens);
      }
    }
    if (hands && bodies.empty()) {
      if (auto close = HandsAlone(picture, sample.capture.lens, seconds)) {
        sample.capture.people.push_back(std::move(*close));
      }
    } else {
      // Forgets hands followed without a body, so that the next such capture begins with a fresh
      // search.
      handRegions_.clear();
    }
  } catch (const std::exception& error) {
    return say({SdkCameraProblem::ModelDamaged, fmt::format("The pose model failed: {}", error.what())});
  }
  if (!sample.capture.people.empty()) return sample;
  // Brightness matters only once nothing was found: a dim picture in which someone is seen is no
  // problem.
  if (picture.MeanBrightness() < kDarkness) {
    return say({SdkCameraProblem::TooDark, "It is too dark for the camera to see you. Turn on a light."});
  }
  if (look == Look::HandsAlone) return say({SdkCameraProblem::NoHand, "No hand is held up in view."});
  return say({SdkCameraProblem::Nobody, "Nobody is in view."});
}

}  // namespace orvessa::camera
