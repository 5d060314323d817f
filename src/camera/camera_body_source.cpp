#include "camera/camera_body_source.h"

#include <fmt/format.h>

#include <cmath>

#include "camera/landmark_skeleton.h"

namespace orvessa::camera {

CameraBodySource::CameraBodySource(CameraOptions options) : options_(std::move(options)) {
  vision::SetModelThreads(options_.threads);
  try {
    model_.emplace(options_.models, options_.quality);
    tracker_.emplace(*model_);
  } catch (const vision::ModelError& error) {
    modelProblem_ = error.what();
  }
}

CameraBodySource::~CameraBodySource() = default;

void CameraBodySource::Close() {
  source_.reset();
  still_.reset();
  last_.reset();
  nextOpen_ = 0;
  lost_ = false;
  if (tracker_) tracker_->Reset();
}

bool CameraBodySource::Open(std::string& problem) {
  try {
    source_ = options_.file.empty() ? vision::FrameSource::OpenCamera(options_.device)
                                    : vision::FrameSource::OpenFile(options_.file);
    openProblem_.clear();
    lost_ = false;
    return true;
  } catch (const vision::SourceError& error) {
    // A camera that went away keeps saying so until it is back.
    if (!lost_) openProblem_ = error.what();
    problem = openProblem_;
    return false;
  }
}

std::shared_ptr<const vision::Picture> CameraBodySource::Frame(std::int64_t number, std::string& problem) {
  if (still_) return still_;
  if (!source_) {
    // A camera that went away is looked for again about once a second.
    if (number < nextOpen_) {
      problem = openProblem_;
      return nullptr;
    }
    nextOpen_ = number + simulator::kCapturesPerSecond;
    if (!Open(problem)) return nullptr;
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
    source_.reset();
    openProblem_ = fmt::format("The camera {} has gone away. Plug it in again: the game waits.", options_.device);
    lost_ = true;
    problem = openProblem_;
    nextOpen_ = number + simulator::kCapturesPerSecond;
    return nullptr;
  }
  // A video's frame that is due at this capture's time; at its end it begins again.
  const double seconds = double(number - videoStart_) / simulator::kCapturesPerSecond;
  const auto due = std::int64_t(std::floor(seconds * source_->FramesPerSecond() + 1e-6)) + 1;
  std::optional<vision::Picture> picture;
  while (framesRead_ < due) {
    picture = source_->Next();
    if (!picture) {
      source_.reset();
      nextOpen_ = number;
      return framesRead_ > 0 ? Frame(number, problem) : nullptr;
    }
    ++framesRead_;
  }
  // Until the next frame is due, the last one stands.
  if (picture) last_ = std::make_shared<const vision::Picture>(std::move(*picture));
  return last_;
}

BodySample CameraBodySource::Take(std::int64_t number) {
  BodySample sample{.capture = {.number = number}};
  sample.picture = Frame(number, sample.problem);
  if (!sample.picture) return sample;
  const vision::Picture& picture = *sample.picture;
  sample.capture.lens = {.width = picture.width, .height = picture.height, .sensorDegrees = 0, .frontFacing = true};
  if (!tracker_) {
    sample.problem = modelProblem_;
    return sample;
  }
  try {
    for (const vision::TrackedPerson& person : tracker_->Track(picture)) {
      sample.capture.people.push_back(ToSkeleton(person.landmarks, sample.capture.lens));
    }
  } catch (const std::exception& error) {
    sample.problem = fmt::format("The pose model failed: {}", error.what());
    return sample;
  }
  if (sample.capture.people.empty() && picture.MeanBrightness() < kDarkness) {
    sample.problem = "It is too dark for the camera to see you. Turn on a light.";
  }
  return sample;
}

}  // namespace orvessa::camera
