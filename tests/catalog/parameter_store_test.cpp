#include "app/navigation/navigation_manager.h"
#include "catalog/data/catalog_assets.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/ports.h"
#include "support/app_test.h"

namespace orvessa::catalog {
namespace {

using Parameters = ExperienceConfigurationController;
constexpr auto& kSpeed = ExperienceParam::KeyMiniGameSettingClimbSpeed;

struct LeftHandedPatient : Component, PatientSource {
  std::optional<std::string> PlayedPatientRefId() const override { return "p1"; }
  std::optional<bool> IsPatientLeftHanded(const std::optional<std::string>&) const override { return true; }
  std::optional<bool> IsPlayedPatientFemale() const override { return std::nullopt; }
};

struct NoScreens : Component, app::NavigationManagerCallbackHandler {
  void OpenLoadingScreen(std::function<void()>) override {}
  void CloseLoadingScreen() override {}
  void Deactivate() override {}
  void Reactivate(const std::vector<app::PlayedLevel>&) override {}
};

class ParameterStore : public test::AppTest {
 protected:
  std::string StoredJson() {
    Settle();
    return cloud::ToJson(*server->Get("UserData/u1/Control/AppPreferences"));
  }

  GameExperience& game = CatalogAssets::AddGame("", "g");
  GameExperience& mode = game.AddMode("m");
};

TEST_F(ParameterStore, ALevelReadsItsOverrideThenItsPresetThenItsGamesSetting) {
  Parameters::SetParamString(kSpeed, "1.5", game);
  EXPECT_EQ(StoredJson(), R"({"game_preferences":{"g":{"key-mgsetting-climb-speed":"1.5"}}})");
  EXPECT_EQ(Parameters::GetClimbSpeed(), 4);

  GameExperienceLevel& level = mode.AddLevel("level");
  level.config.emplace();
  Templates::Register(level.levelRef = "empty", [](SceneObject&) {});
  const auto speedWhilePlaying = [&](app::LevelRuntimeConfiguration run) {
    app::NavigationManager::Instance()->StartExperience(level, run, AddManager<NoScreens>());
    const float speed = Parameters::GetClimbSpeed();
    app::NavigationManager::Instance()->ExitExperience(false);
    Step();
    return speed;
  };
  EXPECT_EQ(speedWhilePlaying({}), 1.5f);
  level.parameterPresets = {{kSpeed, "2"}};
  EXPECT_EQ(speedWhilePlaying({}), 2);
  EXPECT_EQ(speedWhilePlaying({.parameterOverrides = app::LevelParameters{{kSpeed, "3"}}}), 3);
  EXPECT_EQ(Parameters::GetClimbSpeed(), 4);
}

TEST_F(ParameterStore, AModesValueBeatsItsGamesAndRemovalAnnouncesTheDefault) {
  std::string heard;
  const Subscription listening =
      Parameters::OnParamValueChanged().Add([&](auto&, auto& value) { heard += value + ' '; });
  Parameters::SetParamString(kSpeed, "abc", game);
  Parameters::SetParamString(kSpeed, "2.7", mode);
  EXPECT_EQ(Parameters::GetParamInt(kSpeed, &mode), 2);

  Parameters::RemoveParamIfExists(kSpeed, mode);
  Parameters::RemoveParamIfExists("never-set", mode);
  EXPECT_EQ(heard, "abc 2.7 4 ");
  EXPECT_EQ(Parameters::GetParamInt(kSpeed, &mode), 0);
  EXPECT_EQ(log.TakeErrors("Parameter key-mgsetting-climb-speed setting not valid float abc"), 1);
}

TEST_F(ParameterStore, APlayedPatientHasAScopeAndAHandOfTheirOwn) {
  BecomeTherapist();
  Parameters::SetParamString(kSpeed, "1", game);
  EXPECT_FALSE(Parameters::ShouldUseLeftHand());

  AddManager<LeftHandedPatient>();
  EXPECT_TRUE(Parameters::ShouldUseLeftHand());
  EXPECT_EQ(Parameters::GetParamInt(kSpeed, &game), 4);
  Parameters::SetGameExperienceParameters("g", {{kSpeed, "2"}});
  EXPECT_EQ(Parameters::GetParamInt(kSpeed, &game), 2);
  EXPECT_EQ(Parameters::GetGameExperienceParameters("g", "p1").at(kSpeed), "2");
  EXPECT_TRUE(Parameters::GetGameExperienceParameters("g", "p2").empty());
}

}  // namespace
}  // namespace orvessa::catalog
