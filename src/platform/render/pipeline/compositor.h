#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/render/gl/framebuffer.h"
#include "platform/render/gl/rectangle_shader.h"

namespace orvessa {

/// How a camera's picture reaches its destination.
struct CompositeOptions {
  float bloom = 0;  ///< Above 0 the picture's alpha says what glows.
  float vignette = 0;
  bool seeThrough = false;   ///< The picture's alpha is coverage, and its colours are premultiplied.
  bool toTexture = false;    ///< Replaces the destination's pixels, with straight alpha.
  bool smoothEdges = false;  ///< Filters jagged edges. A see-through picture must be bound for a texture.
  Rect area{0, 0, 1, 1};
};

/// Adds bloom to a picture and scales it onto its destination.
class Compositor {
 public:
  explicit Compositor(gl::Context& context);

  void Draw(const gl::Framebuffer& picture, const gl::Framebuffer* destination, Vector2Int destinationSize,
            const CompositeOptions& options);

 private:
  gl::RectangleShader& ShaderFor(const CompositeOptions& options);
  /// Leaves the blurred glow in `glow_[0]`.
  void SpreadGlow(const gl::Framebuffer& picture);

  gl::Context& context_;
  gl::RectangleShader extract_, blur_, copy_;
  std::map<std::string, gl::RectangleShader> variants_;  ///< Of the composing shader, by their defines.
  std::array<gl::Framebuffer, 2> glow_;
  gl::Framebuffer smoothed_;
};

/// Binds a target; null is the window.
void BindTarget(const gl::Framebuffer* target, Vector2Int size);

}  // namespace orvessa
