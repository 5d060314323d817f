#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/core/main_thread.h"
#include "platform/render/gl/framebuffer.h"

namespace orvessa {
namespace {

struct Level {
  std::vector<std::uint8_t> bytes;
  int width = 0;
  int height = 0;
};

/// The next smaller level of a mipmap chain: each pixel the mean of the two by two (at an odd edge, fewer) that it
/// covers. Made here, it spares a software GL the programs that it would compile to make it.
Level HalveLevel(std::span<const std::uint8_t> bytes, int width, int height, int channels) {
  Level half{.width = std::max(width / 2, 1), .height = std::max(height / 2, 1)};
  half.bytes.resize(static_cast<std::size_t>(half.width) * half.height * channels);
  const auto at = [&](int x, int y, int channel) {
    return bytes[(static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * channels +
                 channel];
  };
  std::uint8_t* out = half.bytes.data();
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int sum =
            at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace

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
  const GLenum internalFormat = isAlpha ? GL_R8 : GL_RGBA8, format = isAlpha ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, Width(), Height(), 0, format, GL_UNSIGNED_BYTE,
               pixels_.Bytes().data());
  if (sampling_.mipmaps && Width() > 0 && Height() > 0 && (Width() > 1 || Height() > 1)) {
    const int channels = static_cast<int>(pixels_.Format());
    Level level = HalveLevel(pixels_.Bytes(), Width(), Height(), channels);
    for (GLint index = 1;; ++index) {
      glTexImage2D(GL_TEXTURE_2D, index, internalFormat, level.width, level.height, 0, format, GL_UNSIGNED_BYTE,
                   level.bytes.data());
      if (level.width == 1 && level.height == 1) break;
      level = HalveLevel(level.bytes, level.width, level.height, channels);
    }
  }
  if (isAlpha) gl::ReadRedAsAlpha();
  const GLint filter = sampling_.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = sampling_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling_.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

PaintedTexture::PaintedTexture(int width, int height, std::function<Bitmap()> paint, Sampling sampling)
    : width_(width), height_(height), paint_(std::move(paint)), sampling_(sampling) {}

void PaintedTexture::Prepare() const {
  if (!painting_.valid() && !painted_) painting_ = StartOnPool(paint_);
}

void PaintedTexture::Bind(gl::Context& context, int unit) const {
  if (!painted_) {
    Bitmap pixels = painting_.valid() ? painting_.get() : paint_();
    if (pixels.Width() != width_ || pixels.Height() != height_) {
      throw std::logic_error(
          fmt::format("A texture of {} x {} was painted {} x {}", width_, height_, pixels.Width(), pixels.Height()));
    }
    painted_.emplace(std::move(pixels), sampling_);
  }
  painted_->Bind(context, unit);
}

Bitmap PaintBitmap(int width, int height, const std::function<Color(Vector2)>& paint) {
  Bitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.SetPixel(x, y, paint({(x + 0.5f) / width, (y + 0.5f) / height}));
  }
  return pixels;
}

std::shared_ptr<ImageTexture> PaintTexture(int width, int height, const std::function<Color(Vector2)>& paint,
                                           Sampling sampling) {
  return std::make_shared<ImageTexture>(PaintBitmap(width, height, paint), sampling);
}

}  // namespace orvessa
