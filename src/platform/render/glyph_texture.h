#pragma once

#include "platform/render/texture.h"

namespace orvessa {

/// The font library's atlas of distance fields, which the UI and 3D text share. Its distance reads as alpha.
/// It grows as glyphs are added, so address it in texels.
TexturePtr GlyphTexture();

}  // namespace orvessa
