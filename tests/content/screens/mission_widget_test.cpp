/*
 * Checks the main screen's widget for the day's mission: when it shows new progress, where its
 * list stands, which taps start a level and when it hides. The tests merge fields into the user's
 * mission document, set what the mission manager remembers of the last level played, or tap a
 * row's button, and let the app settle before they read the screen. A second fixture takes a
 * language as its parameter and sets it before the launch.
 */
#include "app/navigation/navigation_manager.h"
#include "catalog/localization/localization_manager.h"
#include "people/missions/user_mission_manager.h"
#include "platform/device/camera_permission.h"
#include "platform/device/device.h"
#include "screens/missions/user_mission_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

class MissionWidgetTest : public test::ScreensTest {
 protected:
  MissionWidgetTest() { LaunchToMainScreen(); }

  static people::UserMissionManager& Missions() { return *people::UserMissionManager::Instance(); }
  /// As a level of the mission had just been played, with this result id.
  static void ReturnFromLevel(const std::string& missionId, const std::string& resultId) {
    // Sets only the manager's memory. No level is played and no result is written, so the test
    // itself decides whether the awaited result arrives.
    Missions().LastPlayedMissionId = missionId;
    Missions().LastPlayedMissionLevel = resultId;
  }
  /// The first level of the first row of the widget.
  static MissionListItem& FirstItem() {
    // Looks the row up at each call, and front() needs at least one, so the tests wait for the
    // mission and settle first.
    return *Scene::Find<UserMissionController>()->Object().FindAllInChildren<MissionListItem>().front();
  }
  void Change(const std::string& missionId, cloud::Map fields) {
    server->Merge(UserPath() + "/UserMissions/" + missionId, std::move(fields));
    Settle();
  }
};

TEST_F(MissionWidgetTest, AfterAMissionLevelTheWidgetWaitsForItsResultButNoLongerThanTenSeconds) {
  ASSERT_TRUE(RunUntil([] { return Missions().HasActiveMission(); }));
  const std::string id = Missions().ActiveMission()->missionId;
  Settle();
  EXPECT_TRUE(Shows("Today's mission") && Shows("0%"));

  ReturnFromLevel(id, "log1");
  // The result carries log1, the id being waited for, so the new progress shows as soon as the
  // change has settled.
  Change(id, {{"progress", 0.25},
              {"levelResults",
               cloud::Array{cloud::Map{{"id", "level1"}, {"logReference", cloud::Map{{"logId", "log1"}}}}}}});
  EXPECT_TRUE(Shows("25%"));

  ReturnFromLevel(id, "log2");
  // Only the progress changes here, and no result names log2. After 9 s the 50% is still held
  // back; after 10.5 s, past the limit of ten, it shows without its result.
  Change(id, {{"progress", 0.5}});
  RunFor(9);
  EXPECT_FALSE(Shows("50%"));
  RunFor(1.5);
  EXPECT_TRUE(Shows("50%"));
}

/// The widget of a device in each language, from its start.
class MissionWidgetInEachLanguage : public test::ScreensTest, public testing::WithParamInterface<const char*> {
 protected:
  MissionWidgetInEachLanguage() {
    Device::SetLanguage(GetParam());
    LaunchToMainScreen();
  }
};

