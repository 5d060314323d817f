#include "vision/hand_model.h"

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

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

}  // namespace

std::span<const LandmarkDefinition, kHandPointCount> HandPointNames(bool left) {
  return left ? kLeftNames : kRightNames;
}

struct HandModel::State {
  Network network;
  cv::Mat scratch;
};

std::filesystem::path HandModel::File(const std::filesystem::path& folder) { return folder / "hand_landmark.onnx"; }

HandModel::HandModel(const std::filesystem::path& folder)
    : state_(std::make_unique<State>(State{Network(File(folder))})) {}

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
  if (picture.IsEmpty() || picture.rgb.size() != std::size_t(picture.width) * picture.height * 3) {
    throw std::invalid_argument("The picture's samples do not fill its size");
  }
  const cv::Mat image(picture.height, picture.width, CV_8UC3, const_cast<std::uint8_t*>(picture.rgb.data()));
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
      state_->network.state_->Run(blob, {"Identity", "Identity_1", "Identity_3"}, state_->network.File());
  const std::vector<float>& points = outputs[0];
  const std::vector<float>& metres = outputs[2];
  if (points.size() != kHandPointCount * 3 || outputs[1].size() != 1 || metres.size() != kHandPointCount * 3) {
    throw ModelError(ModelError::Fault::Damaged,
                     "The hand landmark model " + state_->network.File().string() +
                         " gives outputs of another shape than expected. Delete it and build the target pose_models "
                         "again.");
  }
  HandLandmarks result{.presence = outputs[1][0], .region = region};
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
