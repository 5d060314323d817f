#include "content/content.h"

#include "content/audio/audio_content.h"

namespace orvessa::content {

void RegisterContent() {
  // One line an area.
  RegisterAudioContent();
}

}  // namespace orvessa::content
