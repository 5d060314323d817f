/*
 * Starts levels and checks that the hand-tracking controller is fitted to the chosen hand and to
 * the device's performance profile. The fixture's level template hands the components manager a
 * builder function, and the controller it yields carries the palm, hand and camera parts. The
 * first test reads the fitted fields from those parts, the second looks for the same values in the
 * calls that a fake SDK recorded. Profile and hand have to be set by the time StartLevel runs, as
 * the fitted values are checked right after it.
 */
#include "app/performance/performance_profile.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/tavrin_engine_initializer.h"
#include "level/engine/tavrin_components_manager.h"
#include "pose/descriptors/hand_components.h"
#include "support/fake_sdk.h"
#include "support/level_test.h"

namespace orvessa::level {
namespace {

using app::PerformanceProfile;
using Hand = pose::HandPoseAnalytics;
using Palm = pose::HandPalmDetectorAnalytics;

void BuildHandController(SceneObject& root) {
  root.Add<engine::TavrinComponentController>();
  root.Add<Palm>();
  root.Add<Hand>();
  root.Add<engine::TavrinCameraFrameProvider>();
}

class EngineSetupTest : public test::LevelTest {
 protected:
  EngineSetupTest() {
    levelTemplate = [](SceneObject& root) {
      BuildMinimalLevel(root);
      root.Add<TavrinComponentsManager>().defaultControllerPrefab = BuildHandController;
    };
  }
};

TEST_F(EngineSetupTest, FitsTheEngineToHandAndDeviceAndStopsItAtTheFinish) {
  // Snail and VeryLow share 640 but differ in the model, so size and model are checked as separate
  // choices. The Low row, for instance, expects 1280 and a model name with
  // "general.medium_1-default".
  const struct {
    PerformanceProfile profile;
    bool isLeft;
    int sideLength;
    std::string palmModel;
  } kCases[] = {{PerformanceProfile::Snail, true, 640, "light"},
                {PerformanceProfile::VeryLow, false, 640, "medium"},
                {PerformanceProfile::Low, true, 1280, "medium"}};
  for (const auto& [profile, isLeft, sideLength, palmModel] : kCases) {
    SCOPED_TRACE(EnumName(profile));
    app::PerformanceProfileExtensions::SetToAppPreferences(profile);
    StartLevel({.parameterOverrides = app::LevelParameters{{"key-mgsetting-use-left-hand", isLeft ? "1" : "0"}}});

    // A Ref tests false once its object is destroyed, which the check after the result screen
    // relies on.
    const Ref<SceneObject> controller = TavrinComponentsManager::Instance()->CurrentComponentController();
    EXPECT_THAT(controller->name, testing::StartsWith("Orvessa-"));
    EXPECT_EQ(EnumName(controller->Get<Hand>().handPosePreferredHandedness), isLeft ? "LEFT" : "RIGHT");
    EXPECT_EQ(controller->Get<Hand>().handPoseHandednessThreshold, 0.2f);
    EXPECT_EQ(EnumName(controller->Get<Palm>().handPalmDetectionMode), isLeft ? "LEFT" : "RIGHT");
    EXPECT_EQ(controller->Get<Palm>().handPalmModelParam,
              "hand-palm.o-box.1f.general." + palmModel + "_1-default.modelconfigjson");
    EXPECT_EQ(controller->Get<engine::TavrinCameraFrameProvider>().sideLength, sideLength);

    // The controller has to be gone one step after the result screen appears, before the level is
    // left.
    Session().SetStatus(LevelStatus::ResultScreen);
    Step();
    EXPECT_FALSE(controller);
    Session().ExitLevel(LevelFinishStatus::Success);
    Settle();
  }
}

TEST_F(EngineSetupTest, TheEngineLoadsTheFittedValues) {
  // Installed ahead of the initializer, so that the calls made during setup are recorded.
  const auto sdk = test::FakeSdk::Install();
  AddManager<engine::TavrinEngineInitializer>();
  app::PerformanceProfileExtensions::SetToAppPreferences(PerformanceProfile::Snail);
  StartLevel({.parameterOverrides = app::LevelParameters{{"key-mgsetting-use-left-hand", "1"}}});
  RunFor(1);

  const std::string calls = fmt::format("{}", fmt::join(sdk->TakeCalls(), "\n"));
  // The space after 640 and the comma after 0.2 stop longer numbers such as 6400 or 0.25 from
  // matching.
  for (const char* loaded : {"setupCameraSession false 640 ", R"(HandPalmDetectionMode":"LEFT")",
                             R"(HandPalmModelParam":"hand-palm.o-box.1f.general.light_1-default.modelconfigjson")",
                             R"(HandPoseHandednessThreshold":0.2,)", R"(HandPosePreferredHandedness":"LEFT")"}) {
    EXPECT_THAT(calls, testing::HasSubstr(loaded));
  }
}

}  // namespace
}  // namespace orvessa::level
