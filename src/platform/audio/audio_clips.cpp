#include "platform/audio/audio_clips.h"

#include <algorithm>
#include <map>

#include "platform/audio/audio_file.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/process_state.h"

namespace orvessa {
namespace {

struct Library {
  std::map<std::string, AudioClips::Maker, std::less<>> registered;
  std::vector<AudioClips::Provider> providers;
  std::map<std::string, AudioClipPtr, std::less<>> made;
};

Library& TheLibrary() { return ProcessState<Library>(); }

AudioClips::Maker RecordingMaker(std::string_view address) {
  if (!std::ranges::all_of(Split(address, '/'), IsPlainFileName)) return nullptr;
  const std::filesystem::path file = ResourceFolder() / "audio" / address;
  if (std::error_code ignored; !is_regular_file(file, ignored)) return nullptr;
  return [file] {
    try {
      return std::make_shared<const AudioClip>(DecodeAudioFile(AsBytes(ReadFile(file).value_or(""))));
    } catch (const FormatError& error) {
      throw FormatError(file.string() + ": " + error.what());
    }
  };
}

/// Null for an unknown address.
AudioClips::Maker FindMaker(std::string_view address) {
  if (auto recording = RecordingMaker(address)) return recording;
  const Library& library = TheLibrary();
  if (const auto found = library.registered.find(address); found != library.registered.end()) return found->second;
  for (const auto& provider : library.providers) {
    if (auto maker = provider(address)) return maker;
  }
  return nullptr;
}

AudioClips::Maker RequireMaker(std::string_view address) {
  if (auto maker = FindMaker(address)) return maker;
  throw MissingReferenceError("No sound has the address " + std::string(address));
}

AudioClipPtr Cached(std::string_view address) {
  const auto found = TheLibrary().made.find(address);
  return found == TheLibrary().made.end() ? nullptr : found->second;
}

/// Of two overlapping loads, both get the clip that was ready first.
AudioClipPtr Remember(std::string_view address, AudioClipPtr clip) {
  return TheLibrary().made.emplace(address, std::move(clip)).first->second;
}

}  // namespace

void AudioClips::Register(std::string address, Maker make) {
  if (!TheLibrary().registered.emplace(address, std::move(make)).second) {
    throw std::logic_error("Two sounds have the address " + address);
  }
}

void AudioClips::AddProvider(Provider provider) { TheLibrary().providers.push_back(std::move(provider)); }

bool AudioClips::Exists(std::string_view address) { return Cached(address) || FindMaker(address); }

AudioClipPtr AudioClips::Get(std::string_view address) {
  if (auto clip = Cached(address)) return clip;
  return Remember(address, RequireMaker(address)());
}

Task<AudioClipPtr> AudioClips::Load(std::string address) {
  if (auto clip = Cached(address)) co_return clip;
  co_return Remember(address, co_await RunOnPool(RequireMaker(address)));
}

void AudioClips::ReleaseUnused() {
  std::erase_if(TheLibrary().made, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace orvessa
