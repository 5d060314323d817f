/*
 * Leads through the opening of a focus level frame by frame: tutorial cards first, then task
 * introductions. The outer state picks the list, the inner one takes the current entry through
 * Setup, Run and Finalize, and each list has its own index. One timer serves both lists, for
 * display times as well as for pauses. OnEnd gives back the player's motions and the HUD and
 * releases the controller's scoring.
 */
#include "level/focus/focus_level_opening_objective.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "level/focus/focus_level_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "missions/core/voice_over.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/strings.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "player/core/disable_motion_input_controller.h"
#include "util/list_extensions.h"

namespace orvessa::level {

namespace {

using input::ExperienceGuidelinesController;
using IntroStyle = FocusLevelTaskIntroConfig::IntroStyle;
using util::ListExtensions::PickRandom;

constexpr float kPauseBetweenSteps = 0.75f;
/// How long a task is shown while its voice-over has yet to load.
constexpr float kUntilSpoken = 999;

std::string TitleOf(const FocusLevelCardConfig& card) {
  // A blank title falls back to a general key, whereas a blank info text below simply becomes
  // empty.
  return IsBlank(card.titleKey) ? "focus_level_animation_title" : card.titleKey;
}

std::string InfoOf(const FocusLevelCardConfig& card) { return IsBlank(card.infoKey) ? "" : card.infoKey; }

void HoldGame() {
  player::DisableMotionInputController::DisablePlayerMotions();
  HUDController::Instance()->Hide();
}

}  // namespace

void FocusLevelOpeningObjective::OnCreate() {
  isFocusLevel_ = FocusLevelController::IsRunningFocusLevel();
  if (isFocusLevel_) {
    config_ = *FocusLevelController::Instance()->Config();
  } else {
    // Starting in Finish makes IsMet true at once and lets OnStart return before it holds the
    // game.
    state_ = State::Finish;
  }
  // Set on creation, not on start, so that scoring already waits during any frames in between. On
  // an ordinary level TutorialComplete is not set from here, but the controller is switched off
  // there anyway.
  if (const auto focus = FocusLevelController::Instance()) focus->HasTutorial = true;
}

void FocusLevelOpeningObjective::OnStart() {
  if (state_ == State::Finish) return;
  useLeftHand_ = catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  byTouch_ = catalog::ExperienceConfigurationController::GetParamBool(
      catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls);
  HUDController::Instance()->ShowFocusBar();
  HoldGame();
}

void FocusLevelOpeningObjective::OnUpdate() {
  if (state_ == State::Tutorials) {
    UpdateTutorials();
  } else if (state_ == State::TaskIntros) {
    UpdateTaskIntros();
  }
}

void FocusLevelOpeningObjective::OnEnd() {
  // An ordinary level was never held, so there is nothing to give back.
  if (!isFocusLevel_) return;
  player::DisableMotionInputController::EnablePlayerMotions();
  ExperienceGuidelinesController::GetInstance()->HideInstructions();
  HUDController::Instance()->Show();
  // Until this is set, the controller's OnFrame returns at its first line.
  FocusLevelController::Instance()->TutorialComplete = true;
}

void FocusLevelOpeningObjective::NextState() {
  // NextState can be called in the middle of a tutorial, so a card may still be open.
  if (motionInstruction_) motionInstruction_->HideFeedback(false, false);
  state_ = state_ == State::Tutorials ? State::TaskIntros : State::Finish;
  // Without this the next list would begin in the middle of a step whose card or task was never
  // set up.
  stepState_ = StepState::Setup;
}

void FocusLevelOpeningObjective::UpdateTutorials() {
  // Checked before the entry is read, which also carries an empty list straight on to the next
  // state.
  if (tutorialIndex_ >= config_.tutorialConfigs.size()) return NextState();
  const FocusLevelTutorialConfig& step = config_.tutorialConfigs[tutorialIndex_];

  if (stepState_ == StepState::Setup) {
    if (step.disabled || byTouch_ || (useLeftHand_ ? step.disabledOnLeftHand : step.disabledOnRightHand)) {
      // A skipped entry costs one frame and no pause. By touch input this passes over every
      // tutorial.
      ++tutorialIndex_;
    } else {
      SetUpTutorial(step);
      stepState_ = StepState::Run;
    }
  } else if (stepState_ == StepState::Run) {
    motionInstruction_->OnUpdate();
    if (!motionInstruction_->IsMet()) return;
    HoldGame();  // The card has given it back, but the opening is not over.
    BeginPause();
  } else if (HasWaited()) {
    ++tutorialIndex_;
    stepState_ = StepState::Setup;
  }
}

void FocusLevelOpeningObjective::UpdateTaskIntros() {
  if (taskIndex_ >= config_.taskIntroConfigs.size()) return NextState();
  const FocusLevelTaskIntroConfig& task = config_.taskIntroConfigs[taskIndex_];

  if (stepState_ == StepState::Setup) {
    if (task.disabled) {
      ++taskIndex_;
    } else if (!ExperienceGuidelinesController::GetInstance()->IsShowing()) {
      // Setup is repeated each frame until no other instruction is showing, so the task's display
      // time does not start under a foreign card.
      SetUpTask(task);
      stepState_ = StepState::Run;
    }
  } else if (!HasWaited()) {
    // The timer runs in both remaining steps: a task of 3 s is shown for 3 s, hidden, and followed
    // by the 0.75 s pause before the next entry.
    return;
  } else if (stepState_ == StepState::Run) {
    HideTask(task);
    BeginPause();
  } else {
    ++taskIndex_;
    stepState_ = StepState::Setup;
  }
}

void FocusLevelOpeningObjective::SetUpTutorial(const FocusLevelTutorialConfig& step) {
  // Each tutorial step gets a new card component; the last one has to go, or they would pile up on
  // the object.
  if (motionInstruction_) motionInstruction_->Destroy();
  auto& card = Object().Add<missions::FeedbackMotionInstruction>();
  motionInstruction_ = card;
  card.guideline = step.GuidelineType();
  card.titleTextKey = TitleOf(step);
  card.infoTextKey = InfoOf(step);
  card.mirrorCard = step.mirrorCard;
  card.mirrorCardOnLeft = step.mirrorCardOnLeftHand;
  card.isTutorialMode = card.showOnStart = true;
  card.considerHandedness = step.considerHandedness;
  card.motionInput = step.motionInput;
  card.motionType = step.motionType;
  card.timeToSuccess = step.timeToSuccess;
  card.valueMin = step.valueMin;
  card.valueMax = step.valueMax;
  card.vectorMask = step.vectorMask;
  card.vectorMin = step.vectorMin;
  card.vectorMax = step.vectorMax;
  card.pulsesToSuccess = step.pulsesToSuccess;
  card.resetOnFailure = step.resetOnFailure;
  // Started by hand once all fields are filled, as it is also updated by hand from
  // UpdateTutorials.
  card.OnStart();
  missions::VoiceOver::Queue(*this, PickRandom(step.initAudioTracks), step.initAudioDelay);
}

void FocusLevelOpeningObjective::SetUpTask(const FocusLevelTaskIntroConfig& task) {
  // Without audio this is the whole wait, so a duration of 0 hides the task again on the next
  // update.
  waitTimer_ = task.showTaskDuration;
  if (!task.audioTracksStart.empty()) {
    missions::VoiceOver::OnLoad waitForClip;
    // A duration of 0 or less means as long as the speech lasts. A clip of 4 s with a start delay
    // of 1 s and 0.5 s afterwards is shown for 5.5 s from the moment its length is known.
    if (task.showTaskDuration <= 0) {
      // Has to be set before the clip is queued, or it could overwrite the time that the callback
      // sets.
      waitTimer_ = kUntilSpoken;
      waitForClip = [this, delays = task.audioDelayStart + task.delayAfterAudioEnded](float length) {
        waitTimer_ = length + delays;
      };
    }
    missions::VoiceOver::Queue(*this, PickRandom(task.audioTracksStart), task.audioDelayStart, waitForClip);
  }

  if (task.style == IntroStyle::Image) {
    // HoldGame has hidden the HUD, which the task image needs; HideTask hides it again. A missing
    // image gives an empty sprite.
    HUDController::Instance()->Show();
    HUDController::Instance()->ShowFocusTaskUI(
        Assets::Exists(task.taskImage) ? Sprite::FromTexture(Assets::Get<Texture>(task.taskImage)) : Sprite());
  } else if (task.GuidelineType() != input::GuidelineType::None) {
    const auto card = ExperienceGuidelinesController::GetInstance();
    // mirrorCard applies to either hand, mirrorCardOnLeftHand only when the left one is used.
    const bool mirrored = task.mirrorCard || (useLeftHand_ && task.mirrorCardOnLeftHand);
    card->ShowInstruction(task.GuidelineType(), -1, false, mirrored, input::GuidelineAppearanceMode::TopToBottom);
    card->SetTitleText(TitleOf(task));
    card->SetInfoText(InfoOf(task));
  }
}

void FocusLevelOpeningObjective::HideTask(const FocusLevelTaskIntroConfig& task) const {
  // Has to match what SetUpTask showed for the style: a guideline card leaves the HUD as it is, an
  // image needs it hidden again.
  if (task.style == IntroStyle::Guideline) return ExperienceGuidelinesController::GetInstance()->HideInstructions();
  HUDController::Instance()->HideFocusTaskUI();
  HUDController::Instance()->Hide();
}

void FocusLevelOpeningObjective::BeginPause() {
  waitTimer_ = kPauseBetweenSteps;
  stepState_ = StepState::Finalize;
}

bool FocusLevelOpeningObjective::HasWaited() {
  // Each call takes off a whole frame's time, so call it at most once per frame; a second call
  // would make the wait run out early.
  waitTimer_ -= Time::Delta();
  return waitTimer_ <= 0;
}

}  // namespace orvessa::level
