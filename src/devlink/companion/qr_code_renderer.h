#pragma once

#include <memory>
#include <string_view>

#include "platform/render/texture.h"

namespace orvessa {
class Image;
}

namespace orvessa::devlink {

/// Draws QR codes into pictures, black on white.
class QrCodeRenderer {
 public:
  /// Fills the texture with the code of `content`, scaled to its size with whole pixels per module. Cell (x, y) of the
  /// code, counted from the top left, lands on pixel (y, x) counted from the bottom left: on a square texture the code
  /// shows a quarter turn round, which any reader reads.
  static void WriteTo(std::string_view content, ImageTexture& texture);
  /// A new square texture of the image's larger side, shown whole by the image as its sprite.
  static void WriteTo(std::string_view content, Image& image);
  /// An image that shows a texture as it is: only its texture changes, so the part of it that it shows stays.
  struct RawImage {
    Image& image;
  };
  /// A new square texture of the image's larger side, in place of the raw image's texture.
  static void WriteTo(std::string_view content, RawImage rawImage);
  /// Writes the code of this host's development server, on port 8443, to "qrcode.png" in the data folder; answers
  /// the file.
  static std::filesystem::path TestQrCode();
};

}  // namespace orvessa::devlink
