#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/task.h"

namespace orvessa {

/// Sounds by address. A recorded file at data/audio/<address> (mp3 or wav) wins over a registered or provided one.
/// A clip is made once and kept until released.
class AudioClips {
 public:
  /// May run on any thread.
  using Maker = std::function<AudioClipPtr()>;
  /// Serves a whole family of addresses; answers null for one that it does not know.
  using Provider = std::function<Maker(std::string_view address)>;

  static void Register(std::string address, Maker make);
  static void AddProvider(Provider provider);

  static bool Exists(std::string_view address);
  /// Makes the clip on this thread: for effects and music, which render later. Throws MissingReferenceError for an
  /// unknown address and FormatError for a damaged file.
  static AudioClipPtr Get(std::string_view address);
  /// Makes it off the main thread, and fails with the same errors.
  static Task<AudioClipPtr> Load(std::string address);

  /// Frees the clips that nobody holds.
  static void ReleaseUnused();
};

}  // namespace orvessa
