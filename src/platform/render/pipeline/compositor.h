#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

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
  /// The destination's pixels that need the picture, as rectangles that do not overlap; empty for all of `area`.
  /// What the overlay covers need not be filtered or scaled.
  std::span<const Rect> shown;
};

/// Adds bloom to a picture and scales it onto its destination.
class Compositor {
 public:
  explicit Compositor(gl::Context& context);

  void Draw(const gl::Framebuffer& picture, const gl::Framebuffer* destination, Vector2Int destinationSize,
            const CompositeOptions& options);

 private:
  gl::RectangleShader& ShaderFor(const CompositeOptions& options);
  /// With the program in use, covers `area` of the viewport, but only within `parts` (whole pixels of the target).
  void DrawWithin(gl::RectangleShader& shader, Rect area, std::span<const Rect> parts);
  /// Leaves the blurred glow in `glow_[0]`.
  void SpreadGlow(const gl::Framebuffer& picture);

  gl::Context& context_;
  gl::RectangleShader extract_, blur_, copy_;
  std::map<std::string, gl::RectangleShader> variants_;  ///< Of the composing shader, by their defines.
  std::array<gl::Framebuffer, 2> glow_;
  gl::Framebuffer smoothed_;
  std::vector<Rect> smoothedParts_;
};

/// Binds a target; null is the window.
void BindTarget(const gl::Framebuffer* target, Vector2Int size);

}  // namespace orvessa
