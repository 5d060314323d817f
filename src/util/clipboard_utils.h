/*
 * Moves the given text on to the platform's clipboard.
 */
#pragma once

#include "platform/device/clipboard.h"

namespace orvessa::util::ClipboardUtils {

inline void CopyToClipboard(std::string text) { Clipboard::SetText(std::move(text)); }

}  // namespace orvessa::util::ClipboardUtils
