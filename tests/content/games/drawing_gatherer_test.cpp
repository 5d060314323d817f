#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "content/audio/sound_effects.h"
#include "content/games/drawing/drawing_shapes.h"
#include "content/player/player_template.h"
#include "games/drawing/graph_motor_states.h"
#include "games/gatherers/drawing/metrics_gatherer_graph_motor.h"
#include "level/session/level_tags.h"
#include "platform/ui/canvas.h"
#include "player/core/player_events_tracking_system.h"
#include "requirements/drawing/graph_motor_requirements.h"
#include "support/scene_test.h"
#include "support/touch.h"

namespace orvessa::content::drawing {
namespace {

using games::GraphMotorController;
using Cell = Vector2Int;

/// The shape catalogue with the default parameters, on a board of three 100-pixel columns in the middle of the
/// screen, drawn with the mouse, as the game takes it before the engine is live.
class DrawingGathererTest : public test::SceneTest {
 protected:
  DrawingGathererTest() {
    RegisterSoundEffects();
    Instantiate([&](SceneObject& root) {
      root.Add<level::LevelTagsContainer>();
      root.Add<player::PlayerEventsTrackingSystem>();
      hero = AddPlayer(root);
      hero->SetEnabled(true);
      SceneObject& canvas = root.AddChild("Canvas");
      canvas.Add<Canvas>().referenceResolution = {};
      SceneObject& board = AddUiChild(canvas, "Board");
      RectOf(board).Pin(Alignment::BottomLeft, {120, 330}).SetSizeDelta({300, 300});
      game = root.AddChild("Game").Add<GraphMotorController>();
      game->tilesContainer = game->mainContainer = RectOf(board);
      game->tilePrefab = [](SceneObject& tile) { tile.Add<Image>(); };
      game->lineRendererController.container = board;
      const Template line = [](SceneObject& object) { object.Add<games::UILineRenderer>(); };
      auto& lines = game->lineRendererController;
      lines.linePrefab = lines.guidanceLinePrefab = lines.fadedLinePrefab = lines.hintLinePrefab = line;
      for (auto entry : Shapes().GetLevelEntries()) {
        entry.model = std::make_shared<games::GraphMotorModel>(entry.model->Copy());
        entry.model->shouldPresentHints = false;
        game->entries.push_back(entry);
      }
      game->playerController = hero;
      gatherer = root.AddChild("Gatherer").Add<games::MetricsGathererGraphMotor>();
      gatherer->playerCharacterController = hero;
    });
    Step();
    gatherer->Resume();
    level::LevelTags::Container().SetMaxScore(requirements::SetGraphMotorMaxScore::MaxScoreOf(*game), false);
    game->ChangeState(std::make_unique<games::GraphMotorStartState>());
    MoveTo({10, 10});
  }

  static Vector2 OnScreen(Cell cell) { return {170 + 100.0f * cell.x, 380 + 100.0f * cell.y}; }
  static void MoveTo(Vector2 point, int frames = 4) {
    Input::Push(PointerEvent{PointerEvent::Kind::Move, point});
    Step(frames);
  }
  /// Waits for the shape to be ready, then rests on each cell in turn, lifting the hand between strokes.
  void Draw(std::vector<std::vector<Cell>> strokes) {
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<games::GraphMotorWaitToDrawState*>(game->State()); }, 10))
        << game->currentIndex;
    for (const auto& stroke : strokes) {
      for (size_t i = 0; i < stroke.size(); ++i) {
        if (i > 0) MoveTo(Lerp(OnScreen(stroke[i - 1]), OnScreen(stroke[i]), 0.5f), 3);
        MoveTo(OnScreen(stroke[i]), 6);
      }
      MoveTo({10, 10});
    }
  }

  Ref<player::PlayerCharacterController> hero;
  Ref<GraphMotorController> game;
  Ref<games::MetricsGathererGraphMotor> gatherer;
};

TEST_F(DrawingGathererTest, FailingTheSecondShapeOnceCostsFivePoints) {
  ASSERT_EQ(game->entries.size(), 4u);  // Vertical, horizontal, plus and square.
  EXPECT_EQ(hero->GetMaxPoints(-1), 40);
  Draw({{{1, 2}, {1, 1}, {1, 0}}});
  // An attempt that draws nothing is judged a failure.
  ASSERT_TRUE(RunUntil([&] { return dynamic_cast<games::GraphMotorWaitToDrawState*>(game->State()); }, 10));
  game->ChangeState(std::make_unique<games::GraphMotorEvaluationState>());
  Draw({{{0, 1}, {1, 1}, {2, 1}}});
  Draw({{{1, 2}, {1, 1}, {1, 0}}, {{0, 1}, {1, 1}, {2, 1}}});
  Draw({{{0, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 2}}});
  ASSERT_TRUE(RunUntil([&] { return game->IsFinished(); }, 10));
  Step(3);
  EXPECT_EQ(hero->GetPoints(), 35);
  const level::GameValues stats = gatherer->GetGameStats();
  ASSERT_NE(stats.Find("graphmotor_success_shape_title"), nullptr);
  EXPECT_EQ(std::get<std::string>(*stats.Find("graphmotor_success_shape_title")), "4 / 5");

  std::vector<std::pair<std::string, int>> records;
  for (const auto& record : gatherer->GetScorersForLevelLog()) records.emplace_back(record.metricId, record.version);
  EXPECT_THAT(records, ::testing::ElementsAre(::testing::Pair("graphmotor_self_regulation", 1),
                                              ::testing::Pair("graphmotor_smoothness", 2),
                                              ::testing::Pair("graphmotor_accuracy", 1)));
}

TEST_F(DrawingGathererTest, NothingDrawnIsNotEnoughDataAndTouchModeListsNoMetric) {
  for (const auto& entry : gatherer->GetScorersWithLayout())
    EXPECT_EQ(entry.LayoutConfig->levelOfDetail, level::LevelOfDetail::NotEnoughData) << entry.Scorer->Id();
  EXPECT_TRUE(gatherer->GetScorersForLevelLog().empty());
  catalog::ExperienceConfigurationController::CurrentOverrides()
      [catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls] = "1";
  EXPECT_TRUE(gatherer->GetScorersWithLayout().empty());
}

}  // namespace
}  // namespace orvessa::content::drawing
