/*
 * Checks the simulated patient's body without a scene: how movements turn into postures and
 * skeletons, how gesture names and recorded tables are parsed, and how the figure is drawn. A Body
 * is told movements with Set and moves on with Advance, after which its posture or skeleton is
 * read. SkeletonOf turns a posture into joints directly, which gives the tests a reference.
 * Parsers are checked both for their values and for the exceptions they throw on bad text.
 */
#include "simulator/body/body.h"

#include <gmock/gmock.h>

#include "simulator/analysis/measures.h"
#include "simulator/body/recorded_motion.h"
#include "simulator/picture/picture.h"
#include "support/math_matchers.h"

namespace orvessa::simulator {
namespace {

using test::Near;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Moves in steps of a thirtieth of a second, rounded to a whole number of them: 0.3 seconds makes
// 9 steps.
void Advance(Body& body, float seconds) {
  for (int i = 0; i < RoundToInt(seconds * 30); ++i) body.Advance(1 / 30.0f);
}

TEST(BodyTest, BonesKeepTheirLengthAndJointsTheirLimitsInAnyBlend) {
  const Skeleton atEase = SkeletonOf({});
  Body body;
  body.ability.tremor = 3;
  for (std::size_t i = 0; i < 4 * kMovementCount; ++i) {
    // Multiplying by 7 jumps about the movements instead of taking neighbours in turn, and nothing
    // is reset between rounds, so many different ones pile up. The amounts lie beyond 1 on
    // purpose, a size that ParseGestures refuses.
    body.Set(Movement(i * 7 % kMovementCount), i % 3 == 0 ? -2.0f : 2.0f);
    Advance(body, 0.3f);
    const Skeleton now = body.People().front();
    for (Side side : kSides) {
      std::vector<std::pair<Joint, Joint>> bones;
      for (auto [a, b] : {std::pair{Joint::LeftShoulder, Joint::LeftElbow},
                          {Joint::LeftElbow, Joint::LeftWrist},
                          {Joint::LeftHip, Joint::LeftKnee},
                          {Joint::LeftKnee, Joint::LeftAnkle}}) {
        bones.emplace_back(OnSide(a, side), OnSide(b, side));
      }
      for (Digit digit : kDigits)
        bones.emplace_back(JointOf(side, digit, Knuckle::Upper), JointOf(side, digit, Knuckle::Tip));
      // Compared with the skeleton at ease, so no bone length has to be written down here.
      for (auto [a, b] : bones)
        ASSERT_NEAR(Distance(now[a], now[b]), Distance(atEase[a], atEase[b]), 1e-3) << i << " " << int(a);
      // The limit is 150 degrees; the hundredth allows for rounding.
      ASSERT_LE(ElbowFlexion(now, side) * kRadToDeg, 150.01f);
    }
  }
}

TEST(BodyTest, AnArmReachesThePointItIsGiven) {
  for (Vector3 point : {Vector3{0, 0.05f, 0.27f}, {-0.3f, -0.1f, 0.3f}, {0.3f, 0.3f, 0.2f}}) {
    Posture posture;
    posture.arms.right = ArmReaching(point);
    const Skeleton skeleton = SkeletonOf(posture);
    // The point is relative to the shoulder, and its x is mirrored for the right arm: 0.3 asked
    // for becomes -0.3 in the skeleton.
    EXPECT_THAT(skeleton[Joint::RightWrist] - skeleton[Joint::RightShoulder], Near(point.WithX(-point.x), 1e-3f));
  }
}

TEST(BodyTest, AWeakPatientIsSlowerAndGetsLessFarOnTheWeakerSide) {
  Body good, weak;
  weak.ability = {.range = 0.8f, .speed = 0.5f, .asymmetry = 0.5f};
  const auto raised = [](const Body& body, Side side) {
    // Maps an elevation of 9 degrees to 0 and 165 to 1, so that the weak patient's reach can be
    // read as a share of the full movement.
    return InverseLerp(9, 165, body.CurrentPosture().arms[side].elevation);
  };
  for (Body* body : {&good, &weak}) body->Set(Movement::HandsUp);
  Advance(good, 0.3f);
  // Twice the time makes up for half the speed, so the two stand at the same point of the movement
  // and differ by the range of 0.8 alone.
  Advance(weak, 0.6f);
  EXPECT_NEAR(raised(weak, Side::Right), 0.8f * raised(good, Side::Right), 0.03f);
  Advance(weak, 5);
  EXPECT_NEAR(raised(weak, Side::Right), 0.8f, 1e-3);
  // The asymmetry of 0.5 falls on the left side: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(raised(weak, Side::Left), 0.4f, 1e-3);
}

TEST(GestureNamesTest, ASideADirectionAndAnAmountAreRead) {
  const auto gestures = ParseGestures("left-steer-left:0.4+fist");
  ASSERT_EQ(gestures.size(), 2u);
  // The first "left" names the side and the second the direction, which makes the amount negative.
  // The fist names neither and gets an amount of 1 and no side.
  EXPECT_EQ(std::tuple(gestures[0].movement, gestures[0].amount, gestures[0].side),
            std::tuple(Movement::Steer, -0.4f, Side::Left));
  EXPECT_EQ(std::tuple(gestures[1].movement, gestures[1].amount, gestures[1].side),
            std::tuple(Movement::Fist, 1.0f, std::nullopt));
  // In turn: nothing at all, a lean without a direction, a plus with nothing after it, an amount
  // too large, one that is not a number, and an unknown name.
  for (const char* bad : {"", "lean", "climb+", "climb:2", "climb:NaN", "dance"}) {
    EXPECT_THROW(ParseGestures(bad), std::invalid_argument) << bad;
  }
}

TEST(RecordedMotionTest, RowsAreInterpolatedAndUnrecordedJointsCarriedAlong) {
  // The columns may stand in any order, the hip's here run z, y, x, and lines may end in a
  // carriage return. Blank cells mean that the joint was not seen in that row.
  const auto motion = RecordedMotion::Parse(
      "t,LeftWrist.x,LeftWrist.y,LeftWrist.z,LeftHip.z,LeftHip.y,LeftHip.x\r\n"
      "10,0,0,-2,-2,0,1\r\n11,0,1,-2,-2,0,1\r\n12,,,,-2,0,1\r\n13,,,,,,");
  EXPECT_EQ(motion.Duration(), 3);
  // Time counts from the first row, so 0.25 lies between the rows marked 10 and 11, and the wrist
  // is a quarter of the way from 0 to 1.
  const Skeleton early = motion.At(0.25).value();
  EXPECT_THAT(early[Joint::LeftWrist], Near(Vector3{0, 0.25f, -2}));
  // The right hip has no columns; it is placed 0.2 from the recorded left hip at x = 1.
  EXPECT_THAT(early[Joint::RightHip], Near(Vector3{0.8f, 0, -2}));
  EXPECT_LT(Distance(early[Joint::LeftThumbTip], early[Joint::LeftWrist]), 0.15f);
  // The wrist is blank from the third row on, so it is gone at 2.5, and the thumb that was carried
  // by it goes too.
  EXPECT_FALSE(motion.At(2.5)->Has(Joint::LeftWrist) || motion.At(2.5)->Has(Joint::LeftThumbTip));
  EXPECT_FALSE(motion.At(3));
}

TEST(RecordedMotionTest, ABadTableNamesItsFault) {
  const std::string header = "t,Nose.x,Nose.y,Nose.z\n";
  // Rows are numbered with the header as row 1, so the first data line is row 2. In the last table
  // the time repeats, and the second line, row 3, is the one blamed.
  for (const auto& [table, fault] :
       std::vector<std::pair<std::string, std::string>>{{"", "empty"},
                                                        {header, "no rows"},
                                                        {"time,Nose.x\n", "\"t\""},
                                                        {"t,Tail.x\n", "Tail.x"},
                                                        {"t,Nose.x,Nose.y\n0,0,0\n", "Nose needs"},
                                                        {header + "0,1,2\n", "row 2"},
                                                        {header + "0,1,NaN,3\n", "NaN"},
                                                        {header + "1,0,0,0\n1,0,0,0\n", "row 3"}}) {
    EXPECT_THAT([&] { RecordedMotion::Parse(table); }, ThrowsMessage<std::runtime_error>(HasSubstr(fault)));
  }
}

TEST(PictureTest, TheFigureIsWhereItsJointsAreAndMirroredForTheFrontLens) {
  Posture posture{.sideways = 0.5f};
  const Skeleton person = SkeletonOf(posture);
  for (bool frontFacing : {true, false}) {
    const Lens lens{.width = 200, .height = 200, .frontFacing = frontFacing};
    const Bitmap room = DrawRoom(lens);
    Bitmap picture = room;
    Skeleton wild = person;
    // A joint far outside the picture, for the last check: drawing it must not throw.
    wild.Set(Joint::LeftWrist, {1e9f, 1e9f, 5});
    // The empty skeleton has no joints and must leave no mark.
    DrawPeople(picture, lens, {person, Skeleton{}});
    const Vector2 nose = lens.Project(person[Joint::Nose]);
    // Project measures y from the other end than the bitmap's rows do, and the front lens also
    // mirrors x. 199 is the last index of 200 pixels.
    const int y = 199 - int(nose.y), x = frontFacing ? 199 - int(nose.x) : int(nose.x);
    EXPECT_EQ(x > 100, frontFacing);
    EXPECT_NE(picture.Pixel(x, y), room.Pixel(x, y));
    // The mirrored place still shows the empty room, so the figure is on one side only.
    EXPECT_EQ(picture.Pixel(199 - x, y), room.Pixel(199 - x, y));
    EXPECT_NO_THROW(DrawPeople(picture, lens, {wild}));
  }
}

}  // namespace
}  // namespace orvessa::simulator
