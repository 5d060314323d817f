/*
 * Finds people in a picture and then the 33 landmarks of one body. `Detect` searches the whole
 * picture, shrunk into the detector's square; `Landmarks` looks only inside a turned square region
 * and maps what it finds back to picture pixels. Its result also carries the region for the next
 * frame, so a caller can follow a body without detecting again. Both methods write the same
 * scratch image, so calls on one model must not overlap.
 */
#include "vision/pose_model.h"

#include <cmath>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <system_error>

#include "vision/internal/network_state.h"

namespace orvessa::vision {
namespace {

using engine::LandmarkDefinition;

constexpr int kDetectorSide = 224;
constexpr int kLandmarkSide = 256;
/// The landmark model gives 39 points of five numbers; the 33 of the body, then two that frame the next region.
constexpr std::size_t kModelPoints = 39;
// These follow the body's points, which are 0 to 32. Points 35 to 38 are not used, though the size
// check in `Landmarks` counts them.
constexpr std::size_t kAlignCenter = 33, kAlignToward = 34;

// The order is that of the model's output: entry i names `points[i]`. Other code relies on the
// positions too: the hand model takes 15, 17 and 19 for the left wrist and knuckles, with the
// right one after each.
constexpr std::array<LandmarkDefinition, kBodyPointCount> kNames{
    LandmarkDefinition::Nose,
    LandmarkDefinition::LeftInnerEye,
    LandmarkDefinition::LeftEye,
    LandmarkDefinition::LeftOuterEye,
    LandmarkDefinition::RightInnerEye,
    LandmarkDefinition::RightEye,
    LandmarkDefinition::RightOuterEye,
    LandmarkDefinition::LeftEar,
    LandmarkDefinition::RightEar,
    LandmarkDefinition::LeftMouthCorner,
    LandmarkDefinition::RightMouthCorner,
    LandmarkDefinition::LeftShoulder,
    LandmarkDefinition::RightShoulder,
    LandmarkDefinition::LeftElbow,
    LandmarkDefinition::RightElbow,
    LandmarkDefinition::LeftWrist,
    LandmarkDefinition::RightWrist,
    LandmarkDefinition::LeftLittleFingerBaseKnuckle,
    LandmarkDefinition::RightLittleFingerBaseKnuckle,
    LandmarkDefinition::LeftIndexFingerBaseKnuckle,
    LandmarkDefinition::RightIndexFingerBaseKnuckle,
    LandmarkDefinition::LeftThumbTip,
    LandmarkDefinition::RightThumbTip,
    LandmarkDefinition::LeftHip,
    LandmarkDefinition::RightHip,
    LandmarkDefinition::LeftKnee,
    LandmarkDefinition::RightKnee,
    LandmarkDefinition::LeftAnkle,
    LandmarkDefinition::RightAnkle,
    LandmarkDefinition::LeftHeel,
    LandmarkDefinition::RightHeel,
    LandmarkDefinition::LeftBigToe,
    LandmarkDefinition::RightBigToe,
};

// Turns a raw score into 0 to 1: 0 gives 0.5, and 2 gives about 0.88.
float Logistic(float x) { return 1 / (1 + std::exp(-std::clamp(x, -100.0f, 100.0f))); }

// Gives a view, not a copy: it is valid only while the picture lives, and must only be read, since
// the `const_cast` drops the picture's constness. The size check keeps OpenCV from reading past
// the samples; 640 by 480 needs exactly 921,600.
cv::Mat Wrap(const Picture& picture) {
  if (picture.IsEmpty() || picture.rgb.size() != std::size_t(picture.width) * picture.height * 3) {
    throw std::invalid_argument("The picture's samples do not fill its size");
  }
  return {picture.height, picture.width, CV_8UC3, const_cast<std::uint8_t*>(picture.rgb.data())};
}

}  // namespace

float Picture::MeanBrightness() const {
  if (rgb.empty()) return 0;
  // Laid out as one row of a single channel, so the first mean covers red, green and blue
  // together.
  return float(cv::mean(cv::Mat(1, int(rgb.size()), CV_8U, const_cast<std::uint8_t*>(rgb.data())))[0]);
}

std::span<const LandmarkDefinition, kBodyPointCount> BodyPointNames() { return kNames; }

struct PoseModel::State {
  Network detector;
  Network landmarks;
  DetectionDecoder decoder{DetectorLayout::Person()};
  cv::Mat scratch;
};

// A non-empty ORVESSA_MODELS wins. Otherwise the folder lies beside the executable's own:
// /opt/app/bin/tool gives /opt/app/models. If the link cannot be read, it is "models" under the
// working directory.
std::filesystem::path PoseModel::DefaultFolder() {
  if (const char* folder = std::getenv("ORVESSA_MODELS"); folder && *folder) return folder;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "models";
  return executable.parent_path().parent_path() / "models";
}

std::filesystem::path PoseModel::DetectorFile(const std::filesystem::path& folder) {
  return folder / "pose_detector.onnx";
}

std::filesystem::path PoseModel::LandmarkFile(const std::filesystem::path& folder, ModelQuality quality) {
  static constexpr std::array kFiles{"pose_landmark_lite.onnx", "pose_landmark_full.onnx", "pose_landmark_heavy.onnx"};
  // The quality's value is the index, so the enum and this list must keep the same order; `at`
  // throws on a value outside the list.
  return folder / kFiles.at(std::size_t(quality));
}

PoseModel::PoseModel(const std::filesystem::path& folder, ModelQuality quality)
    : state_(std::make_unique<State>(State{Network(DetectorFile(folder)), Network(LandmarkFile(folder, quality))})) {}

PoseModel::~PoseModel() = default;
PoseModel::PoseModel(PoseModel&&) noexcept = default;
PoseModel& PoseModel::operator=(PoseModel&&) noexcept = default;

std::vector<Detection> PoseModel::Detect(const Picture& picture) {
  const cv::Mat image = Wrap(picture);
  // For 1280 by 720 the scale is 224 / 1280 = 0.175: the picture becomes 224 by 126, with bars of
  // 49 above and below.
  const Letterbox box = Letterbox::Fit(picture.width, picture.height, kDetectorSide);
  // The picture, scaled to fit the square and centred on black, as the detector was taught.
  const cv::Mat transform = (cv::Mat_<double>(2, 3) << box.scale, 0, box.offset.x, 0, box.scale, box.offset.y);
  cv::warpAffine(image, state_->scratch, transform, {kDetectorSide, kDetectorSide}, cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
  // The mean is subtracted before scaling, so samples of 0 to 255 become -1 to 1. The landmark
  // model below takes 0 to 1 instead.
  const cv::Mat blob = cv::dnn::blobFromImage(state_->scratch, 1 / 127.5, {}, cv::Scalar(127.5, 127.5, 127.5));
  const auto outputs = state_->detector.state_->Run(blob, {"Identity", "Identity_1"}, state_->detector.File());
  return state_->decoder.Decode(outputs[0], outputs[1], box);
}

BodyLandmarks PoseModel::Landmarks(const Picture& picture, const Region& region) {
  const cv::Mat image = Wrap(picture);
  // Maps the region's corners onto the model's square.
  const auto corner = [&](float x, float y) {
    const Vector2 point = region.ToPicture({x, y});
    return cv::Point2f(point.x, point.y);
  };
  // Three corners fix the turn, scale and shift of the mapping; both lists must name them in the
  // same order. Parts of the region outside the picture come out black.
  const cv::Point2f from[]{corner(0, 0), corner(1, 0), corner(0, 1)};
  const cv::Point2f to[]{{0, 0}, {float(kLandmarkSide), 0}, {0, float(kLandmarkSide)}};
  cv::warpAffine(image, state_->scratch, cv::getAffineTransform(from, to), {kLandmarkSide, kLandmarkSide},
                 cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
  const cv::Mat blob = cv::dnn::blobFromImage(state_->scratch, 1 / 255.0);
  const auto outputs =
      state_->landmarks.state_->Run(blob, {"Identity", "Identity_1", "Identity_4"}, state_->landmarks.File());
  const std::vector<float>& points = outputs[0];
  const std::vector<float>& metres = outputs[2];
  // Expects 195, 1 and 117 values. Checking here is what allows the indexing below to go without
  // bounds checks.
  if (points.size() != kModelPoints * 5 || outputs[1].size() != 1 || metres.size() != kModelPoints * 3) {
    throw ModelError(
        ModelError::Fault::Damaged,
        "The pose landmark model " + state_->landmarks.File().string() +
            " gives outputs of another shape than expected. Delete it and build the target pose_models again.");
  }
  // Goes from the model's pixels through the unit square to the picture: 128 / 256 = 0.5 on both
  // axes is the region's middle.
  const auto pixel = [&](std::size_t i) {
    return region.ToPicture(Vector2{points[i * 5], points[i * 5 + 1]} / float(kLandmarkSide));
  };
  BodyLandmarks result{.presence = outputs[1][0], .region = region};
  // The metres are those of the upright body in the square; they turn with the region.
  const float cosine = std::cos(region.rotation), sine = std::sin(region.rotation);
  for (std::size_t i = 0; i < kBodyPointCount; ++i) {
    const Vector3 upright{metres[i * 3], metres[i * 3 + 1], metres[i * 3 + 2]};
    // The turn is within the picture's plane, so z stays as it is. With a quarter turn (cosine 0,
    // sine 1), an upright (1, 0) becomes (0, 1). Each point's fifth number is not read.
    result.points[i] = {
        .pixel = pixel(i),
        .depth = points[i * 5 + 2] / float(kLandmarkSide),
        .visibility = Logistic(points[i * 5 + 3]),
        .metres = {upright.x * cosine - upright.y * sine, upright.x * sine + upright.y * cosine, upright.z}};
  }
  // Uses the same 1.25 as `Detection::BodyRegion`, so followed and freshly detected bodies are
  // framed alike. It is filled in however low the presence is, so callers should look at
  // `presence` before following it.
  result.next = Region::Aligned(pixel(kAlignCenter), pixel(kAlignToward), 1.25f);
  return result;
}

}  // namespace orvessa::vision
