/*
 * Checks that a debug console command exists only while a level that registers it is running, and
 * that running it marks the level as finished.
 */
#include "level/session/level_tags.h"
#include "platform/ui/debug_console.h"
#include "screens/settings/debug_screen_controller.h"
#include "support/level_test.h"

namespace orvessa::screens {
namespace {

using testing::Contains;

class CommandHandlerTest : public test::LevelTest {
 protected:
  CommandHandlerTest() {
    // The component that registers the command belongs to the level's own scene, so the command
    // comes and goes with it.
    levelTemplate = [](SceneObject& root) {
      BuildMinimalLevel(root);
      root.Add<RegisterCommandHandlerComponent>();
    };
  }
};

TEST_F(CommandHandlerTest, FinishExperienceFinishesTheRunningLevelAndLeavesWithIt) {
  EXPECT_THAT(DebugConsole::Names(), testing::Not(Contains("FinishExperience")));
  StartLevel();
  BeginPlay();
  ASSERT_THAT(DebugConsole::Names(), Contains("FinishExperience"));
  EXPECT_FALSE(level::LevelTags::Container().HasTag<level::LevelIsFinishedTag>());
  EXPECT_TRUE(DebugConsole::Run("FinishExperience"));
  EXPECT_TRUE(level::LevelTags::Container().HasTag<level::LevelIsFinishedTag>());

  app::NavigationManager::Instance()->ExitExperience(true);
  // Leaving takes effect over the following frames; after them the name is unknown and Run returns
  // false.
  Step(2);
  EXPECT_FALSE(DebugConsole::Run("FinishExperience"));
}

}  // namespace
}  // namespace orvessa::screens
