/*
 * Plays whole attempts of the drawing game through its controller, with pointer events as the only
 * drawing input, and checks the state, the links and the feedback counts that result. The fixture
 * builds a board of three by two cells and a controller that stays inactive until its fields are
 * filled. A test first queues its challenges with `AddChallenge`, then calls `Begin`, which
 * activates the game and enters the start state, and then moves the pointer with `Visit` or
 * `MoveTo`. Challenges have to be queued before `Begin`, since the start state works on the
 * entries it finds. Hints are switched off in each challenge, so waiting times come from the
 * game's own fades and retries.
 */
#include "games/drawing/graph_motor_controller.h"

#include "games/drawing/graph_motor_events.h"
#include "games/drawing/graph_motor_states.h"
#include "level/session/level_tags.h"
#include "platform/ui/canvas_test.h"
#include "requirements/drawing/graph_motor_requirements.h"

namespace orvessa::test {
namespace {

using games::GraphMotorController;
using games::GraphMotorData;
using games::GraphMotorModel;
using Cell = Vector2Int;
using Link = GraphMotorData::PathLink;
namespace Events = games::GraphMotorEvents;

/// Counts what the game tells its feedback.
struct CountingFeedback final : games::GraphMotorFeedbackController {
  // Plain totals over the life of the component. They are not reset between challenges, so a test
  // that needs one challenge's share compares with an earlier reading.
  int presented = 0, successes = 0, failures = 0;
  void OnChallengePresented(games::GraphMotorFeedbackDelegate&) override { ++presented; }
  void OnUserSuccess(games::GraphMotorFeedbackDelegate&) override { ++successes; }
  void OnUserFailure(games::GraphMotorFeedbackDelegate&) override { ++failures; }
};

/// A board of 300 x 200 pixels in the middle of the canvas: three columns and two rows of 100-pixel cells.
class GraphMotorControllerTest : public CanvasTest {
 protected:
  GraphMotorControllerTest() {
    Scene::Create("Events").Add<player::PlayerEventsTrackingSystem>();
    board = &AddAt(root, {120, 380, 300, 200});
    SceneObject& game = Scene::Create("Game");
    // The object sleeps while it is wired up, so the controller does not come to life with half of
    // its containers and prefabs set. `Begin` wakes it.
    game.SetActive(false);
    controller = &game.Add<GraphMotorController>();
    controller->tilesContainer = RectOf(*board);
    controller->mainContainer = RectOf(*board);
    controller->tilePrefab = [](SceneObject& tile) { tile.Add<Image>(); };
    controller->lineRendererController.container = *board;
    const Template line = [](SceneObject& object) { object.Add<games::UILineRenderer>(); };
    controller->lineRendererController.linePrefab = controller->lineRendererController.guidanceLinePrefab = line;
    controller->lineRendererController.fadedLinePrefab = controller->lineRendererController.hintLinePrefab = line;
    auto sprites = std::make_shared<games::GraphMotorSpritesAsset>();
    // Only the anchor type gets a sprite, as the challenges built here mark no other type of cell.
    sprites->entries.push_back({GraphMotorData::Cell::Type::PatternAnchor, Sprite::Icon("circle")});
    controller->spritesAsset = sprites;
  }

  /// Anchors at the ends of the links.
  void AddChallenge(std::vector<Link> links, int strokes = 1, bool lenient = false) {
    auto data = std::make_shared<GraphMotorData>();
    data->modelId = "test";
    data->gridSize = {3, 2};
    // The cells have to exist before the loop writes to them by index, and their number depends on
    // the grid size set just above.
    data->UpdateCells();
    for (const Link& link : links) {
      // Both ends become anchors. An end that two links share is simply marked twice, so
      // {0,0}-{1,0} and {1,0}-{2,0} give three anchors, not four.
      for (Cell cell : {link.point1, link.point2})
        data->cells[static_cast<size_t>(data->GetIndexFor(cell.x, cell.y))].type =
            GraphMotorData::Cell::Type::PatternAnchor;
    }
    // Moved only now, because the loop above still reads the links.
    data->requiredLinks.links = std::move(links);
    auto model = std::make_shared<GraphMotorModel>();
    model->data = data;
    model->shouldPresentHints = false;
    model->maxPathBreaks = strokes;
    model->allowErrors = lenient;
    controller->entries.emplace_back(model, 1);
  }

