#pragma once

#include <type_traits>

#include "platform/audio/audio_clips.h"
#include "platform/scene/assets.h"

/// One way in to everything that has an address: assets, sounds and templates.
namespace orvessa::util::AddressablesUtils {

Task<bool> AddressableExistsAsync(std::string_view address);

/// An `AudioClip` comes as an `AudioClipPtr`, any other `T` as a `std::shared_ptr<T>`. A failed load fails the task.
template <class T>
auto LoadAssetAsync(std::string address) {
  if constexpr (std::is_same_v<T, AudioClip>) {
    return AudioClips::Load(std::move(address));
  } else {
    return Assets::Load<T>(std::move(address));
  }
}

}  // namespace orvessa::util::AddressablesUtils
