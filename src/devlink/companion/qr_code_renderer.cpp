#include "devlink/companion/qr_code_renderer.h"

#include "devlink/companion/qr_code.h"
#include "devlink/server/ip_utils.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::devlink {

void QrCodeRenderer::WriteTo(std::string_view content, ImageTexture& texture) {
  const int width = texture.Width(), height = texture.Height();
  const std::vector<bool> cells = ScaleQr(EncodeQr(content), width, height);
  Bitmap& pixels = texture.EditPixels();
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const int entry = x * height + y;
      pixels.SetPixel(entry % width, entry / width,
                      cells[static_cast<std::size_t>(y) * width + x] ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
    }
  }
}

namespace {

/// A square texture of the image's larger side, truncated, with the code of `content`.
std::shared_ptr<ImageTexture> SquareCode(std::string_view content, const Image& image) {
  const auto rect = image.Object().Find<RectTransform>();
  const Vector2 size = rect ? rect->Size() : Vector2{512, 512};
  const int side = std::max(1, static_cast<int>(std::max(size.x, size.y)));
  auto texture = std::make_shared<ImageTexture>(Bitmap(side, side), Sampling{.smooth = false});
  QrCodeRenderer::WriteTo(content, *texture);
  return texture;
}

}  // namespace

// The whole texture, not the part under the image's rectangle: with its pivot in the middle that rectangle starts
// below and left of the texture, and the code would show cut.
void QrCodeRenderer::WriteTo(std::string_view content, Image& image) {
  image.sprite = Sprite::FromTexture(SquareCode(content, image));
}

void QrCodeRenderer::WriteTo(std::string_view content, RawImage rawImage) {
  rawImage.image.sprite.texture = SquareCode(content, rawImage.image);
}

std::filesystem::path QrCodeRenderer::TestQrCode() {
  const std::string content = "wss://" + GetLocalIPv4() + ":8443/tavrin-engine";
  ImageTexture texture(Bitmap(512, 512));
  WriteTo(content, texture);
  const auto file = Device::DataFolder() / "qrcode.png";
  texture.Pixels().SavePng(file);
  Log::Info("qr code image written to: {} content: {}", file.string(), content);
  return file;
}

}  // namespace orvessa::devlink
