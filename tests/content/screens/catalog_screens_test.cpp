/*
 * Runs the real catalog, settings, media, mission and progress screens over a small catalog the
 * tests build themselves. SetUp launches the app, swaps in two games and sets the role lists that
 * decide what the user may see. Tests then press objects found by name on the topmost screen and
 * compare rows, texts, stored parameters and logged events. Progress tests imitate a finished
 * level by hiding the screens, adding stars and showing them again.
 */
#include "app/navigation/navigation_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "content/screens/catalog/catalog_templates.h"
#include "people/patients/patient_data_manager.h"
#include "people/progress/basic_progress_manager.h"
#include "people/progress/star_standing.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/voices.h"
#include "platform/core/enum_names.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "screens/catalog/experience_category_controller.h"
#include "screens/catalog/experiences_catalog_controller.h"
#include "screens/catalog/level_list_item_controller.h"
#include "screens/catalog/see_all_screen_controller.h"
#include "screens/game_intro/experience_intro_controller.h"
#include "screens/game_intro/experience_settings_controller.h"
#include "screens/game_intro/media_list_controller.h"
#include "screens/missions/mission_list_items.h"
#include "screens/progression/progression_screen_controller.h"
#include "screens/viewers/video_viewer_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using catalog::CatalogAssets, catalog::GameExperience;
using Parameters = catalog::ExperienceConfigurationController;
using Names = std::vector<std::string>;

// Only the mode "focused" is configured for this metric, so choosing it as a focus must hide
// everything else on the page.
constexpr char kMetric[] = "climbing_bilateral_coordination";

/// The real screens over a catalog of two games, of which the user may play "g".
class CatalogScreensTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The app is launched first and its catalog replaced afterwards. The role lists come last, and
    // settling lets the screens catch up with both.
    LaunchToMainScreen();
    // Painted in code, so games and media can name a picture without an image file.
    Assets::Register<Texture>("test/picture",
                              [] { return PaintTexture(16, 9, [](Vector2 at) { return Color(at.x, at.y, 0.8f); }); });
    for (GameExperience* game : {&game_, &denied_}) Describe(*game);
    // The first item has no language and suits every user; the second is for Arabic only.
    game_.mediaItems = {{std::nullopt, "test/picture"}, {catalog::Language::Arabic, "test/picture"}};
    for (const char* key : {Parameters::KeyMiniGameSettingClimbSpeed, Parameters::KeyMiniGameSettingRestModeOn,
                            Parameters::KeyMiniGameSettingStaminaConsumption, Parameters::KeyMiniGameDevelopDebugView})
      game_.gameExperienceParams.push_back(CatalogAssets::Parameter(key));
    AddLevels(game_, {"intro"});
    // This mode gets no parameters of its own, so its page has no settings to show.
    AddLevels(Describe(game_.AddMode("plain")), {"p1"});
    GameExperience& mode = Describe(game_.AddMode("focused"));
    mode.focusConfigurations = {{kMetric}};
    // Index 0 is the climb speed, the first key in the list above.
    mode.gameExperienceParams = {game_.gameExperienceParams[0],
                                 CatalogAssets::Parameter(Parameters::KeyMiniGameSettingAutoLand)};
    AddLevels(mode, {"f1", "f2", "f3"});
    catalog::CatalogManager::Instance()->catalogs = {{"game_modes_title", {&game_, &denied_}}};
    SetRoleList("gameModeAL", {"g"});
    SetRoleList("featureFlagAL", {"FocusLevels"});
    Settle();
  }

  // Fills in the texts with keys borrowed from parameters, and returns the same game so that the
  // call can be nested.
  static GameExperience& Describe(GameExperience& game) {
    game.gameExperienceTitle = "mg_parameter_auto_land";
    game.gameExperienceSubtitle = "mg_parameter_stamina";
    game.gameExperienceDescription = "mg_parameter_rest_mode_info";
    game.gameExperienceIcon = "test/picture";
    return game;
  }
  static void AddLevels(GameExperience& owner, const Names& ids) {
    for (const std::string& id : ids) {
      auto& level = owner.AddLevel(id);
      level.levelSubtitle = "mg_parameter_oxygen";
      level.maxStarCount = 3;
    }
  }

  /// The active object of this name on the topmost screen; a path goes down step by step.
  static Ref<SceneObject> Find(const Names& path) {
    // The stack's last child counts as the topmost screen. A step that finds nothing leaves null,
    // which skips the remaining steps and ends as a null result.
    Ref<SceneObject> object = Stack().Object().ChildList().back();
    for (const std::string& name : path)
      if (object) object = object->FindDescendant(name);
    // Only the last object's own active flag is checked, not those of its parents.
    return object && object->IsActive() ? object : nullptr;
  }
  // Notifies the button directly, without a pointer event. The path has to lead to an active
  // object, because the result of Find is used unchecked. The second afterwards lets the screen
  // change finish.
  void Press(const Names& path) {
    Find(path)->Get<Button>().onClick.Notify();
    RunFor(1);
  }
  // Names of the visible rows in their order. A missing or inactive section also gives an empty
  // list.
  static Names Rows(const std::string& section) {
    Names names;
    if (const auto rows = Find({section, "Rows"}))
      for (const SceneObject* row : rows->ChildList())
        if (row->IsActive()) names.push_back(row->name);
    return names;
  }
  // Answers "none" when nothing is stored, which tells that case from a stored empty string.
  std::string Stored(const char* key) { return Parameters::GetParamString(key, "none", {.game = &game_}); }

  /// Comes back from a level that took the star count from one number to another.
  UserProgressionUIController& ReturnWithStars(int before, int after) {
    const auto progress = people::BasicProgressManager::Instance();
    // The manager takes differences, so the total left by an earlier call is subtracted first.
    // After a call with (0, 1), a call with (24, 25) adds 23 here and 1 below.
    progress->UpdateStarCountLocally(before - std::exchange(stars_, after));
    ProgressionScreenController::GetInstance()->OnLevelStarted();
    // The gain arrives while the screens are hidden, as it would during a level, and they find it
    // when they come back.
    Stack().Deactivate();
    progress->UpdateStarCountLocally(after - before);
    Stack().Reactivate({});
    return *ProgressionScreenController::GetInstance()->userProgressionUIController;
  }

  GameExperience game_{"g"}, denied_{"denied"};
  // The total reached through ReturnWithStars. Stars added in another way are not counted here and
  // would shift its results.
  int stars_ = 0;
};

