/*
 * Draws through a 1 x 1 off-screen surface into a framebuffer of the device's size, which Capture
 * then reads back. Capture runs Draw first, so the GL objects exist and the picture is current.
 */
#include "platform/render/window/offscreen_screen.h"

#include <GLES3/gl3.h>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/window/gl_surface.h"

namespace orvessa {

struct OffscreenScreen::Gpu {
  GlSurface surface{GlSurface::Kind::Offscreen, "", {1, 1}};
  // Declared after the surface, so it is destroyed first, while the GL context still lives.
  gl::Framebuffer screen;
};

OffscreenScreen::OffscreenScreen() = default;
OffscreenScreen::~OffscreenScreen() = default;

int OffscreenScreen::Draw() {
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  const Vector2Int size = Device::ScreenSize();
  gpu_->screen.Ensure(gpu_->surface.Gl(), {size.x, size.y, gl::FramebufferFormat::Layout::ColorDepth});
  const int drawCalls = gpu_->surface.Painter().Draw(&gpu_->screen, size);
  glFinish();
  if (const GLenum error = glGetError()) Log::Error("OffscreenScreen: OpenGL error {:#x}", error);
  return drawCalls;
}

gl::Context* OffscreenScreen::Gl() { return gpu_ ? &gpu_->surface.Gl() : nullptr; }

Bitmap OffscreenScreen::Capture() {
  Draw();
  Bitmap picture(gpu_->screen.Format().width, gpu_->screen.Format().height);
  const std::span<std::uint8_t> bytes = picture.Bytes();
  gpu_->screen.Bind();
  glReadPixels(0, 0, picture.Width(), picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  // Blending can leave any alpha behind, so every fourth byte (3, 7, 11...) is made opaque.
  for (std::size_t alpha = 3; alpha < bytes.size(); alpha += 4) bytes[alpha] = 255;
  return picture;
}

}  // namespace orvessa
