#include <gtest/gtest.h>

#include <numbers>

#include "vision/detection.h"

namespace orvessa::vision {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(RegionTest, TurnsSoThatTheBodyStandsUpright) {
  struct Case {
    Vector2 toward;
    float rotation;
  };
  // From hips at (100, 100) to a point above the head, in a picture whose y runs down.
  for (const Case& c : {Case{{100, 50}, 0}, Case{{150, 100}, kPi / 2}, Case{{50, 100}, -kPi / 2}, Case{{100, 150}, kPi},
                        Case{{150, 50}, kPi / 4}}) {
    const Region region = Region::Aligned({100, 100}, c.toward, 1.25f);
    EXPECT_NEAR(std::abs(region.rotation), std::abs(c.rotation), 1e-5f) << c.toward.x << ", " << c.toward.y;
    if (std::abs(c.rotation) < kPi - 0.01f) EXPECT_NEAR(region.rotation, c.rotation, 1e-5f);
    EXPECT_NEAR(region.side, 2 * Distance({100, 100}, c.toward) * 1.25f, 1e-3f);
    // The square's top middle lies beyond the point, on the line from the hips.
    const Vector2 top = region.ToPicture({0.5f, 0});
    EXPECT_NEAR(Distance(top, {100, 100}), region.side / 2, 1e-3f);
    EXPECT_NEAR(Distance(top, c.toward) + Distance(c.toward, {100, 100}), region.side / 2, 1e-3f);
  }
}

TEST(LetterboxTest, CentresThePictureInTheSquare) {
  const Letterbox wide = Letterbox::Fit(640, 480, 224);
  EXPECT_NEAR(wide.ToPicture({0, 0.5f}).x, 0, 1e-3f);
  EXPECT_NEAR(wide.ToPicture({1, 0.5f}).x, 640, 1e-3f);
  EXPECT_NEAR(wide.ToPicture({0.5f, 0.125f}).y, 0, 1e-3f);
  EXPECT_NEAR(wide.ToPicture({0.5f, 0.875f}).y, 480, 1e-3f);
  const Letterbox tall = Letterbox::Fit(480, 640, 224);
  EXPECT_NEAR(tall.ToPicture({0.125f, 0}).x, 0, 1e-3f);
  EXPECT_NEAR(tall.ToPicture({0.875f, 1}).x, 480, 1e-3f);
}

class DecoderTest : public testing::Test {
 protected:
  DetectionDecoder decoder;
  std::vector<float> boxes = std::vector<float>(DetectionDecoder::kAnchorCount * 12, 0);
  std::vector<float> scores = std::vector<float>(DetectionDecoder::kAnchorCount, -10);

  /// A box of `size` input pixels about anchor `i`, its hips `dy` below the anchor.
  void Propose(std::size_t i, float score, float size, float dy = 0) {
    scores[i] = std::log(score / (1 - score));
    float* raw = &boxes[i * 12];
    raw[2] = raw[3] = size;
    raw[5] = dy;
    raw[7] = dy - size / 2;
  }
};

TEST_F(DecoderTest, HasAnAnchorForEachOfTheDetectorsOutputs) {
  ASSERT_EQ(decoder.Anchors().size(), std::size_t(DetectionDecoder::kAnchorCount));
  EXPECT_NEAR(decoder.Anchors().front().x, 0.5f / 28, 1e-6f);
  EXPECT_NEAR(decoder.Anchors()[1568].x, 0.5f / 14, 1e-6f);
  EXPECT_NEAR(decoder.Anchors().back().y, 6.5f / 7, 1e-6f);
}

TEST_F(DecoderTest, MergesOverlappingBoxesAndKeepsSeparateOnes) {
  // Two anchors of one cell see one person; a third, far away, another; a fourth is too unsure.
  const std::size_t cell = 2 * (28 * 10 + 10);
  Propose(cell, 0.9f, 80, 0);
  Propose(cell + 1, 0.6f, 80, 8);
  Propose(2 * (28 * 10 + 24), 0.7f, 40);
  Propose(2 * (28 * 2 + 2), 0.3f, 40);
  const auto found = decoder.Decode(boxes, scores, Letterbox::Fit(224, 224, 224));

  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(found[0].score, 0.9f, 1e-5f);
  EXPECT_NEAR(found[0].boxCenter.x, 10.5f * 8, 1e-3f);
  // The merged hips lie between the two proposals, nearer the surer one.
  EXPECT_NEAR(found[0].keypoints[0].y, 10.5f * 8 + 8 * 0.6f / 1.5f, 1e-3f);
  EXPECT_NEAR(found[1].boxCenter.x, 24.5f * 8, 1e-3f);
  EXPECT_NEAR(found[1].boxSize.x, 40, 1e-3f);
}

TEST_F(DecoderTest, MapsBoxesBackOntoTheWholePicture) {
  Propose(2 * (28 * 14 + 14), 0.9f, 56);
  const auto found = decoder.Decode(boxes, scores, Letterbox::Fit(1280, 720, 224));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].boxCenter.x, 14.5f * 8 * 1280 / 224, 1e-2f);
  EXPECT_NEAR(found[0].boxSize.y, 56.0f * 1280 / 224, 1e-2f);
  EXPECT_THROW(decoder.Decode(std::span(boxes).first(12), scores, {}), std::invalid_argument);
}

}  // namespace
}  // namespace orvessa::vision
