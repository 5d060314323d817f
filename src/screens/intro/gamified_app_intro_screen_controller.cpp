/*
 * Plays a narrated story in panels while the app's screens are hidden. `PlayPanel` starts a
 * panel's voice and music; from then on `FollowNarration` reads the shared voice player each
 * frame, fills the panel's bar and turns to the next panel at the end. `FollowTouch` pauses and
 * resumes both sounds and times the press, which the next and previous buttons check before they
 * act. Loading may outlast the story, so the sound callbacks look for the controller in the scene
 * again before they let a clip play on.
 */
#include "screens/intro/gamified_app_intro_screen_controller.h"

#include "app/analytics/analytics_manager.h"
#include "catalog/audio/audio_localization_manager.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/log.h"
#include "platform/device/input.h"
#include "screens/intro/story_indicator_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {
namespace {

using catalog::AudioLocalizationManager;

constexpr float kEndOfNarration = 0.99f;  ///< Of the clip's length.

Ref<AudioLocalizationManager> Audio() { return AudioLocalizationManager::Instance(); }

/// A clip that was still loading when the story ended stays silent.
bool StoryIsShown() { return static_cast<bool>(Scene::Find<GamifiedAppIntroScreenController>()); }

// The name is taken by value because the coroutine still needs its own copy after the caller has
// returned.
Task<> PlayMusicWhileShown(std::string audioFileName) {
  const auto audio = Audio();
  if (!audio) co_return;
  co_await audio->PlayMusic(audioFileName, GamifiedPanelController::kMusicVolume, true);
  // The manager is tested again, since it may have gone during the wait.
  const auto music = audio ? audio->sourceBGMusic : nullptr;
  if (!music) co_return;
  const auto story = Scene::Find<GamifiedAppIntroScreenController>();
  if (!story) {
    music->Stop();
  } else if (!music->IsPlaying() && !story->IsPaused()) {
    // The player skips the music that it started last, also when the story stopped it since.
    music->volume = GamifiedPanelController::kMusicVolume;
    music->loop = true;
    music->Play();
  }
}

/// The first finger or button that is down, goes down or comes up in this frame.
const Pointer* FirstTouch() {
  for (const Pointer& pointer : Input::Pointers())
    if (pointer.wentDown || pointer.isHeld || pointer.wentUp) return &pointer;
  return nullptr;
}

}  // namespace

// --- A panel.

Ref<AudioSource> GamifiedPanelController::VoiceOverAudioSource() {
  const auto audio = Audio();
  return audio ? audio->sourceVO : nullptr;
}

Ref<AudioSource> GamifiedPanelController::MusicAudioSource() {
  const auto audio = Audio();
  return audio ? audio->sourceBGMusic : nullptr;
}

void GamifiedPanelController::PlayVoiceOver(const std::string& audioFileName) {
  const auto audio = Audio();
  if (!audio) return;
  // Silences the old narration at once, so it does not talk on while the new clip loads.
  if (audio->sourceVO) audio->sourceVO->Stop();
  audio->PlayVoiceOver(audioFileName, true, AudioLocalizationManager::WaitForFinishDefault, 1, [](AudioClipPtr clip) {
    if (const auto voice = VoiceOverAudioSource(); clip && voice && !StoryIsShown()) voice->Stop();
  });
}

void GamifiedPanelController::PlayMusic(const std::string& audioFileName) { PlayMusicWhileShown(audioFileName); }

void GamifiedPanelController::OnPanelShowed() const {
  PlayVoiceOver(voiceOverFileName);
  PlayMusic(bgMusicFileName);
}

// --- The story.

