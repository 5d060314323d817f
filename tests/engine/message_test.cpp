/*
 * Checks the engine's message classes from raw bytes up to finished events. The Message tests
 * cover reading, writing, presence, equality and copying, mostly by parsing hex text and comparing
 * what is written back. The EventRegistry tests look up classes by event id and generate events,
 * which also turns positions and camera matrices into the app's axes. Parsing alone leaves the
 * axes as they arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/hex.h"
#include "engine/messages/all.h"
#include "engine/schema/event_registry.h"
#include "platform/core/enum_names.h"

namespace orvessa::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(Message, RewritesWhatItReads) {
  // Field 1 is the double 2. Then 0x15 = 21 bytes of sub-message hold the doubles 1 and 2 and the
  // text k, and the closing float 0.5 belongs to the outer message again.
  constexpr const char* kBallAction =
      "09 00 00 00 00 00 00 00 40 12 15 09 00 00 00 00 00 00 F0 3F 11 00 00 00 00 00 00 00 40 1A 01 6B 1D 00 00 00 3F";
  // What is written may differ from what was read. Packed ints 12 02 01 02 come back as separate
  // fields 10 01 10 02, and a bool sent as 80 02, which is 256, comes back as 01. A field with the
  // wrong wire type is kept as unknown and moves to the end. Two blocks of one sub-message become
  // a single block of 10 bytes, while a float after the block stays outside it. An unknown field
  // inside a map entry is dropped, and the missing key and value are written as zeros.
  const struct {
    const char* what;
    MessageType type;
    const char *read, *written;
  } cases[] = {
      {"required fields may be missing", TypeOf<IntListMetricUpdateEvent>(), "", ""},
      {"packed ints", TypeOf<IntListMetricUpdateEvent>(), "0A 01 61 12 02 01 02", "0A 01 61 10 01 10 02"},
      {"packed floats", TypeOf<FacialExpressionResult>(), "0A 08 00 00 80 3E 00 00 40 3F",
       "0D 00 00 80 3E 0D 00 00 40 3F"},
      {"unlisted enum number", TypeOf<DeviceCamera>(), "28 07 30 01", "28 07 30 01"},
      {"unknown field", TypeOf<Anchor>(), "08 05", "08 05"},
      {"unknown group", TypeOf<Anchor>(), "0B 10 01 1B 1C 0C", "0B 10 01 1B 1C 0C"},
      {"wrong wire type goes last", TypeOf<BooleanMetricUpdateEvent>(), "12 01 01 20 03", "20 03 12 01 01"},
      {"last scalar wins, zero stays present", TypeOf<Int2>(), "10 02 08 05 08 00", "08 00 10 02"},
      {"any non-zero bool", TypeOf<DeviceTilt>(), "10 80 02", "10 01"},
      {"sub-messages merge", TypeOf<DeviceCamera>(), "12 05 0D 00 00 80 3F 12 05 0D 00 00 00 40",
       "12 0A 0D 00 00 80 3F 0D 00 00 00 40"},
      {"a float run ends with its block", TypeOf<DeviceCamera>(), "12 05 0D 00 00 80 3F 0D 00 00 00 40",
       "12 05 0D 00 00 80 3F 0D 00 00 00 40"},
      {"bare map entry", TypeOf<LandmarkModelMetadata>(), "0A 02 18 01", "0A 04 08 00 10 00"},
      {"nested", TypeOf<BallActionDetection>(), kBallAction, kBallAction},
  };
  for (const auto& [what, type, read, written] : cases) {
    const auto message = type->create();
    message->MergeFrom(Hex(read));
    EXPECT_EQ(message->ToByteArray(), Hex(written)) << what;
    // The computed size and the encoded view must agree with the written bytes, not just with each
    // other.
    EXPECT_EQ(message->CalculateSize(), Hex(written).size()) << what;
    const EncodedMessage encoded = message->Encode();
    EXPECT_TRUE(std::ranges::equal(encoded.View(), Hex(written))) << what;
  }
}

TEST(Message, RefusesMalformedInput) {
  // Among these are field number 0, an eleven-byte varint, a group 7 closed as group 8 or not at
  // all, the undefined wire type 6, a float cut off by its block, a packed run of 3 bytes, which
  // is no whole float, and a length far beyond the input.
  for (const char* bytes : {"00", "02 00", "0A 05 01", "28", "28 80 80 80 80 80 80 80 80 80 80 01", "0C", "3B 44", "3B",
                            "3E", "0A 03 0D 00 00 80 3F", "0A 05 0A 03 00 00 00", "0A FF FF FF FF 0F"}) {
    EXPECT_THROW(DeviceCamera::Parse(Hex(bytes)), ParseError) << bytes;
  }
  // 101 group starts followed by 101 ends are nested too deep. Dropping one byte at either end
  // leaves 100 levels, the deepest that is accepted.
  Bytes groups(101, 0x0B);
  groups.resize(202, 0x0C);
  EXPECT_THROW(Anchor::Parse(groups), ParseError);
  EXPECT_NO_THROW(Anchor::Parse(std::span(groups).subspan(1, 200)));
}

TEST(Message, WritesWhatWasSet) {
  IntMetricUpdateEvent metric;
  metric.SetMetricId("a");
  metric.SetValue(-1);
  metric.SetUid(9);
  // Clearing removes the field altogether: no bytes are written for it and it reads as 0.
  metric.ClearUid();
  EXPECT_EQ(metric.ToByteArray(), Hex("0A 01 61 10 FF FF FF FF FF FF FF FF FF 01"));
  EXPECT_EQ(metric.Uid(), 0);

  ImageDimension size;
  size.SetWidth(640);
  size.SetHeight(480);
  // Varints carry 7 bits a byte, lowest first: 80 05 is 0 + 5 * 128 = 640, and E0 03 is 96 + 3 *
  // 128 = 480.
  EXPECT_EQ(size.ToByteArray(), Hex("08 80 05 10 E0 03"));

  Ball ball;
  ball.SetId("b1");
  // An empty sub-message still counts as set, so it is written as 0A 00 and printed as {}.
  ball.MutableShape().SetAnchor(Anchor());
  ball.MutableShape().SetDiameter(1);
  EXPECT_EQ(ball.ToByteArray(), Hex("0A 02 62 31 12 07 0A 00 15 00 00 80 3F"));
  EXPECT_EQ(ball.ToString(), R"({"id": "b1", "shape": {"anchor": {}, "diameter": 1}})");
}

TEST(Message, ReportsPresenceAndKeepsMapOrder) {
  const auto camera = DeviceCamera::Parse(Hex("28 07"));
  EXPECT_TRUE(camera.HasSensorRotation());
  // The number is kept as it came, even without a listed name.
  EXPECT_EQ(static_cast<int>(camera.SensorRotation()), 7);
  EXPECT_FALSE(camera.HasLensFacing());
  EXPECT_FALSE(camera.ViewMatrix());
  // A missing sub-message tests as false, and reaching through it throws instead of following a
  // null pointer.
  EXPECT_THROW(camera.ViewMatrix()->M(), MissingFieldError);

  // Key 9 comes first and again last. It makes one entry, which keeps its first place, and the
  // keys are not sorted.
  const auto model =
      LandmarkModelMetadata::Parse(Hex("0A 04 08 09 10 01 0A 04 08 02 10 02 0A 04 08 05 10 03 0A 04 08 09 10 69"));
  using enum LandmarkDefinition;
  EXPECT_THAT(std::vector(model.IndexToLandmarkDefinition().begin(), model.IndexToLandmarkDefinition().end()),
              ElementsAre(Pair(9, Nose), Pair(2, RightOuterEye), Pair(5, LeftEye)));
  EXPECT_EQ(EnumName(ChannelFormat::Location3DScore), "Location3DScore");
  EXPECT_EQ(EnumName(FacialExpressionCollection{}), "HsemotionAffectNet7");
}

TEST(Message, ComparesValuesNotPresence) {
  Float2 absent, zero, negativeZero, notANumber;
  zero.SetX(0);
  // Floats are not compared with ==: -0 differs from 0, and NaN equals its own copy.
  negativeZero.SetX(-0.0f);
  notANumber.SetX(NAN);
  EXPECT_EQ(absent, zero);
  EXPECT_EQ(absent.GetHashCode(), zero.GetHashCode());
  EXPECT_NE(zero, negativeZero);
  EXPECT_EQ(notANumber, notANumber.Clone());
  EXPECT_NE(absent, Float2::Parse(Hex("48 01")));
  // The unknown fields 1 and 2 may be interleaved in any way, but the values within one field must
  // keep their order: 1 then 2 is not 2 then 1.
  const auto unknown = Anchor::Parse(Hex("08 01 10 03 08 02")), shuffled = Anchor::Parse(Hex("10 03 08 01 08 02"));
  EXPECT_EQ(unknown, shuffled) << "unknown fields compare field by field";
  EXPECT_EQ(unknown.GetHashCode(), shuffled.GetHashCode());
  EXPECT_NE(unknown, Anchor::Parse(Hex("08 02 10 03 08 01")));
  EXPECT_FALSE(absent.Equals(Int2()));
  // Presence does count for a sub-message: an empty one differs from none, unlike a zero scalar.
  EXPECT_NE(Sphere(), Sphere::Parse(Hex("0A 00")));

  // Maps are equal whatever their entry order, so the hash must not depend on that order either.
  const auto forward = LandmarkModelMetadata::Parse(Hex("0A 04 08 01 10 01 0A 04 08 02 10 02"));
  const auto backward = LandmarkModelMetadata::Parse(Hex("0A 04 08 02 10 02 0A 04 08 01 10 01"));
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(forward.GetHashCode(), backward.GetHashCode());
}

TEST(Message, CopiesAndSharedPartsNeverChangeTheirSource) {
  FrameMeta source;
  source.MutableCamera().MutableImageDimension().SetWidth(640);
  FrameMeta copy = source, sharing;
  // A plain copy gets its own camera, while Shared hands over the same object.
  sharing.SetCamera(source.Camera().Shared());
  EXPECT_NE(copy.Camera().Get(), source.Camera().Get());
  EXPECT_EQ(sharing.Camera().Get(), source.Camera().Get());

  copy.MutableCamera().MutableImageDimension().SetWidth(1);
  // Changing a shared part first gives this message its own copy; otherwise the source's 640 would
  // become 2.
  sharing.MutableCamera().MutableImageDimension().SetWidth(2);
  EXPECT_EQ(source.Camera()->ImageDimension()->Width(), 640);
}

TEST(Message, AMatrixIsReadOnceAndOnlyAnAskedCopyKeepsIt) {
  Float4x4 source(Matrix4x4::Translate({1, 2, 3}));
  // Index 12 is column 3, row 0, the x of the translation.
  EXPECT_EQ(source.M()[12], 1) << "column after column";
  source.MutableM()[12] = 9;
  // The matrix from construction is remembered, so a later change to the raw values does not show
  // in it. A copy made with true takes the remembered matrix along; one made with false, like
  // Clone, works it out afresh and sees the 9.
  EXPECT_EQ(source.ToMatrix4x4()(0, 3), 1);
  EXPECT_EQ(Float4x4(source, true).ToMatrix4x4()(0, 3), 1);
  EXPECT_EQ(Float4x4(source, false).ToMatrix4x4()(0, 3), 9);
  EXPECT_EQ(source.Clone().ToMatrix4x4()(0, 3), 9);
}

TEST(EventRegistry, BindsEveryEventIdToItsClass) {
  using namespace TavrinComponentUtils;
  EXPECT_EQ(EventIdToTypeLookup().size(), 69u);
  EXPECT_EQ(EventTypeToIdLookup().size(), 69u);
  EXPECT_EQ(EventParserLookup().size(), 69u);
  // The order of the rows is part of the check, so adding or moving an event means adjusting these
  // positions.
  const auto rows = EventIdToTypeLookup().begin();
  EXPECT_THAT((std::array{rows[0].second->name, rows[61].second->name, rows[62].second->name, rows[68].second->name}),
              ElementsAre("BooleanListMetricUpdateEvent", "FrameMeta", "CameraPlacementEvent", "DeviceTilt"));
  for (const auto& [id, type] : EventIdToTypeLookup()) {
    EXPECT_EQ(*EventTypeToIdLookup().Find(type), id);
    // ParseFrom does no axis conversion, so even events with required parts can be built from no
    // bytes.
    EXPECT_EQ(EventParserLookup().Find(id)->ParseFrom({})->EventType(), id);
  }
  EXPECT_TRUE(PublicEventGenerator::GeneratePublicEvent({}, "dev.ovedized.evivuz.izudar.OvereRuzo")->As<FrameMeta>());
  // Ids are matched with their case, and an unknown id gives null, not an exception.
  EXPECT_FALSE(PublicEventGenerator::GeneratePublicEvent({}, "dev.ovedized.evivuz.izudar.overeruzo"));
  EXPECT_FALSE(PublicEventGenerator::GeneratePublicEvent({}, "rid.ododoviv.odidez.ar.ARFrame"));
}

TEST(EventRegistry, TurnsEventsIntoTheAppsAxesOrRefusesThem) {
  // A double 1 as the timestamp, then 15 bytes of location with the floats 1, 2 and 3. The event
  // comes out with z negated.
  const auto event = PublicEventGenerator::GeneratePublicEvent(
      Hex("09 00 00 00 00 00 00 F0 3F 12 0F 0D 00 00 80 3F 15 00 00 00 40 1D 00 00 40 40"),
      "rid.ododoviv.odidez.analytics.ball.BallLocation");
  EXPECT_EQ(event->Timestamp(), 1);
  EXPECT_EQ(*event->As<BallLocation>()->Location(), Float3(1, 2, -3));
  // Retain gives back the same object, not a copy.
  EXPECT_EQ(Retain(*event), event);

  int refused = 0;
  for (const auto& [id, type] : TavrinComponentUtils::EventIdToTypeLookup()) {
    try {
      // An empty event is refused when the conversion needs a part that is missing. Only
      // MissingFieldError is caught, so another exception fails the test.
      PublicEventGenerator::GeneratePublicEvent({}, id);
    } catch (const MissingFieldError&) {
      ++refused;
    }
  }
  EXPECT_EQ(refused, 8);

  HolisticPose3DResult holistic;
  DeviceCamera& camera = holistic.MutableCamera();
  camera.SetCameraPose(Float4x4(Matrix4x4::Translate({1, 2, 3})));
  camera.SetViewMatrix(Float4x4(Matrix4x4::Translate({1, 2, 3})));
  holistic.MutablePoseGroupsInCameraCoordinates().emplace_back().SetCamera(camera);
  const auto delivered = PublicEventGenerator::GeneratePublicEvent(holistic.ToByteArray(), holistic.EventType());
  const auto& turned = *delivered->As<HolisticPose3DResult>();
  // The pose has its result flipped: 0, 0, 1 moves to 1, 2, 4 and z turns to -4. The view matrix
  // has its input flipped instead: 0, 0, -1 moves to 1, 2, 2.
  EXPECT_EQ(turned.Camera()->CameraPose()->ToMatrix4x4().MultiplyPoint({0, 0, 1}), (Vector3{1, 2, -4}));
  EXPECT_EQ(turned.Camera()->ViewMatrix()->ToMatrix4x4().MultiplyPoint({0, 0, 1}), (Vector3{1, 2, 2}));
  EXPECT_EQ(*turned[0].Camera(), camera) << "a prediction's own camera stays as it arrived";

  KeyPointPose2dResult shortMatrices;
  // One value short of the 16 in a 4 by 4 matrix; this must throw rather than read past the end.
  shortMatrices.MutableCamera().MutableCameraPose().MutableM().resize(15);
  shortMatrices.MutableCamera().MutableViewMatrix().MutableM().resize(15);
  EXPECT_THROW(PublicEventGenerator::GeneratePublicEvent(shortMatrices.ToByteArray(), shortMatrices.EventType()),
               std::out_of_range);
}

TEST(EventRegistry, MetricEventsGiveTheirValueWhateverItsType) {
  const auto valueOf = [](const MetricUpdateEvent& event) { return event.MetricValue(); };
  // The list value is a pointer into the event, so this event needs a name and must outlive the
  // result. Numbers and texts are held by value, so temporaries will do below.
  const auto list = IntListMetricUpdateEvent::Parse(Hex("10 01"));
  EXPECT_EQ(std::get<const std::vector<std::int32_t>*>(valueOf(list)), &list.Value());
  EXPECT_EQ(std::get<std::int64_t>(valueOf(LongMetricUpdateEvent::Parse(Hex("10 07")))), 7);
  EXPECT_EQ(std::get<std::string>(valueOf(StringMetricUpdateEvent())), "");
  // A measurement that was not set gives a null pointer, which callers have to check.
  EXPECT_EQ(std::get<const Measurement*>(valueOf(MeasurementMetricUpdateEvent())), nullptr);
}

}  // namespace
}  // namespace orvessa::engine
