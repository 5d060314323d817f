/*
 * Checks in the loaded demo scene that the number beside the slider agrees with the fill, both
 * while it runs by itself and after it is set by hand.
 */
#include <string>

#include "content/labs/tracing/trace_demo_lab.h"
#include "games/tracing/trace_demo.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"
#include "support/scene_test.h"

namespace orvessa::content {
namespace {

struct TraceDemoLab : test::SceneTest {
  TraceDemoLab() {
    RegisterTraceDemo();
    SceneLoader::Load("Scenes/TraceDemo");
    Step(3);
    demo = Scene::Find<games::TraceDemo>();
  }
  // The cast cuts off the fraction, so 0.259 gives "25".
  std::string Percent() const { return std::to_string(static_cast<int>(demo->Fill->Value() * 100)); }

  Ref<games::TraceDemo> demo;
};

TEST_F(TraceDemoLab, TheNumberBesideTheSliderSaysWhatTheSliderShowsWhileTheFillRunsByItself) {
  ASSERT_TRUE(demo && demo->Fill && demo->SliderText && demo->AutoFill);
  demo->AutoFill->SetOn(true);
  RunFor(5);
  // A quarter in five seconds, which is 0.05 a second.
  EXPECT_NEAR(demo->Fill->Value(), 0.25f, 0.01f);
  EXPECT_EQ(demo->SliderText->GetText(), Percent());
  // Switched off first, or the next frame could move the fill past 0.5.
  demo->AutoFill->SetOn(false);
  demo->Fill->SetValue(0.5f);
  Step();
  EXPECT_EQ(demo->SliderText->GetText(), "50");
}

}  // namespace
}  // namespace orvessa::content
