#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/render/bitmap.h"

namespace orvessa {

struct VideoSource {
  std::string address;      ///< A file, or an http or https address.
  std::string accessToken;  ///< Of the host; may be empty.

  /// The request's header line that carries the token. Empty unless the connection is encrypted.
  std::string AuthorizationHeader() const;
};

/// Reads a video. Every call may block and may throw std::runtime_error; one thread at a time.
class VideoDecoder {
 public:
  explicit VideoDecoder(const VideoSource& source);
  ~VideoDecoder();

  /// Seconds. This and the next may be read at any time.
  double Length() const { return length_; }
  /// Null for a silent video.
  const AudioClipPtr& Sound() const { return sound_; }

  /// The picture that shows at this time; none when it is the one given last.
  std::optional<Bitmap> PictureAt(double seconds);

 private:
  class Track;
  static AudioClipPtr ReadSound(const VideoSource& source);

  std::unique_ptr<Track> pictures_;
  AudioClipPtr sound_;
  double length_ = 0;
  double shownFrom_ = 0, shownUntil_ = -1;
};

}  // namespace orvessa
