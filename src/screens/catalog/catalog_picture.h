#pragma once

#include <string_view>

#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// Shows the texture at an asset address. When there is none, gives false and leaves the image as it was.
bool ShowCatalogPicture(Image& image, std::string_view address);

}  // namespace orvessa::screens