TEST_F(CatalogScreensTest, ListsOnlyWhatTheUserMayPlay) {
  EXPECT_TRUE(Find({"g"}));
  EXPECT_FALSE(Find({"denied"}));
  Press({"catalog_see_all"});
  ASSERT_TRUE(Screen<SeeAllScreenController>());
  EXPECT_TRUE(Find({"g"}));
  EXPECT_FALSE(Find({"denied"}));

  // Takes f2 away, and the two stars for f3 give its row something to show.
  SetRoleList("levelDL", {"f2"});
  people::BasicProgressManager::Instance()->UpdateLevelStarsLocally("f3", 2);
  Press({"g"});
  Press({"focused"});
  EXPECT_EQ(Rows("Levels"), (Names{"f1", "f3"}));
  const auto& row = Find({"f3"})->Get<LevelListItemController>();
  // f3 is now the second row but keeps the number 3, its place in the mode's full list.
  EXPECT_EQ(row.indexTMP->GetText(), "3");
  std::string stars;
  // Writes a lit star as * and an unlit one as -, so two of three stars read "**-". Inactive star
  // objects are left out.
  for (const auto& star : row.levelsStarsUIController->stars)
    if (star->Object().IsActive()) stars += star->imageOn->Alpha() > 0 ? '*' : '-';
  EXPECT_EQ(stars, "**-");

  Press({"Back"});
  EXPECT_FALSE(Screen<ExperienceIntroModesController>());
  EXPECT_TRUE(Screen<ExperienceIntroController>());
}

TEST_F(CatalogScreensTest, EveryOfferedParameterHasItsTextsAndAChoiceForItsDefault) {
  for (const GameExperience* game : catalog::CatalogManager::GetGameExperiences()) {
    // A copy, because the parameters of the modes are appended to it and the game itself must not
    // change.
    auto parameters = game->gameExperienceParams;
    for (const GameExperience* mode : game->GameExperienceModes())
      std::ranges::copy(mode->gameExperienceParams, std::back_inserter(parameters));
    for (const auto& parameter : parameters) {
      Names keys{parameter->title, parameter->infoKey}, values;
      if (parameter->Type() == catalog::ParamType::MultiToggle) {
        // In a choice the name is a text key that needs a translation, while the value is what
        // gets stored.
        for (const auto& [name, value] : parameter->values) {
          keys.push_back(name);
          values.push_back(value);
        }
        // If the default were not among the values, no choice would match a parameter nobody has
        // set yet.
        EXPECT_THAT(values, testing::Contains(Parameters::GetDefaultForParamKey(parameter->persistenceKey)))
            << parameter->persistenceKey;
      }
      for (const std::string& key : keys) EXPECT_TRUE(catalog::LocalizationManager::ContainsKey(key)) << key;
    }
  }
}

