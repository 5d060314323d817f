/*
 * Feeds made-up body and hand results to the judge of the player's position, and to the check of
 * how fast results arrive. Helpers build the results from shares of the screen, Start makes a
 * fresh judge for one preset, and Send delivers a result several times over, because the verdict
 * depends on runs of results. The frame rate tests reuse the same builders but let simulated time
 * pass, since there the count within a time span decides.
 */
#include "app/ports.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "input/framing/pose_fps_validator.h"
#include "input/framing/pose_presence_aggregator.h"
#include "platform/render/camera.h"
#include "support/app_test.h"
#include "support/pose_results.h"

namespace orvessa::input {
namespace {

using enum pose::LandmarkDefinition;

using engine::Handedness;
using pose::LandmarkDefinition;

/// The world point that shows at a share of the mirrored landscape screen.
Vector3 OnScreen(float x, float y, float distance = 2) {
  // Smaller shares of x give larger world x, which is the mirroring, and scaling by the distance
  // keeps a point at the same place on screen however far off it is. For example, (0.45, 0.6) at
  // distance 2 gives x = 0.05 * 640 * 2 / 500 = 0.128 and y = 0.1 * 480 * 2 / 500 = 0.192.
  return {(0.5f - x) * 640 * distance / 500, (y - 0.5f) * 480 * distance / 500, distance};
}

engine::DeviceCamera LandscapeCamera() {
  engine::DeviceCamera camera = test::PlainCamera();
  camera.SetSensorRotation(engine::Rotation::Rotate270Degree);
  return camera;
}

/// Person 7, `persons` times.
engine::KeyPointPose2dResult Shoulders(float left, float right, float height = 0.6f, int persons = 1) {
  engine::KeyPointPose2dResult result;
  result.SetCamera(LandscapeCamera());
  result.SetLandmarks(
      test::BlockAt({{LeftShoulder, OnScreen(left, height)}, {RightShoulder, OnScreen(right, height)}}, {.label = 7}));
  // Only the list of indices grows with the number of persons, and each entry points to the same
  // landmarks. With 0 persons the landmarks are still there but none is relevant, which is how
  // Nobody works.
  result.MutableRelevantObjectIndices().assign(persons, 0);
  return result;
}
engine::KeyPointPose2dResult Centred() { return Shoulders(0.45f, 0.55f); }
engine::KeyPointPose2dResult Nobody() { return Shoulders(0, 0, 0, 0); }

struct Hand {
  Handedness side = Handedness::Right;
  Vector2 at{0.5f, 0.5f};
  float distance = 0.6f;
  bool palmShown = true;
  float score = 1;
  int count = 1;

  engine::HandPoseResult Result() const {
    // Turning a hand over mirrors it just as changing sides does, so a left palm and the back of a
    // right hand get the same layout. A right palm gives 0.1, which puts the thumb at -0.1 and the
    // little finger's tip at 0.1; an unknown side is laid out like a right hand.
    const float outward = (side == Handedness::Left) == palmShown ? -0.1f : 0.1f;
    const test::Joints joints{{RightWrist, {0, -0.2f, 0}},
                              {RightThumbBaseKnuckle, {-outward, -0.1f, 0}},
                              {RightIndexFingerBaseKnuckle, {-outward / 2, 0, 0}},
                              {RightLittleFingerBaseKnuckle, {outward / 2, 0, 0}},
                              {RightLittleFingerTip, {outward, 0.1f, 0}},
                              {RightMiddleFingerTip, {0, 0.2f, 0}}};
    std::vector<LandmarkDefinition> names;
    // The joints are written with right-hand names for both sides; the block uses names without a
    // side, and the object's handedness tells which hand it is.
    for (const auto& [name, offset] : joints) names.push_back(pose::RemoveHandedness(name));
    constexpr int kSideInHeader = 32;
    pose::LandmarksBuilder block(names, kSideInHeader);
    for (int i = 0; i < count; ++i) {
      block.AddObject({.handedness = side, .score = score});
      for (const auto& [name, offset] : joints) {
        // The sign of z is changed only after x and y are worked out, because OnScreen needs the
        // positive distance for its scaling.
        block.Set(pose::RemoveHandedness(name), OnScreen(at.x + offset.x, at.y + offset.y, distance).WithZ(-distance));
      }
    }
    engine::HandPoseResult result;
    result.SetCamera(LandscapeCamera());
    result.SetHandsLandmarks(block.Build());
    return result;
  }
};

class ListeningJudge : public PosePresenceAggregator {
 public:
  std::vector<std::string> spoken;
  void PlayVoiceOver(const std::string& key) override { spoken.push_back(key); }
};

class FramingJudge : public test::AppTest {
 protected:
  FramingJudge() { Device::SetOrientation(Orientation::LandscapeLeft); }

