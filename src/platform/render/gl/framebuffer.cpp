/*
 * Builds off-screen targets and rebuilds them only when the format or the context changes. Drawing
 * goes to the framebuffer that Id() picks: the multisampled one if there is one, else the one that
 * holds the texture. With multisampling, Resolve() must run between drawing and BindTexture(), or
 * the texture lacks what was drawn.
 */
#include "platform/render/gl/framebuffer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

namespace orvessa::gl {
namespace {

using Layout = FramebufferFormat::Layout;

// Attaches to whichever framebuffer is bound, so the caller binds the right one first. With
// `samples` 0 the storage is single-sampled. The caller must keep the returned handle, since its
// death queues the renderbuffer for deletion.
Object AttachRenderbuffer(Context& context, const FramebufferFormat& format, int samples, GLenum storage, GLenum slot) {
  Object buffer(context, ObjectKind::Renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, format.width, format.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, slot, GL_RENDERBUFFER, buffer.Id());
  return buffer;
}

Object AttachTexture(Context& context, const FramebufferFormat& format) {
  const bool isShadowMap = format.layout == Layout::ShadowMap;
  const GLenum storage = isShadowMap ? GL_DEPTH_COMPONENT16 : format.layout == Layout::Mask ? GL_R8 : GL_RGBA8;
  Object texture(context, ObjectKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  glTexStorage2D(GL_TEXTURE_2D, 1, storage, format.width, format.height);
  // The default filter reads mipmaps, and this texture has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A shadow sampler needs comparison mode. It also makes linear filtering legal for a depth
  // texture, which ES 3.0 otherwise treats as incomplete.
  if (isShadowMap) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  if (format.layout == Layout::Mask) ReadRedAsAlpha();
  glFramebufferTexture2D(GL_FRAMEBUFFER, isShadowMap ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture.Id(), 0);
  return texture;
}

}  // namespace

void Framebuffer::Ensure(Context& context, const FramebufferFormat& format) {
  if (LivesIn(context) && format == format_) return;
  *this = {};
  format_ = format;
  framebuffer_ = Object(context, ObjectKind::Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  texture_ = AttachTexture(context, format);
  const GLfloat transparent[4] = {};
  // A shadow map has no colour attachment to clear.
  if (format.layout != Layout::ShadowMap) glClearBufferfv(GL_COLOR, 0, transparent);

  if (format.layout == Layout::ColorDepth) {
    GLint samples = 0;
    if (format.samples > 1) {
      glGetIntegerv(GL_MAX_SAMPLES, &samples);
      // Asking for more samples than the driver's limit is a GL error, so a request for 8 on a
      // limit of 4 becomes 4. Without multisampling `samples` stays 0.
      samples = std::min(samples, format.samples);
      multisampled_ = Object(context, ObjectKind::Framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.Id());
      multisampledColor_ = AttachRenderbuffer(context, format, samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    }
    // Goes to the framebuffer bound last: the multisampled one if it was just made, else the
    // texture's. It uses the same sample count as the colour buffer, because a framebuffer with
    // mixed counts is incomplete.
    depth_ = AttachRenderbuffer(context, format, samples, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("The graphics driver refuses an off-screen target");
  }
}

unsigned Framebuffer::Id() const { return multisampled_.Id() != 0 ? multisampled_.Id() : framebuffer_.Id(); }

void Framebuffer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, Id());
  glViewport(0, 0, format_.width, format_.height);
}

void Framebuffer::Resolve() const {
  if (multisampled_.Id() == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Id());
  // A multisampled blit cannot scale, so both rectangles are the same. Only colour is copied;
  // depth and stencil stay behind.
  glBlitFramebuffer(0, 0, format_.width, format_.height, 0, 0, format_.width, format_.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  // Later drawing lands on the resolved picture, unlike after Bind(). Another Resolve() would
  // overwrite it.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
}

void Framebuffer::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_.Id());
}

// The swizzle is stored in the texture, so one call while it is bound lasts for its lifetime. A
// stored 0.4 then samples as (1, 1, 1, 0.4).
void ReadRedAsAlpha() {
  for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
    glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

}  // namespace orvessa::gl
