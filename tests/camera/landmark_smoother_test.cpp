#include "camera/landmark_smoother.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvessa::camera {
namespace {

constexpr double kFrame = 1.0 / 30;

vision::TrackedPerson At(int label, float x, float y = 200) {
  vision::TrackedPerson person{.label = label};
  person.landmarks.region.side = 400;
  for (vision::BodyPoint& point : person.landmarks.points) point = {.pixel = {x, y}, .metres = {x / 400, 0, 0}};
  return person;
}

TEST(LandmarkSmootherTest, JitterAtRestIsSmoothedWhileAQuickMovementIsFollowedClosely) {
  LandmarkSmoother smoother;
  double seconds = 0;
  // At rest at x = 100, seen 3 px to one side and then the other.
  float worst = 0;
  for (int i = 0; i < 60; ++i, seconds += kFrame) {
    const auto people = smoother.Smooth({At(0, 100 + (i % 2 ? 3.0f : -3.0f))}, seconds);
    if (i >= 15) worst = std::max(worst, std::abs(people[0].landmarks.points[0].pixel.x - 100));
  }
  EXPECT_LT(worst, 1.0f);

  // A hand sweeping 300 px a second, 10 px a frame: a plain low-pass filter that calm would trail by about 48 px.
  float x = 100, lag = 0;
  for (int i = 0; i < 30; ++i, seconds += kFrame) {
    x += 10;
    const auto people = smoother.Smooth({At(0, x)}, seconds);
    lag = x - people[0].landmarks.points[15].pixel.x;
    EXPECT_NEAR(people[0].landmarks.points[15].metres.x * 400, people[0].landmarks.points[15].pixel.x, 12);
  }
  EXPECT_GT(lag, 0);
  EXPECT_LT(lag, 10);
}

TEST(LandmarkSmootherTest, EachPersonIsSmoothedAloneAndBeginsAnewWhenSeenAgain) {
  LandmarkSmoother smoother;
  double seconds = 0;
  for (int i = 0; i < 10; ++i, seconds += kFrame) {
    const auto people = smoother.Smooth({At(0, 100), At(1, 500)}, seconds);
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].landmarks.points[0].pixel.x, 100);
    EXPECT_EQ(people[1].landmarks.points[0].pixel.x, 500);
  }
  // The first person leaves; the second is followed on.
  for (int i = 0; i < 3; ++i, seconds += kFrame) smoother.Smooth({At(1, 500)}, seconds);
  // Back elsewhere, and at once where they are now, not drawn from where they were.
  EXPECT_EQ(smoother.Smooth({At(1, 500), At(0, 300)}, seconds)[1].landmarks.points[0].pixel.x, 300);
  // A pause in the frames also begins anew.
  seconds += 2 * LandmarkSmoother::kLongestGap;
  EXPECT_EQ(smoother.Smooth({At(1, 900)}, seconds)[0].landmarks.points[0].pixel.x, 900);
}

TEST(LandmarkSmootherTest, HandsAreSmoothedEachByItsKey) {
  const auto hand = [](float x) {
    vision::HandLandmarks made{.region = {.side = 200}};
    for (vision::BodyPoint& point : made.points) point.pixel = {x, 100};
    return made;
  };
  LandmarkSmoother smoother;
  double seconds = 0;
  float worst = 0;
  for (int i = 0; i < 40; ++i, seconds += kFrame) {
    // Two hands at rest, one of them seen 3 px to one side and then the other.
    const float left = smoother.SmoothHand(0, hand(50 + (i % 2 ? 3.0f : -3.0f)), seconds).points[8].pixel.x;
    EXPECT_EQ(smoother.SmoothHand(1, hand(400), seconds).points[8].pixel.x, 400);
    if (i >= 15) worst = std::max(worst, std::abs(left - 50));
  }
  EXPECT_LT(worst, 1.0f);
}

}  // namespace
}  // namespace orvessa::camera
