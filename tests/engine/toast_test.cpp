/*
 * Shows a failed start as a notice on screen and checks that two overlapping notices fade and end
 * separately.
 */
#include "engine/engine_test.h"
#include "engine/tavrin_toast_control.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::engine {
namespace {

using EngineToast = EngineTest;

TEST_F(EngineToast, AFailedStartIsShownAndOverlappingNoticesEachEndOnTime) {
  sdk->startCode = 7;
  AddController();
  EXPECT_EQ(log.TakeErrors("Engine initialization failed. Reason: 7"), 1);
  const auto first = Scene::Find<Text>();
  EXPECT_EQ(first->GetText(), "Failed to init engine. Error: 7");
  RunFor(0.25);
  EXPECT_NEAR(first->Alpha(), 0.5, 0.1);

  RunFor(4.75);
  // Shown at 5 s for 1 s, it is still full at 6.25 s, when the first has gone, and is off by 7.25
  // s.
  TavrinToastControl::ShowToast(*controller, "Second", 1);
  const auto second = Scene::FindAll<Text>().back();
  EXPECT_EQ(first->Alpha(), 1);
  RunFor(1.25);
  EXPECT_FALSE(first->IsEnabled());
  EXPECT_EQ(second->Alpha(), 1);
  EXPECT_TRUE(second->IsEnabled());
  RunFor(1);
  EXPECT_FALSE(second->IsEnabled());
}

}  // namespace
}  // namespace orvessa::engine
