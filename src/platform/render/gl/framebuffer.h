#pragma once

#include "platform/render/gl/context.h"

namespace orvessa::gl {

struct FramebufferFormat {
  enum class Layout {
    Color,       ///< An RGBA texture.
    ColorDepth,  ///< The same with depth and stencil.
    Mask,        ///< A one-channel texture that reads as white with that alpha.
    ShadowMap,   ///< A depth texture for a shadow sampler.
  };

  int width = 0;
  int height = 0;
  Layout layout = Layout::Color;
  int samples = 1;  ///< Above 1 anti-aliases a ColorDepth target, which then needs Resolve().

  bool operator==(const FramebufferFormat&) const = default;
};

/// An off-screen target that can be sampled afterwards.
class Framebuffer {
 public:
  /// Allocates, cleared to transparent black, unless it already has this format on this context.
  /// Allocating changes the bound framebuffer and texture.
  void Ensure(Context& context, const FramebufferFormat& format);
  bool LivesIn(const Context& context) const { return framebuffer_.LivesIn(context); }
  const FramebufferFormat& Format() const { return format_; }

  /// Makes it the target, with a viewport over all of it.
  void Bind() const;
  /// The GL name that Bind() binds.
  unsigned Id() const;
  /// Moves multisampled drawing into the texture.
  void Resolve() const;
  void BindTexture(int unit) const;

 private:
  FramebufferFormat format_;
  Object framebuffer_;
  Object texture_;
  Object depth_;
  Object multisampled_;
  Object multisampledColor_;
};

/// Makes the bound one-channel texture read as (1, 1, 1, value).
void ReadRedAsAlpha();

}  // namespace orvessa::gl