TEST_F(CatalogScreensTest, AnInactiveUserGetsANoticeInsteadOfGames) {
  // Changes the user's record while the main screen is open, so the screen has to react without a
  // restart.
  Backend().Merge("UserData/u1", {{"status", "Inactive"}});
  Settle();
  EXPECT_TRUE(Shows("Your account is paused"));
  EXPECT_FALSE(Find({"g"}));
}

TEST_F(CatalogScreensTest, AFocusFiltersThePageUntilItIsLiftedOrNoLongerGranted) {
  Press({"g"});
  ExperienceFocusSkillsUIController& chooser = *Screen<ExperienceIntroController>()->focusController;
  ASSERT_EQ(chooser.GetOptions().size(), 2u);
  chooser.OnFocusSetCompleted(kMetric);
  EXPECT_EQ(Rows("Modes"), Names{"focused"});
  EXPECT_FALSE(Find({"Levels"}));

  // A metric that no mode has lifts the focus: both modes and the game's own levels return. The
  // stored value becomes empty but is not removed.
  chooser.OnFocusSetCompleted("no such metric");
  EXPECT_EQ(Rows("Modes"), (Names{"plain", "focused"}));
  EXPECT_EQ(Rows("Levels"), Names{"intro"});
  EXPECT_EQ(Stored(Parameters::KeyMiniGameFocusLevelConfig), "");

  chooser.OnFocusSetCompleted(kMetric);
  Press({"Back"});
  // Withdraws the feature while a focus is still stored. Opening the page again has to drop the
  // stored value as well, or the user would be left with a filter and no chooser to lift it.
  SetRoleList("featureFlagAL", {});
  Press({"g"});
  EXPECT_FALSE(Find({"Focus"}));
  EXPECT_EQ(Rows("Modes"), (Names{"plain", "focused"}));
  EXPECT_EQ(Stored(Parameters::KeyMiniGameFocusLevelConfig), "none");
}

TEST_F(CatalogScreensTest, SettingsAreStoredOnceAndFollowedByEveryPanel) {
  const std::string speed = Parameters::KeyMiniGameSettingClimbSpeed;
  Press({"g"});
  EXPECT_FALSE(Find({"BasicSettings", Parameters::KeyMiniGameSettingStaminaConsumption}));
  EXPECT_EQ(Stored(Parameters::KeyMiniGameSettingClimbSpeed), "none") << "showing a value must not store it";
  // Changed in the short panel and read back from the full one below, which shows that both use
  // the same stored value.
  Find({"BasicSettings", speed, "1.5"})->Get<Toggle>().SetOn(true);
  Press({"game_all_settings"});
  EXPECT_EQ(Stored(Parameters::KeyMiniGameSettingClimbSpeed), "1.5");
  EXPECT_TRUE(Find({"AllSettings", speed, "1.5"})->Get<Toggle>().IsOn());
  EXPECT_FALSE(Find({"AllSettings", speed, "4"})->Get<Toggle>().IsOn());
  EXPECT_TRUE(Find({"AllSettings", Parameters::KeyMiniGameSettingStaminaConsumption}));
  // The debug parameter belongs to the game but is not offered to this user, not even among all
  // settings.
  EXPECT_FALSE(Find({"AllSettings", Parameters::KeyMiniGameDevelopDebugView}));
  // Two panels show the parameter, yet one change may be logged only once.
  EXPECT_EQ(Events("games-param-changed").size(), 1u);

  // The page of a mode follows the mode's own parameter list: auto land belongs to "focused" and
  // not to the game.
  Press({"focused"});
  EXPECT_TRUE(Find({"BasicSettings", Parameters::KeyMiniGameSettingAutoLand}));
  EXPECT_FALSE(Find({"BasicSettings", speed}));
  Press({"Back"});
  Press({"plain"});
  EXPECT_FALSE(Find({"Settings"}));
  EXPECT_FALSE(Find({"game_all_settings"}));
}

