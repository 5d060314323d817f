#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/math/color.h"

namespace orvessa {

/// The value is the number of bytes in a pixel.
enum class PixelFormat {
  Alpha8 = 1,  ///< Coverage. A shader reads it as white with that alpha.
  Rgba8 = 4,   ///< Straight (not premultiplied) alpha.
};

/// Pixels in memory. Row 0 is the bottom row, as in screen and texture coordinates.
class Bitmap {
 public:
  Bitmap() = default;
  /// Starts transparent black. Throws on a negative size.
  Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgba8);

  /// Reads a PNG or JPEG; throws when the bytes are neither.
  static Bitmap Decode(std::span<const std::uint8_t> encoded);
  /// Reads a PNG or JPEG file; throws when it cannot.
  static Bitmap Load(const std::filesystem::path& file);
  /// Replaces the file in one step, making its folders; throws when it cannot be written.
  void SavePng(const std::filesystem::path& file) const;
  /// The same as a JPEG of this quality, 1 to 100; the alpha channel is dropped.
  void SaveJpeg(const std::filesystem::path& file, int quality = 90) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  std::span<std::uint8_t> Bytes() { return bytes_; }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  /// Both throw outside the picture.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  /// Turns top-down rows into bottom-up ones, and back.
  void FlipRows();

 private:
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::Rgba8;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orvessa
