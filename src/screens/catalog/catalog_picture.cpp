/*
 * Loads a catalog texture into an image and turns a failure to load into a logged warning and
 * `false`.
 */
#include "screens/catalog/catalog_picture.h"

#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace orvessa::screens {

bool ShowCatalogPicture(Image& image, std::string_view address) {
  if (address.empty()) return false;
  try {
    // Load and conversion come before the assignment, so an exception leaves the old sprite.
    image.sprite = Sprite::FromTexture(Assets::Get<Texture>(address));
    return true;
  } catch (const std::exception& error) {
    Log::Warn("The picture {} cannot be shown: {}", address, error.what());
    return false;
  }
}

}  // namespace orvessa::screens
