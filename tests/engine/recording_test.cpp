/*
 * Writes engine events as rows of time, event id and base64 payload, and plays such rows back
 * through the controller. The fixture starts a controller that gathers metrics into `values`, and
 * it sets the clock because the recording's file name is made from the time. Replays take their
 * rows from memory, and settings put on the returned replay before the first step still count.
 */
#include "engine/recording/recording.h"

#include "engine/engine_test.h"
#include "engine/hex.h"
#include "engine/recording/recording_controller.h"
#include "engine/recording/recording_creator.h"

namespace orvessa::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventRecording : public EngineTest {
 protected:
  EventRecording() {
    StartController();
    CollectMetrics();
    Time::UseSteppedClock(DateTime::FromLocal({2024, 3, 5, 14, 7, 9, 100'000}));
  }

  static std::string Line(double timestamp, int value) {
    std::ostringstream line;
    Recording::WriteEvent(line, {kMetricId, Metric(value).ToByteArray(), timestamp});
    return line.str();
  }
  RecordingController& AddReplay(std::string text) {
    auto& replay = controller->Object().Add<RecordingController>();
    replay.recording = std::make_shared<std::string>(std::move(text));
    replay.playOnDevice = true;
    replay.loop = false;
    return replay;
  }

  // The name drops the clock's 100 ms, so recordings begun within one second share this path.
  const std::filesystem::path file = dataFolder.Path() / "recording-2024-03-05-14-07-09.cr";
};

TEST_F(EventRecording, WhatIsRecordedReplays) {
  auto& creator = controller->Object().Add<RecordingCreator>();
  creator.StartRecording();
  // Field 1 is "a", field 2 is 0x96 0x01 = 22 + 128 = 150, and field 3 is the double 12.5, which
  // also becomes the row's first column.
  sdk->Send(kMetricId, Hex("0A 01 61 10 96 01 19 00 00 00 00 00 00 29 40"));
  creator.StopRecording();
  sdk->Send(Metric(2));
  Step();
  EXPECT_EQ(ReadFile(file), "12.5,rid.ododoviv.odidez.activity.IntMetricUpdateEvent,CgFhEJYBGQAAAAAAAClA\n");
  EXPECT_TRUE(log.Has("RecordingCreator: Successfully wrote 1 records."));

  values.clear();
  std::string metricId;
  controller->Subscribe(kMetricId,
                        [&](const PublicEvent& event) { metricId = event.As<IntMetricUpdateEvent>()->MetricId(); });
  AddReplay(ReadFile(file).value());
  Step(3);
  EXPECT_THAT(values, ElementsAre(150));
  EXPECT_EQ(metricId, "a");
}

TEST_F(EventRecording, TimestampsKeepFifteenDigits) {
  // 0.1 + 0.2 is 0.30000000000000004, which fifteen digits round to 0.3.
  for (const auto& [timestamp, text] : {std::pair{0.0, "0,"},
                                        {1e-5, "1E-05,"},
                                        {1.5e15, "1.5E+15,"},
                                        {0.1 + 0.2, "0.3,"},
                                        {-1709647629.123456789, "-1709647629.12346,"}}) {
    EXPECT_THAT(Line(timestamp, 1), ::testing::StartsWith(text));
  }
}

TEST_F(EventRecording, AQuickRestartAndADestructionLeaveOneCompleteFile) {
  auto& creator = controller->Object().Add<RecordingCreator>();
  creator.StartRecording();
  for (int i = 0; i < 1000; ++i) sdk->Send(Metric(i));
  creator.StopRecording();
  creator.StartRecording();
  sdk->Send(Metric(1));
  // Destruction has to finish the second recording, which replaces the first one's file of the
  // same name.
  controller->Object().DestroyNow();
  EXPECT_TRUE(log.Has("Successfully wrote 1000 records."));
  EXPECT_EQ(ReadFile(file), Line(0, 1));
}

TEST_F(EventRecording, AFileErrorStopsItWithoutClaimingSuccess) {
  auto& creator = controller->Object().Add<RecordingCreator>();
  std::filesystem::create_directory(file);
  creator.StartRecording();
  Step();
  EXPECT_FALSE(creator.IsRecording());

  std::filesystem::remove(file);
  // /dev/full can be opened but refuses every write, so this error comes later than the
  // directory's.
  std::filesystem::create_symlink("/dev/full", file);
  creator.StartRecording();
  sdk->Send(Metric(1));
  creator.StopRecording();
  Step();
  EXPECT_EQ(log.TakeErrors(file.string()), 2);
  EXPECT_FALSE(log.Has("Successfully"));
}

TEST_F(EventRecording, ReplayKeepsTimeAndSkipsWhatItCannotUse) {
  // Refused as csv are "oops", the empty row, the time "x" and the payload "?". 0xFF is valid
  // base64 but a cut-off message. Time 1 is before the start, 11 follows 12, and 21 ends the
  // replay before 15.
  auto& replay = AddReplay(Line(1, 0) + Line(10, 1) + "oops\r\n\nx,id,AA==\r10,id,?\n10," + kMetricId + ",/w==\n" +
                           Line(12, 2) + Line(11, 0) + Line(14, 3) + Line(21, 0) + Line(15, 0));
  replay.startTime = 5;
  replay.endTime = 20;
  replay.speedUpFactor = 2;
  // Time counts from the first event played, at 10: double speed puts 12 at 1 s and 14 at 2 s.
  RunFor(0.9);
  EXPECT_THAT(values, ElementsAre(1));
  EXPECT_EQ(log.TakeErrors("Error at parsing csv line!"), 4);
  EXPECT_EQ(log.TakeErrors("Could not parse event"), 1);
  RunFor(0.4);
  EXPECT_THAT(values, ElementsAre(1, 2));
  RunFor(5);
  EXPECT_THAT(values, ElementsAre(1, 2, 3));
  EXPECT_FALSE(replay.IsPlaying());
}

TEST_F(EventRecording, ReplayPausesStepsAndLoops) {
  auto& replay = AddReplay(Line(1, 1) + Line(2, 2) + Line(3, 3) + Line(4, 4));
  replay.playOnDevice = false;
  Step(3);
  EXPECT_FALSE(replay.IsPlaying());

  replay.playOnDevice = replay.loop = replay.pauseReplay = true;
  replay.stepSize = 2;
  replay.StartReplay();
  // A second start must not run beside the first, or values would come twice.
  replay.StartReplay();
  RunFor(3);
  EXPECT_THAT(values, IsEmpty());
  replay.pauseReplay = false;
  RunFor(3);
  EXPECT_THAT(values, ElementsAre(2, 4, 2));
}

}  // namespace
}  // namespace orvessa::engine
