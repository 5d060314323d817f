#pragma once

#include <functional>
#include <memory>

#include "platform/math/vector.h"
#include "platform/render/bitmap.h"
#include "platform/render/gl/context.h"

namespace orvessa {

/// A picture that materials and UI images can show. Texture coordinate (0, 0) is its bottom-left corner.
/// It needs no GL context until it is drawn.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Brings the GPU's copy up to date and binds it to a texture unit. Leaves the draw target as it is.
  virtual void Bind(gl::Context& context, int unit) const = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

struct Sampling {
  bool smooth = true;    ///< Bilinear; otherwise the nearest pixel.
  bool repeat = false;   ///< Tiles; otherwise the edge continues.
  bool mipmaps = false;  ///< For a picture that is shown much smaller than it is.
};

/// A texture whose pixels the program supplies.
class ImageTexture final : public Texture {
 public:
  explicit ImageTexture(Bitmap pixels, Sampling sampling = {});

  int Width() const override { return pixels_.Width(); }
  int Height() const override { return pixels_.Height(); }
  void Bind(gl::Context& context, int unit) const override;

  const Bitmap& Pixels() const { return pixels_; }
  /// For changing or replacing the pixels, which are sent again at the next draw. Do not keep the reference.
  Bitmap& EditPixels();

 private:
  Bitmap pixels_;
  Sampling sampling_;
  mutable gl::Object texture_;
  mutable bool stale_ = true;
};

/// Makes a texture by asking `paint` for the colour at the centre of each pixel (0..1, from the bottom left).
std::shared_ptr<ImageTexture> PaintTexture(int width, int height, const std::function<Color(Vector2)>& paint,
                                           Sampling sampling = {});

}  // namespace orvessa