void GamifiedAppIntroScreenController::OnCreate() {
  const int panels = static_cast<int>(pager->Panels().size());
  // Copies need a first indicator to start from, so an empty container stays empty. With one
  // indicator and four panels, three copies are added.
  if (storiesProgressContainer->ChildCount() > 0)
    while (storiesProgressContainer->ChildCount() < panels)
      storiesProgressContainer->Child(0).Clone(storiesProgressContainer.Get());
  for (int i = 0; i < storiesProgressContainer->ChildCount(); ++i) SetFill(i, 0);

  Keep(doneBtn->onClick.Add([this] { OnDoneClicked(); }));
  Keep(nextPanelBtn->onClick.Add([this] { OnNextPanelClicked(); }));
  Keep(prevPanelBtn->onClick.Add([this] { OnPrevPanelClicked(); }));
  pager->Object().SetActive(true);
  Keep(pager->onPanelCentered.Add([this](int current, int previous) { OnPanelCentered(current, previous); }));

  DelayedCall(*this, kFirstPanelDelay, [this] { PlayPanel(0); }).WithUnscaledTime();

  if (const auto screens = AppScreensManager::GetAppScreensManager()) {
    hiddenScreens_ = screens->Object();
    hiddenScreens_->SetActive(false);
  }

  std::vector<std::string> music;
  // Inactive panels are included so that the music of panels not yet shown is loaded ahead too.
  for (const auto& panel : Scene::FindAll<GamifiedPanelController>(Inactive::Include))
    if (!panel->bgMusicFileName.empty()) music.push_back(panel->bgMusicFileName);
  AudioLocalizationManager::PreLoadMusic(std::move(music));
}

void GamifiedAppIntroScreenController::OnDestroy() {
  // The screens come back as they were, also when the scene ends with the intro in it.
  Ref<SceneObject> screens = hiddenScreens_;
  // No screens were remembered if the manager did not exist at creation, so it is looked up again
  // here.
  if (!screens)
    if (const auto manager = AppScreensManager::GetAppScreensManager(true)) screens = manager->Object();
  if (screens) screens->SetActive(true);
}

void GamifiedAppIntroScreenController::OnFrame() {
  pager->swipeable = swipeEnabled;
  FollowNarration();
  FollowTouch();
}

void GamifiedAppIntroScreenController::FollowNarration() {
  const auto voice = GamifiedPanelController::VoiceOverAudioSource();
  // The voice player is shared with the rest of the app; until `narrating_` is set, its clip may
  // have nothing to do with the story.
  if (!narrating_ || !voice || !voice->clip) return;
  const float length = voice->clip->Length();
  const float progress = length > 0 ? voice->Position() / length : 0;
  const bool playing = voice->IsPlaying();
  // A clip's position reads 0 once it has ended, so a frame that spans its last hundredth finds the end this way.
  const bool ended = narrationHeard_ && !playing && !paused_;
  if (playing) narrationHeard_ = true;
  // Read before the panel turns, because `ShowNextPanel` can change which panel is centred.
  const int current = pager->CenteredPanel();
  // For a 20 second clip the end counts from just after 19.8 seconds, or from the first silent
  // frame after it was heard, unless it is paused.
  if (progress > kEndOfNarration || ended) {
    SetFill(current, 1);
    // On the last panel no new narration follows, and without this reset the silent player would
    // count as ended in every later frame.
    narrationHeard_ = false;
    if (current + 1 < static_cast<int>(pager->Panels().size())) ShowNextPanel();
  }
  // Asks the player again instead of using `playing`: turning the panel may have stopped the
  // voice, and `progress` belongs to the clip before the turn.
  if (voice->IsPlaying()) SetFill(pager->CenteredPanel(), progress);
}

void GamifiedAppIntroScreenController::FollowTouch() {
  const Pointer* touch = FirstTouch();
  if (!touch) return;
  // Tested before `wentDown`, so a touch that begins and ends within one frame counts as a release
  // and leaves nothing paused.
  if (touch->wentUp) {
    // From here `IsShortTap` is false, so a button's click has to arrive before this runs in the
    // frame of the release.
    tapTime_ = -1;
    ResumeAudio();
  } else if (touch->wentDown) {
    tapTime_ = static_cast<float>(Time::Real());
    PauseAudio();
  }
}

