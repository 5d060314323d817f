/*
 * Sets up a level with a player and all its overlays for the tests of the level interface. The
 * constructor builds the managers and stores a template, which runs later, when Play starts a
 * level; until then a test may still change the options or the world. Play brings a level to the
 * point where it is uncovered, and Win ends it with a chosen score. The static accessors all lead
 * through the HUD instance and therefore need a running level.
 */
#pragma once

#include <algorithm>

#include "content/audio/audio_content.h"
#include "content/guidelines/guideline_content.h"
#include "content/hud/level_ui.h"
#include "content/player/player_template.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "level/results/analytics_result_source.h"
#include "level/results/result_screen_configuration.h"
#include "level/results/screen/result_screen_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "level/ui/settings/mini_game_settings.h"
#include "platform/render/camera.h"
#include "platform/ui/visible_texts.h"
#include "support/level_test.h"
#include "support/touch.h"

namespace orvessa::test {

/// Stands for the last step of a level's script.
struct FakeResultSource : Component, level::AnalyticsResultSource {
  // Read when the results are asked for, so a test can fill it while the level is already running.
  level::ResultScreenConfiguration results;

  void OnShowAnalyticsScore() override { level::ResultScreenController::ShowResults(results); }
  // 0.7 lies above 0.6 and not above 0.8, the range for which TitleKeyFor gives the third praise.
  std::optional<float> AveragePerformance() const override { return 0.7f; }
};

/// Plays levels that have a player and all overlays, but no script.
class LevelUiTest : public LevelTest {
 protected:
  LevelUiTest() {
    content::RegisterAudioContent();
    Instantiate([](SceneObject& managers) {
      content::AddAudioManagers(managers);
      content::AddResultScreen(managers);
    });
    Instantiate(content::BuildGuidelineScreen);
    FirstLevel().levelTitle = "hud_lap";
    FirstLevel().gameMode->gameExperienceTitle = "hud_collect";
    FirstLevel().Game()->gameExperienceTitle = "hud_shake";
    // Captures this, not copies: options and addWorld are read when the level is built, so changes
    // made before Play take effect.
    levelTemplate = [this](SceneObject& root) {
      BuildMinimalLevel(root);
      root.Add<FakeResultSource>();
      player::PlayerCharacterController& player = content::AddPlayer(root);
      player.AddTag(player::DisableForTime{.time = 1000});
      content::AddLevelUi(root, player, options);
      addWorld(root);
    };
  }

  /// Returns once the level is uncovered.
  void Play(app::LevelRuntimeConfiguration configuration = {}) {
    StartLevel(std::move(configuration));
    BeginPlay();
    ASSERT_TRUE(RunUntil([] { return !Hud().levelTransitionScreen->Object().IsActive(); }, 3));
  }
  // With a maximum of 100, points read as percent. AddPoints adds while score is assigned, so the
  // two agree for a player who starts at 0. Both are set before the tag and the status that end
  // the level.
  static void Win(int points) {
    level::LevelTags::Container().SetMaxScore(100, false);
    Player().AddPoints(points);
    Gatherer().score = points;
    level::LevelTags::Container().AddTag<level::LevelIsFinishedTag>();
    Session().SetStatus(level::LevelStatus::ResultScreen);
  }

  static level::HUDController& Hud() { return *level::HUDController::Instance(); }
  static level::MiniGameSettings& Settings() { return *Hud().settings; }
  static player::PlayerCharacterController& Player() { return *Hud().characterController; }
  static input::ExperienceGuidelinesController& Cards() {
    return *input::ExperienceGuidelinesController::GetInstance();
  }
  // Compares whole texts: Shows("0") is not met by a visible "70".
  static bool Shows(const std::string& text) { return std::ranges::count(VisibleTexts(), text) > 0; }
  // Looks for the name of an object, not its label, and dereferences it unchecked, so the object
  // must exist.
  static void TapNamed(const char* name) { TapAt(ScreenCenterOf(*Scene::FindObject(name))); }

  content::LevelUiOptions options;
  Template addWorld = [](SceneObject& root) { root.AddChild("Camera", {0, 0, -10}).Add<Camera>(); };
};

}  // namespace orvessa::test