  void Start(FramingPreset preset, float centerOffset = 0) {
    // The former judge goes at once, so that each case of a loop starts without the runs counted
    // before. The chance of a generic voice-over is 0, which leaves the spoken key to the
    // suggestion alone.
    if (judge) judge->Object().DestroyNow();
    Instantiate([&](SceneObject& root) {
      root.Add<Camera>();
      judge = root.Add<ListeningJudge>();
      judge->preset = preset;
      judge->centerOffset = centerOffset;
      judge->chanceOfGenericVoiceOver = 0;
      judge->shouldersSide = judge->shouldersTopBottom = judge->handSide = judge->handTopBottom = {0.05f, 0.05f};
    });
  }
  template <class Result>
  void Send(const Result& result, int times = 1) {
    for (int i = 0; i < times; ++i) judge->OnPublicEvent(*test::Delivered(result));
  }

  Ref<ListeningJudge> judge;
};

TEST_F(FramingJudge, TheVerdictChangesOnlyAfterAnUnbrokenRun) {
  Start(FramingPreset::Shoulders);
  Send(Centred(), 4);
  EXPECT_TRUE(judge->IsVisible());
  Send(Nobody());
  // These four results and the four before them do not add up, because the empty one in between
  // broke the run. The next is the fifth in a row and turns the verdict.
  Send(Centred(), 4);
  EXPECT_FALSE(judge->IsMatching());
  Send(Centred());
  EXPECT_TRUE(judge->IsMatching());

  Send(Nobody(), 9);
  Send(Centred());
  EXPECT_TRUE(judge->IsVisible());
  // Visibility and verdict count differently. For visibility the empty results add up across the
  // centred one, 1 + 9 + 1 = 11, while for the verdict the run starts again here, so 1 + 8 = 9
  // still keeps the match and the tenth ends it.
  Send(Nobody());
  EXPECT_FALSE(judge->IsVisible()) << "the eleventh empty result in all";
  Send(Nobody(), 8);
  EXPECT_TRUE(judge->IsMatching());
  Send(Nobody());
  EXPECT_FALSE(judge->IsMatching());
  EXPECT_EQ(judge->CurrentMoveSuggestion, MoveSuggestion::GetIntoFieldOfView);
}

TEST_F(FramingJudge, TellsABodyWhichWayToMove) {
  // A suggestion does not depend on the verdict: shoulders at 0.15 and 0.25 are framed and still
  // told to move right. Moving back is asked for when the shoulders span too much, even if just
  // one is near an edge, as with 0.03 and 0.8, or when they are too high or low on the screen, as
  // with 0.93.
  const struct {
    engine::KeyPointPose2dResult result;
    bool framed;
    MoveSuggestion suggestion;
  } cases[] = {
      {Centred(), true, MoveSuggestion::None},
      {Shoulders(0.15f, 0.25f), true, MoveSuggestion::MoveRight},
      {Shoulders(0.65f, 0.75f), true, MoveSuggestion::MoveLeft},
      {Shoulders(0.08f, 0.2f), false, MoveSuggestion::MoveRight},
      {Shoulders(0.8f, 0.92f), false, MoveSuggestion::MoveLeft},
      {Shoulders(0.03f, 0.97f), false, MoveSuggestion::MoveBack},
      {Shoulders(0.03f, 0.8f), false, MoveSuggestion::MoveBack},
      {Shoulders(0.45f, 0.55f, 0.93f), false, MoveSuggestion::MoveBack},
  };
  for (const auto& [result, framed, suggestion] : cases) {
    SCOPED_TRACE(&result - &cases[0].result);
    Start(FramingPreset::Shoulders);
    Send(result, 5);
    EXPECT_EQ(judge->IsMatching(), framed);
    EXPECT_EQ(judge->CurrentMoveSuggestion, suggestion);
  }
}

TEST_F(FramingJudge, AFramedPlayerMayStayWithinTheGraceAndIsToldSo) {
  Start(FramingPreset::Shoulders);
  Send(Centred(), 5);
  judge->PlaySuggestionAudio();
  judge->PlayGraceSuggestionAudio();
  // A shoulder at 0.08 is too near the edge to become framed, as the table above shows, but near
  // enough to stay framed. At 0.03 even the grace is used up, and ten such results end the match.
  Send(Shoulders(0.08f, 0.32f), 20);
  EXPECT_TRUE(judge->IsMatching());
  judge->PlaySuggestionAudio();
  judge->PlayGraceSuggestionAudio();
  EXPECT_THAT(judge->spoken, testing::ElementsAre("guidance/move_right", "guidance/keep_in_center"));

  Send(Shoulders(0.03f, 0.27f), 10);
  EXPECT_FALSE(judge->IsMatching());
  const auto rows = judge->GetDebugMetrics();
  EXPECT_EQ(rows.at(4).value, "LeftShoulder - Horizontal");
  EXPECT_EQ(rows.at(5).value, "-0.02 - 0.22");
}

TEST_F(FramingJudge, NeitherItsMakingNorItsSpeakingMovesTheGamesChance) {
  // A copy, because drawing a number changes the source. If the judge drew from the shared source,
  // when made or in any of its six choices between generic and specific lines, the next numbers
  // would differ at the end.
  const RandomSource expected = Random();
  Start(FramingPreset::Shoulders);
  judge->chanceOfGenericVoiceOver = 0.5f;
  judge->genericVoiceOvers = {"guidance/keep_in_center", "guidance/move_left"};
  Send(Shoulders(0.03f, 0.97f), 5);
  ASSERT_EQ(judge->CurrentMoveSuggestion, MoveSuggestion::MoveBack);
  for (int i = 0; i < 6; ++i) judge->PlaySuggestionAudio();
  EXPECT_THAT(judge->spoken, testing::SizeIs(6));
  EXPECT_EQ(Random().Next(), RandomSource(expected).Next());
}

TEST_F(FramingJudge, TheCentreBandShiftsTowardThePlayingHand) {
  using Parameters = catalog::ExperienceConfigurationController;
  // The middle of the shoulders is at 0.3 in both cases. With the offset of 0.1 that is too far to
  // one side when the setting is "0", yet inside the band when it is "1".
  for (const auto& [leftHand, suggestion] : {std::pair{"0", MoveSuggestion::MoveRight}, {"1", MoveSuggestion::None}}) {
    Parameters::CurrentOverrides()[Parameters::KeyMiniGameSettingUseLeftHand] = leftHand;
    Start(FramingPreset::Shoulders, 0.1f);
    Send(Shoulders(0.25f, 0.35f), 5);
    EXPECT_EQ(judge->CurrentMoveSuggestion, suggestion);
  }
}

TEST_F(FramingJudge, CountsPersonsAndClassesTheTrackedOnesInterference) {
  Start(FramingPreset::Shoulders);
  const auto interfere = [&](int person, float amount) {
    engine::MultiPoseInterferenceIndicatorResult result;
    auto& indicator = result.MutableInterferences().emplace_back();
    indicator.SetPoseLabel(person);
    indicator.SetInterference(amount);
    judge->OnPublicEvent(result);
    return judge->CurrentInterference;
  };
  EXPECT_EQ(interfere(-1, 5), InterferenceClass::Green);
  // Four results leave the count at 0, and it takes the fifth to set it, to the 3 persons of that
  // result.
  for (const int persons : {1, 2, 1, 2}) Send(Shoulders(0.45f, 0.55f, 0.6f, persons));
  EXPECT_EQ(judge->NumberOfPersonsDetected, 0);
  Send(Shoulders(0.45f, 0.55f, 0.6f, 3));
  EXPECT_EQ(judge->NumberOfPersonsDetected, 3);

  EXPECT_EQ(interfere(7, 0.99f), InterferenceClass::Green);
  EXPECT_EQ(interfere(7, 1), InterferenceClass::Yellow);
  EXPECT_EQ(interfere(7, 2), InterferenceClass::Red);
  // Person 8 is not the one tracked, whose label is 7, so even an interference of 0 leaves the
  // last class as it was.
  EXPECT_EQ(interfere(8, 0), InterferenceClass::Red);
}

TEST_F(FramingJudge, TellsAHandWhatIsWrong) {
  const struct {
    Hand hand;
    bool framed;
    MoveSuggestion suggestion;
  } cases[] = {
      {{}, true, MoveSuggestion::None},
      {{.count = 0}, false, MoveSuggestion::GetIntoFieldOfView},
      {{.count = 2}, false, MoveSuggestion::TwoHandsDetected},
      {{.side = Handedness::Left}, false, MoveSuggestion::SwitchHand},
      {{.side = Handedness::Unknown}, false, MoveSuggestion::None},
      {{.score = 0.05f}, false, MoveSuggestion::None},
      {{.at = {0.85f, 0.5f}}, false, MoveSuggestion::MoveLeft},
      {{.at = {0.15f, 0.5f}}, false, MoveSuggestion::MoveRight},
      {{.at = {0.5f, 0.75f}}, false, MoveSuggestion::MoveBack},
      {{.palmShown = false}, false, MoveSuggestion::RotateHand},
      {{.distance = 1.6f}, false, MoveSuggestion::MoveCloser},
  };
  // Both presets have to give the same answers, so a left hand is told to switch even under
  // AnyHand.
  for (const auto preset : {FramingPreset::AnyHand, FramingPreset::HandFromConfiguration}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(&row - cases);
      Start(preset);
      Send(row.hand.Result(), 5);
      EXPECT_EQ(judge->IsMatching(), row.framed);
      EXPECT_EQ(judge->CurrentMoveSuggestion, row.suggestion);
    }
  }
}

TEST_F(FramingJudge, ABrokenHandResultCountsAgainstTheVerdict) {
  Start(FramingPreset::AnyHand);
  Send(Hand{}.Result(), 5);
  engine::HandPoseResult broken = Hand{}.Result();
  broken.ClearCamera();
  // The missing camera makes each call throw, yet the result still counts as a miss: ten of them
  // end the match, just as ten empty results do.
  for (int i = 0; i < 10; ++i) EXPECT_ANY_THROW(judge->OnPublicEvent(broken));
  EXPECT_FALSE(judge->IsMatching());
}

TEST_F(FramingJudge, PresenceAsksOnlyForTheHand) {
  // This hand fails on side, distance and palm alike, but the first preset accepts it. The
  // configured one refuses it for its side alone, since a right hand with its back shown passes at
  // the end.
  const Hand awkwardLeft{.side = Handedness::Left, .distance = 3, .palmShown = false};
  Start(FramingPreset::AnyHandPresence);
  Send(awkwardLeft.Result(), 5);
  EXPECT_TRUE(judge->IsMatching());
  Start(FramingPreset::HandPresenceFromConfiguration);
  Send(awkwardLeft.Result(), 5);
  EXPECT_FALSE(judge->IsMatching());
  Send(Hand{.palmShown = false}.Result(), 5);
  EXPECT_TRUE(judge->IsMatching());
}

class FrameRate : public test::AppTest {
 protected:
  /// The player is away for a long time after the first result.
  PoseFPSValidator& Measure(int bodyResults, int handResults) {
    SetRoleList("featureFlagAL", {"MinFpsCheck"});
    auto& validator = AddManager<PoseFPSValidator>();
    validator.OnPublicEvent(Centred());
    validator.OnPublicEvent(Nobody());
    RunFor(5);
    // Starts at 1 because one centred result was sent before the pause. The 5 s away must not
    // count as measuring time: the check is still open 3.9 s after the return and done by 4.1 s.
    for (int i = 1; i < bodyResults; ++i) validator.OnPublicEvent(Centred());
    for (int i = 0; i < handResults; ++i) validator.OnPublicEvent(Hand{}.Result());
    RunFor(3.9);
    EXPECT_FALSE(validator.IsDone());
    RunFor(0.2);
    EXPECT_TRUE(validator.IsDone());
    Settle();
    return validator;
  }
};

TEST_F(FrameRate, ASlowEngineFailsAndIsAudited) {
  const PoseFPSValidator& validator = Measure(23, 0);
  // Over about 4 s, 23 results make 5.75 per second, cut down to 5. Had the empty result counted
  // too, 24 / 4 would have given 6.
  EXPECT_EQ(validator.FpsOnStartup(), 5);
  EXPECT_FALSE(validator.IsDoneAndOk());
  const auto records = AuditLogs("min_fps");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].at("status").AsString(), "Warning");
  EXPECT_EQ(records[0].at("data").AsMap().at("fps"), cloud::Value(5));
}

