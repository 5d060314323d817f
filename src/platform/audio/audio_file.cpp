#include "platform/audio/audio_file.h"

#include <mpg123.h>

#include "platform/core/errors.h"

namespace orvessa {
namespace {

uint32_t LittleEndian(ByteView bytes, size_t offset, size_t size) {
  if (offset + size > bytes.size()) throw FormatError("The wav file is cut short");
  uint32_t value = 0;
  while (size-- > 0) value = value << 8 | bytes[offset + size];
  return value;
}

Waveform DecodeWav(ByteView file) {
  constexpr size_t kFileHeader = 12, kChunkHeader = 8;
  Waveform sound;
  int channels = 0;
  for (size_t offset = kFileHeader;;) {
    const size_t size = LittleEndian(file, offset + 4, 4), start = offset + kChunkHeader;
    const std::string_view name = AsText(file.subspan(offset, 4));
    const ByteView chunk = file.subspan(start, std::min(size, file.size() - start));
    offset = start + size + size % 2;

    if (name == "fmt ") {
      channels = static_cast<int>(LittleEndian(chunk, 2, 2));
      sound.samplesPerSecond = static_cast<int>(LittleEndian(chunk, 4, 4));
      const bool isPcm16 = LittleEndian(chunk, 0, 2) == 1 && LittleEndian(chunk, 14, 2) == 16;
      if (!isPcm16 || sound.samplesPerSecond <= 0) throw FormatError("The wav file does not hold 16-bit samples");
    } else if (name == "data") {
      if (channels == 0) throw FormatError("The wav file names no channels");
      for (size_t frame = 0; frame + 2 * channels <= chunk.size(); frame += 2 * channels) {
        int sum = 0;
        for (int i = 0; i < channels; ++i) sum += static_cast<int16_t>(LittleEndian(chunk, frame + 2 * i, 2));
        sound.samples.push_back(static_cast<int16_t>(sum / channels));
      }
      return sound;
    }
  }
}

Waveform DecodeMp3(ByteView file) {
  const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder(mpg123_new(nullptr, nullptr), &mpg123_delete);
  mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_MONO_MIX, 0);
  mpg123_format_none(decoder.get());
  mpg123_format2(decoder.get(), 0, MPG123_MONO, MPG123_ENC_SIGNED_16);
  mpg123_open_feed(decoder.get());
  mpg123_feed(decoder.get(), file.data(), file.size());

  Waveform sound;
  for (int status = MPG123_OK; status == MPG123_OK || status == MPG123_NEW_FORMAT;) {
    int16_t block[4096];
    size_t bytes = 0;
    status = mpg123_read(decoder.get(), block, sizeof block, &bytes);
    sound.samples.insert(sound.samples.end(), block, block + bytes / 2);
    if (long rate = 0;
        status == MPG123_NEW_FORMAT && mpg123_getformat(decoder.get(), &rate, nullptr, nullptr) == MPG123_OK) {
      sound.samplesPerSecond = static_cast<int>(rate);
    }
  }
  if (sound.samples.empty()) throw FormatError("The file holds no sound");
  return sound;
}

}  // namespace

Waveform DecodeAudioFile(ByteView file) { return AsText(file).starts_with("RIFF") ? DecodeWav(file) : DecodeMp3(file); }

}  // namespace orvessa