TEST_F(CatalogScreensTest, AChoiceOfThePatientsLeftOrRightShowsLeftOnTheLeftInEveryLanguage) {
  const std::string leg = Parameters::KeyMiniGameSettingFlipForwardLeg;
  // Added after SetUp, which is early enough because the game's page is opened only inside the
  // loop.
  game_.gameExperienceParams.push_back(CatalogAssets::Parameter(leg));
  // Hebrew and Arabic are written from right to left, which would mirror a row of choices. The
  // choice with value 1 has to stay on the left all the same.
  for (const auto language : {catalog::Language::English, catalog::Language::Hebrew, catalog::Language::Arabic}) {
    catalog::LocalizationManager::ChangeLanguage(language);
    Press({"g"});
    const auto left = Find({"BasicSettings", leg, "1"}), right = Find({"BasicSettings", leg, "0"});
    ASSERT_TRUE(left && right);
    // Compares centres on the screen, so the order of the objects in the hierarchy does not
    // matter.
    EXPECT_LT(RectOf(*left).ScreenRect().Center().x, RectOf(*right).ScreenRect().Center().x) << EnumName(language);
    EXPECT_EQ(left->FindInChildren<Text>()->GetText(),
              catalog::LocalizationManager::GetLocalizedStringForKey("mg_parameter_forward_leg_p2"));
    Press({"Back"});
  }
}

TEST_F(CatalogScreensTest, ATherapistSetsThePlayedPatientsParametersAndNotTheirOwn) {
  const std::string speed = Parameters::KeyMiniGameSettingClimbSpeed;
  BecomeTherapist();
  // The lists are set again for the user who is now a therapist.
  SetRoleList("gameModeAL", {"g"});
  SetRoleList("featureFlagDL", {"UserProgression"});
  EXPECT_FALSE(Find({"Progression"}));
  people::PatientDataManager& patients = *people::PatientDataManager::Instance();
  // From here on a changed parameter belongs to patient p1, until PlayAsPatient is called with
  // null.
  Await(patients.PlayAsPatient(std::make_shared<people::PatientViewModel>(people::PatientViewModel{.refId = "p1"})));
  Press({"g"});
  Find({"BasicSettings", speed, "1"})->Get<Toggle>().SetOn(true);
  Press({"Settings"});
  EXPECT_TRUE(Find({speed, "1"})->Get<Toggle>().IsOn());
  // The value was set on the game's page, and the patient's preferences for its mode "plain"
  // contain it too.
  EXPECT_EQ(patients.GetGameExperiencePreferencesForActivePatient("g", "plain"), (app::LevelParameters{{speed, "1"}}));
  Await(patients.PlayAsPatient(nullptr));
  // With no patient active the therapist's own value is read, and it was never set.
  EXPECT_EQ(Stored(speed.c_str()), "none");
}

TEST_F(CatalogScreensTest, OneVideoPlaysAtATimeAndABrokenOneKeepsItsStill) {
  const std::string clip = "tests/platform/audio/fixtures/red_then_blue.mp4";
  // Two items with a playable clip and one whose clip does not exist. They replace the media from
  // SetUp before the page is opened.
  game_.mediaItems = {{std::nullopt, "test/picture", clip},
                      {std::nullopt, "test/picture", clip},
                      {std::nullopt, "test/picture", "no/such.mp4"}};
  Press({"g"});
  Press({"About"});
  EXPECT_EQ(log.TakeErrors("Failed to play video"), 1);
  const auto rows = Scene::FindAll<MediaListController>();
  const auto players = Scene::FindAll<VideoPlayer>();
  // Three rows but two players: the broken clip keeps none, and its row still shows the play icon.
  ASSERT_EQ(players.size(), 2u);
  EXPECT_TRUE(rows[2]->playIcon->Object().IsActive());

  // Starts the first clip and half a second later the second, without stopping the first by hand.
  for (const int row : {0, 1}) {
    rows[row]->OnImageClicked();
    RunFor(0.5f);
  }
  // The first clip is not merely paused but back at its beginning.
  EXPECT_TRUE(!players[0]->IsPlaying() && players[0]->Position() == 0);
  EXPECT_TRUE(players[1]->IsPlaying() && rows[1]->videoOutput->Alpha() == 1);
  Press({"AboutPopup", "Close"});
  EXPECT_FALSE(players[1]->IsPlaying());
}

