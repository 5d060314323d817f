#include "vision/hand_model.h"

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/detection.h"
#include "vision/internal/network_state.h"

namespace orvessa::vision {
namespace {

using engine::LandmarkDefinition;

constexpr int kHandSide = 224;
/// The body's points by which a hand is framed, for the left hand; the right's follow each.
constexpr std::size_t kWrist = 15, kLittle = 17, kIndex = 19;
/// Below this visibility of the wrist and knuckles, or this side in pixels, no hand is looked for.
constexpr float kLeastVisibility = 0.5f, kLeastSide = 24;
/// The square's side, in lengths from the wrist to the middle of the knuckles; its middle lies that far from the
/// wrist, so that it holds the stretched fingers and the wrist, with the thumb spread.
constexpr float kSideInPalms = 3.2f, kMiddleInPalms = 1.0f;

constexpr std::array<LandmarkDefinition, kHandPointCount> NamesOf(bool left) {
  using enum LandmarkDefinition;
  constexpr std::array<LandmarkDefinition, kHandPointCount> kLeft{
      LeftWrist,           LeftWristThumbJoint,         LeftThumbBaseKnuckle,          LeftThumbUpperKnuckle,
      LeftThumbTip,        LeftIndexFingerBaseKnuckle,  LeftIndexFingerMiddleKnuckle,  LeftIndexFingerUpperKnuckle,
      LeftIndexFingerTip,  LeftMiddleFingerBaseKnuckle, LeftMiddleFingerMiddleKnuckle, LeftMiddleFingerUpperKnuckle,
      LeftMiddleFingerTip, LeftRingFingerBaseKnuckle,   LeftRingFingerMiddleKnuckle,   LeftRingFingerUpperKnuckle,
      LeftRingFingerTip,   LeftLittleFingerBaseKnuckle, LeftLittleFingerMiddleKnuckle, LeftLittleFingerUpperKnuckle,
      LeftLittleFingerTip,
  };
  std::array<LandmarkDefinition, kHandPointCount> names = kLeft;
  // Each right-hand point follows its left-hand twin.
  if (!left)
    for (LandmarkDefinition& name : names) name = LandmarkDefinition(int(name) + 1);
  return names;
}

constexpr auto kLeftNames = NamesOf(true), kRightNames = NamesOf(false);

/// The palm detector takes samples from 0 to 1.
constexpr double kPalmScale = 1 / 255.0;
const cv::Scalar kPalmMean(0, 0, 0);
constexpr std::size_t kPalmWrist = 0, kPalmMiddleKnuckle = 2;
/// In palm sides: how far the hand's middle lies beyond the palm's toward the fingers, and the hand's square.
constexpr float kPalmShift = 0.5f, kPalmToHand = 2.6f;
/// The next frame's square, for the joints' extent.
constexpr float kFollowMargin = 1.8f;
constexpr std::size_t kMiddleBase = 9;

cv::Mat Wrap(const Picture& picture) {
  if (picture.IsEmpty() || picture.rgb.size() != std::size_t(picture.width) * picture.height * 3) {
    throw std::invalid_argument("The picture's samples do not fill its size");
  }
  return {picture.height, picture.width, CV_8UC3, const_cast<std::uint8_t*>(picture.rgb.data())};
}

}  // namespace

Region HandLandmarks::Next() const {
  const Vector2 up = (points[kMiddleBase].pixel - points[0].pixel).Normalized();
  const Vector2 across{-up.y, up.x};
  Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const BodyPoint& point : points) {
    const Vector2 along{Dot(point.pixel, across), Dot(point.pixel, up)};
    low = Min(low, along);
    high = Max(high, along);
  }
  const Vector2 middle = (low + high) / 2;
  Region next = Region::Aligned(across * middle.x + up * middle.y, across * middle.x + up * (middle.y + 1), 1);
  next.side = std::max(high.x - low.x, high.y - low.y) * kFollowMargin;
  return next;
}

std::span<const LandmarkDefinition, kHandPointCount> HandPointNames(bool left) {
  return left ? kLeftNames : kRightNames;
}

struct HandModel::State {
  Network network;
  Network palms;
  DetectionDecoder decoder{DetectorLayout::Palm()};
  cv::Mat scratch;
};

std::filesystem::path HandModel::File(const std::filesystem::path& folder) { return folder / "hand_landmark.onnx"; }

std::filesystem::path HandModel::PalmFile(const std::filesystem::path& folder) { return folder / "palm_detector.onnx"; }

HandModel::HandModel(const std::filesystem::path& folder)
    : state_(std::make_unique<State>(State{Network(File(folder)), Network(PalmFile(folder))})) {}

