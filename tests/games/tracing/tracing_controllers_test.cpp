/*
 * Three figures on a canvas are traced by a simulated hand, and the gatherer of the drawing levels
 * watches the same hand data. The fixture shares the pinch and match objects with the inputs, so a
 * test changes them in place and runs a frame to let the controllers react. One controller
 * activates the figures in turn, while each figure has its own painter, input and brush colouring.
 * The remaining tests use only the gatherer: its debug rows, its empty score and the result screen
 * without a warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "games/gatherers/drawing/metrics_gatherer_drawing.h"
#include "games/tracing/tracing_controllers.h"
#include "level/results/result_screen_configuration.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "player/core/player_events.h"
#include "support/gatherer_test.h"
#include "support/pose_results.h"

namespace orvessa::games {
namespace {

using namespace ::testing;
using Pinch = input::FingerPinchInputData::PinchType;

/// Three one-line figures on a canvas, traced in turn, with the camera's hand as the pointer; and the gatherer of the
/// tracing levels beside them.
class TracingControllersTest : public test::GameGathererTest<MetricsGathererDrawing> {
 protected:
  TracingControllersTest()
      : GameGathererTest({input::MotionInputDeclaration::FingerPinch, input::MotionInputDeclaration::HandMatching}) {
    pinches = std::make_shared<input::FingerPinchInputData>(1);
    matches = std::make_shared<input::HandMatchInputData>();
    // The input and the test hold the same object, so later changes to the pinches need no further
    // call to reach the readers.
    inputs[0]->raw = pinches;
    inputs[1]->raw = matches;
    Instantiate([&](SceneObject& root) {
      RectOf(root).Fill();
      canvas = root.Add<Canvas>();
      // Without a reference resolution the test can reckon in screen pixels throughout.
      canvas->referenceResolution = {};
      auto& chain = root.Add<SimpleTraceController>();
      for (int i = 0; i < 3; ++i) {
        SceneObject& figure = AddUiChild(root, "Figure");
        // Pinned at (200, 200) with a size of 300, the figure has its middle at (350, 350). The
        // line below runs 100 to each side, from x = 250 to 450.
        RectOf(figure).Pin(Alignment::BottomLeft, {200, 200}).SetSizeDelta({300, 300});
        SceneObject& picture = AddUiChild(figure, "Picture");
        RectOf(picture).Fill();
        picture.Add<Image>();
        SceneObject& shape = AddUiChild(figure, "Shape");
        auto& container = shape.Add<GeometryContainer>();
        auto& line = shape.AddChild("Line").Add<Line>();
        line.Start = {-100, 0, 0};
        line.End = {100, 0, 0};
        container.Objects.push_back(line);
        SceneObject& brush = AddUiChild(figure, "Brush");
        RectOf(brush).SetSizeDelta({40, 40});
        auto& image = brush.Add<Image>();
        image.color = Color::Red();
        auto& painter = figure.Add<TracePainter>();
        painter.TraceObject = picture;
        painter.BrushObject = brush;
        painter.BrushTexture = PaintTexture(4, 4, [](Vector2) { return Color::White(); });
        auto& input = figure.Add<TraceInput>();
        input.TracePainter = painter;
        input.GeometryContainer = container;
        // Ten pixels here, as this figure is laid out in pixels and not in metres.
        input.ConnectRadius = 10;
        auto& select = figure.Add<AdaptTraceBrushOnSelect>();
        select.image = image;
        select.TraceInput = input;
        select.ActiveColor = Color::Green();
        figure.Add<TracingBrushOrvessaController>().input = input;
        // The order of this list is the order in which the figures are traced.
        chain.Painters.push_back(painter);
        figures.push_back(figure);
      }
    });
    // After this first frame only the first figure is active.
    Step();
  }

  TraceInput& Figure(int index) { return figures.at(index)->Get<TraceInput>(); }
  Image& Brush(int index) { return figures.at(index)->FindChild("Brush")->Get<Image>(); }
  /// The camera's right hand, at a screen pixel, pinching with this finger for a frame.
  void Hand(Vector2 at, Pinch pinch) {
    // Position and finger are both set before the frame, so the controllers see them together.
    pinches->History(engine::Handedness::Right).screen.Ingest(Vector3::From(at));
    pinches->RightHandPinch = pinch;
    Step();
  }
  // The answer holds for the current frame only. A test that counts the events has to ask after
  // every frame and add up.
  int FinishedEvents() { return player::PlayerEventsTrackingSystem::HasEvent<player::PlayerFinishedTracing>() ? 1 : 0; }

  std::shared_ptr<input::FingerPinchInputData> pinches;
  std::shared_ptr<input::HandMatchInputData> matches;
  Ref<Canvas> canvas;
  std::vector<Ref<SceneObject>> figures;
};

TEST_F(TracingControllersTest, APinchedHandTracesTheFiguresInTurnAndTheLastOneEndsTheTask) {
  EXPECT_TRUE(figures[0]->IsActive());
  EXPECT_FALSE(figures[1]->IsActive());
  const Vector2 start{250, 350};  // The figures' middle is (350, 350), and their lines 200 px long.
  Hand(start, Pinch::Index);
  EXPECT_EQ(Brush(0).color, Color::Green());
  // The hand covers 80 of the line's 200 pixels. The bound of 0.2 below leaves room for a brush
  // that trails the hand.
  Hand({330, 350}, Pinch::Index);
  Hand({330, 350}, Pinch::None);
  EXPECT_EQ(Brush(0).color, Color::Red()) << "Let go half way";
  EXPECT_GT(Figure(0).Progress(), 0.2f);

  int finished = 0;  // Each event is read in the frame after the one that raised it.
  for (int figure = 0; figure < 3; ++figure) {
    // The first figure was left half way and is taken up there; the others begin at the left end
    // of their line.
    Hand(figure == 0 ? Vector2{330, 350} : start, Pinch::Index);
    // If the middle finger counted as a pinch, a hand at 470 would finish the line here.
    Hand({470, 350}, Pinch::Middle);  // Another finger lets go as an open hand does.
    EXPECT_FALSE(Figure(figure).IsDragging());
    // The brush is picked up where it actually stands, since it need not have reached the hand's
    // last position.
    Hand({Figure(figure).TracePainter->BrushObject->Position().x, 350}, Pinch::Index);
    for (int frame = 0; frame < 2; ++frame) {
      // The hand goes 20 pixels past the end at 450, so that a trailing brush arrives as well.
      Hand({470, 350}, Pinch::Index);
      finished += FinishedEvents();
    }
    EXPECT_TRUE(Figure(figure).IsFinished()) << figure;
    EXPECT_EQ(Brush(figure).color, Color::Green()) << "The finished figure keeps the active colour";
    // The brush is hidden by its object; the colour checked above stays as it was.
    EXPECT_FALSE(Brush(figure).Object().IsActive());
    if (figure < 2) EXPECT_TRUE(figures[figure + 1]->IsActive());
    Hand({470, 350}, Pinch::None);
    finished += FinishedEvents();
  }
  // Three figures were finished, but the event belongs to the whole chain and comes once, after
  // the last.
  EXPECT_EQ(finished, 1);
}

TEST_F(TracingControllersTest, TheGathererKeepsTheHandsAndScoresOnlyTheTime) {
  pinches->LeftHandPinch = Pinch::Ring;
  pinches->RightHandPinch = Pinch::Index;
  matches->RightHandMatches = {"open", "point"};
  // No frame runs between setting the hands and the pause, so the flags read below show that
  // pausing does not stop the gatherer from following the hands.
  gatherer->Pause();
  RunFor(65);
  EXPECT_TRUE(gatherer->IsLeftRingPinched());
  EXPECT_TRUE(gatherer->IsRightIndexPinched());
  EXPECT_FALSE(gatherer->IsLeftIndexPinched());
  const auto rows = gatherer->GetDebugMetrics();
  ASSERT_THAT(rows, SizeIs(5));
  // Rows are read by position: 1 is the left hand's pinch, 3 and 4 are the matches of the left and
  // right hand. Several matches are joined by a comma, and none gives an empty text.
  EXPECT_EQ(rows[1].value, "Ring");
  EXPECT_EQ(rows[4].value, "open, point");
  EXPECT_EQ(rows[3].value, "");

  gatherer->Resume();
  const auto result = gatherer->ConfigureResultScreen();
  ASSERT_THAT(result.GameStatistics(), SizeIs(1));
  EXPECT_EQ(result.GameStatistics()[0].labelKey, "game_statistic_label_time");
  EXPECT_THAT(result.WidgetConfigurations(), IsEmpty());
  EXPECT_EQ(gatherer->GetPlayerScore(), 0);
  // Nothing is scored here, so the ratio is 1 by rule and not the result of dividing 0 by 0.
  EXPECT_EQ(gatherer->GetPlayerScoreRatio(), 1);
  EXPECT_EQ(gatherer->GetMaxPossibleScore(), 0);
  EXPECT_THAT(gatherer->GetScorersForLevelLog(), IsEmpty());
}

TEST_F(TracingControllersTest, TheResultScreenGivesNoWarningOfASecondPerson) {
  // A second person crosses the picture for the whole play: a tracing measures nothing that this could spoil.
  engine::KeyPointPose2dResult poses;
  poses.SetLandmarks(test::BlockAt({{pose::LandmarkDefinition::LeftShoulder, {0, 0, 1}}}, {.label = 7}));
  // The only pose is marked as the relevant one. Its label, 7, is what links the interference
  // reported below to it.
  poses.MutableRelevantObjectIndices() = {0};
  engine::MultiPoseInterferenceIndicatorResult interference;
  auto& indicator = interference.MutableInterferences().emplace_back();
  indicator.SetPoseLabel(7);
  indicator.SetInterference(2);
  gatherer->OnPublicEvent(poses);
  gatherer->OnPublicEvent(interference);
  RunFor(5);
  // The gatherer does record the interference, for more than 4 of the 5 seconds. The missing
  // warning is thus a decision of the result screen and not a lack of data.
  EXPECT_GT(gatherer->GetTimeInterferenceRed(), 4);
  EXPECT_EQ(gatherer->ConfigureResultScreen().GameWarning(), std::nullopt);
}

}  // namespace
}  // namespace orvessa::games