TEST_F(CatalogScreensTest, TheViewerClosesOnlyAfterALongVerticalPull) {
  Press({"g"});
  Press({"About"});
  ASSERT_EQ(Find({"MediaList"})->ChildCount(), 1) << "the Arabic item is left out";
  const Image& thumbnail = Find({"Media"})->Get<Image>();
  Press({"Media"});
  // The thumbnail is hidden while the viewer shows the picture, and is back once the viewer has
  // closed.
  EXPECT_EQ(thumbnail.Alpha(), 0);

  const Vector2 screen{static_cast<float>(Device::ScreenSize().x), static_cast<float>(Device::ScreenSize().y)};
  // Pulls are given as shares of the screen. The picture shrinks by half the vertical share in
  // either direction: 0.1 gives 0.95 and -0.3 gives 0.85, while a sideways pull of 0.4 leaves it
  // at 1. Of these only the pull of 0.3 is long enough to close the viewer, so it has to come
  // last.
  const struct {
    Vector2 pull;
    float scale;
    bool closes;
  } cases[] = {{{0, 0.1f}, 0.95f, false}, {{0.4f, 0}, 1, false}, {{0, -0.3f}, 0.85f, true}};
  for (const auto& [pull, scale, closes] : cases) {
    const Vector2 from = screen * 0.5f, to = from + Vector2{pull.x * screen.x, pull.y * screen.y};
    Input::Push(PointerEvent{PointerEvent::Kind::Down, from});
    // Time passes between the events so that press, move and release are not handled in one go.
    RunFor(0.1f);
    Input::Push(PointerEvent{PointerEvent::Kind::Move, to});
    RunFor(0.1f);
    EXPECT_NEAR(Screen<ImageViewerController>()->img->Object().LocalScale().x, scale, 0.001f);
    Input::Push(PointerEvent{PointerEvent::Kind::Up, to});
    RunFor(0.5f);
    EXPECT_EQ(!Screen<ImageViewerController>(), closes);
  }
  EXPECT_EQ(thumbnail.Alpha(), 1);
}

TEST_F(CatalogScreensTest, TheVideoViewerPausesWhileItIsHeld) {
  Stack().OpenVideoViewer(nullptr, "tests/platform/audio/fixtures/red_then_blue.mp4");
  RunFor(0.7f);
  const auto viewer = Screen<VideoViewerControllerSingle>();
  EXPECT_TRUE(viewer->player->IsPlaying() && viewer->playerOutput->Alpha() == 1);
  // Down has to pause the clip and Up has to resume it, so playing is expected exactly after Up.
  for (const auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
    Input::Push(PointerEvent{kind, {200, 200}});
    RunFor(0.1f);
    EXPECT_EQ(viewer->player->IsPlaying(), kind == PointerEvent::Kind::Up);
  }
  Press({"Close"});
  EXPECT_FALSE(viewer);
}

TEST_F(CatalogScreensTest, APagedCategoryFillsEachPageBeforeTheNext) {
  auto& category = Instantiate(content::BuildPagedCategory, &Stack().Object()).Get<ExperienceCategoryController>();
  // Filled twice on purpose: the second call has to replace the first row instead of adding to it.
  category.PopulateUI({"", {&game_}});
  // Of six entries the denied one drops out. The remaining five fill pages of two, which gives 2,
  // 2 and 1.
  category.PopulateUI({"", {&game_, &game_, &denied_, &game_, &game_, &game_}});
  std::vector<int> rows;
  for (const SceneObject* page : category.list->ChildList()) rows.push_back(page->ChildCount());
  EXPECT_EQ(rows, (std::vector{2, 2, 1}));
}