void GamifiedAppIntroScreenController::PauseAudio() {
  const auto voice = GamifiedPanelController::VoiceOverAudioSource();
  // `paused_` is set only when a playing voice was really paused; a press while the narration is
  // still loading leaves it unchanged.
  if (!voice || !voice->clip || !voice->IsPlaying()) return;
  voice->Pause();
  if (const auto music = GamifiedPanelController::MusicAudioSource()) music->Pause();
  paused_ = true;
  Log::Info(" Player Pause");
}

void GamifiedAppIntroScreenController::ResumeAudio() {
  const auto voice = GamifiedPanelController::VoiceOverAudioSource();
  if (!voice || !voice->clip || voice->IsPlaying()) return;
  voice->Resume();
  if (const auto music = GamifiedPanelController::MusicAudioSource()) music->Resume();
  paused_ = false;
  Log::Info("Player UnPause");
}

bool GamifiedAppIntroScreenController::IsShortTap() const {
  // A press begun at 12.0 seconds is a tap for a click at 12.2 but not at 12.5; -1 means that no
  // press is being timed.
  return tapTime_ >= 0 && Time::Real() - tapTime_ <= TapTimeThreshold;
}

void GamifiedAppIntroScreenController::OnNextPanelClicked() {
  if (!IsShortTap()) return;
  Log::Info("OnNextPanelClicked {}", pager->CenteredPanel());
  // A skipped narration never reaches its end, so its bar is filled here.
  SetFill(pager->CenteredPanel(), 1);
  ShowNextPanel();
}

void GamifiedAppIntroScreenController::OnPrevPanelClicked() {
  if (!IsShortTap()) return;
  const int from = pager->CenteredPanel();
  Log::Info("OnPrevPanelClicked {}", from);
  ShowPrevPanel();
  // Going back from a later panel has already started the first one's narration.
  if (from == 0) PlayPanel(0);
  // Going back from panel 2 to 1 empties bar 2 here, while `OnPanelCentered` empties bar 1.
  const int next = pager->CenteredPanel() + 1;
  if (next < storiesProgressContainer->ChildCount()) SetFill(next, 0);
}

void GamifiedAppIntroScreenController::OnDoneClicked() {
  Log::Info("OnDoneClicked");
  // Both players belong to the app and outlive this object, so they are stopped before it goes.
  if (const auto music = GamifiedPanelController::MusicAudioSource()) music->Stop();
  if (const auto voice = GamifiedPanelController::VoiceOverAudioSource()) voice->Stop();
  Object().Destroy();
}

void GamifiedAppIntroScreenController::OnPanelCentered(int current, int previous) {
  PlayPanel(current);
  app::AnalyticsManager::TrackAppIntroScreenViewed(current);
  SetFill(current, 0);
}

void GamifiedAppIntroScreenController::PlayPanel(int index) {
  const auto panels = pager->Panels();
  if (index < 0 || index >= static_cast<int>(panels.size())) return;
  if (const auto panel = panels[index]->Find<GamifiedPanelController>()) {
    // The flags are set before `OnPanelShowed` because the music task it starts reads `IsPaused`.
    // Clearing `narrationHeard_` keeps the silence while the new clip loads from being taken for
    // its end.
    narrating_ = true;
    narrationHeard_ = false;
    paused_ = false;
    panel->OnPanelShowed();
  }
}

void GamifiedAppIntroScreenController::SetFill(int panel, float fill) {
  // There can be fewer bars than panels, so a panel without one is skipped.
  if (panel < 0 || panel >= storiesProgressContainer->ChildCount()) return;
  if (const auto bar = storiesProgressContainer->Child(panel).Find<StoryIndicatorController>()) bar->SetFill(fill);
}

}  // namespace orvessa::screens
