/*
 * Turns script steps into simulated poses, sends them through the body controller and reads the
 * result where games read it, in MotionInput. The fixture sets up the inputs and the engine before
 * any script runs.
 */
#include "content/input/engine_controllers.h"
#include "content/input/motion_inputs.h"
#include "main/drive/steps.h"
#include "support/simulator_test.h"

namespace orvessa::main {
namespace {

using input::MotionInput;

class MotionSteps : public test::SimulatorTest {
 protected:
  MotionSteps() {
    Instantiate([](SceneObject& root) { content::AddMotionInput(root); });
    StartEngine(content::BuildBodyController);
    AddAllSteps(driver);
  }
  void Run(std::string_view script) { driver.RunScript(script, dataFolder.Path() / "script.drive"); }

  Driver driver;
};

TEST_F(MotionSteps, ATimedMoveEndsByItselfAndAnUntimedOneAtRest) {
  // The first move has no duration and holds on under the second. The lean goes to 0.6 of its full
  // extent, and left is negative, so Turn lies between -0.6 and -0.1.
  Run("move hands-up\nmove lean-left:0.6 2");
  const float part = MotionInput::GetValue("Turn");
  EXPECT_LT(part, -0.1f);
  EXPECT_GT(part, -0.6f);
  Run("wait 2");
  EXPECT_FALSE(MotionInput::GetOnGoing("Turn"));
  EXPECT_TRUE(MotionInput::GetOnGoing("PickUp"));
  Run("move rest 2");
  EXPECT_FALSE(MotionInput::GetOnGoing("PickUp"));

  Run("patient weak\nmove lean-right 3");
  EXPECT_GT(MotionInput::GetValue("Turn"), -part) << "a weak patient's whole lean is more than part of a healthy one";
  for (const char* bad : {"move dance 1", "patient strong", "motion missing.csv"}) EXPECT_ANY_THROW(Run(bad)) << bad;
}

TEST_F(MotionSteps, RecordedJointsReachTheGamesInputs) {
  // The right wrist rises from -0.2 to 0.8 within the first second and rests there for another.
  // The step lasts until the last row's time, 2 s.
  WriteFileAtomically(dataFolder.Path() / "raise.csv",
                      "t,RightWrist.x,RightWrist.y,RightWrist.z\n0,-0.3,-0.2,-2.8\n1,-0.3,0.8,-2.8\n2,-0.3,0.8,-2.8\n");
  const double start = Time::Unscaled();
  Run("motion raise.csv");
  EXPECT_NEAR(Time::Unscaled() - start, 2, 0.1);
  EXPECT_TRUE(MotionInput::GetOnGoing("RightHandSlash"));
  EXPECT_FALSE(MotionInput::GetOnGoing("LeftHandSlash"));
}

}  // namespace
}  // namespace orvessa::main