TEST_P(MissionWidgetInEachLanguage, TheFirstLevelIsInViewWhereReadingStartsAlsoAfterTheLanguageChanges) {
  ASSERT_TRUE(RunUntil([] { return people::UserMissionManager::Instance()->HasActiveMission(); }));
  Settle();
  const ScrollView& list = *Scene::Find<UserMissionController>()->missionListScrollRect;
  ASSERT_GT(list.Overflow().x, 0) << "the levels fit, and any place would show the first";
  // The same row is measured in all three rounds, so it has to live through the changes of
  // language.
  const MissionListItem& first =
      *Scene::Find<UserMissionController>()->Object().FindAllInChildren<MissionListItem>().front();
  using enum catalog::Language;
  // The empty optional leaves the language of the launch. English and then Arabic follow, so a
  // start in any of the three languages sees the reading direction turn at least once.
  for (const auto language : {std::optional<catalog::Language>(), std::optional(English), std::optional(Arabic)}) {
    if (language) catalog::LocalizationManager::ChangeLanguage(*language);
    Settle();
    const Rect view = list.Viewport().ScreenRect(), shown = RectOf(first).ScreenRect();
    // Both edges have to lie inside the viewport, with half a unit of slack for rounding, so a row
    // that is cut off at one side fails.
    EXPECT_TRUE(view.Min().x <= shown.Min().x + 0.5f && shown.Max().x <= view.Max().x + 0.5f)
        << (language ? EnumName(*language) : "at the start") << ": the first level spans " << shown.Min().x << " to "
        << shown.Max().x << " of a list from " << view.Min().x << " to " << view.Max().x;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MissionWidgetInEachLanguage, testing::Values("en", "he", "ar"));

/// A system that answers each question for the camera at once, as it was told.
struct AnsweringPermission : CameraPermission {
  bool HasCameraPermission() const override { return granted; }
  void RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer) override {
    ++asked;
    // The answer comes inside the request, before it returns, so the test needs no frames between
    // question and answer.
    onAnswer(granted ? PermissionAnswer::Granted : PermissionAnswer::Denied);
  }
  bool granted = false;
  int asked = 0;
};

TEST_F(MissionWidgetTest, AMissionLevelStartsOnlyWithTheCameraAndOnlyALevelThatTheCatalogHas) {
  // The test keeps its own pointer, to change the answer and read the count after the
  // installation.
  const auto permission = std::make_shared<AnsweringPermission>();
  CameraPermission::Install(permission);
  ASSERT_TRUE(RunUntil([] { return Missions().HasActiveMission(); }));
  Settle();
  app::NavigationManager& navigation = *app::NavigationManager::Instance();
  test::Tap(*FirstItem().itemBtn);
  RunFor(1);
  EXPECT_EQ(permission->asked, 1);
  EXPECT_FALSE(navigation.CurrentLevel()) << "started without the camera";

  permission->granted = true;
  // The same button now starts the level, so the refusal a moment ago must not stick to the row.
  test::Tap(*FirstItem().itemBtn);
  ASSERT_TRUE(RunUntil([&] { return navigation.CurrentLevel() != nullptr; }));
  navigation.ExitExperience(false);
  Settle();

  // A level of a newer app: shown in its row, but locked away, and never started.
  const people::UserMissionPtr mission = Missions().ActiveMission();
  // The whole list is sent again with only the first level's levelId replaced; the other levels
  // keep their ids and locks.
  cloud::Array levels;
  for (const people::UserMissionLevelSpec& level : mission->levels) {
    levels.push_back(cloud::Map{{"id", level.id},
                                {"levelId", level.id == mission->levels.front().id ? "comet_dash_9" : level.levelId},
                                {"locked", level.locked}});
  }
  Change(mission->missionId, {{"levels", std::move(levels)}, {"alternateLevels", cloud::Array{}}});
  RunFor(1);
  // The unknown id has to be reported, not just hidden, so at least one error naming it is
  // required.
  EXPECT_GE(log.TakeErrors("comet_dash_9"), 1);
  MissionListItem& unknown = FirstItem();
  EXPECT_TRUE(unknown.Object().IsActive());
  EXPECT_FALSE(unknown.itemBtn->IsInteractable());
  EXPECT_TRUE(unknown.unknownContainer->IsActive());
  test::Tap(*unknown.itemBtn);
  RunFor(1);
  EXPECT_FALSE(navigation.CurrentLevel());
}

TEST_F(MissionWidgetTest, WithoutAnActiveMissionWithLevelsTheWidgetHides) {
  ASSERT_TRUE(RunUntil([] { return Missions().HasActiveMission(); }));
  Settle();
  ASSERT_TRUE(Shows("Today's mission"));
  // The mission itself stays; an empty list of levels is enough to hide the widget.
  Change(Missions().ActiveMission()->missionId, {{"levels", cloud::Array{}}});
  EXPECT_FALSE(Shows("Today's mission"));
}

}  // namespace
}  // namespace orvessa::screens
