/*
 * Shows one media item as a picture, or as a video that plays in place over its still. Setup and
 * OnEnable both try to load the video, and the player's events then drive the loader and the fade
 * of the video output. The play icon doubles as the state: while it is hidden, a tap means pause.
 */
#include "screens/game_intro/media_list_controller.h"

#include "app/device/build_settings.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

void MediaListController::OnCreate() {
  Keep(btn->onClick.Add([this] { OnImageClicked(); }));
}

void MediaListController::Setup(const catalog::GameExperienceMediaItem& media) {
  // Destroyed at once, because MaybeLoadVideo below returns early while player_ is set and would
  // keep the former clip.
  if (player_) player_->Object().DestroyNow();
  media_ = media;
  ShowCatalogPicture(*img, media.imageRef);
  playIcon->Object().SetActive(HasVideo());
  videoOutput->SetAlpha(0);
  loader->SetActive(false);
  MaybeLoadVideo();
}

void MediaListController::MaybeLoadVideo() {
  if (!HasVideo() || player_ || !Object().IsActive()) return;
  // Beside the list, so that copying this row leaves the player behind.
  player_ = Object().Parent()->Parent()->AddChild("VideoPlayer").Add<VideoPlayer>();
  Keep(player_->onLoaded.Add([this] { videoOutput->sprite = Sprite::FromTexture(player_->Picture()); }));
  Keep(player_->onPlay.Add([this] {
    loader->SetActive(false);
    FadeVideo(1, 0.3f);
  }));
  Keep(player_->onEnded.Add([this] { StopPlaying(true); }));
  Keep(player_->onError.Add([this](const std::string& response) { OnLoadingVideoError(response); }));
  player_->accessToken = app::BuildSettings::Get().videoHostToken;
  player_->Load(media_.clipUrl);
}

void MediaListController::OnImageClicked() {
  if (!HasVideo()) return StackOf(*this).OpenImageViewer(img);
  // Passing false keeps the position, so the video is paused and not rewound.
  if (!playIcon->Object().IsActiveSelf()) return StopPlaying(false);

  for (const auto& other : Scene::FindAll<MediaListController>())
    if (other.Get() != this) other->StopPlaying(true);
  MaybeLoadVideo();
  playIcon->Object().SetActive(false);
  loader->SetActive(true);
  player_->Play();
}

void MediaListController::StopPlaying(bool resetVideo) {
  if (!player_) return;
  player_->Pause();
  if (resetVideo && player_->IsLoaded()) player_->Seek(0);
  if (playIcon) playIcon->Object().SetActive(true);
  if (loader) loader->SetActive(false);
}

void MediaListController::OnLoadingVideoError(const std::string& response) {
  Log::Error("Failed to play video, response={}", response);
  FadeVideo(0, 0.6f);
  // StopPlaying returns early without a player, so it runs before player_ is let go. Otherwise the
  // play icon would stay hidden and later taps would do nothing.
  StopPlaying(true);
  // The next tap tries again.
  std::exchange(player_, nullptr)->Object().Destroy();
}

void MediaListController::FadeVideo(float alpha, float seconds) {
  // An error can come during the fade-in; ending that tween first keeps two from setting the alpha
  // at once.
  KillTweens(*videoOutput);
  TweenAlpha(*videoOutput, alpha, seconds);
}

}  // namespace orvessa::screens
