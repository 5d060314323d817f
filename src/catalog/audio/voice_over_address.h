#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/localization/language.h"

namespace orvessa::catalog {

/// "quarn/voiceover/" + key + ["-female"] + ["-he" or "-ar"] + ".mp3".
struct VoiceOverAddress {
  std::string key;
  Language language = Language::English;
  bool isFemale = false;

  static std::optional<VoiceOverAddress> Parse(std::string_view address);
  std::string ToString() const;
  /// Where the words are in the localization table: "guidance/move_right" is spoken from "vo_guidance/move_right".
  std::string TextKey() const { return "vo_" + key; }
};

/// From now on, a voice-over that has no recording is spoken from its localized text.
void ProvideSpokenVoiceOvers();

}  // namespace orvessa::catalog
