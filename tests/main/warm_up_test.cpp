/*
 * Checks that the programs a level draws with are already built when it first shows. The fixture
 * starts the app at the launcher scene; the test then plays the first start undrawn, subscribes
 * the drawing, and starts the level named by the parameter.
 */
#include "app/navigation/level_ports.h"
#include "app/startup/launcher.h"
#include "content/content.h"
#include "main/drive/steps.h"
#include "platform/scene/scene_loader.h"
#include "simulator/simulator.h"
#include "support/app_test.h"
#include "support/drive_test.h"

namespace orvessa::main {
namespace {

/// The whole app, headless, drawing every frame as a window does.
class DrawingWarmUp : public test::AppTest, public testing::WithParamInterface<const char*> {
 protected:
  // The start is put off so that the simulator, content and steps are in place before the launcher
  // scene loads.
  DrawingWarmUp() : AppTest(Start::Later) {
    simulator::Simulator::Install();
    content::RegisterContent();
    AddAllSteps(driver_);
    SceneLoader::Load(app::kLauncherScene);
  }

  std::string Play(std::string_view script) {
    return test::FailureOf(driver_, script, dataFolder.Path() / "main.drive");
  }

  /// Draws each frame, and counts the programs built before the level shows and in its first frame.
  Subscription DrawEveryFrame() {
    return driver_.frameEnded.Add([this] {
      const bool levelShows = static_cast<bool>(Scene::Find<app::LevelSession>());
      driver_.screen.Draw();
      const std::int64_t built = driver_.screen.Gl()->ProgramsBuilt();
      if (!levelShows) {
        builtBefore_ = built;
      } else if (builtInFirstFrame_ < 0) {
        // Taken once, as the value is then no longer negative: 40 programs before the level and 42
        // after its first frame give 2.
        builtInFirstFrame_ = built - builtBefore_;
      }
    });
  }

  Driver driver_;
  std::int64_t builtBefore_ = -1;
  std::int64_t builtInFirstFrame_ = -1;
};

TEST_P(DrawingWarmUp, TheLevelsFirstFrameBuildsNoProgram) {
  ASSERT_EQ(Play("include tests/journeys/first-start.drive"), "");
  // Must stay in scope while the level plays, as it holds the subscription that draws.
  const Subscription drawing = DrawEveryFrame();
  ASSERT_EQ(Play(std::string("start ") + GetParam() + "\n play good 1"), "");
  // Without programs built beforehand, a difference of 0 would prove nothing.
  ASSERT_GT(builtBefore_, 0);
  EXPECT_EQ(builtInFirstFrame_, 0);
}

INSTANTIATE_TEST_SUITE_P(OneLevelOfEachGame, DrawingWarmUp,
                         testing::Values("climbing_bombs1", "hover_moonlit_ribbon", "gliding_numbers1"));

}  // namespace
}  // namespace orvessa::main
