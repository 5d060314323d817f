#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"

namespace orvessa {

class Texture;
class VideoDecoder;

/// Plays a video into a texture, with its sound. Decoding happens off the main thread; the position follows the app's
/// unscaled clock.
class VideoPlayer : public Component {
 public:
  static constexpr bool kCloneable = false;

  bool loop = false;
  bool playWhenLoaded = false;
  std::string accessToken;  ///< Signs in at the host of an https address; set it before Load.

  Notification<> onLoaded;
  Notification<> onStarted;  ///< At the first Play after a load.
  Notification<> onPlay;
  Notification<> onPause;
  Notification<> onEnded;  ///< Also at each turn of a loop.
  Notification<const std::string&> onError;

  /// A file, or an http or https address. Ends in onLoaded or onError, unless another Load overtakes it.
  void Load(std::string source);
  bool IsLoaded() const { return decoder_ != nullptr; }

  /// Before the load has ended, Play and Pause say what happens then.
  void Play();
  void Pause();
  void Seek(double seconds);
  bool IsPlaying() const { return playing_; }
  double Position() const { return position_; }
  double Length() const;

  /// The current frame: one texture for each load, null before onLoaded.
  const std::shared_ptr<Texture>& Picture() const { return picture_; }

 private:
  void OnFrame() override;
  void OnDisable() override { Pause(); }
  void Unload();
  void Fail(const std::string& reason);
  Task<> Open(std::string source);
  Task<> ShowFrame();
  void StartSound();

  std::shared_ptr<VideoDecoder> decoder_;
  std::shared_ptr<Texture> picture_;
  Ref<AudioSource> sound_;
  double position_ = 0, shownPosition_ = 0;
  int loadCount_ = 0;
  bool playing_ = false, started_ = false, decoding_ = false, playAsked_ = false;
};

}  // namespace orvessa
