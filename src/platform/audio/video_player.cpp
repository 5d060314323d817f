/*
 * Plays a video on the main thread's clock while a pool opens and decodes it. Load clears the
 * former video and starts Open, which brings back a decoder and the first picture. From then on
 * OnFrame moves position_ and starts ShowFrame when the picture is out of date. Unload raises
 * loadCount_, and a task that finds another number after its wait gives up without touching the
 * new state. Within a load, decoding_ keeps a second ShowFrame from using the decoder at the same
 * time.
 */
#include "platform/audio/video_player.h"

#include "platform/audio/video_decoder.h"
#include "platform/render/texture.h"

namespace orvessa {

void VideoPlayer::Load(std::string source) {
  Unload();
  playAsked_ = playWhenLoaded;
  Open(std::move(source));
}

void VideoPlayer::Unload() {
  ++loadCount_;
  decoder_ = nullptr;
  picture_ = nullptr;
  position_ = shownPosition_ = 0;
  playing_ = started_ = decoding_ = false;
  if (sound_) sound_->Stop();
}

// Unloads before it notifies, so a listener that calls Load at once does not have its new load
// cleared.
void VideoPlayer::Fail(const std::string& reason) {
  Unload();
  onError.Notify(reason);
}

Task<> VideoPlayer::Open(std::string source) {
  const int load = loadCount_;
  const auto opening = RunOnPool([video = VideoSource{std::move(source), accessToken}] {
    auto decoder = std::make_shared<VideoDecoder>(video);
    auto first = decoder->PictureAt(0);
    if (!first) throw std::runtime_error("The video holds no picture");
    return std::pair(decoder, *std::move(first));
  });
  // Even a quick open waits for the next frame, so onLoaded and onError do not fire inside Load.
  co_await NextFrame();
  co_await WhenSettled(opening);
  const auto error = opening.Error();
  if (!IsAlive() || load != loadCount_) co_return;
  if (error) co_return Fail(ErrorMessage(error));

  auto [decoder, first] = opening.Result();
  decoder_ = decoder;
  picture_ = std::make_shared<ImageTexture>(std::move(first));
  onLoaded.Notify();
  // Read after onLoaded, so a listener's Play or Pause still counts. If the listener started
  // another load, decoder_ is null and Play only notes the wish.
  if (playAsked_) Play();
}

Task<> VideoPlayer::ShowFrame() {
  const int load = loadCount_;
  decoding_ = true;
  // Set before decoding, so a position that moves on meanwhile differs from it and starts the next
  // ShowFrame.
  shownPosition_ = position_;
  // The task holds its own share of the decoder, which stays alive if Unload drops decoder_
  // meanwhile.
  const auto decoding = RunOnPool([decoder = decoder_, seconds = position_] { return decoder->PictureAt(seconds); });
  co_await WhenSettled(decoding);
  const auto error = decoding.Error();
  if (!IsAlive() || load != loadCount_) co_return;
  if (error) co_return Fail(ErrorMessage(error));

  decoding_ = false;
  // No frame means that the picture is still right. A new one replaces the pixels inside the same
  // texture, so holders of Picture() see it.
  if (auto frame = decoding.Result()) static_cast<ImageTexture&>(*picture_).EditPixels() = *std::move(frame);
}

double VideoPlayer::Length() const { return decoder_ ? decoder_->Length() : 0; }

void VideoPlayer::Play() {
  playAsked_ = true;
  if (!decoder_ || !IsAlive() || std::exchange(playing_, true)) return;
  // After the end, Play starts over.
  if (position_ >= Length()) position_ = 0;
  StartSound();
  if (!std::exchange(started_, true)) onStarted.Notify();
  onPlay.Notify();
}

void VideoPlayer::Pause() {
  playAsked_ = false;
  if (!std::exchange(playing_, false)) return;
  if (sound_) sound_->Stop();
  onPause.Notify();
}

void VideoPlayer::Seek(double seconds) {
  // Before a load has ended, Length is 0, so the position stays 0.
  position_ = std::clamp(seconds, 0.0, Length());
  if (playing_) StartSound();
}

void VideoPlayer::StartSound() {
  if (!sound_) sound_ = Object().Add<AudioSource>({.group = MixerGroup::Master});
  sound_->clip = decoder_->Sound();
  sound_->Play();
  sound_->Seek(static_cast<float>(position_));
}

void VideoPlayer::OnFrame() {
  if (playing_ && (position_ += Time::UnscaledDelta()) >= Length()) {
    // Set before Seek, which restarts the sound only while playing. Without a loop the position
    // rests at Length.
    playing_ = playAsked_ = loop;
    Seek(loop ? 0 : Length());
    onEnded.Notify();
  }
  // Also runs while paused, so a Seek then still changes the picture. Positions passed during a
  // decode are skipped.
  if (decoder_ && !decoding_ && position_ != shownPosition_) ShowFrame();
}

}  // namespace orvessa
