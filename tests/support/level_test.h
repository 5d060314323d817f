#pragma once

#include "app/navigation/navigation_manager.h"
#include "catalog/catalog_manager.h"
#include "engine/tavrin_engine_initializer.h"
#include "level/audio/game_audio_manager.h"
#include "level/events/level_event_gatherer.h"
#include "level/focus/focus_level_controller.h"
#include "level/focus/focus_level_manager.h"
#include "level/results/level_result_log_manager.h"
#include "level/session/level_tags.h"
#include "level/status/level_status_controller.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "player/core/player_events_tracking_system.h"
#include "simulator/simulator.h"
#include "support/people_test.h"

namespace orvessa::test {

/// Stands for the app's screens around a level.
struct FakeScreens : Component, app::NavigationManagerCallbackHandler {
  bool isShowing = true;
  std::vector<app::PlayedLevel> played;

  void OpenLoadingScreen(std::function<void()> onLoaded) override { onLoaded(); }
  void CloseLoadingScreen() override {}
  void Deactivate() override { isShowing = false; }
  void Reactivate(const std::vector<app::PlayedLevel>& playedLevels) override {
    isShowing = true;
    played = playedLevels;
  }
};

/// A game's gatherer that keeps real time and stashes, but whose scores the test sets. Its one metric is "quality".
struct ScriptedGatherer : missions::MetricsGatherer<missions::MetricsGathererData, missions::MetricCollection> {
  int score = 0, maxScore = 100;
  float quality = 0.5f;                ///< Over the whole level.
  std::optional<float> recentQuality;  ///< In any timed window; none for no data there.
  bool failsToLog = false;             ///< The result of the play cannot be built.

  int GetPlayerScore() override { return score; }
  int GetMaxPossibleScore() override { return maxScore; }
  float GetPlayerScoreRatio() override { return static_cast<float>(score) / static_cast<float>(maxScore); }
  level::GameValues GetGameStats() override { return {{"seconds", RoundToInt(CurrentData().TimeActive)}}; }
  level::GameValues GetGameSettingsForLevelLog() override {
    if (failsToLog) throw std::runtime_error("The settings cannot be read");
    return MetricsGatherer::GetGameSettingsForLevelLog();
  }
  missions::ScorerPtr GetLiveMetricScorer(const std::string&) override { return Scorer().Share(); }
  std::vector<level::ResultScreenScorerWithLayout> GetScorersWithLayout() override { return {Scorer().WithLayout()}; }
  level::ResultScreenConfiguration ConfigureResultScreen() override {
    return MetricsGatherer::ConfigureResultScreen().AddAllGameStats(GetGameStats()).AddAll(GetScorersWithLayout());
  }

 private:
  std::unique_ptr<Metrics> InstantiateMetrics() override { return std::make_unique<Metrics>(); }
  missions::SimpleMetricsScorer Scorer() {
    using missions::MetricBucket;
    const auto read = [this](MetricBucket bucket) { return bucket.IsDynamic() ? recentQuality.value_or(0) : quality; };
    return {"quality", read, read, [this](MetricBucket bucket) { return !bucket.IsDynamic() || recentQuality; }};
  }
};

/// A started app that plays levels through the navigation manager, with the simulator as its engine. The catalog holds
/// the game "game" with the mode "mode" and its three-star levels "first" and "second". Both are built by
/// `levelTemplate`.
class LevelTest : public PeopleTest {
 protected:
  /// The least that stores a result: no player, no HUD and no script.
  static void BuildMinimalLevel(SceneObject& root) {
    root.Add<level::LevelTagsContainer>();
    root.Add<level::LevelStatusController>();
    root.Add<player::PlayerEventsTrackingSystem>();
    root.Add<level::LevelEventGatherer>();
    root.Add<ScriptedGatherer>();
    root.Add<level::FocusLevelController>();
  }

  LevelTest() {
    Templates::Register("TestLevel", [this](SceneObject& root) { levelTemplate(root); });
    catalog::GameExperience& mode = catalog::CatalogAssets::AddGame("", "game").AddMode("mode");
    for (const char* id : {"first", "second"}) {
      catalog::GameExperienceLevel& level = mode.AddLevel(id);
      level.levelRef = "TestLevel";
      level.maxStarCount = 3;
      level.config.emplace();
    }
    simulator::Simulator::Install();
    Instantiate(AddManagers);
    SetRoleList("gameModeAL", {"game"});
  }

  /// Returns once the level's status is Startup.
  level::LevelStatusController& StartLevel(app::LevelRuntimeConfiguration configuration = {}) {
    app::NavigationManager::Instance()->StartExperience(FirstLevel(), std::move(configuration), screens);
    return AwaitLevel();
  }
  /// For a level that the one before has started.
  static level::LevelStatusController& AwaitLevel() {
    const auto isUp = [] {
      const auto status = level::LevelStatusController::Instance();
      return status && status->IsActiveAndEnabled() && status->HasStarted();
    };
    EXPECT_TRUE(RunUntil(isUp, 5));
    return Session();
  }
  /// Does what a level's script does when play begins.
  static void BeginPlay() {
    Session().SetStatus(level::LevelStatus::Gameplay);
    Session().metricsGatherer->Resume();
  }

  static catalog::GameExperienceLevel& FirstLevel() {
    return *catalog::CatalogManager::GetGameExperienceLevelById("first");
  }
  static level::LevelStatusController& Session() { return *level::LevelStatusController::Instance(); }
  static ScriptedGatherer& Gatherer() { return *Session().metricsGatherer.As<ScriptedGatherer>(); }

  /// The results that have reached the backend, under the user or a patient's path, oldest first.
  std::vector<level::LevelResultLog> StoredResults(const std::string& owner = UserPath()) {
    Settle();
    std::vector<level::LevelResultLog> results;
    for (const auto& [path, fields] : server->Dump(owner + "/LevelResultLogs")) {
      results.push_back(cloud::FromValue<level::LevelResultLog>(fields));
    }
    std::ranges::sort(results, {}, &level::LevelResultLog::startedAt);
    return results;
  }

  Template levelTemplate = BuildMinimalLevel;
  FakeScreens& screens = AddManager<FakeScreens>();

 private:
  static void AddManagers(SceneObject& root) {
    root.Add<catalog::CatalogManager>();
    auto& audio = root.Add<level::GameAudioManager>();
    audio.effectSource = root.Add<AudioSource>();
    audio.musicSource = root.Add<AudioSource>({.group = MixerGroup::Music});
    root.Add<level::FocusLevelManager>();
    root.Add<level::LevelResultLogManager>();
    root.Add<engine::TavrinEngineInitializer>();
  }
};

}  // namespace orvessa::test
