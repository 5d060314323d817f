/*
 * Drives the 3D home while it is active: a stack of states decides which controls show, and each
 * frame either follows a running cutscene or looks for a new one and then handles touch. Mission
 * updates set activeMission_, which the buttons, the minimap, the stages and the return from a
 * level all read. The container must call Initialize before missions arrive, and Show whenever the
 * home is to appear. lockInput_ is shared with the selection and flight code, and whoever sets it
 * relies on a later step to clear it. Music, ship and mask each have one handle, which is stopped
 * before a new animation takes over.
 */
#include "screens/home/gamified_user_home_controller.h"

#include "app/access/app_access_manager.h"
#include "catalog/audio/audio_localization_manager.h"
#include "level/audio/game_audio_manager.h"
#include "people/missions/user_mission_manager.h"
#include "people/progress/user_progression_manager.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/time.h"
#include "platform/render/lighting/environment.h"
#include "screens/home/gamified_user_home_container.h"
#include "screens/progression/user_progression_ui_controller.h"

namespace orvessa::screens {
namespace {

constexpr float kTopBarSeconds = 0.25f;
// Heights at which the two are out of the way: the top bar moves up and the card moves down.
constexpr float kHiddenTopBarY = 90, kHiddenCardY = -111;
constexpr float kAmbienceVolume = 0.5f;

// Accepts null, so callers can pass a widget that is not set and simply get no tweener.
Ref<AnchorTweenerComponent> TweenerOf(SceneObject* object) {
  return object ? object->Find<AnchorTweenerComponent>() : nullptr;
}

}  // namespace

void GamifiedUserHomeController::Initialize(Ref<GamifiedUserHomeContainer> container) {
  container_ = container;
  ListenToMissions();
  // Updates that came while the role lacked the home were ignored: a role that gains it hears the list again.
  if (!app::AppAccessManager::HasInstance()) return;
  access_ = app::AppAccessManager::Instance()->OnAccessChanged([self = Ref(*this)](const app::AppAccess& access) {
    if (self && access.EnableGamifiedHomeScreen()) self->ListenToMissions();
  });
}

// missions_ holds a single subscription, so listening again replaces the earlier one instead of
// adding a second.
void GamifiedUserHomeController::ListenToMissions() {
  if (!people::UserMissionManager::HasInstance()) return;
  missions_ = people::UserMissionManager::Instance()->OnActiveMissionsUpdated(
      [self = Ref(*this)](const people::UserMissionManager::Missions& missions) {
        if (self) self->OnActiveMissionsUpdated(&missions);
      });
}

void GamifiedUserHomeController::OnCreate() {
  intoLevelAnimationFinished_ = true;
  progressCardVisible_ = true;
  if (flyingCamera) flyingCamera->SetEnabled(false);
  if (cockpitCamera) cockpitCamera->SetEnabled(true);
  if (exitButton) exitButton->SetActive(false);
  if (leaveOrbitButton) leaveOrbitButton->SetActive(false);
  if (cameraContainerEntry) cameraContainerEntry->SetActive(true);
  if (shipComponent) shipComponent->EnableThrusters(false);
  if (shipAnimator) shipAnimator->SetBool(kWings, true);
  if (minimap) {
    minimap->OnFlyToIndex = [this](int index) {
      // The permission is read at the moment of the tap, so a change to allowMissionNavigation
      // takes effect without setting the callback again.
      if (allowMissionNavigation) OnFlyToIndex(index);
    };
    minimap->Show(false);
  }
  originalLocalPositionsForResetOnExit_.clear();
  for (const Ref<SceneObject>& object : resetPositionOnExit) {
    // A missing object still gets an entry, because OnExit pairs the two lists by index.
    originalLocalPositionsForResetOnExit_.push_back(object ? object->LocalPosition() : Vector3{});
  }
}

void GamifiedUserHomeController::OnFirstFrame() {
  for (const Ref<GUHCutsceneController>& cutscene : cutsceneControllers) {
    if (cutscene) cutscene->Initialize(*this);
  }
  UpdateTopBar();
}

// Applies the current state once more, with the same state as old and new, since SetState would
// skip an unchanged one. The flag is set to true in case a dive was cut off before it completed.
void GamifiedUserHomeController::OnEnable() {
  intoLevelAnimationFinished_ = true;
  HandleStateChange(CurrentState(), CurrentState());
}

void GamifiedUserHomeController::Show(std::optional<std::string> lastResultID) {
  if (container_) container_->HideFrame();
  // The environment is global, and a level may have left its own settings in it, so they are set
  // anew each time the home appears.
  Environment& environment = Environment::Get();
  environment.fog = false;
  environment.ambientMode = AmbientMode::Flat;
  environment.ambientLight = Color{0, 0, 0, 1};
  environment.skybox = skyboxMaterial;
  if (const auto audio = level::GameAudioManager::Instance()) audio->FadeMasterVolumeIn();
  Object().SetActive(true);
  if (shipAnimator) shipAnimator->SetBool(kWings, true);
  PlayCockpitAmbience();
  // In orbit the items are updated once the ship is back up, so that a new result can still
  // arrive. Outside orbit there is no such sequence, and the next line updates them directly.
  ReturnToOrbitIfRequired(std::move(lastResultID));
  if (!IsShipInOrbit()) UpdateItems();
  if (musicEnabled && musicAudioSource) {
    // Stops a fade that may still run, as both fades write to the same volume.
    music_.Stop();
    music_ = StartRoutine(FadeMusicIn());
  }
}

Routine GamifiedUserHomeController::FadeMusicIn() {
  AudioSource& music = *musicAudioSource;
  music.volume = 0;
  music.Play();
  while (music.volume < 1) {
    // Rises by 0.2 a second, so the fade in takes 5 seconds whatever the frame rate.
    music.volume += 0.2f * Time::Delta();
    co_await NextFrame();
  }
  // The last step can overshoot 1.
  music.volume = 1;
}

Routine GamifiedUserHomeController::FadeMusicOut() {
  AudioSource& music = *musicAudioSource;
  const float start = music.volume;
  while (music.volume > 0) {
    // Scaled by the starting volume, so the fade takes 1 second from any level: from 0.5 it falls
    // by 0.5 a second.
    music.volume -= start * Time::Delta();
    co_await NextFrame();
  }
  music.Stop();
  // Restored after the stop, so the source is silent but not left at volume 0.
  music.volume = start;
}

void GamifiedUserHomeController::OnExit() {
  Object().SetActive(false);
  // Bounded by both lists, as the saved positions exist only once OnCreate has run.
  for (std::size_t i = 0; i < resetPositionOnExit.size() && i < originalLocalPositionsForResetOnExit_.size(); ++i) {
    if (resetPositionOnExit[i]) resetPositionOnExit[i]->SetLocalPosition(originalLocalPositionsForResetOnExit_[i]);
  }
  StopAllFeedbacks();
  if (container_) container_->ExitToFrame();
}

void GamifiedUserHomeController::OnFlyToPlanetInactive() {
  if (const auto audio = catalog::AudioLocalizationManager::Instance()) {
    audio->PlayVoiceOver("frame/user_mission_start_when_finished", false, 1.5f, 1);
  }
}

// The card and the progression bar take turns, and progressCardVisible_ tells which of them is
// out.
void GamifiedUserHomeController::OnToggleTopBar() {
  if (progressCardVisible_) {
    ShowProgressionBar();
  } else {
    ShowProgressCard();
  }
}

void GamifiedUserHomeController::ShowTopBar(bool show) {
  if (topBar) topBar->SetActive(show);
  if (userProgressionUIController) userProgressionUIController->Object().SetActive(show);
}

void GamifiedUserHomeController::ShowProgressCard() {
  ShowTopBar(true);
  // Returns only after ShowTopBar, so the objects become active even when nothing has to move.
  // Leaving here also avoids a second click sound.
  if (progressCardVisible_) return;
  for (SceneObject* object :
       {topBar.Get(), userProgressionUIController ? &userProgressionUIController->Object() : nullptr}) {
    if (const auto tweener = TweenerOf(object)) tweener->MoveToInitialYPosition(kTopBarSeconds);
  }
  PlayClip(AudioClipTypes::ToggleTopBar);
  progressCardVisible_ = true;
}

// The counterpart of ShowProgressCard: both widgets move out of the way, and the flag flips so
// that the next toggle brings them back.
void GamifiedUserHomeController::ShowProgressionBar() {
  ShowTopBar(true);
  if (!progressCardVisible_) return;
  if (const auto tweener = TweenerOf(topBar.Get())) tweener->MoveY(kHiddenTopBarY, kTopBarSeconds);
  if (userProgressionUIController) {
    if (const auto tweener = TweenerOf(&userProgressionUIController->Object())) {
      tweener->MoveY(kHiddenCardY, kTopBarSeconds);
    }
  }
  PlayClip(AudioClipTypes::ToggleTopBar);
  progressCardVisible_ = false;
}

void GamifiedUserHomeController::ShowMaskImmediate() {
  if (!mask) return;
  // A running HideMask would go on lowering alpha, and would switch the mask off at its end.
  maskFade_.Kill();
  mask->Object().SetActive(true);
  mask->alpha = 1;
}

void GamifiedUserHomeController::ShowMask(float duration) {
  if (!mask) return;
  maskFade_.Kill();
  mask->Object().SetActive(true);
  maskFade_ = TweenMember(*mask, &CanvasGroup::alpha, 1, duration);
}

void GamifiedUserHomeController::HideMask(float duration) {
  if (!mask) return;
  maskFade_.Kill();
  // The callback holds the mask itself rather than the controller, and the mask is switched off
  // only when fully faded.
  const Ref<CanvasGroup> cover = mask;
  maskFade_ = TweenMember(*mask, &CanvasGroup::alpha, 0, duration).OnComplete([cover] {
    if (cover) cover->Object().SetActive(false);
  });
}

void GamifiedUserHomeController::SetInterior() {
  if (interior) interior->SetActive(true);
  if (spaceShipCapsule) spaceShipCapsule->SetActive(false);
}

void GamifiedUserHomeController::SetCapsule() {
  if (interior) interior->SetActive(false);
  if (spaceShipCapsule) spaceShipCapsule->SetActive(true);
}

void GamifiedUserHomeController::PrintMissionId(const std::string& missionId) { Log::Info("MissionId:{}", missionId); }

Ref<app::DialogView> GamifiedUserHomeController::ShowDialog(const Template& dialog) {
  return Instantiate(dialog, uiContainer ? uiContainer.Get() : &Object()).FindInChildren<app::DialogView>();
}

Subscription GamifiedUserHomeController::OnStateChange(std::function<void(State, State)> listener) {
  return onStateChange_.Add(std::move(listener));
}

// An id enters the set when its mission arrives unfinished and leaves it after the celebration.
bool GamifiedUserHomeController::MissionCelebrationNotYetSeen() const {
  return activeMission_ && nonCompletedMissionIds_.contains(activeMission_->missionId);
}

// Replaces the top of the stack and leaves what lies beneath. The old state is read before the
// pop, because listeners receive both.
void GamifiedUserHomeController::SetState(State state) {
  if (state == CurrentState()) return;
  const State old = CurrentState();
  if (!stateStack_.empty()) stateStack_.pop();
  stateStack_.push(state);
  HandleStateChange(old, state);
}

// Keeps the present state below the new one: a cutscene over the cockpit gives [InCockpit,
// Cutscene], and PopState returns to InCockpit. From None it replaces instead, so None is not left
// underneath.
void GamifiedUserHomeController::PushState(State state) {
  if (CurrentState() == State::None) return SetState(state);
  const State old = CurrentState();
  stateStack_.push(state);
  // An equal state is still pushed, only without a notification, so each push needs its own pop.
  if (old != state) HandleStateChange(old, state);
}

void GamifiedUserHomeController::PopState() {
  if (stateStack_.empty()) return;
  const State old = CurrentState();
  stateStack_.pop();
  if (old != CurrentState()) HandleStateChange(old, CurrentState());
}

// Also called by OnEnable with two equal states, so it has to bear being repeated. States other
// than the two below leave the controls as they are.
void GamifiedUserHomeController::HandleStateChange(State oldState, State newState) {
  StopAllFeedbacks();
  const auto show = [](const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  };
  if (newState == State::Cutscene) {
    show(exitButton, false);
    show(flyToOrbitButton, false);
    HideTopBar();
  } else if (newState == State::InCockpit) {
    show(exitButton, true);
    ShowTopBar(true);
    PlayCockpitAmbience();
    const bool open = activeMission_ && !activeMission_->hasCompleted();
    // The way to orbit is open if free navigation is allowed or the mission is unfinished. Exactly
    // one of the two buttons is shown, and the feedback plays only for the active one.
    const bool active = allowMissionNavigation || open;
    show(flyToOrbitButton, active);
    show(flyToOrbitButtonInactive, !active);
    if (active) PlayCockpitFeedback();
  }
  // Listeners hear of the change last, when the controls already match the new state.
  onStateChange_.Notify(oldState, newState);
}

void GamifiedUserHomeController::StopAllFeedbacks() {
  for (const auto* list : {&cockpitFeedbacks, &orbitFeedbacks}) {
    for (const Ref<FeedbackPlayer>& player : *list) {
      if (player) player->StopFeedbacks();
    }
  }
}

void GamifiedUserHomeController::PlayCockpitFeedback() {
  if (IsShipInOrbit()) return;
  for (const Ref<FeedbackPlayer>& player : cockpitFeedbacks) {
    if (player) player->PlayFeedbacks();
  }
}

void GamifiedUserHomeController::PlayCockpitAmbience() {
  if (IsShipInOrbit() || !audioSource) return;
  const auto index = static_cast<std::size_t>(AudioClipTypes::InsideCockpit);
  if (index >= soundEffects.size()) return;
  // Show and HandleStateChange both ask for the ambience, so a loop that is already running is
  // left alone rather than restarted.
  if (audioSource->IsPlaying() && audioSource->loop && audioSource->clip == soundEffects[index]) return;
  audioSource->clip = soundEffects[index];
  audioSource->loop = true;
  audioSource->volume = kAmbienceVolume;
  audioSource->Play();
}

void GamifiedUserHomeController::StopCockpitAmbience() {
  if (!audioSource) return;
  audioSource->loop = false;
  audioSource->Stop();
}

void GamifiedUserHomeController::PlayClip(AudioClipTypes type) {
  const auto index = static_cast<std::size_t>(type);
  if (audioSource && index < soundEffects.size() && soundEffects[index]) audioSource->PlayOneShot(soundEffects[index]);
}

// The first frame only sets up the cockpit state, starts a cutscene if one is ready and fades out
// the mask. Later frames take one of two paths, depending on whether a cutscene runs.
void GamifiedUserHomeController::OnFrame() {
  if (CurrentState() == State::None) {
    SetState(State::InCockpit);
    CheckForCutscenes();
    HideMask(1);
    return;
  }
  if (CurrentState() == State::Cutscene && activeCutsceneController_) {
    if (activeCutsceneController_->IsFinished()) {
      activeCutsceneController_ = nullptr;
      // Touch stays locked after a cutscene until a later step, such as MoveOn without a flight,
      // releases it.
      lockInput_ = true;
      PopState();
    }
    UpdateCockpitView();
    return;
  }
  CheckForCutscenes();
  // CheckForCutscenes may have started one in this very frame, and a touch must not select a level
  // under it.
  if (!activeCutsceneController_) HandleInput();
  UpdateCockpitView();
}

// The first ready cutscene in list order wins, and the others have to wait for a later frame. It
// is stored before PushState, whose listeners may already look at it.
void GamifiedUserHomeController::CheckForCutscenes() {
  for (const Ref<GUHCutsceneController>& cutscene : cutsceneControllers) {
    if (!cutscene || !cutscene->IsReady()) continue;
    activeCutsceneController_ = cutscene;
    StopAllFeedbacks();
    PushState(State::Cutscene);
    cutscene->StartCutscene();
    return;
  }
}

// Shows the interior when the camera is near the ship and the outer capsule otherwise. During a
// cutscene the view is left as it is.
void GamifiedUserHomeController::UpdateCockpitView() {
  if (CurrentState() == State::Cutscene || !mainCamera || !shipComponent) return;
  if (Distance(mainCamera->Object().Position(), shipComponent->Object().Position()) < kCockpitDistance) {
    SetInterior();
  } else {
    SetCapsule();
  }
}

void GamifiedUserHomeController::OnActiveMissionsUpdated(const std::vector<people::UserMissionPtr>* missions) {
  // Updates for a role without the home are dropped here, which is why Initialize listens again
  // when access is granted.
  if (!app::AppAccessManager::HasAppAccess() ||
      !app::AppAccessManager::Instance()->AppAccess().EnableGamifiedHomeScreen()) {
    return;
  }
  if (missions) {
    people::UserMissionPtr candidate;
    for (const people::UserMissionPtr& mission : *missions) {
      // If several missions are active, the last one in the list is taken.
      if (mission && mission->status == people::UserMission::Status::Active) candidate = mission;
    }
    if (candidate != activeMission_) {
      activeMission_ = candidate;
      onMissionChange.Notify(candidate);
      if (candidate) {
        // Remembers that the mission was seen unfinished, which UpdateVisualsIfRequired needs
        // later to celebrate its completion.
        if (!candidate->hasCompleted()) nonCompletedMissionIds_.insert(candidate->missionId);
        UpdateMinimap(static_cast<float>(candidate->progress));
      }
    }
  } else {
    // A null list clears the mission and always notifies. An empty list takes the branch above and
    // notifies only if there was a mission before.
    activeMission_ = nullptr;
    onMissionChange.Notify(nullptr);
  }
  if (activeMission_ && !IsShipInOrbit() && activeMission_->hasCompleted()) {
    UpdateMinimap(static_cast<float>(activeMission_->progress));
  }
}

// UpdateVisuals calls this last, as it hands the old star count to the card before the display
// takes the new one.
void GamifiedUserHomeController::UpdateTopBar() {
  if (!totalStarsDisplay) return;
  people::UserProgressionManager& progression = people::UserProgressionManager::Instance();
  totalStarsDisplay->SetValue(people::UserProgressionManager::StarCount(), progression.LevelStars(),
                              progression.LevelUpThreshold());
}

}  // namespace orvessa::screens
