#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>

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
  /// Begins, on a pool thread where it can, what the first Bind would otherwise make then, for a texture that is soon
  /// to be shown: the first frame that shows it need not wait so long.
  virtual void Prepare() const {}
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

/// A texture whose pixels a function paints when they are first needed: on a pool thread once Prepare() is called,
/// otherwise at the first Bind, which waits for the painting if it is still under way. Painting errors are thrown from
/// that Bind. The function must not touch the scene, and must give a bitmap of the texture's size.
class PaintedTexture final : public Texture {
 public:
  PaintedTexture(int width, int height, std::function<Bitmap()> paint, Sampling sampling = {});

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Bind(gl::Context& context, int unit) const override;
  void Prepare() const override;

 private:
  int width_;
  int height_;
  std::function<Bitmap()> paint_;
  Sampling sampling_;
  mutable std::future<Bitmap> painting_;
  mutable std::optional<ImageTexture> painted_;
};

/// A picture made by asking `paint` for the colour at the centre of each pixel (0..1, from the bottom left).
Bitmap PaintBitmap(int width, int height, const std::function<Color(Vector2)>& paint);
/// The same as a texture.
std::shared_ptr<ImageTexture> PaintTexture(int width, int height, const std::function<Color(Vector2)>& paint,
                                           Sampling sampling = {});

}  // namespace orvessa