TEST_F(CatalogScreensTest, TheShippedCatalogHasItsPicturesAndAgreesWithTheSkillsDatabase) {
  const catalog::MetadataService& skills = *catalog::MetadataService::Instance();
  for (GameExperience* game : catalog::CatalogManager::GetGameExperiences()) {
    for (const GameExperience* mode : game->GameExperienceModes())
      EXPECT_TRUE(skills.GetgameModeById(mode->id)) << mode->id;
    for (const std::string& id : game->GetAllAvailableFocusMetrics()) EXPECT_TRUE(skills.GetMetricById(id)) << id;
    // If two levels shared an id, the lookup could return only one of them, and the comparison
    // would fail for the other.
    for (const auto* level : game->GetAllLevelsRecursively())
      EXPECT_EQ(catalog::CatalogManager::GetGameExperienceLevelById(level->id), level) << "repeated: " << level->id;

    std::vector<GameExperience*> pages = game->GameExperienceModes();
    // The game's own page is checked together with those of its modes.
    pages.push_back(game);
    for (const GameExperience* page : pages) {
      EXPECT_FALSE(Contains(page->id, "."));
      // A mode may go without an icon, but a game may not.
      if (page == game || !page->gameExperienceIcon.empty())
        EXPECT_NO_THROW(Assets::Get<Texture>(page->gameExperienceIcon)) << page->id;
      for (const auto& item : page->mediaItems) EXPECT_NO_THROW(Assets::Get<Texture>(item.imageRef)) << page->id;
    }
  }
}

TEST_F(CatalogScreensTest, NewStarsArePlayedInAfterALevelWithARankUp) {
  EXPECT_FALSE(ReturnWithStars(0, 1).Object().IsActive()) << "not without a game's page";
  Press({"g"});
  EXPECT_FALSE(ReturnWithStars(1, 1).Object().IsActive()) << "not without new stars";

  // By the table of gains further down, 25 stars are the start of level 6 and of rank 2, so this
  // single star brings both a new level and a new rank.
  UserProgressionUIController& card = ReturnWithStars(24, 25);
  RunFor(1.5f);
  // The card first shows the standing before the gain, level 5, and then plays the change.
  EXPECT_EQ(card.userLevelTMP->GetText(), "Level 5");
  ASSERT_TRUE(RunUntil([&] { return card.rankChipsImages[4]->animator->CurrentState() == "LevelUpGold5"; }));
  // Loads the clip once and keeps it, so each call only looks for a voice that is playing this
  // very clip.
  const auto sounds = [fanfare = Await(AudioClips::Load("quarn/sfx/generic/rank_up.mp3"))] {
    return std::ranges::count(Voices::Get().All(), fanfare, &Voice::clip) > 0;
  };
  // While the level chip plays its animation, neither the rank animation nor its sound may have
  // begun.
  EXPECT_FALSE(Scene::Find<RankUpAnimationController>() || sounds());
  ASSERT_TRUE(RunUntil(sounds));
  RunFor(2.5f);
  EXPECT_TRUE(Shows("You reached a new rank!"));
  EXPECT_EQ(card.userRankNumTMP->GetText(), "Rank 2");
  EXPECT_EQ(card.numOfStarsTMP->GetText(), "0/13");
  // The card has to put itself away; nothing here closes it.
  RunFor(6);
  EXPECT_FALSE(card.Object().IsActive());
  EXPECT_FALSE(Scene::Find<RankUpAnimationController>());
}

TEST_F(CatalogScreensTest, TheRankCardsFollowEachChangeOfLanguageAtOnce) {
  using catalog::Language, catalog::LocalizationManager;
  const auto text = [](const char* key) { return LocalizationManager::GetLocalizedStringForKey(key); };
  // Takes the expected texts from the tables of the current language, so the check holds for each
  // of the three.
  const auto expectShown = [&](const UserProgressionUIController& card, int level) {
    EXPECT_EQ(card.userLevelTMP->GetText(), text("user_progression_level_key_prefix") + " " + std::to_string(level));
    EXPECT_EQ(card.userRankNumTMP->GetText(), text("user_progression_rank_key_prefix") + " 1");
    std::string rank = text("user_progression_rank_key_1");
    // The card sets each word of a rank's title on a line of its own.
    std::ranges::replace(rank, ' ', '\n');
    EXPECT_EQ(card.userRankTitles[0]->GetText(), rank);
  };
  const Ref<UserProgressionUIController> home =
      Scene::Find<ExperiencesCatalogController>()->GetUserProgressionUIController();
  // Four stars are exactly enough for level 3, which the home card has to show in each language.
  UserProgressionUIController& panel = ReturnWithStars(0, 4);
  RunFor(1);
  for (const Language language : {Language::Hebrew, Language::Arabic, Language::English}) {
    LocalizationManager::ChangeLanguage(language);
    expectShown(*home, 3);
  }
  // The card that slides in after a level was hidden meanwhile, and still shows the standing before it.
  LocalizationManager::ChangeLanguage(Language::Hebrew);
  // Ends the panel's own showing, so that it can be made visible by hand. It never saw the last
  // change of language, yet has to appear in Hebrew, with level 1 from before the four stars.
  ProgressionScreenController::GetInstance()->Disable(false);
  panel.Object().SetActive(true);
  expectShown(panel, 1);
}

