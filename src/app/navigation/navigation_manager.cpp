/*
 * Takes a level from start to exit. StartExperience publishes the level's parameters, opens the
 * loading screen and starts LoadLevel, which builds the level inactive, sets it up and then shows
 * it. ExitExperience records the play and clears the running state; it either brings the app's
 * screens back after a short delay or leaves them hidden for the next level. Next and restart both
 * go through ContinueWithLevel, which exits first and starts again at the end of the frame.
 */
#include "app/navigation/navigation_manager.h"

#include "app/analytics/analytics_manager.h"
#include "app/cloud/connection_manager.h"
#include "app/performance/performance_manager.h"
#include "app/ports.h"
#include "catalog/catalog_manager.h"
#include "catalog/data/game_experience.h"
#include "catalog/data/game_experience_level.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/tavrin_engine_initializer.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/device/device.h"
#include "platform/render/pipeline/warm_up.h"
#include "platform/scene/assets.h"
#include "util/assets/render_feature_toggle.h"

namespace orvessa::app {
namespace {

using catalog::ExperienceConfigurationController;
using catalog::GameExperienceLevel;

// Real seconds: a level may leave the game's clock stopped.
constexpr double kLoadingScreenSeconds = 0.25;
constexpr double kReturnDelay = 0.1;

// Both fields are set together at a start and cleared together at an exit. A null level means that
// nothing is running.
struct RunningLevel {
  GameExperienceLevel* level = nullptr;
  std::optional<LevelRuntimeConfiguration> configuration;
};

RunningLevel& Running() { return ProcessState<RunningLevel>(); }

// A null level writes empty values, so a crash after the return is not put down to the last level.
void SetCrashKeys(const GameExperienceLevel* level) {
  cloud::CrashReporter::SetCustomKey("gameId", level ? level->GameId().value_or("") : "");
  cloud::CrashReporter::SetCustomKey("modeId", level ? level->GameModeId().value_or("") : "");
  cloud::CrashReporter::SetCustomKey("levelId", level ? level->id : "");
}

// The requirement is lifted at a level's start and set again when the screens return.
void RequireConnection(bool required) {
  if (const auto watchdog = ConnectionManager::Instance()) watchdog->requireConnection = required;
}

void HideInstructionCard() {
  Guarded("NavigationManager: Could not hide the instructions", [] {
    if (const auto cards = Scene::Find<InstructionCardHost>(Inactive::Include)) cards->HideInstructionsAtOnce();
  });
}

void PublishParameters(const GameExperienceLevel& level, const LevelRuntimeConfiguration& configuration) {
  LevelParameters parameters = configuration.parameterOverrides.value_or(LevelParameters());
  // merge keeps keys that are already there, so overrides win: {a: 1} over the presets {a: 2, b:
  // 3} gives {a: 1, b: 3}.
  parameters.merge(level.GetParameterPresetDictionary());
  // Stored before the adapter runs, since it may read the store. It changes the local copy, which
  // reaches the store with the second assignment.
  ExperienceConfigurationController::CurrentOverrides() = parameters;
  if (const auto adapter = Scene::Find<LevelPreferencesAdapter>()) adapter->MaybeAdaptLevelPreferences(parameters);
  ExperienceConfigurationController::CurrentOverrides() = std::move(parameters);
}

void ApplyRenderSettings(const GameExperienceLevel& level) {
  PerformanceManager::ConfigureForInGamePlay();
  if (!level.config || !level.config->renderFeatureToggle) return;
  level.config->renderFeatureToggle->ToggleFeature(
      util::RenderFeatureType::Outline, PerformanceProfileExtensions::GetProfile() > PerformanceProfile::VeryLow);
}

/// Turns the screen only when the level does not allow the way it is held.
void ApplyOrientation(const catalog::GameExperienceConfig& config) {
  std::vector<Orientation> allowed;
  if (config.portrait) allowed.push_back(Orientation::Portrait);
  if (config.landscapeLeft) allowed.push_back(Orientation::LandscapeLeft);
  if (config.landscapeRight) allowed.push_back(Orientation::LandscapeRight);
  if (config.portraitUpsideDown) allowed.push_back(Orientation::PortraitUpsideDown);
  // With nothing allowed the screen is left alone. Otherwise the order above decides: a device
  // held in portrait turns to LandscapeLeft when both landscape ways are allowed.
  if (!allowed.empty() && std::ranges::find(allowed, Device::GetOrientation()) == allowed.end()) {
    Device::SetOrientation(allowed.front());
  }
}

/// Has the next frame, which the loading screen still covers, ready what the level and its instruction cards will draw
/// with the drawing budget `quality`.
void WarmUpDrawingOf(const SceneObject& level, const QualitySettings& quality) {
  WarmUpDrawing(level, quality);
  if (const auto cards = Scene::Find<InstructionCardHost>(Inactive::Include).As<Component>()) {
    WarmUpDrawing(cards->Object(), quality);
  }
}

// The wait lets the frame in which the level was destroyed pass, so that its assets can count as
// unused.
Routine ReleaseAssetsNextFrame() {
  co_await NextFrame();
  Assets::ReleaseUnused();
}

}  // namespace

GameExperienceLevel* NavigationManager::CurrentLevel() { return Running().level; }

// The pointer leads into the running state, so what is needed after ExitExperience must be copied
// first.
const LevelRuntimeConfiguration* NavigationManager::LastRuntimeConfiguration() {
  return Running().configuration ? &*Running().configuration : nullptr;
}

Subscription NavigationManager::OnLevelLoaded(std::function<void(GameExperienceLevel&)> action) {
  return onLevelLoaded_.Add(std::move(action));
}

void NavigationManager::StartExperience(GameExperienceLevel& level, Handler callbackHandler) {
  StartExperience(level, {}, callbackHandler);
}

void NavigationManager::StartExperience(GameExperienceLevel& level, LevelRuntimeConfiguration runtimeConfiguration,
                                        Handler callbackHandler) {
  if (!level.config)
    Log::Error("NavigationManager: Trying to start a null level {}",
               level.levelName.empty() ? level.id : level.levelName);
  if (CurrentLevel()) {
    Log::Warn("NavigationManager: Exit Level before launching next one");
    return;
  }
  // The screens that the last level hid come back first; their return must not land in the next level's loading.
  if (returning_.IsRunning()) {
    Log::Warn("NavigationManager: The screens are still returning from the last level");
    return;
  }
  NavigationManagerCallbackHandler& screens = *callbackHandler;
  SetCrashKeys(&level);
  RequireConnection(false);
  HideInstructionCard();

  callbackHandler_ = callbackHandler;
  // Must be set before the tracking call below, which reads the configuration back through
  // LastRuntimeConfiguration.
  Running() = {&level, runtimeConfiguration};
  PublishParameters(level, runtimeConfiguration);
  AnalyticsManager::TrackStartExperience(&level, LastRuntimeConfiguration());
  MaybeRelease();

  // Joins two things that may finish in either order: the screen's opening and the building of the
  // level. LoadLevel builds first and then awaits this task.
  const TaskSource<> loadingScreen;
  isLoadingScreenOpen_ = true;
  screens.OpenLoadingScreen([loadingScreen] { loadingScreen.SetResult(); });
  loading_ = StartRoutine(LoadLevel(&level, std::move(runtimeConfiguration), loadingScreen.GetTask()));
}

void NavigationManager::StartMission(const MissionLevelStart& mission, Handler callbackHandler) {
  if (!mission.level) throw MissingReferenceError("The mission's level is not in the catalog");
  if (const auto progression = Scene::Find<LevelStartObserver>()) progression->OnLevelStarting();
  StartExperience(*mission.level,
                  {.missionConfiguration = {{mission.missionId, mission.levelReference}},
                   .parameterOverrides = mission.levelPreferences},
                  callbackHandler);
}

Routine NavigationManager::LoadLevel(GameExperienceLevel* level, LevelRuntimeConfiguration configuration,
                                     Task<> loadingScreenIsUp) {
  // The engine announces that it is ready more than once, so its state is watched instead.
  co_await Until(engine::TavrinEngineInitializer::InitializeDone);
  // The previous level's objects are gone after this frame.
  co_await NextFrame();
  const bool isBuilt = Guarded("NavigationManager: Could not load level " + level->id, [&] {
    // Created inactive so that Setup can reach the level session before the level comes to life.
    experienceScreen_ = Instantiate(Templates::Get(level->levelRef), {.active = false});
  });
  if (!isBuilt) {
    // This clears the running level, and the return that it starts also closes the loading screen.
    ExitExperience(true);
    co_return;
  }

  co_await loadingScreenIsUp;
  // The frames of the wait ready what the level will draw, in the budget that applies to it below.
  WarmUpDrawingOf(*experienceScreen_, PerformanceManager::QualityFor(PerformanceProfileExtensions::GetProfile()));
  co_await RealSeconds(kLoadingScreenSeconds);
  while (!(levelStatusController_ = Scene::Find<LevelSession>(Inactive::Include))) co_await NextFrame();

  ApplyRenderSettings(*level);
  onLevelLoaded_.Notify(*level);
  // The order matters from here on: the session is set up and the screen turned while the level is
  // inactive, and the app's screens are hidden before the level is shown.
  levelStatusController_->Setup(*this, *level, configuration);
  if (level->config) ApplyOrientation(*level->config);
  CloseLoadingScreenIfOpen();
  callbackHandler_->Deactivate();
  experienceScreen_->SetActive(true);
}

void NavigationManager::CloseLoadingScreenIfOpen() {
  // The exchange lets one call act for each opening, so LoadLevel and ReturnToFrameApp can both
  // call this.
  if (std::exchange(isLoadingScreenOpen_, false) && callbackHandler_) callbackHandler_->CloseLoadingScreen();
}

void NavigationManager::MaybeRelease() {
  // Empty when no level was built, for instance when the exit comes before LoadLevel has created
  // one. Emptying the member first makes a second call do nothing.
  const Ref<SceneObject> levelRoot = std::exchange(experienceScreen_, nullptr);
  if (!levelRoot) return;
  levelRoot->Destroy();
  // No frame hook of the level may run once it has stopped being the current one.
  levelRoot->SetActive(false);
  StartRoutine(ReleaseAssetsNextFrame());
}

void NavigationManager::ExitExperience(bool returnToFrameApp) {
  // Comes first, so that a level still loading is not set up or shown after its objects are
  // released.
  loading_.Stop();
  // Must precede the clearing below, which drops the configuration and the session. Every exit
  // adds an entry: a play, one restart and then a return hand two plays to Reactivate.
  playedLevels_.push_back(
      {Running().configuration, levelStatusController_ ? levelStatusController_->LevelResultId() : std::nullopt});
  MaybeRelease();
  HideInstructionCard();

  if (returnToFrameApp) {
    if (const auto audio = Scene::Find<GameAudioControl>()) audio->ResetMixerVolumes();
    SetCrashKeys(nullptr);
    // The handler and the list are passed along because the routine runs on after this method.
    // Until it ends, StartExperience refuses a new level.
    returning_ = StartRoutine(ReturnToFrameApp(callbackHandler_, std::exchange(playedLevels_, {})));
  }

  // The flags belong to the level object, which outlasts the play, so they are emptied before the
  // pointer to it is dropped.
  if (CurrentLevel()) CurrentLevel()->runTimeFlags.clear();
  ExperienceConfigurationController::CurrentOverrides().clear();
  Running() = {};
  levelStatusController_ = nullptr;
}

Routine NavigationManager::ReturnToFrameApp(Handler screens, std::vector<PlayedLevel> playedLevels) {
  co_await RealSeconds(kReturnDelay);
  RequireConnection(true);
  PerformanceManager::ConfigureForFrameApp();
  // It is still up when the level never came to be shown.
  CloseLoadingScreenIfOpen();
  // Tested only now, as the handler may have gone during the delay.
  if (screens) screens->Reactivate(playedLevels);
}

// The order of the tests counts: a forced next level wins even inside a mission, while a mission
// level otherwise gives false without asking the mission.
bool NavigationManager::HasNextExperience() const {
  const auto& [level, configuration] = Running();
  if (!level || !configuration) return false;
  if (configuration->forceHasNextLevel) return true;
  if (configuration->IsForMissionLevel()) return false;
  if (level->gameMode && level->gameMode->IsNextInResultScreenDisabled()) return false;
  return level->GetNextLevelInMode() != nullptr;
}

Task<> NavigationManager::NextExperience() {
  if (!CurrentLevel()) co_return;
  // A copy, because an exit during the look-up clears the running configuration.
  const auto mission = LastRuntimeConfiguration()->missionConfiguration;
  if (!mission) {
    // After the mode's last level this is null, and ContinueWithLevel then returns to the app.
    ContinueWithLevel(CurrentLevel()->GetNextLevelInMode(),
                      LastRuntimeConfiguration()->CloneWith(LevelStartOrigin::Next));
    co_return;
  }

  // Marks the play that asked. A restart of the same level builds another object, so comparing the
  // level alone would not reveal it.
  const Ref<SceneObject> play = experienceScreen_;
  std::optional<MissionLevelSource::NextLevel> next;
  if (const auto missions = Scene::Find<MissionLevelSource>()) {
    next = co_await missions->FindNextLevelInMission(mission->missionId, mission->levelReference);
  }
  // The play may have been left during the look-up, by a second tap for one.
  if (!IsAlive() || !CurrentLevel() || play != experienceScreen_) co_return;
  if (!next) co_return ExitExperience(true);
  ContinueWithLevel(catalog::CatalogManager::GetGameExperienceLevelById(next->levelId),
                    {.missionConfiguration = {{mission->missionId, next->id}},
                     .parameterOverrides = next->settings,
                     .origin = LevelStartOrigin::Next});
}

void NavigationManager::RestartCurrentLevel(bool force, bool forceHasNextLevel, LevelStartOrigin origin) {
  if (!CurrentLevel() || (LastRuntimeConfiguration()->IsForMissionLevel() && !force)) return;
  LevelRuntimeConfiguration configuration = LastRuntimeConfiguration()->CloneWith(origin);
  // CloneWith has reset this to false, so the caller's choice is put in afterwards.
  configuration.forceHasNextLevel = forceHasNextLevel;
  ContinueWithLevel(CurrentLevel(), std::move(configuration));
}

void NavigationManager::ContinueWithLevel(GameExperienceLevel* level, LevelRuntimeConfiguration configuration) {
  // The exit must come first, since StartExperience refuses to start while a level is current.
  // With a next level the screens stay hidden and the list of plays keeps growing.
  ExitExperience(level == nullptr);
  if (level) StartRoutine(StartAfterThisFrame(level, std::move(configuration)));
}

Routine NavigationManager::StartAfterThisFrame(GameExperienceLevel* level, LevelRuntimeConfiguration configuration) {
  co_await EndOfFrame();
  // ExitExperience leaves callbackHandler_ in place, so the next level reports to the same
  // screens.
  StartExperience(*level, std::move(configuration), callbackHandler_);
}

}  // namespace orvessa::app
