/*
 * Plays short scripts through a Driver on simulated frames and checks what reaches the input, the
 * log and the statistics. Systems in the input phase count key states frame by frame, which makes
 * the timing of a step exact: half a second is 30 frames. A failing script comes back from Play as
 * text that names the file and line.
 */
#include "main/drive/steps.h"
#include "platform/device/input.h"
#include "support/drive_test.h"
#include "support/scene_test.h"

namespace orvessa::main {
namespace {

class Script : public test::SceneTest {
 protected:
  /// The failure's text; empty on success.
  std::string Play(std::string_view script, std::vector<std::string> levelParameters = {}) {
    // Each call builds a new driver, so nothing carries over from an earlier script. It stays in
    // the member afterwards, which lets a test read its statistics once the script has ended.
    Driver& driver = driver_.emplace();
    driver.levelParameters = std::move(levelParameters);
    AddBasicSteps(driver);
    // Gives scripts a way to raise an error of their own, for the steps that expect one and for
    // the case that does not.
    driver.AddStep("log", [](const ScriptStep& step) { Log::Error("{}", step.Text(0)); });
    return test::FailureOf(driver, script, dataFolder.Path() / "main.drive");
  }

  std::optional<Driver> driver_;
};

TEST_F(Script, HoldsKeysAndRunsIncludedFiles) {
  int heldFrames = 0;
  const Subscription watch = FrameLoop::AddSystem(FramePhase::Input, [&] { heldFrames += Input::IsHeld(Key::Space); });
  WriteFileAtomically(dataFolder.Path() / "jump.drive", "key space 0.5  # Half a second.\n");
  // The expectation stands before the step that logs, and names only a part of the message: `a
  // "b"` matches `a "b" c`.
  EXPECT_EQ(Play("# A story.\n\ninclude jump.drive\nexpect-error \"a \\\"b\\\"\"\nlog \"a \\\"b\\\" c\""), "");
  EXPECT_EQ(heldFrames, 30);
  log.TakeErrors("a \"b\" c");
}

TEST_F(Script, IncludesTheFileOfTheHandThatTheLevelsArePlayedWith) {
  std::string held;
  const Subscription watch = FrameLoop::AddSystem(FramePhase::Input, [&] {
    if (Input::WentDown(Key::R)) held += 'R';
    if (Input::WentDown(Key::L)) held += 'L';
  });
  WriteFileAtomically(dataFolder.Path() / "reach-right.drive", "key R 0.1\n");
  WriteFileAtomically(dataFolder.Path() / "reach-left.drive", "key L 0.1\n");
  const std::string left = "key-mgsetting-use-left-hand=1", right = "key-mgsetting-use-left-hand=0";
  const struct {
    std::vector<std::string> parameters;
    // Without the parameter the right hand is taken, and of several the last one decides: left
    // then right gives R, right then left gives L. Other keys in between change nothing.
    std::string held;
  } cases[] = {{{}, "R"}, {{left}, "L"}, {{"key-other=1", left, right}, "R"}, {{right, "key-other=0", left}, "L"}};
  for (const auto& each : cases) {
    held.clear();
    EXPECT_EQ(Play("include reach-{hand}.drive\nwait 0.1", each.parameters), "");
    EXPECT_EQ(held, each.held) << each.parameters.size();
  }
}

TEST_F(Script, AKeyThatTheNextKeyStepAlsoHoldsStaysDown) {
  int heldFrames = 0, letGo = 0, pressed = 0;
  const Subscription watch = FrameLoop::AddSystem(FramePhase::Input, [&] {
    heldFrames += Input::IsHeld(Key::I);
    letGo += Input::WentUp(Key::I);
    pressed += Input::WentDown(Key::I);
  });
  // I stays down across the first two steps; the third names the same keys and presses anew; the wait lets go.
  EXPECT_EQ(Play("key I+Up 0.5\nkey I 0.5\nkey I 0.5\nwait 0.1"), "");
  // Three steps of 30 frames each: the new press in the third step costs no frame in which the key
  // counts as held.
  EXPECT_EQ(heldFrames, 90);
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(letGo, 2);
  EXPECT_FALSE(Input::IsHeld(Key::I));
}

TEST_F(Script, CountsTheFramesSinceTheStatisticsWereReset) {
  EXPECT_EQ(Play("wait 1\nreset-stats\nwait 0.5"), "");
  // The 60 frames before the reset are gone; the 30 of the last half second remain.
  EXPECT_EQ(driver_->stats.Frames(), 30u);
}

TEST_F(Script, NamesTheLineThatFailed) {
  // A script that includes itself has to end in an error and not in endless recursion.
  WriteFileAtomically(dataFolder.Path() / "loop.drive", "include loop.drive");
  const std::pair<const char*, const char*> cases[] = {{"jump", "Unknown step"},
                                                       {"wait", "lacks argument 1"},
                                                       {"wait soon", "not a number"},
                                                       {"key \"W", "never closed"},
                                                       {"include nothing", "no script"},
                                                       {"include loop.drive", "without end"},
                                                       {"log boom", "Unexpected error: boom"}};
  for (const auto& [line, reason] : cases) {
    // A good first line stands before each bad one, so the reported line must be 2. That holds for
    // the included loop as well, which is reported at the line that led into it.
    EXPECT_THAT(Play(std::string("wait 0.1\n") + line),
                testing::AllOf(testing::HasSubstr("main.drive:2"), testing::HasSubstr(reason)));
  }
  log.TakeErrors("boom");
}

}  // namespace
}  // namespace orvessa::main
