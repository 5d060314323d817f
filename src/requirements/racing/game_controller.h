#pragma once

#include <functional>
#include <string>

#include "level/status/level_frame.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"
#include "util/level_selection/level_selection_controller.h"

namespace orvessa {
class Button;
class CanvasGroup;
class Text;
}  // namespace orvessa

namespace orvessa::requirements {

class NetworkManager;

/// The UI of a game frame: the level's own controls, the countdown, the loading screen and the overlay of keys with
/// the state of an online race's matchmaking.
class GameUIController : public Component {
 public:
  static constexpr bool kCloneable = false;

  Ref<SceneObject> Container;  ///< Shown while a level runs.
  Ref<Button> ExitButton;
  Ref<SceneObject> TimerContainer;
  Ref<Text> Timer;
  Ref<SceneObject> keyMappingCanvas;
  Ref<CanvasGroup> loadingScreen;
  /// Optional. Its first text tells who has come to an online race, and how long the others may still take.
  Ref<SceneObject> matchMakeScreen;
  /// Seconds for which the loading screen stays up once the countdown is over, before it fades out over one more.
  float loadingTime = 0;
  /// Set by the game controller.
  std::function<void()> OnExitButton;

  bool showLoadingScreen = false;
  bool updateLoadingScreen = false;
  float loadingScreenProgression = 0;  ///< The loading screen's opacity, from 1 down; above 1 it stays opaque.

  void ClearGameUI();
  void HideUI();
  void ShowUI();
  /// Puts the loading screen up at the next frame.
  void ShowLoadingScreen();
  /// Lets it go, after `loadingTime`.
  void HideLoadingScreen();
  void SetTimer(const std::string& text);
  void EnableTimer();
  void HideTimer();
  /// Shows the keys, and with a match-making screen and a network manager in the scene, the matchmaking as it stands
  /// now: the text is not refreshed until the next call.
  void ShowKeyMapping();
  void HideKeyMapping();
  void ExitLevel();
  /// One step of a fade, at this opacity.
  void ShowLoadingScreen(float percent);
  void HideLoadingScreen(float percent);

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// Runs levels by itself, in a scene of its own, without the app's screens and navigation: the player picks a level
/// from the list (or one starts by itself), the loading screen comes up while the level and its engine components are
/// made, a countdown runs, and the level plays until its exit button, or its end, brings the list back.
class GameController : public Component, public level::LevelFrame {
 public:
  enum class Status {
    Initialize,
    StartLevelSelection,
    LevelSelection,
    PrepareToLoad,
    Load,
    StartCountDown,
    Start,
    Play,
    Finish,
    Completed
  };

  static constexpr bool kCloneable = false;
  /// The name of the engine components' object.
  static constexpr char kTavrinControllerName[] = "TavrinAI";

  Ref<SceneObject> LevelController;  ///< The running level; set by the frame.
  Ref<GameUIController> uiController;
  Ref<util::LevelSelectionController> levelSelectionController;
  util::LevelDefinitionPtr levelDefinition;
  /// Starts `levelDefinition` without the list.
  bool autoStart = false;
  bool loadTavrinComponent = true;
  /// Whether `eventSystem` stays active while a level runs.
  bool wantsDefaultEventSystem = true;
  /// Optional: what takes the frame's own touches.
  Ref<SceneObject> eventSystem;
  Status status = Status::Initialize;
  float startTimer = 0;  ///< Seconds of the countdown left.
  Ref<SceneObject> tavrinController;

  Status GetStatus() const { return status; }
  /// The list's choice: loads it behind the loading screen.
  void SetLevel(util::LevelDefinitionPtr definition);
  /// Loads again without the loading screen.
  void PrepareToLoadLevel();
  void LoadLevel();
  /// One frame of the countdown.
  void CountDown();
  void RefreshJointVisualizer();
  void ShowResult() { status = Status::Completed; }
  void ClearLevel();
  void EndCurrentLevel() override;
  void ReloadLevel() override;
  void UnloadTavrinComponents();
  void LoadTavrinComponents();
  /// Made only while the level's definition names engine components of its own.
  void ReplaceTavrinController(const Template& controller);
  static void ClearTransform(SceneObject& parent);

  // Kept for the frame's callers; a frame records nothing.
  void OnPlay() {}
  void StopRecordingAnalytics() {}
  void RecordAnalytics() {}
  void ExportAnalytics() {}

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void UpdateStatus();
  void OnLevelExit();
  void UpdateKeyMapping();

  Ref<NetworkManager> network_;  ///< Of the running level, when it is an online race.
  bool showsKeyMapping_ = false;
};

/// Brings a level's own engine components into the frame that runs it, in place of the definition's.
class OverrideCurrentTavrinController : public Component {
 public:
  Template controller;

 private:
  void OnCreate() override;
};

}  // namespace orvessa::requirements
