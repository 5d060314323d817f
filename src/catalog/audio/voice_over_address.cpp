/*
 * Turns voice-over addresses into their parts and back, and uses that to offer speech for
 * addresses whose text is in the localization table. The provider parses the address, looks up the
 * text by TextKey and language, and returns a maker that speaks it when called. Parse and ToString
 * must change together, since each mirrors the other.
 */
#include "catalog/audio/voice_over_address.h"

#include "catalog/audio/audio_localization_manager.h"
#include "catalog/localization/localization_db.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/speech.h"

namespace orvessa::catalog {
namespace {

constexpr std::string_view kFemale = "-female", kExtension = ".mp3";

std::string Prefix() { return std::string(AudioLocalizationManager::VoiceoverFolder) + '/'; }

std::string Suffix(Language language) {
  return language == Language::English ? "" : '-' + std::string(LanguageCode(language));
}

bool TakeSuffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

}  // namespace

std::optional<VoiceOverAddress> VoiceOverAddress::Parse(std::string_view address) {
  if (!address.starts_with(Prefix()) || !TakeSuffix(address, kExtension)) return std::nullopt;
  address.remove_prefix(Prefix().size());

  VoiceOverAddress parsed;
  // Suffixes come off in the reverse of the order in which ToString adds them:
  // "quarn/voiceover/intro-female-he.mp3" loses ".mp3", then "-he", then "-female", which leaves
  // "intro". English adds no suffix, so it is what remains when neither language matches.
  for (const Language language : {Language::Hebrew, Language::Arabic}) {
    if (TakeSuffix(address, Suffix(language))) parsed.language = language;
  }
  parsed.isFemale = TakeSuffix(address, kFemale);
  parsed.key = address;
  return parsed;
}

std::string VoiceOverAddress::ToString() const {
  return fmt::format("{}{}{}{}{}", Prefix(), key, isFemale ? kFemale : "", Suffix(language), kExtension);
}

void ProvideSpokenVoiceOvers() {
  AudioClips::AddProvider([](std::string_view address) -> AudioClips::Maker {
    const auto voiceOver = VoiceOverAddress::Parse(address);
    if (!voiceOver) return nullptr;
    const auto text = LocalizationDB::GetLocalizationDB().TryParseKey(voiceOver->TextKey(), voiceOver->language);
    if (!text) return nullptr;
    // The maker owns its strings, because the parsed address and the text found here end with this
    // call.
    return [text = *text, language = std::string(LanguageCode(voiceOver->language)), isFemale = voiceOver->isFemale] {
      return Speak(text, language, isFemale ? SpeakerVoice::Female : SpeakerVoice::Male);
    };
  });
}

}  // namespace orvessa::catalog