TEST_F(FrameRate, TheFasterKindOfResultCounts) {
  // The 60 hand results over 4 s give 15, against 6 for the 24 body results, and the two kinds are
  // not added together.
  const PoseFPSValidator& validator = Measure(24, 60);
  EXPECT_EQ(validator.FpsOnStartup(), 15);
  EXPECT_TRUE(validator.IsDoneAndOk());
  EXPECT_THAT(AuditLogs("min_fps"), testing::IsEmpty());
}

TEST_F(FrameRate, ARoleWithoutTheCheckPassesAtOnce) {
  SetRoleList("featureFlagDL", {"MinFpsCheck"});
  EXPECT_TRUE(AddManager<PoseFPSValidator>().IsDoneAndOk());
}

/// The development link, with a companion connected or not.
struct CompanionLink : Component, app::DevelopmentLinkStatus {
  bool connected = false;
  bool HasConnectedClient() const override { return connected; }
};

TEST_F(FrameRate, InAnEditorWithoutACompanionTheViewChecksPassAtOnce) {
  SetRoleList("featureFlagAL", {"MinFpsCheck"});
  CompanionLink& link = Scene::Create("Link").Add<CompanionLink>();
  struct Case {
    bool editor, connected, passes;
  };
  // Only the editor without a companion passes, and it does so before a single result has arrived.
  // Both managers are destroyed at the end of each round, so that the next pair is made under the
  // new settings.
  for (const Case& c :
       {Case{false, false, false}, Case{false, true, false}, Case{true, false, true}, Case{true, true, false}}) {
    Device::SetEditor(c.editor);
    link.connected = c.connected;
    PoseFPSValidator& validator = AddManager<PoseFPSValidator>();
    PosePresenceAggregator& judge = AddManager<PosePresenceAggregator>();
    EXPECT_EQ(validator.IsDoneAndOk(), c.passes) << "editor " << c.editor << ", connected " << c.connected;
    EXPECT_EQ(judge.IsMatching(), c.passes) << "editor " << c.editor << ", connected " << c.connected;
    validator.Object().DestroyNow();
    judge.Object().DestroyNow();
  }
}

}  // namespace
}  // namespace orvessa::input
