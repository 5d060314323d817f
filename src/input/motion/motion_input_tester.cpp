/*
 * Each frame asks `MotionInput` by key whether a motion started or ended and logs the hits, plus
 * the value of `Turn` when the default keys are on.
 */
#include "input/motion/motion_input_tester.h"

#include "input/motion/motion_input.h"
#include "platform/core/number_text.h"

namespace orvessa::input {

void MotionInputTester::OnFrame() {
  using namespace MotionInputDeclaration;
  if (testDefaultCases) {
    LogMessage(fmt::format("{} value is: {}", Turn, NumberText(MotionInput::GetValue(Turn))));
    for (const char* key : {RightHandSlash, LeftHandSlash, MoveForward, MoveBackwards, MoveLeft, MoveRight, Climb,
                            Interact, PickUp, Defend}) {
      Poll(key);
    }
  }
  for (const std::string& key : inputTypesCases) Poll(key);
}

void MotionInputTester::Poll(std::string_view key) {
  // Two separate tests, so a motion that starts and ends in one frame logs both.
  if (MotionInput::GetStart(key)) LogMessage(fmt::format("{} input type started", key));
  if (MotionInput::GetEnd(key)) LogMessage(fmt::format("{} input type ended", key));
}

}  // namespace orvessa::input
