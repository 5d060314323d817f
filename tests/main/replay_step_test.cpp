#include "engine/engine_test.h"
#include "main/drive/steps.h"

namespace orvessa::main {
namespace {

using ::testing::ElementsAre;
using ReplayStep = engine::EngineTest;

TEST_F(ReplayStep, PlaysTheWholeFileWhileTheLiveEngineRests) {
  StartController();
  CollectMetrics();
  // Discards the calls made while starting, so that only the replay's own remain: a pause before
  // it and a start after it.
  sdk->TakeCalls();
  WriteFileAtomically(dataFolder.Path() / "two.cr", "1," + kMetricId + ",EAE=\n3," + kMetricId + ",EAI=\n");
  Driver driver;
  AddReplaySteps(driver);

  driver.RunScript("replay two.cr", dataFolder.Path() / "script.drive");
  EXPECT_THAT(values, ElementsAre(1, 2));
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("pause", "start"));
  EXPECT_ANY_THROW(driver.RunScript("replay missing.cr", dataFolder.Path() / "script.drive"));
}

}  // namespace
}  // namespace orvessa::main
