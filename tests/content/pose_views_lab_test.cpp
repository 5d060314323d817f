/*
 * Checks the avatar debugging views in the pose views lab: stick figure, markers, scores, object
 * boxes, face mask, statistics, recorder and log console. Most tests move the simulated patient or
 * press a toolbar button, let frames run and then read the renderers' own objects. The object box
 * test also hands made-up tracks straight to the renderer, to reach cases that the simulator does
 * not produce. Short tests at the end cover the parsing, time stamps and scaling without any
 * scene.
 */
#include "avatar/debug/debug_menu.h"
#include "avatar/debug/logs_console.h"
#include "avatar/render/object_renderers.h"
#include "avatar/render/pose_renderers.h"
#include "content/labs/avatar/avatar_lab.h"
#include "engine/messages/object_tracklets.h"
#include "platform/core/files.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/graphics_device.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "support/pose_results.h"
#include "support/screenshots.h"
#include "support/simulator_test.h"
#include "support/touch.h"

namespace orvessa::content {
namespace {

using L = engine::LandmarkDefinition;

class PoseViewsLab : public test::SimulatorTest {
 protected:
  PoseViewsLab() {
    RegisterAvatarLabs();
    SceneLoader::Load("PoseViewsLab");
    Step(3);
  }
  void KeepPicture(const char* name) {
    if (test::ScreenshotFolder()) test::KeepScreenshot(screen.Capture(), name);
  }

