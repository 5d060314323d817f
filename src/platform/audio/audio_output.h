#pragma once

namespace orvessa {

/// Makes sources audible on the default sound device until the process state is reset. Without a device it warns and
/// answers false, and everything goes on in silence.
bool OpenAudioOutput();

}  // namespace orvessa
