#pragma once

#include <functional>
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
  /// to be shown: the first frame that shows it need not wait so long. For the main thread, as Bind is.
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

/// A texture whose pixels a function paints when they are first needed: on a pool thread once Prepare() is called, or
/// else by the first Bind, which waits for a painting that is under way. Paintings asked for ahead are made one after
/// another on one pool thread, and one whose texture is gone by then is left out. A painting that fails, or gives a
/// bitmap that is not of the texture's size, logs why and leaves the texture see-through. The function must not touch
/// the scene. For the main thread only.
class PaintedTexture final : public Texture {
 public:
  PaintedTexture(int width, int height, std::function<Bitmap()> paint, Sampling sampling = {});
  ~PaintedTexture() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Bind(gl::Context& context, int unit) const override;
  void Prepare() const override;
  /// Waits for the painting, or paints here.
  const Bitmap& Pixels() const;

  struct Painting;  ///< What the pool thread shares with the texture.

 private:
  int width_;
  int height_;
  Sampling sampling_;
  std::shared_ptr<Painting> painting_;  ///< Shared with the pool thread until it is done.
  mutable std::optional<ImageTexture> painted_;
};

/// A picture made by asking `paint` for the colour at the centre of each pixel (0..1, from the bottom left).
Bitmap PaintBitmap(int width, int height, const std::function<Color(Vector2)>& paint);
/// The same as a texture.
std::shared_ptr<ImageTexture> PaintTexture(int width, int height, const std::function<Color(Vector2)>& paint,
                                           Sampling sampling = {});

}  // namespace orvessa
