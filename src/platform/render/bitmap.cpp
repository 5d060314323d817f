/*
 * Keeps a picture in memory as tightly packed rows, bottom row first, and converts it from and to
 * picture files, whose rows run from the top down. Decoding flips the rows once as they come in,
 * and each save flips a copy on the way out, so pixel access needs no flip of its own. Reads and
 * writes of single pixels share one bounds-checked offset.
 */
#include "platform/render/bitmap.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/strings.h"

namespace orvessa {

Bitmap::Bitmap(int width, int height, PixelFormat format) : width_(width), height_(height), format_(format) {
  if (width < 0 || height < 0) throw std::invalid_argument(fmt::format("A bitmap cannot be {} x {}", width, height));
  // Widening the first factor keeps the product out of `int`: 50000 x 50000 pixels already exceed
  // it. A zero side gives an empty bitmap.
  bytes_.resize(static_cast<std::size_t>(width) * height * static_cast<int>(format));
}

Bitmap Bitmap::Decode(std::span<const std::uint8_t> encoded) {
  // stb takes the length as an `int`, so a larger size would be cut by the cast below.
  if (encoded.size() > std::numeric_limits<int>::max()) throw std::runtime_error("The picture is too large");
  int width = 0;
  int height = 0;
  // The final 4 makes stb expand any picture to RGBA, whatever channels it holds.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, nullptr, 4),
      stbi_image_free);
  if (!pixels) throw std::runtime_error("The data is not a PNG or JPEG picture");
  Bitmap bitmap(width, height);
  // The count comes from the bitmap, so its default format must take four bytes a pixel, as stb's
  // buffer does.
  std::copy_n(pixels.get(), bitmap.bytes_.size(), bitmap.bytes_.begin());
  bitmap.FlipRows();
  return bitmap;
}

Bitmap Bitmap::Load(const std::filesystem::path& file) {
  const std::optional<std::string> encoded = ReadFile(file);
  if (!encoded) throw std::runtime_error(fmt::format("Cannot read {}: there is no such file", file.string()));
  return Decode(AsBytes(*encoded));
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  Bitmap topDown = *this;
  topDown.FlipRows();
  // Encoded in memory first, so a failed encoding leaves the file untouched.
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
  };
  // An `Alpha8` bitmap goes out as one grey channel. The stride 0 means rows without padding.
  if (!stbi_write_png_to_func(append, &png, width_, height_, static_cast<int>(format_), topDown.bytes_.data(), 0))
    throw std::runtime_error(fmt::format("Cannot encode {} as PNG", file.string()));
  WriteFileAtomically(file, png);
}

void Bitmap::SaveJpeg(const std::filesystem::path& file, int quality) const {
  Bitmap topDown = *this;
  topDown.FlipRows();
  std::string jpeg;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
  };
  // JPEG has no alpha: stb drops that channel without blending. The clamp turns 0 into 1, which
  // stb would otherwise take as its default quality.
  if (!stbi_write_jpg_to_func(append, &jpeg, width_, height_, static_cast<int>(format_), topDown.bytes_.data(),
                              std::clamp(quality, 1, 100)))
    throw std::runtime_error(fmt::format("Cannot encode {} as JPEG", file.string()));
  WriteFileAtomically(file, jpeg);
}

std::size_t Bitmap::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range(fmt::format("Pixel ({}, {}) lies outside {} x {}", x, y, width_, height_));
  }
  // For example, (3, 2) at width 10 and four bytes a pixel gives (2 * 10 + 3) * 4 = 92.
  return (static_cast<std::size_t>(y) * width_ + x) * static_cast<int>(format_);
}

Color Bitmap::Pixel(int x, int y) const {
  const std::uint8_t* pixel = &bytes_[Offset(x, y)];
  // Coverage alone is stored, so the colour reads as white.
  if (format_ == PixelFormat::Alpha8) return {1, 1, 1, pixel[0] / 255.0f};
  return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Bitmap::SetPixel(int x, int y, Color color) {
  std::uint8_t* pixel = &bytes_[Offset(x, y)];
  // Leaves `pixel` on the alpha byte, which in `Alpha8` is the only one; there the colour is
  // dropped.
  if (format_ == PixelFormat::Rgba8) {
    for (float channel : {color.r, color.g, color.b}) *pixel++ = ChannelByte(channel);
  }
  *pixel = ChannelByte(color.a);
}

void Bitmap::FlipRows() {
  const std::size_t row = static_cast<std::size_t>(width_) * static_cast<int>(format_);
  // Stops at the middle: of 5 rows, 0 and 4 then 1 and 3 are swapped, and 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* lower = bytes_.data() + y * row;
    std::swap_ranges(lower, lower + row, bytes_.data() + (height_ - 1 - y) * row);
  }
}

}  // namespace orvessa
