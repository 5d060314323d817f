#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/gl/framebuffer.h"
#include "platform/render/gl/vertex_array.h"
#include "platform/render/texture.h"

namespace orvessa {

/// A texture that the GPU draws: a camera's target (a 3D model inside a UI image) or a painted mask.
/// Its alpha is straight, like every texture's. It starts transparent.
class RenderTexture final : public Texture {
 public:
  /// Throws unless both sizes are positive.
  RenderTexture(int width, int height, PixelFormat format = PixelFormat::Rgba8);

  /// Lets the UI size the texture to the largest picture of it that a frame shows, so that a model in a card costs
  /// the pixels that are seen: the shape stays as made, the longer side is rounded up to a multiple of `step` (so
  /// that a picture that grows a little is not made again) and kept between `least` and `most`.
  struct FollowShown {
    int least = 64;
    int most = 1536;
    int step = 32;
  };
  std::optional<FollowShown> followShown;

  /// Where `followShown` is set, takes the size for a picture of the whole texture this large, in screen pixels.
  /// A change of size starts the texture again transparent; painting that is asked for and not yet done is kept.
  void ShowAt(Vector2 pixels);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Bind(gl::Context& context, int unit) const override;

  /// Painting takes effect, in order, before the texture is next shown.
  void Clear(Color color = {0, 0, 0, 0});
  /// Paints `brush` over `area` (0..1 from the bottom left); a mask takes the brush's alpha.
  void Stamp(TexturePtr brush, Rect area);
  /// Paints `brush` over each area in order, all in one draw: a brush's trail.
  void Stamp(TexturePtr brush, std::span<const Rect> areas);

  /// The GPU target, with all painting done. Leaves the draw target as it is.
  const gl::Framebuffer& Target(gl::Context& context) const;
  /// Copies the picture back from the GPU, which stalls it.
  Bitmap ReadPixels(gl::Context& context) const;

 private:
  struct PendingStamp {
    TexturePtr brush;
    std::vector<Rect> areas;
  };

  void Paint(gl::Context& context) const;

  int shapeWidth_;
  int shapeHeight_;
  int width_;
  int height_;
  PixelFormat format_;
  mutable gl::Framebuffer target_;
  mutable gl::VertexArray quads_;
  mutable std::optional<Color> pendingClear_;
  mutable std::vector<PendingStamp> pendingStamps_;
};

}  // namespace orvessa
