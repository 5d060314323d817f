/*
 * Runs a level's life as a state machine that takes at most one step per frame: list, preparation,
 * load, countdown, play, finish. SetLevel, ReloadLevel and OnLevelExit tidy up and write the
 * status; the next UpdateStatus acts on it. The UI class reports its exit button through a
 * callback and fades the loading screen on its own clock. OnFrame steps the status before the key
 * mapping, so the keys answer to the status just reached.
 */
#include "requirements/racing/game_controller.h"

#include <cmath>

#include "app/navigation/level_ports.h"
#include "platform/render/quality.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "pose/behaviours/joints_3d_visualizer.h"
#include "requirements/racing/network_manager.h"

namespace orvessa::requirements {

namespace {

// Passes over an unassigned object, so callers need no check for the optional parts of the UI.
void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// GameUIController

void GameUIController::OnCreate() {
  if (ExitButton) Keep(ExitButton->onClick.Add([this] { ExitLevel(); }));
}

void GameUIController::ClearGameUI() {
  SetActive(Container, false);
  SetActive(TimerContainer, false);
  SetTimer("");
  HideKeyMapping();
}

void GameUIController::HideUI() { SetActive(Container, false); }

void GameUIController::ShowUI() { SetActive(Container, true); }

void GameUIController::ShowLoadingScreen() {
  showLoadingScreen = true;
  updateLoadingScreen = true;
  loadingScreenProgression = 0;
}

void GameUIController::HideLoadingScreen() {
  showLoadingScreen = false;
  updateLoadingScreen = true;
  // The count doubles as the opacity, which is clamped to 1, so the screen stays solid for
  // loadingTime seconds and fades during one more. With a loadingTime of 2 it starts at 3, is
  // still solid at 1 and half faded at 0.5. Without a loadingTime the next frame hides it.
  loadingScreenProgression = loadingTime > 0 ? loadingTime + 1 : 0;
}

void GameUIController::SetTimer(const std::string& text) {
  if (Timer) Timer->SetText(text);
}

void GameUIController::EnableTimer() { SetActive(TimerContainer, true); }

void GameUIController::HideTimer() { SetActive(TimerContainer, false); }

void GameUIController::ShowKeyMapping() {
  SetActive(keyMappingCanvas, true);
  if (!matchMakeScreen) return;
  // UpdateKeyMapping calls this in every frame in which the keys show, so the text follows the
  // state of the matchmaking. Without a NetworkManager only the key canvas appears.
  const auto network = Scene::Find<NetworkManager>();
  if (!network) return;
  matchMakeScreen->SetActive(true);
  if (const auto text = matchMakeScreen->FindInChildren<Text>(Inactive::Include))
    text->SetText(MatchmakingText(*network));
}

void GameUIController::HideKeyMapping() {
  SetActive(keyMappingCanvas, false);
  SetActive(matchMakeScreen, false);
}

void GameUIController::ExitLevel() {
  // Calls a copy, which stays alive even if the handler gives OnExitButton a new value.
  if (const auto exit = OnExitButton) exit();
}

void GameUIController::ShowLoadingScreen(float percent) {
  if (!loadingScreen) return;
  loadingScreen->Object().SetActive(true);
  loadingScreen->alpha = std::clamp(percent, 0.0f, 1.0f);
}

void GameUIController::HideLoadingScreen(float percent) {
  if (!loadingScreen) return;
  loadingScreen->alpha = std::clamp(percent, 0.0f, 1.0f);
  if (percent <= 0) loadingScreen->Object().SetActive(false);
}

void GameUIController::OnFrame() {
  if (!updateLoadingScreen) return;
  if (showLoadingScreen) {
    ShowLoadingScreen(1);
    updateLoadingScreen = false;
    return;
  }
  loadingScreenProgression -= Time::Delta();
  HideLoadingScreen(loadingScreenProgression);
  if (loadingScreenProgression <= 0) updateLoadingScreen = false;
}

// GameController

void GameController::OnCreate() {
  const Ref<GameController> self(*this);
  if (uiController) uiController->OnExitButton = [self] { self->OnLevelExit(); };
  if (levelSelectionController) {
    levelSelectionController->OnLevelSelection = [self](util::LevelDefinitionPtr definition) {
      self->SetLevel(std::move(definition));
    };
  }
}

void GameController::OnFirstFrame() {
  if (autoStart && levelDefinition) status = Status::PrepareToLoad;
}

void GameController::OnFrame() {
  UpdateStatus();
  UpdateKeyMapping();
}

// The keys show over the countdown, and with an online race's matchmaking until its room is ready.
void GameController::UpdateKeyMapping() {
  // ClearLevel empties LevelController but not network_, so both are tested: a network counts only
  // while its level stands.
  const bool show =
      status == Status::StartCountDown ||
      (LevelController && network_ && (status == Status::Start || status == Status::Play) && !network_->GetIsReady());
  if (show) {
    uiController->ShowKeyMapping();
  } else if (showsKeyMapping_) {
    uiController->HideKeyMapping();
  }
  showsKeyMapping_ = show;
}

void GameController::UpdateStatus() {
  switch (status) {
    case Status::Initialize:
      uiController->ClearGameUI();
      status = Status::StartLevelSelection;
      break;
    case Status::StartLevelSelection:
      SetActive(eventSystem, true);
      QualitySettings::Get().targetFrameRate = 60;
      uiController->HideUI();
      // With autoStart, leaving a level leads back here and loads it again; the list is not shown.
      if (autoStart && levelDefinition) {
        status = Status::PrepareToLoad;
        break;
      }
      if (levelSelectionController) levelSelectionController->Show();
      status = Status::LevelSelection;
      break;
    case Status::PrepareToLoad:
      // Loading is a status of its own, one frame later. That gives the UI's OnFrame a turn to
      // bring up the loading screen before LoadLevel runs.
      uiController->ShowLoadingScreen();
      UnloadTavrinComponents();
      status = Status::Load;
      break;
    case Status::Load:
      SetActive(eventSystem, wantsDefaultEventSystem);
      LoadLevel();
      break;
    case Status::StartCountDown:
      uiController->HideLoadingScreen();
      uiController->ShowUI();
      CountDown();
      break;
    case Status::Start:
      RefreshJointVisualizer();
      status = Status::Play;
      break;
    case Status::Finish:
      if (levelDefinition && levelDefinition->ClearLevelOnFinish) ClearLevel();
      status = Status::Completed;
      break;
    // Nothing in this switch leaves these states. A call such as SetLevel, OnLevelExit or
    // ReloadLevel moves them on.
    case Status::LevelSelection:
    case Status::Play:
    case Status::Completed:
      break;
  }
}

void GameController::SetLevel(util::LevelDefinitionPtr definition) {
  // Stored first, because UnloadTavrinComponents does nothing while there is no definition.
  levelDefinition = std::move(definition);
  UnloadTavrinComponents();
  status = Status::PrepareToLoad;
}

void GameController::PrepareToLoadLevel() {
  UnloadTavrinComponents();
  // Goes straight to Load, so this way raises no loading screen.
  status = Status::Load;
}

void GameController::LoadLevel() {
  ClearLevel();
  LoadTavrinComponents();
  uiController->ClearGameUI();
  if (levelSelectionController) levelSelectionController->Hide();
  if (!levelDefinition) throw MissingReferenceError("The game frame has no level to load");
  // No card of an earlier level, or of the app, covers the new one.
  if (const auto cards = Scene::Find<app::InstructionCardHost>(Inactive::Include)) cards->HideInstructionsAtOnce();
  LevelController = Instantiate(levelDefinition->LevelController, {.name = levelDefinition->LevelName});
  // Inactive objects are searched too. Without a network in the level, the keys show over the
  // countdown only.
  network_ = LevelController->FindInChildren<NetworkManager>(Inactive::Include);
  if (levelDefinition->pipelineAsset) QualitySettings::Get() = *levelDefinition->pipelineAsset;
  startTimer = levelDefinition->CountdownTime;
  status = Status::StartCountDown;
}

void GameController::CountDown() {
  // Rounding up shows each number for its full second: 3 stands until the timer reaches 2. Below 0
  // the text is emptied, but the status waits for -1, so a CountdownTime of 3 takes about 4
  // seconds.
  uiController->SetTimer(fmt::format("{}", static_cast<int>(std::ceil(startTimer))));
  uiController->EnableTimer();
  startTimer -= Time::Delta();
  if (startTimer < 0) uiController->SetTimer("");
  if (startTimer > -1) return;
  uiController->HideTimer();
  status = Status::Start;
}

void GameController::RefreshJointVisualizer() {
  if (const auto joints = Scene::Find<pose::Joints3dVisualizer>()) joints->ResubscribeIfNeeded();
}

void GameController::ClearLevel() {
  // Emptied before the level is destroyed, so a second call finds nothing to do.
  const Ref<SceneObject> level = std::exchange(LevelController, {});
  if (!level) return;
  level->Destroy();
  // No hook of the level runs in the rest of this frame.
  level->SetActive(false);
}

void GameController::OnLevelExit() {
  // A level whose definition keeps it on finish stays in the scene until the next LoadLevel or
  // ReloadLevel clears it.
  if (!levelDefinition || levelDefinition->ClearLevelOnFinish) ClearLevel();
  // A level left during its countdown leaves no number, and no keys, over the list.
  uiController->ClearGameUI();
  status = Status::StartLevelSelection;
}

void GameController::EndCurrentLevel() { OnLevelExit(); }

void GameController::ReloadLevel() {
  // Clears whatever ClearLevelOnFinish says. levelDefinition stays, so the same level is loaded
  // again.
  ClearLevel();
  status = Status::PrepareToLoad;
}

void GameController::UnloadTavrinComponents() {
  if (!levelDefinition || !tavrinController) return;
  tavrinController->Destroy();
  tavrinController = {};
}

void GameController::LoadTavrinComponents() {
  if (levelDefinition && loadTavrinComponent) ReplaceTavrinController(levelDefinition->ComponentController);
}

void GameController::ReplaceTavrinController(const Template& controller) {
  // The current controller goes even when no other takes its place, as with an empty template or a
  // definition that names no ComponentController.
  if (const Ref<SceneObject> current = std::exchange(tavrinController, {})) current->Destroy();
  if (!levelDefinition || !levelDefinition->ComponentController || !controller) return;
  tavrinController = Instantiate(controller, {.parent = &Object(), .name = kTavrinControllerName});
}

void GameController::ClearTransform(SceneObject& parent) { parent.DestroyChildren(); }

// OverrideCurrentTavrinController

void OverrideCurrentTavrinController::OnCreate() {
  // LoadLevel puts the definition's controller in place before it instantiates the level, so an
  // override created with the level comes second and replaces it.
  if (const auto frame = Scene::Find<GameController>()) frame->ReplaceTavrinController(controller);
}

}  // namespace orvessa::requirements
