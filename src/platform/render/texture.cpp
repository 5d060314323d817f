#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include "platform/render/gl/framebuffer.h"

namespace orvessa {

ImageTexture::ImageTexture(Bitmap pixels, Sampling sampling) : pixels_(std::move(pixels)), sampling_(sampling) {}

Bitmap& ImageTexture::EditPixels() {
  stale_ = true;
  return pixels_;
}

void ImageTexture::Bind(gl::Context& context, int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (texture_.LivesIn(context) && !stale_) {
    glBindTexture(GL_TEXTURE_2D, texture_.Id());
    return;
  }
  stale_ = false;
  // A new name, so that the upload need not wait for draws that still read the old pixels.
  texture_ = gl::Object(context, gl::ObjectKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture_.Id());
  const bool isAlpha = pixels_.Format() == PixelFormat::Alpha8;
  glTexImage2D(GL_TEXTURE_2D, 0, isAlpha ? GL_R8 : GL_RGBA8, Width(), Height(), 0, isAlpha ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels_.Bytes().data());
  if (isAlpha) gl::ReadRedAsAlpha();
  const GLint filter = sampling_.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = sampling_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling_.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (sampling_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

std::shared_ptr<ImageTexture> PaintTexture(int width, int height, const std::function<Color(Vector2)>& paint,
                                           Sampling sampling) {
  Bitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.SetPixel(x, y, paint({(x + 0.5f) / width, (y + 0.5f) / height}));
  }
  return std::make_shared<ImageTexture>(std::move(pixels), sampling);
}

}  // namespace orvessa
