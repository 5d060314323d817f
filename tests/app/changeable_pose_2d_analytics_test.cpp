/*
 * Checks that a load swaps one model name in the descriptor's parameters, and that it does so when
 * a role entry and a stored preference both allow it.
 */
#include "app/access/changeable_pose_2d_analytics.h"

#include "support/app_test.h"

namespace orvessa::app {
namespace {

using LargeModel = test::AppTest;

TEST_F(LargeModel, NeedsTheAccessAndTheSettingAtTheLoad) {
  auto& descriptor = Scene::Create("Controller").Add<ChangeablePose2DAnalytics>();
  const std::string standard = engine::ToJson(descriptor.Parameters());
  // Each call first compares the parameters with the originals, so the load that changes them has
  // to be the last.
  const auto load = [&](bool allowed, bool wanted) {
    SetRoleList("featureFlagAL", allowed ? std::vector<std::string>{"MultiUserOption"} : std::vector<std::string>{});
    AppPreferences::SetBool("key-enable-milti-user", wanted);
    EXPECT_EQ(engine::ToJson(descriptor.Parameters()), standard) << "nothing changes between loads";
    descriptor.NotifyAboutToBeLoaded();
    return engine::ToJson(descriptor.Parameters());
  };
  EXPECT_EQ(load(true, false), standard);
  EXPECT_EQ(load(false, true), standard);
  EXPECT_EQ(load(true, true), ReplaceAll(standard, descriptor.poseModelRoi, descriptor.largePoseModelRoi));
}

}  // namespace
}  // namespace orvessa::app