  // Wakes the game and brings it to the point where it waits for a stroke. The pointer is parked
  // at {10, 10}, outside the board that starts at {120, 380}, so nothing is drawn during the fade.
  void Begin() {
    controller->Object().SetActive(true);
    controller->ChangeState(std::make_unique<games::GraphMotorStartState>());
    MoveTo({10, 10});
    RunFor(1.2);  // The board fades in.
  }

  // Adds half a cell to the board's corner, then 100 pixels per step: cell {2, 1} lies at {370,
  // 530}. Moving or resizing the board in the constructor means changing these numbers too.
  static Vector2 CellOnScreen(Cell cell) { return {170 + 100.0f * cell.x, 430 + 100.0f * cell.y}; }
  // The frames after the event give the controller time to act on the new position before the test
  // goes on.
  static void MoveTo(Vector2 point, int frames = 3) {
    Input::Push(PointerEvent{PointerEvent::Kind::Move, point});
    Step(frames);
  }
  /// Rests on each cell in turn, with a few steps between.
  static void Visit(std::vector<Cell> cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      // The halfway point keeps each leg continuous instead of one jump. The first cell has no
      // leg, so the pointer goes to it straight from wherever it was.
      if (i > 0) MoveTo(Lerp(CellOnScreen(cells[i - 1]), CellOnScreen(cells[i]), 0.5f), 2);
      MoveTo(CellOnScreen(cells[i]));
    }
  }

  template <class S>
  bool IsIn() const {
    // The cast gives null for any other state, so the check holds for `S` and for types derived
    // from it.
    return dynamic_cast<S*>(controller->State()) != nullptr;
  }