  OffscreenScreen screen;
};

TEST_F(PoseViewsLab, TheStickFigureAndTheStarsFollowThePatient) {
  Move("open-arms", 2);
  const auto& figure = *Scene::Find<avatar::Pose3dStickFigureRenderer>();
  const Ref<SceneObject> wrist = figure.JointOf(L::LeftWrist, 0), elbow = figure.JointOf(L::LeftElbow, 0);
  ASSERT_TRUE(wrist && elbow);
  // Names start with the number of the person, here 0, followed by the landmark or by both ends of
  // the limb.
  EXPECT_EQ(wrist->name, "0_LeftWrist");
  const Ref<SceneObject> forearm = figure.LimbOf(L::LeftElbow, L::LeftWrist, 0);
  ASSERT_TRUE(forearm);
  EXPECT_EQ(forearm->name, "0_LeftElbow_LeftWrist");
  EXPECT_TRUE(forearm->IsActive());
  const auto& line = forearm->Get<LineRenderer>();
  // The line must run from the elbow to the wrist in that order and end exactly at the joints, so
  // it has to be updated together with them.
  EXPECT_THAT(line.points, ::testing::ElementsAre(elbow->Position(), wrist->Position()));
  EXPECT_EQ(line.width.At(0), figure.limbLineThickness);
  // Finger bones take a thickness of their own, apart from that of the limbs.
  EXPECT_EQ(
      figure.LimbOf(L::LeftIndexFingerBaseKnuckle, L::LeftIndexFingerMiddleKnuckle, 0)->Get<LineRenderer>().width.At(0),
      figure.fingerLineThickness);
  // Open arms: the wrist is well out to the patient's left, which the camera sees on its right.
  const Vector3 hips = figure.JointOf(L::LeftHip, 0)->Position();
  EXPECT_GT(wrist->Position().x, hips.x + 0.5f);

  const auto& stars = *Scene::Find<avatar::NaivePose3dRenderer>();
  const Ref<SceneObject> star = stars.Marker(L::LeftWrist, 0);
  ASSERT_TRUE(star);
  // Two separate renderers draw this wrist, so their places are compared with a small tolerance
  // and not for equality.
  EXPECT_LT(Distance(star->Position(), wrist->Position()), 0.05f);
  EXPECT_FALSE(stars.Marker(L::LeftElbow, 0)) << "only the hands and the nose";
  KeepPicture("pose-views-lab");
}

TEST_F(PoseViewsLab, TheMenuCountsResultsRecordsAndSpawnsASecondFigure) {
  test::Tap(*Scene::FindObject("Toolbar")->FindInChildren<Button>());
  // The wait is longer than two counting windows, so at least one full window stands behind the
  // numbers shown.
  RunFor(2.5);
  const auto& statistics = *Scene::Find<avatar::StatisticsController>();
  // A window lasts just over a second: 30 or 31 results.
  EXPECT_THAT(statistics.EventRows(),
              ::testing::Contains(::testing::AnyOf("HolisticPose3DResult 30x/sec", "HolisticPose3DResult 31x/sec")));
  EXPECT_EQ(statistics.fps->GetText(), "FPS: 60") << "hundredths, written as short as they allow";
  EXPECT_THAT(statistics.osText->GetText(), ::testing::StartsWith("OS: Linux "));
  screen.Capture();  // A drawing context tells what draws.
  Step();
  // With an empty device name the comparison below would be met by a bare "API: ", so the test
  // stops here in that case.
  ASSERT_FALSE(GraphicsDevice::Current().name.empty());
  EXPECT_EQ(statistics.versionText->GetText(), "API: " + GraphicsDevice::Current().name);
  EXPECT_EQ(statistics.vram->GetText(), fmt::format("VRAM: {}", GraphicsDevice::Current().memoryMegabytes));
  KeepPicture("pose-views-statistics");

  auto& recorder = *Scene::Find<avatar::RecordButtonController>();
  // One call serves as both start and stop: the first leaves the recorder recording and the second
  // returns it to waiting.
  recorder.Record();
  EXPECT_EQ(recorder.State(), avatar::RecordButtonController::RecordButtonState::Recording);
  RunFor(0.5);
  recorder.Record();
  EXPECT_EQ(recorder.State(), avatar::RecordButtonController::RecordButtonState::Waiting);

  auto& bar = *Scene::Find<avatar::VisualizationBarController>();
  EXPECT_EQ(bar.DetectTargetPoseType(), engine::PoseType::HolisticPose);
  // A template that asks for no pose of its own: only the type the bar chose can make the figure draw.
  bar.poseRendererPrefab = [lab = bar.poseRendererPrefab](SceneObject& object) {
    // The former template was captured by value. Calling through the field itself would reach this
    // very function again and never end.
    lab(object);
    object.FindInChildren<avatar::Pose3dStickFigureRenderer>(Inactive::Include)->poseType = engine::PoseType::None;
  };
  bar.PoseVisualization();
  ASSERT_TRUE(bar.Renderer());
  EXPECT_EQ(bar.Renderer()->poseType, engine::PoseType::HolisticPose);
  RunFor(1);
  EXPECT_TRUE(bar.Renderer()->JointOf(L::Nose, 0)) << "the spawned figure draws the holistic poses it was set to";
  // The same call that spawned the figure removes it when there is one, and the removal is
  // complete after the next step.
  bar.PoseVisualization();
  Step();
  EXPECT_FALSE(bar.Renderer());
}

TEST_F(PoseViewsLab, TheConsoleKeepsTheNewestLines) {
  auto& console = *Scene::Find<avatar::LogsConsoleViewer>();
  console.maxLogCount = 100;
  for (int line = 0; line < 150; ++line) Log::Info("line {}", line);
  Step();
  // A reference to the live list, so the checks further down see lines that are logged later as
  // well as the clearing.
  const auto& logs = avatar::LogsManager::Instance()->logs;
  ASSERT_EQ(logs.size(), 100u);
  EXPECT_TRUE(std::ranges::any_of(
      logs, [](const avatar::LogEntry& entry) { return entry.message.find("line 149") != std::string::npos; }));
  EXPECT_FALSE(std::ranges::any_of(logs, [](const avatar::LogEntry& entry) {
    return entry.message.ends_with("line 0");
  })) << "the oldest went";
  EXPECT_EQ(logs.back().GetTruncatedMessage().substr(0, 1), "[");

  // The filter acts on what Shown returns and not on the stored entries, which is why the lines
  // are back once the type is switched on again.
  console.logTypeFilters[avatar::LogType::Log] = false;
  EXPECT_TRUE(console.Shown().empty());
  console.logTypeFilters[avatar::LogType::Log] = true;
  console.onlyLastMessage = true;
  ASSERT_EQ(console.Shown().size(), 1u);
  console.isVisible = true;
  KeepPicture("pose-views-console");

  // The list follows its end while it stands there, and keeps the place that a reader scrolls it to.
  console.onlyLastMessage = false;
  const auto draw = [&] {
    Step();
    screen.Capture();
  };
  // The scroll position settles over several drawn frames, so it is read after three of them.
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_GT(console.scrollPosition.y, 0);
  console.scrollPosition = {0, 0};
  for (int i = 0; i < 3; ++i) draw();
  Log::Info("one more line");
  for (int i = 0; i < 3; ++i) draw();
  // With the reader at the top, a new line must not pull the list down; after ScrollToBottom it
  // follows the end again.
  EXPECT_EQ(console.scrollPosition, (Vector2{0, 0}));
  console.ScrollToBottom();
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_GT(console.scrollPosition.y, 0);

  auto& manager = *avatar::LogsManager::Instance();
  const std::filesystem::path file = dataFolder.Path() / "Documents" / "Log.txt";
  EXPECT_EQ(manager.GenerateLogFile(), file.string());
  // An entry is written as its stamped message, a line break, its stack trace and another line
  // break. Checking the first and the last entry shows that the file spans the whole list in
  // order.
  const std::string first = logs.front().GetTruncatedMessage() + "\n" + logs.front().GetStacktraceTruncated() + "\n";
  EXPECT_TRUE(ReadFile(file).value_or("").starts_with(first));
  EXPECT_TRUE(ReadFile(file).value_or("").ends_with(logs.back().GetTruncatedMessage() + "\n" +
                                                    logs.back().GetStacktraceTruncated() + "\n"));
  manager.logs.clear();
  manager.GenerateLogFile();
  // The file must exist and be empty: a file that could not be read would give no value, which
  // does not equal an empty string.
  EXPECT_EQ(ReadFile(file), "") << "written anew, not appended";
}

TEST_F(PoseViewsLab, AShakeTogglesTheConsoleOnceInAWhileAndTheKeyAtOnce) {
  auto& console = *Scene::Find<avatar::LogsConsoleViewer>();
  ASSERT_TRUE(console.shakeToOpen);
  // Holds the acceleration for the given time and then returns to rest for a step, so that each
  // call is a shake of its own.
  const auto shake = [&](Vector3 g, float seconds) {
    Input::SetAcceleration(g);
    RunFor(seconds);
    Input::SetAcceleration({0, -1, 0});  // At rest: gravity alone.
    Step();
  };
  EXPECT_FALSE(console.isVisible);
  shake({0, 3, 0}, 0.05f);
  EXPECT_FALSE(console.isVisible) << "as long after the start as after a toggle";
  RunFor(0.5);
  // The squared length is compared: (1, 1, 1) gives exactly 3 and is not enough, while 1.8 along
  // one axis gives 3.24 and is.
  shake({1, 1, 1}, 0.05f);
  EXPECT_FALSE(console.isVisible) << "3 g² is not more than 3";
  shake({0, 1.8f, 0}, 0.05f);
  EXPECT_TRUE(console.isVisible);
  EXPECT_EQ(console.scrollPosition, (Vector2{0, 2147483648.0f})) << "to the end";
  EXPECT_GT(console.lastToggleTime, 0);
  // The quarter second here and the 0.05 of the shake add up to about 0.3 s since the console
  // opened, which is still within the wait.
  RunFor(0.25f);
  shake({0, 1.8f, 0}, 0.05f);
  EXPECT_TRUE(console.isVisible) << "0.3 s after the last toggle";
  // A shake that lasts toggles again once the wait has passed, and then waits again.
  shake({0, 1.8f, 0}, 0.3f);
  // The wait ends during this shake and hides the console once. A second toggle in the same shake
  // would show it again and fail here.
  EXPECT_FALSE(console.isVisible);
  // The key goes down and up in separate steps. The shake toggled the console a moment ago, so a
  // key bound by the same wait would have no effect.
  Input::Push(KeyEvent{console.toggleKey, true});
  Step();
  Input::Push(KeyEvent{console.toggleKey, false});
  Step();
  EXPECT_TRUE(console.isVisible) << "the key waits for nothing";

  console.shakeRequiresTouch = true;
  // A full second rules out the wait as the reason, which leaves the missing fingers; the same
  // shake works once three are down.
  RunFor(1);
  shake({0, 3, 0}, 0.05f);
  EXPECT_TRUE(console.isVisible) << "without three fingers on the screen";
  for (int finger = 1; finger <= 3; ++finger) Input::Push(PointerEvent{PointerEvent::Kind::Down, {100, 100}, finger});
  shake({0, 3, 0}, 0.05f);
  EXPECT_FALSE(console.isVisible);
  for (int finger = 1; finger <= 3; ++finger) Input::Push(PointerEvent{PointerEvent::Kind::Up, {100, 100}, finger});
  Step();

  // The fingers are up again and shakeRequiresTouch is still set, so this shake has more than one
  // reason to be ignored.
  console.shakeToOpen = false;
  RunFor(1);
  shake({0, 3, 0}, 0.05f);
  EXPECT_FALSE(console.isVisible);
}

/// Tracks of these ids, each with one cup at the same place.
engine::ObjectTracklets Tracks(std::initializer_list<std::int64_t> ids) {
  engine::ObjectTracklets result;
  // The renderer draws nothing for a result without a camera, so one is always set here and a test
  // that wants none clears it.
  result.SetCamera(test::PlainCamera());
  for (std::int64_t id : ids) {
    auto& track = result.MutableObjectTracklets_().emplace_back();
    track.SetTrackletID(id);
    auto& detection = track.MutableNoisyTrajectory().emplace_back();
    // 0.125 can be held exactly in binary, so it lies truly halfway between 0.12 and 0.13 and
    // shows which way the label rounds.
    detection.SetConfidence(0.125f);
    detection.SetClassIdx(3);
    auto& rect = detection.MutableRect();
    rect.SetX(100), rect.SetY(100), rect.SetZ(50), rect.SetW(80);
  }
  return result;
}

TEST_F(PoseViewsLab, ObjectBoxesFollowTracksAndReuseTheirBoxes) {
  test::Tap(*Scene::FindObject("VisualizerBar")->FindAllInChildren<Button>().at(2));
  Move("wave", 1);
  auto& boxes = *Scene::Find<avatar::ObjectBoundingBoxRenderer>();
  ASSERT_EQ(boxes.Shown().size(), 4u) << "the patient's body, face and hands";
  EXPECT_EQ(boxes.Shown()[1].text->GetText(), "Track Id: 1. Class: face. Score: 0.85.");
  Step();
  // Each box is outlined by lines of one width on all four sides, however it is stretched, and no label covers another
  // although the face's box lies at the top of the person's.
  std::vector<Rect> labels;
  for (const auto& shown : boxes.Shown()) {
    const Vector3 box = shown.image->Object().LocalScale();
    auto edges = shown.image->Object().FindAllInChildren<Image>();
    ASSERT_EQ(edges.size(), 5u) << "the box and its four edges";
    // The search returns the box's own image first, ahead of its four edges, so it is taken out
    // before the edges are indexed.
    edges.erase(edges.begin());
    // An edge is scaled along with its box, so its real width is the product of both scales. In a
    // box of 200 by 50, a line of width 2 needs 0.04 across the height and 0.01 across the width.
    EXPECT_NEAR(edges[0]->Object().LocalScale().y * box.y, edges[2]->Object().LocalScale().x * box.x, 0.01f);
    EXPECT_EQ(edges[0]->color, shown.image->color.WithAlpha(1));
    const Vector3 at = shown.text->Object().LocalPosition();
    const float width = shown.text->Measure(Axis::Horizontal).preferred, height = shown.text->fontSize;
    // The label's place is its centre, so half of the measured width and half of the font size are
    // taken off to get the corner.
    const Rect label{at.x - width / 2, at.y - height / 2, width, height};
    for (const Rect& other : labels) EXPECT_FALSE(label.Overlaps(other)) << shown.text->GetText();
    labels.push_back(label);
  }
  KeepPicture("pose-views-boxes");

  // Events sent by hand from here on; the tracker's own keep coming, so each is checked at once.
  auto send = [&](const engine::ObjectTracklets& result) { boxes.OnPublicEvent(*test::Delivered(result)); };
  send(Tracks({5, 9}));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  // The objects are remembered by identity, so that the next result can show which box was kept
  // and which was handed on.
  const Ref<SceneObject> five = boxes.Shown()[0].BoundingBoxObject, nine = boxes.Shown()[1].BoundingBoxObject;
  const auto nineColour = boxes.GetColorGradient(9);
  EXPECT_EQ(boxes.Shown()[0].text->GetText(), "Track Id: 5. Class: cup. Score: 0.12.") << "0.125 to the even side";
  send(Tracks({9, 12}));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  // Track 9 moves from second to first place in the result and still keeps its object, so boxes
  // are matched by track and not by position.
  EXPECT_EQ(boxes.Shown()[0].BoundingBoxObject, nine);
  EXPECT_EQ(boxes.Shown()[1].BoundingBoxObject, five) << "track 12 takes the box that track 5 left";
  EXPECT_EQ(boxes.GetColorGradient(9), nineColour);

  engine::ObjectTracklets mixed = Tracks({7, 8, 3});
  // Track 7 loses its detections and track 8 its rectangle, while track 3 gets a class without a
  // name, which the label shows as the number 40.
  mixed.MutableObjectTracklets_()[0].MutableNoisyTrajectory().clear();
  mixed.MutableObjectTracklets_()[1].MutableNoisyTrajectory()[0].ClearRect();
  mixed.MutableObjectTracklets_()[2].MutableNoisyTrajectory()[0].SetClassIdx(40);
  send(mixed);
  ASSERT_EQ(boxes.Shown().size(), 1u) << "a track without a detection or a box is left out, not the rest";
  EXPECT_EQ(boxes.Shown()[0].text->GetText(), "Track Id: 3. Class: 40. Score: 0.12.");

  engine::ObjectTracklets blind = Tracks({3});
  // The track itself is complete, so the missing camera is the one reason for the empty view.
  blind.ClearCamera();
  send(blind);
  EXPECT_TRUE(boxes.Shown().empty()) << "without a camera nothing is drawn";
  send(Tracks({}));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PoseViewsLab, TheMaskHasAVertexForEachLandmarkAndItsLipsPartInASmile) {
  const auto& mask = Scene::FindObject("FaceMask")->Get<MeshRenderer>();
  auto lipGap = [&] {
    // The vertices are fetched anew on each call, so the gap follows the mesh as it is now.
    // Landmarks 13 and 14 are read by number, as vertices stand in landmark order.
    const auto& vertices = mask.mesh->Data().vertices;
    return Distance(vertices.at(13).position, vertices.at(14).position);
  };
  EXPECT_EQ(mask.mesh->Data().vertices.size(), 387u);
  Move("rest", 1.5);
  EXPECT_NEAR(lipGap(), 0.2f, 0.05f) << "centimetres, in the face's own space";
  Move("smile", 1.5);
  EXPECT_NEAR(lipGap(), 1, 0.1f);
}

TEST_F(PoseViewsLab, ScoresShowBesideEachJointOfTheLimbs) {
  test::Tap(*Scene::FindObject("VisualizerBar")->FindAllInChildren<Button>().at(1));
  Move("open-arms", 1);
  const auto& scores = *Scene::Find<avatar::PoseCanvasRenderer>();
  const auto* wrist = scores.Marker(L::LeftWrist, 0);
  ASSERT_TRUE(wrist && wrist->Text);
  EXPECT_EQ(wrist->Root->name, "0_LeftWrist");
  EXPECT_EQ(wrist->Text->GetText(), "0.9500");
  EXPECT_FALSE(scores.Marker(L::Nose, 0)) << "the limbs only";
  // Scores are written with four decimals and rounded: 0.123456 becomes 0.1235, and the wrist's
  // 0.95 is padded to 0.9500.
  EXPECT_EQ(avatar::PoseCanvasRenderer::ScoreText(0.123456f), "0.1235");
  EXPECT_EQ(scores.ScoreColor(0.0005f), scores.zeroScoreColor);
  EXPECT_NE(scores.ScoreColor(0.001f), scores.zeroScoreColor) << "0.001f lies just above 0.001 in double precision";
  EXPECT_EQ(scores.ScoreColor(1), scores.oneScoreColor);
  // Between the two ends the score itself is the blending factor, so 0.0011 lies almost at the
  // positive colour. There is thus a jump from the zero colour just above 0.001, not a gradual
  // change.
  EXPECT_EQ(scores.ScoreColor(0.0011f), Lerp(scores.positiveScoreColor, scores.oneScoreColor, 0.0011f));
  KeepPicture("pose-views-scores");
}

TEST(ObjectClasses, AreReadFromTheirJsonAndNamed) {
  EXPECT_EQ(avatar::ObjectClassesList::FromJson(R"({"classes": ["cup", "ball"]})").classes,
            (std::vector<std::string>{"cup", "ball"}));
  // Valid JSON of the wrong shape is refused with an exception and does not yield an empty list.
  EXPECT_THROW(avatar::ObjectClassesList::FromJson("[1]"), std::invalid_argument);
}

TEST(LogEntries, AreStampedAndCut) {
  // The time is in milliseconds since midnight: 13 hours, 4 minutes and 5 seconds are 47045
  // seconds, which gives 47045006 with the 6 added.
  avatar::LogEntry entry{avatar::LogEntry::Time(((13 * 60 + 4) * 60 + 5) * 1000LL + 6), 1, std::string(20000, 'x')};
  EXPECT_EQ(entry.time.ReadableTime, "[13:04:05.006]");
  // The limit covers the stamp too: with its space it takes 15 of the 16382 characters, which
  // leaves 16367 for a message of 20000.
  EXPECT_EQ(entry.GetTruncatedMessage().size(), 16382u);
  EXPECT_EQ(entry.GetTruncatedMessage().substr(0, 15), "[13:04:05.006] ");
  entry.message.clear();
  // An empty message stays empty and does not turn into a lone stamp.
  EXPECT_EQ(entry.GetTruncatedMessage(), "");
}

TEST(StickFigures, ScaleScreenPointsByTheirMode) {
  using enum avatar::ScreenSpaceRenderMode;
  EXPECT_EQ(avatar::ScreenScaleFactors(Stretch, 1, 1080, 1920, 1080, 1920), (Vector2{1, 1}));
  EXPECT_EQ(avatar::ScreenScaleFactors(NoScale, 2, 10, 10, 1080, 1920), (Vector2{1, 1}));
  // The scale of 2 makes up for the smaller size, as 540 by 960 doubled is 1080 by 1920, and both
  // factors come to 1. NoScale gives 1 whatever the sizes are.
  EXPECT_EQ(avatar::ScreenScaleFactors(Stretch, 2, 540, 960, 1080, 1920), (Vector2{1, 1}));
  EXPECT_EQ(avatar::Pose3dStickFigureRenderer::BodyLimbsDefinition().size(), 60u);
}

}  // namespace
}  // namespace orvessa::content
