#pragma once

#include <filesystem>

namespace orvessa {

/// Whether the kernel's list of sound cards (on Linux, "/proc/asound/cards") names one.
bool ListsSoundCard(const std::filesystem::path& cards);

/// Makes sources audible on the default sound device until the process state is reset. Without a device it warns and
/// answers false, and everything goes on in silence. Without a sound card, outputs that go through ALSA are not tried,
/// unless the environment chooses OpenAL's drivers: alsa-lib would only write lines of its own to standard error on
/// the way to the same answer. A sound server is asked in any case.
bool OpenAudioOutput();

}  // namespace orvessa