TEST_F(CatalogScreensTest, AMissionsLevelPutsTheCardAwayAsALevelOfAListDoes) {
  const auto panel = ProgressionScreenController::GetInstance();
  ASSERT_TRUE(panel->Object().IsActive());
  catalog::GameExperienceLevel& level = *game_.Levels().front();
  // Gives the level a configuration, which AddLevels does not set.
  level.config.emplace();
  app::NavigationManager& navigation = *app::NavigationManager::Instance();
  navigation.StartMission({&level, "mission", "step1"}, Stack());
  EXPECT_FALSE(panel->Object().IsActive());
  // Leaves the started level again, so the test does not end in the middle of it.
  navigation.ExitExperience(false);
}

TEST_F(CatalogScreensTest, EveryKindOfGainEndsOnceAndShowsTheNewStanding) {
  // Looks up the smallest number of stars that reaches level 21, so the last case still fits if
  // the steps between levels change.
  int lastRankStars = 0;
  while (people::StarStanding::Of(lastRankStars).level < 21) ++lastRankStars;
  // The stars text counts from the start of the level. Level 3 starts at 4 stars and takes 5, so
  // level 4 starts at 9, and 12 stars read as 3 of 7.
  const struct {
    int before, after;
    const char *level, *rank, *stars;
  } cases[] = {{0, 4, "Level 3", "Rank 1", "0/5"},
               {4, 5, "Level 3", "Rank 1", "1/5"},
               {5, 12, "Level 4", "Rank 1", "3/7"},
               {12, 25, "Level 6", "Rank 2", "0/13"},
               {lastRankStars - 1, lastRankStars, "Level 21", "Rank 5", "0/71"}};
  for (const auto& [before, after, level, rank, stars] : cases) {
    UserProgressionUIController& card = ReturnWithStars(before, after);
    // Stops the showing that the return has set off, so that the UpdateUI call below is the one
    // being measured.
    ProgressionScreenController::GetInstance()->Disable(false);
    card.Object().SetActive(true);
    int ends = 0;
    // The callback has to come exactly once for each kind of gain: a full level, a part of one,
    // several levels at once, a new rank and the last level.
    card.UpdateUI(true, [&] { ++ends; });
    RunFor(8);
    EXPECT_EQ(ends, 1) << after;
    EXPECT_EQ(card.userLevelTMP->GetText(), level);
    EXPECT_EQ(card.userRankNumTMP->GetText(), rank);
    EXPECT_EQ(card.numOfStarsTMP->GetText(), stars);
  }
}

TEST_F(CatalogScreensTest, AMissionRowKeepsOnlyTheChosenLevel) {
  auto& row = Instantiate(content::BuildMissionRow, &Stack().Object()).Get<MultiMissionListItem>();
  const auto levels = game_.GetAllLevelsRecursively();
  const MissionViewModel first{.level = levels[0]}, second{.level = levels[1]};
  // Shows the level as locked first, so the questions below have an earlier state to compare with.
  row.UpdateUI({{.level = levels[0], .IsLocked = true}}, 0, nullptr);
  EXPECT_FALSE(row.list->Child(0).Get<Button>().IsInteractable());
  // Both questions compare the new models with those shown: the level is no longer locked, but its
  // stars are the same.
  EXPECT_TRUE(row.ShouldAnimateLevelUnlocked({first}));
  EXPECT_FALSE(row.ShouldAnimateStars({first}));
  EXPECT_TRUE(row.ShouldAnimateStars({{.level = levels[0], .achivedStars = 1}}));

  Names started;
  // Two levels are offered and the second is tapped. The row then hides the first and logs it as
  // the one not chosen.
  row.UpdateUI({first, second}, 0, [&](const MissionViewModel& tapped) { started.push_back(tapped.level->id); });
  row.list->Child(1).Get<Button>().onClick.Notify();
  EXPECT_EQ(started, Names{"p1"});
  EXPECT_FALSE(row.list->Child(0).IsActive());
  EXPECT_EQ(Events("user-mission-un-selected").size(), 1u);
}

}  // namespace
}  // namespace orvessa::screens
