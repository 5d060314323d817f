#include "vision/hand_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "platform/core/enum_names.h"
#include "platform/core/files.h"
#include "vision/frame_source.h"

namespace orvessa::vision {
namespace {

using engine::LandmarkDefinition;
using enum LandmarkDefinition;

Picture Photo(const std::filesystem::path& file) { return *FrameSource::OpenFile(file)->Next(); }

Vector2 Find(const HandLandmarks& hand, bool left, LandmarkDefinition name) {
  const auto names = HandPointNames(left);
  return hand.points.at(std::size_t(std::ranges::find(names, name) - names.begin())).pixel;
}

const std::filesystem::path kOpenHand = "/usr/share/doc/opencv-doc/opencv4/html/handSrc.jpg";

struct Mark {
  LandmarkDefinition joint;
  Vector2 pixel;
};

// An open left palm, its fingers to the right, from the opencv-doc package; the joints marked by eye.
const Mark kOpenHandMarks[] = {
    {LeftThumbTip, {255, 20}},
    {LeftIndexFingerTip, {493, 140}},
    {LeftMiddleFingerTip, {549, 258}},
    {LeftRingFingerTip, {527, 322}},
    {LeftLittleFingerTip, {441, 432}},
    {LeftIndexFingerMiddleKnuckle, {372, 156}},
    {LeftLittleFingerMiddleKnuckle, {326, 404}},
    {LeftMiddleFingerBaseKnuckle, {292, 252}},
};

void ExpectOpenHand(const HandLandmarks& hand) {
  EXPECT_GT(hand.presence, 0.9f);
  for (const Mark& mark : kOpenHandMarks) {
    EXPECT_LT(Distance(Find(hand, true, mark.joint), mark.pixel), 30) << EnumName(mark.joint);
  }
}

TEST(HandModelTest, FindsTheJointsOfAnOpenHand) {
  const Picture photo = Photo(kOpenHand);
  HandModel model;
  const Region fingersRight{.center = {280, 240}, .side = 620, .rotation = std::numbers::pi_v<float> / 2};
  ExpectOpenHand(model.Landmarks(photo, fingersRight));
  // The names of the right hand are the left's twins.
  EXPECT_EQ(HandPointNames(false)[8], RightIndexFingerTip);
  EXPECT_EQ(HandPointNames(false)[0], RightWrist);
}

TEST(HandModelTest, FindsAHandAnywhereInThePicture) {
  const Picture photo = Photo(kOpenHand);
  HandModel model;
  const std::vector<Region> hands = model.FindHands(photo);
  ASSERT_EQ(hands.size(), 1u);
  // The fingers point right, so up in the square does too.
  EXPECT_GT((hands[0].ToPicture({0.5f, 0}) - hands[0].center).Normalized().x, 0.8f);
  const HandLandmarks hand = model.Landmarks(photo, hands[0]);
  ExpectOpenHand(hand);
  EXPECT_LT(hand.rightness, 0.5f);
  // Followed into the next frame, the hand is found again where it is.
  ExpectOpenHand(model.Landmarks(photo, hand.Next()));
  EXPECT_TRUE(model.FindHands(Photo("/usr/share/doc/opencv-doc/examples/data/fruits.jpg")).empty());
}

// Which hand it is rests on its shape alone: the mirrored photograph holds a right hand, and the photograph turned
// upside down still a left one.
TEST(HandModelTest, TellsTheLeftHandFromItsMirrorImage) {
  const Picture photo = Photo(kOpenHand);
  Picture mirrored = photo, turned = photo;
  const std::size_t pixels = std::size_t(photo.width) * std::size_t(photo.height);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::size_t x = i % std::size_t(photo.width), row = i - x;
    std::copy_n(&photo.rgb[(row + std::size_t(photo.width) - 1 - x) * 3], 3, &mirrored.rgb[i * 3]);
    std::copy_n(&photo.rgb[(pixels - 1 - i) * 3], 3, &turned.rgb[i * 3]);
  }
  HandModel model;
  for (const auto& [picture, right] : {std::pair{&mirrored, true}, std::pair{&turned, false}}) {
    const std::vector<Region> hands = model.FindHands(*picture);
    ASSERT_EQ(hands.size(), 1u) << (right ? "mirrored" : "turned");
    const HandLandmarks hand = model.Landmarks(*picture, hands[0]);
    EXPECT_GT(hand.presence, 0.9f);
    EXPECT_EQ(hand.rightness > 0.5f, right) << hand.rightness;
    // The thumb's tip is where the mirror or the turn puts it.
    const Vector2 thumb{255, 20}, size{float(photo.width - 1), float(photo.height - 1)};
    const Vector2 expected = right ? Vector2{size.x - thumb.x, thumb.y} : size - thumb;
    EXPECT_LT(Distance(Find(hand, !right, right ? RightThumbTip : LeftThumbTip), expected), 30);
  }
}

TEST(HandModelTest, SeesNoHandWhereThereIsNone) {
  const Picture fruit = Photo("/usr/share/doc/opencv-doc/examples/data/fruits.jpg");
  HandModel model;
  EXPECT_LT(model.Landmarks(fruit, {.center = {240, 240}, .side = 300}).presence, 0.5f);
}

TEST(HandModelTest, FramesAHandFromTheBodysWristAndKnuckles) {
  BodyLandmarks body;
  for (BodyPoint& point : body.points) point.visibility = 0.9f;
  // The right wrist at (100, 200), its knuckles 40 px to the right: fingers point right.
  body.points[16].pixel = {100, 200};
  body.points[18].pixel = {140, 190};
  body.points[20].pixel = {140, 210};
  const std::optional<Region> region = HandModel::RegionOf(body, false);
  ASSERT_TRUE(region);
  // Up in the square points along the palm, and the square holds the wrist and what lies beyond the knuckles.
  const Vector2 up = region->ToPicture({0.5f, 0}) - region->center;
  EXPECT_NEAR(up.Normalized().x, 1, 1e-4f);
  EXPECT_GT(region->side, 100);
  EXPECT_GT(region->ToPicture({0.5f, 0}).x, 200);
  EXPECT_LT(region->ToPicture({0.5f, 1}).x, 100);
  // A hidden knuckle frames nothing.
  body.points[18].visibility = 0.1f;
  EXPECT_FALSE(HandModel::RegionOf(body, false));
}

}  // namespace
}  // namespace orvessa::vision
