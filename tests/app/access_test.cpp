/*
 * Tests who may use which features, games and levels. Access depends on two documents, the user's
 * fields and the lists of the user's role, and the tests change one or the other and then ask
 * AppAccessManager or look at which protected objects are active. AL lists allow and DL lists
 * deny.
 */
#include "app/access/access_protected.h"
#include "catalog/data/game_experience.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

using Ids = std::vector<std::string>;

class AccessTest : public test::AppTest {
 protected:
  static AppAccessManager& Access() { return *AppAccessManager::Instance(); }

  // Three nested entries, so that a list can name the asked one or one of its parents.
  catalog::GameExperience game{"game"};
  catalog::GameExperience& mode = game.AddMode("mode");
  catalog::GameExperienceLevel& level = mode.AddLevel("level");
};

TEST(FeatureFlagTest, DefaultFeaturesMindOnlyTheDenyListAndOthersOnlyTheAllowList) {
  EXPECT_TRUE(AppAccess().EnableLogin() && AppAccess().IsEnforceInternet() && AppAccess().HasFlag(FeatureFlag::None));
  EXPECT_FALSE(AppAccess().EnableTherapyPlan());
  // Both features are on both lists: Login, on by default, is lost through the deny list, while
  // TherapyPlan, off by default, is gained through the allow list.
  const AppAccess both{.featureFlagAL = {"Login", "TherapyPlan"}, .featureFlagDL = {"Login", "TherapyPlan"}};
  EXPECT_FALSE(both.EnableLogin());
  EXPECT_TRUE(both.EnableTherapyPlan());
}

TEST_F(AccessTest, TheNearestListedEntryDecides) {
  // Nothing listed means nothing allowed. A denied mode loses to no allowed game above it, but
  // when the same entry is on both lists the allowance wins. A mode allowed under a denied game
  // may be played but not planned.
  const struct {
    Ids allowed, denied, deniedInPlans;
    bool mayPlay, mayPlan;
  } cases[] = {{{}, {}, {}, false, false},
               {{"game"}, {}, {}, true, true},
               {{"game"}, {"mode"}, {}, false, false},
               {{"game"}, {"game"}, {}, true, true},
               {{"mode"}, {"game"}, {}, true, false},
               {{"game"}, {}, {"game"}, true, false}};
  for (const auto& c : cases) {
    // The pointer difference is the row's index, which names the failing case.
    SCOPED_TRACE(&c - cases);
    SetRoleList("gameModeAL", c.allowed);
    SetRoleList("gameModeDL", c.denied);
    SetRoleList("planGameModeDL", c.deniedInPlans);
    EXPECT_EQ(Access().IsExperienceAllowed(&mode), c.mayPlay);
    EXPECT_EQ(Access().IsLevelAllowed(level), c.mayPlay);
    EXPECT_EQ(Access().IsExperienceAllowedInTherapyPlan(&mode), c.mayPlan);
  }
}

TEST_F(AccessTest, ADeveloperMayPlayAnyGameButNoWithheldLevel) {
  BecomeDeveloper();
  // For a developer this denial has no effect, unlike the one in levelDL below.
  SetRoleList("gameModeDL", {"mode"});
  EXPECT_TRUE(Access().IsLevelAllowed(level));
  EXPECT_FALSE(Access().IsExperienceAllowed(nullptr));
  SetRoleList("levelDL", {"level"});
  EXPECT_FALSE(Access().IsLevelAllowed(level));
  // The flag on the mode itself keeps it out of plans, even for a developer.
  mode.flags = catalog::GameFlags::DisallowedInTrainingPlan;
  EXPECT_FALSE(Access().IsExperienceAllowedInTherapyPlan(&mode));
}

TEST_F(AccessTest, RightsGoWithTheRoleAndWithTheUser) {
  SetRoleList("gameModeAL", {"game"});
  SetUserFields({{"accessRole", "Undefined"}});
  // Both halves must be false for this to pass.
  EXPECT_FALSE(AppAccessManager::HasAppAccess() || Access().IsExperienceAllowed(&game));
  // A null role is not the same as "Undefined": the lists set above apply again.
  SetUserFields({{"accessRole", nullptr}});
  EXPECT_TRUE(Access().IsExperienceAllowed(&game));
  Await(Users().Logout());
  EXPECT_FALSE(AppAccessManager::HasAppAccess() || Access().IsExperienceAllowed(&game));
}

TEST_F(AccessTest, ProtectedObjectsFollowBothDocumentsInAnyOrder) {
  const auto protect = [](auto configure) -> SceneObject& {
    return Instantiate([&](SceneObject& root) { configure(root.Add<AccessProtected>()); });
  };
  SceneObject& forTherapists = protect([](AccessProtected& p) { p.userType = UserType::Physician; });
  // The only one of the three that shows while the rights are not yet settled.
  SceneObject& forDevelopers = protect([](AccessProtected& p) { p.developerOnly = p.enableByDefault = true; });
  SceneObject& forPlans = protect([](AccessProtected& p) { p.featureFlag = "TherapyPlan"; });
  const auto shown = [&] {
    return std::vector{forTherapists.IsActive(), forDevelopers.IsActive(), forPlans.IsActive()};
  };
  SetRoleList("featureFlagAL", {});
  EXPECT_EQ(shown(), (std::vector{false, false, false}));

  // The user has changed but the new role's list is not set yet. Even the therapists' object stays
  // hidden from a physician, and just the one with enableByDefault shows.
  SetUserFields({{"userType", "Physician"}, {"accessRole", "Clinic"}});
  EXPECT_EQ(shown(), (std::vector{false, true, false}));
  SetRoleList("featureFlagAL", {"TherapyPlan"});
  // With both in place the defaults no longer count: this user is no developer, so that object
  // disappears and the other two appear.
  EXPECT_EQ(shown(), (std::vector{true, false, true}));
}

}  // namespace
}  // namespace orvessa::app