std::vector<Region> HandModel::FindHands(const Picture& picture) {
  const cv::Mat image = Wrap(picture);
  const int side = DetectorLayout::Palm().side;
  const Letterbox box = Letterbox::Fit(picture.width, picture.height, side);
  const cv::Mat transform = (cv::Mat_<double>(2, 3) << box.scale, 0, box.offset.x, 0, box.scale, box.offset.y);
  cv::warpAffine(image, state_->scratch, transform, {side, side}, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar(0, 0, 0));
  const cv::Mat blob = cv::dnn::blobFromImage(state_->scratch, kPalmScale, {}, kPalmMean);
  const auto outputs = state_->palms.state_->Run(blob, {"Identity", "Identity_1"}, state_->palms.File());
  std::vector<Region> hands;
  for (const Detection& palm : state_->decoder.Decode(outputs[0], outputs[1], box)) {
    // The hand reaches beyond the palm toward the fingers: the square moves that way by half the palm and grows.
    const Vector2 up = (palm.keypoints[kPalmMiddleKnuckle] - palm.keypoints[kPalmWrist]).Normalized();
    const float palmSide = std::max(palm.boxSize.x, palm.boxSize.y);
    const Vector2 middle = palm.boxCenter + up * (kPalmShift * palmSide);
    Region region = Region::Aligned(middle, middle + up, 1);
    region.side = palmSide * kPalmToHand;
    hands.push_back(region);
  }
  return hands;
}

HandModel::~HandModel() = default;
HandModel::HandModel(HandModel&&) noexcept = default;
HandModel& HandModel::operator=(HandModel&&) noexcept = default;

std::optional<Region> HandModel::RegionOf(const BodyLandmarks& body, bool left) {
  const std::size_t side = left ? 0 : 1;
  const BodyPoint &wrist = body.points[kWrist + side], &little = body.points[kLittle + side],
                  &index = body.points[kIndex + side];
  if (std::min({wrist.visibility, little.visibility, index.visibility}) < kLeastVisibility) return std::nullopt;
  const Vector2 palm = (little.pixel + index.pixel) / 2 - wrist.pixel;
  const float length = palm.Length();
  if (!(length * kSideInPalms >= kLeastSide)) return std::nullopt;
  const Vector2 middle = wrist.pixel + palm * kMiddleInPalms;
  return Region::Aligned(middle, middle + palm, kSideInPalms / 2);
}

HandLandmarks HandModel::Landmarks(const Picture& picture, const Region& region) {
  const cv::Mat image = Wrap(picture);
  const auto corner = [&](float x, float y) {
    const Vector2 point = region.ToPicture({x, y});
    return cv::Point2f(point.x, point.y);
  };
  const cv::Point2f from[]{corner(0, 0), corner(1, 0), corner(0, 1)};
  const cv::Point2f to[]{{0, 0}, {float(kHandSide), 0}, {0, float(kHandSide)}};
  cv::warpAffine(image, state_->scratch, cv::getAffineTransform(from, to), {kHandSide, kHandSide}, cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
  const cv::Mat blob = cv::dnn::blobFromImage(state_->scratch, 1 / 255.0);
  const auto outputs =
      state_->network.state_->Run(blob, {"Identity", "Identity_1", "Identity_2", "Identity_3"}, state_->network.File());
  const std::vector<float>& points = outputs[0];
  const std::vector<float>& metres = outputs[3];
  if (points.size() != kHandPointCount * 3 || outputs[1].size() != 1 || outputs[2].size() != 1 ||
      metres.size() != kHandPointCount * 3) {
    throw ModelError(ModelError::Fault::Damaged,
                     "The hand landmark model " + state_->network.File().string() +
                         " gives outputs of another shape than expected. Delete it and build the target pose_models "
                         "again.");
  }
  HandLandmarks result{.presence = outputs[1][0], .rightness = outputs[2][0], .region = region};
  // The metres are those of the upright hand in the square; they turn with the region.
  const float cosine = std::cos(region.rotation), sine = std::sin(region.rotation);
  for (std::size_t i = 0; i < kHandPointCount; ++i) {
    const Vector3 upright{metres[i * 3], metres[i * 3 + 1], metres[i * 3 + 2]};
    result.points[i] = {
        .pixel = region.ToPicture(Vector2{points[i * 3], points[i * 3 + 1]} / float(kHandSide)),
        .depth = points[i * 3 + 2] / float(kHandSide),
        .visibility = result.presence,
        .metres = {upright.x * cosine - upright.y * sine, upright.x * sine + upright.y * cosine, upright.z}};
  }
  return result;
}

}  // namespace orvessa::vision
