#include "level/effects/load_stored_texture.h"

#include "platform/device/device.h"
#include "platform/render/texture.h"

namespace orvessa::level {

void LoadStoredTexture::OnCreate() {
  if (!renderer) renderer = Object().Find<Renderer>();
  const std::filesystem::path file = Device::DataFolder() / path;
  if (is_regular_file(file)) texture_ = std::make_shared<ImageTexture>(Bitmap::Load(file));
}

void LoadStoredTexture::OnFirstFrame() {
  if (renderer && texture_) renderer->OwnMaterial(materialIndex)->texture = texture_;
}

}  // namespace orvessa::level