  // Both point into the scene, which owns the objects; tests must not delete them.
  SceneObject* board = nullptr;
  GraphMotorController* controller = nullptr;
};

TEST_F(GraphMotorControllerTest, AShapeDrawnInOneStrokeIsJudgedAndTheLevelEnds) {
  AddChallenge({{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}});
  Begin();
  ASSERT_TRUE(IsIn<games::GraphMotorWaitToDrawState>());
  // One tile for each of the three anchors, not one for each of the six cells.
  EXPECT_EQ(controller->tiles.size(), 3u);
  Visit({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_TRUE(IsIn<games::GraphMotorSwitchEntryState>());
  const GraphMotorModel& model = *controller->entries[0].model;
  // Links have a direction and the lists an order, so equality means that the shape was drawn link
  // by link as required.
  EXPECT_EQ(model.pathLinks, model.RequiredLinks());
  EXPECT_EQ(controller->entries[0].fails, 0);
  RunFor(3);
  EXPECT_TRUE(IsIn<games::GraphMotorFinishedState>());
  EXPECT_TRUE(level::LevelTags::Container().HasTag<level::LevelIsFinishedTag>());
}

TEST_F(GraphMotorControllerTest, TheFingerEndsAStrokeWhereTheShapeBreaks) {
  // Two separate links: reaching the end of the first ends the stroke, and the next begins on the other.
  AddChallenge({{{0, 0}, {1, 0}}, {{0, 1}, {2, 1}}}, 2);
  Begin();
  Visit({{0, 0}, {1, 0}});
  EXPECT_TRUE(IsIn<games::GraphMotorWaitToDrawState>());
  EXPECT_EQ(controller->entries[0].model->pathBreaks.size(), 1u);
  // Jumping from {1, 0} to {0, 1} draws nothing, since the first stroke is over. Arriving on the
  // anchor opens the second one.
  MoveTo(CellOnScreen({0, 1}));
  EXPECT_TRUE(IsIn<games::GraphMotorDrawState>());
  // The way to {2, 1} leads over {1, 1}, which is no anchor, so the link still runs from {0, 1} to
  // {2, 1}.
  MoveTo(CellOnScreen({2, 1}));
  EXPECT_TRUE(IsIn<games::GraphMotorSwitchEntryState>());
}

TEST_F(GraphMotorControllerTest, FailuresRetryThenGiveTheShapeUp) {
  AddChallenge({{{0, 0}, {1, 0}}});
  Begin();
  for (int attempt = 1; attempt <= 5; ++attempt) {
    // A failed attempt needs some time to reset before it accepts a stroke again. The attempt
    // number in the message tells which round got stuck.
    ASSERT_TRUE(RunUntil([&] { return IsIn<games::GraphMotorWaitToDrawState>(); }, 5)) << attempt;
    // Leaves the cell where the previous attempt ended, so that each round starts from the same
    // place off the board.
    MoveTo({10, 10});
    Visit({{1, 0}, {0, 0}});  // Backwards: strict judging fails it at once.
    EXPECT_EQ(controller->entries[0].fails, attempt);
    // From the third failure on, the shape shows faintly and the next anchor is marked.
    EXPECT_EQ(controller->entries[0].model->guidanceOverride.fadedLine, attempt >= 3);
  }
  // The fifth failure ends the retries: the game moves on to the next entry, and with none left it
  // finishes.
  EXPECT_TRUE(IsIn<games::GraphMotorSwitchEntryState>());
  RunFor(3);
  EXPECT_TRUE(IsIn<games::GraphMotorFinishedState>());
}

TEST_F(GraphMotorControllerTest, APauseMidStrokeResumesTheSameStroke) {
  AddChallenge({{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}});
  Begin();
  Visit({{0, 0}, {1, 0}});
  controller->ChangeState(std::make_unique<games::GraphMotorPauseState>());
  // While paused, the pointer leaves the stroke's last cell. This must neither end the stroke nor
  // connect anything.
  MoveTo({10, 10});
  controller->ChangeState(std::make_unique<games::GraphMotorWaitToDrawState>());
  // The waiting state was asked for, but with a stroke still open the controller goes straight on
  // to drawing.
  EXPECT_TRUE(IsIn<games::GraphMotorDrawState>());
  // Returns to the anchor where the stroke stands before going on, so the second link starts at
  // {1, 0}.
  Visit({{1, 0}, {2, 0}});
  const GraphMotorModel& model = *controller->entries[0].model;
  EXPECT_EQ(model.pathLinks, model.RequiredLinks());
  EXPECT_TRUE(IsIn<games::GraphMotorSwitchEntryState>());
}

TEST_F(GraphMotorControllerTest, APauseAfterTheJudgementDoesNotJudgeAgain) {
  auto& feedback = controller->Object().Add<CountingFeedback>();
  controller->feedbackController = feedback;
  controller->mainContainerCanvas = board->Add<CanvasGroup>();
  AddChallenge({{{0, 0}, {1, 0}}});
  AddChallenge({{{0, 0}, {1, 0}}});
  Begin();
  Visit({{0, 0}, {1, 0}});
  ASSERT_TRUE(IsIn<games::GraphMotorSwitchEntryState>());
  // Stops partway through the fade, so that the pause falls after the judgement but before the
  // switch to the second entry.
  RunFor(0.5);
  controller->ChangeState(std::make_unique<games::GraphMotorPauseState>());
  controller->ChangeState(std::make_unique<games::GraphMotorWaitToDrawState>());
  EXPECT_TRUE(IsIn<games::GraphMotorSwitchEntryState>());
  // The panel must stand where the pause found it. A fade begun anew at 1 or one already ended at
  // 0 would both fall outside these bounds.
  EXPECT_GT(controller->PanelAlpha(), 0.6f);
  EXPECT_LT(controller->PanelAlpha(), 0.9f);
  ASSERT_TRUE(RunUntil([&] { return controller->currentIndex == 1; }, 4));
  // Still one success after the switch: resuming carried the transition on without judging the
  // shape a second time.
  EXPECT_EQ(feedback.successes, 1);

  // A failed attempt goes on to its retry the same way.
  ASSERT_TRUE(RunUntil([&] { return IsIn<games::GraphMotorWaitToDrawState>(); }, 3));
  Visit({{1, 0}, {0, 0}});
  ASSERT_TRUE(IsIn<games::GraphMotorResetEntryState>());
  controller->ChangeState(std::make_unique<games::GraphMotorPauseState>());
  controller->ChangeState(std::make_unique<games::GraphMotorWaitToDrawState>());
  EXPECT_TRUE(IsIn<games::GraphMotorResetEntryState>());
  // Keeps the pointer off the anchors, so that the retry ends up waiting for a stroke, as the last
  // check expects, instead of starting one.
  MoveTo({10, 10});
  RunFor(3);
  EXPECT_EQ(feedback.failures, 1);
  EXPECT_EQ(controller->entries[1].fails, 1);
  EXPECT_TRUE(IsIn<games::GraphMotorWaitToDrawState>());
}

TEST_F(GraphMotorControllerTest, EveryChallengeWithoutAPresentationIsPresentedToTheFeedback) {
  auto& feedback = controller->Object().Add<CountingFeedback>();
  controller->feedbackController = feedback;
  AddChallenge({{{0, 0}, {1, 0}}});
  AddChallenge({{{0, 0}, {1, 0}}});
  Begin();
  // Taken as a baseline, because the first challenge may be presented more than once. Only the
  // step to the second one has to be exactly one.
  const int first = feedback.presented;
  EXPECT_GE(first, 1);
  Visit({{0, 0}, {1, 0}});
  ASSERT_TRUE(RunUntil([&] { return controller->currentIndex == 1 && IsIn<games::GraphMotorWaitToDrawState>(); }, 5));
  EXPECT_EQ(feedback.presented, first + 1);
}

TEST_F(GraphMotorControllerTest, ALenientAttemptThatUsesUpEveryAnchorIsJudged) {
  // One link drawn backwards leaves nothing to connect; the attempt must not wait for ever.
  AddChallenge({{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}, 1, true);
  Begin();
  // Both required links run the other way, so nothing drawn here matches. The attempt must fail
  // and go to its retry, even in lenient mode.
  Visit({{2, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(controller->entries[0].fails, 1);
  EXPECT_TRUE(IsIn<games::GraphMotorResetEntryState>());
}

TEST_F(GraphMotorControllerTest, NoChallengesFinishTheLevel) {
  controller->randomParameters->randomize = true;
  // Zero draws leave nothing to play although one challenge is queued, so the maximum score is 0
  // and starting leads directly to the end.
  controller->randomParameters->numberOfChallenges = 0;
  AddChallenge({{{0, 0}, {1, 0}}});
  EXPECT_EQ(requirements::SetGraphMotorMaxScore::MaxScoreOf(*controller), 0);
  Begin();
  EXPECT_TRUE(IsIn<games::GraphMotorFinishedState>());
}

TEST_F(GraphMotorControllerTest, RandomDrawsCopyEveryChallenge) {
  // Four challenges for six draws force repeats. The score expected is 10 for each draw, 60 in
  // all, not 40 for the challenges queued.
  for (int i = 0; i < 4; ++i) AddChallenge({{{0, 0}, {1, 0}}});
  controller->randomParameters->randomize = true;
  controller->randomParameters->numberOfChallenges = 6;
  EXPECT_EQ(requirements::SetGraphMotorMaxScore::MaxScoreOf(*controller), 60);
  // Holding on to the original keeps it alive, so no copy can be made at its address and pass for
  // it in the comparison below.
  const auto first = controller->entries[0].model;
  Begin();
  ASSERT_EQ(controller->entries.size(), 6u);
  for (const auto& entry : controller->entries) EXPECT_NE(entry.model, first);
}

}  // namespace
}  // namespace orvessa::test
