/*
 * Presents the font library's growing glyph atlas as one shared texture, copying the texels again
 * only when a Bind() finds a new revision.
 */
#include "platform/render/glyph_texture.h"

#include <algorithm>
#include <utility>

#include "platform/core/process_state.h"
#include "platform/text/font_library.h"

namespace orvessa {
namespace {

class AtlasTexture final : public Texture {
 public:
  int Width() const override { return GlyphAtlas::kWidth; }
  int Height() const override { return FontLibrary::Shared().Atlas().height; }

  void Bind(gl::Context& context, int unit) const override {
    const GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
    // The exchange stores the new revision and yields the old one, so later binds skip the copy
    // until the atlas changes again.
    if (std::exchange(revision_, atlas.revision) != atlas.revision) {
      Bitmap& pixels = copy_.EditPixels();
      // A grown atlas needs a bitmap of the new height before the copy, whose length is the
      // bitmap's size.
      if (pixels.Width() != Width() || pixels.Height() != Height())
        pixels = Bitmap(Width(), Height(), PixelFormat::Alpha8);
      std::copy_n(atlas.texels.begin(), pixels.Bytes().size(), pixels.Bytes().begin());
    }
    copy_.Bind(context, unit);
  }

 private:
  mutable ImageTexture copy_{Bitmap(1, 1, PixelFormat::Alpha8)};
  mutable uint32_t revision_ = 0;
};

struct SharedAtlas {
  TexturePtr texture = std::make_shared<AtlasTexture>();
};

}  // namespace

TexturePtr GlyphTexture() { return ProcessState<SharedAtlas>().texture; }

}  // namespace orvessa
