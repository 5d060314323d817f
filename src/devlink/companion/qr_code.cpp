/*
 * Converts between text and QR codes: libqrencode makes the modules, ScaleQr enlarges them to a
 * cell grid, and ZBar reads a code back from a picture. The functions share no state, and the C
 * libraries' objects are held by smart pointers that free them on every way out.
 */
#include "devlink/companion/qr_code.h"

#include <qrencode.h>
#include <zbar.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace orvessa::devlink {

QrMatrix EncodeQr(std::string_view text) {
  // The encoder takes a C string, and a view need not end in a terminator.
  const std::string owned(text);
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(owned.c_str(), 0, QR_ECLEVEL_M),
                                                       QRcode_free);
  if (!code) throw std::runtime_error("The text is too long for a QR code.");
  QrMatrix matrix{.size = code->width};
  matrix.dark.resize(static_cast<std::size_t>(code->width) * code->width);
  // The lowest bit of each module's byte tells dark from light; the other bits describe the
  // module's role and are masked off.
  for (std::size_t i = 0; i < matrix.dark.size(); ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
  return matrix;
}

// For 21 modules in 100 × 80 cells the scale is 80 / 21 = 3, so the code takes 63 cells a side and
// starts at left 18, top 8. Cells around it stay light. The scale does not drop below 1, so a grid
// smaller than the code shows only its middle.
std::vector<bool> ScaleQr(const QrMatrix& matrix, int width, int height) {
  std::vector<bool> cells(static_cast<std::size_t>(width) * height, false);
  const int scale = matrix.size > 0 ? std::max(1, std::min(width, height) / matrix.size) : 1;
  const int left = (width - matrix.size * scale) / 2, top = (height - matrix.size * scale) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int mx = (x - left) / scale, my = (y - top) / scale;
      // The comparisons with left and top are needed because integer division rounds towards zero:
      // with left 18 and scale 3, x = 17 would otherwise count as module 0.
      if (x >= left && y >= top && mx < matrix.size && my < matrix.size) {
        cells[static_cast<std::size_t>(y) * width + x] = matrix.Dark(mx, my);
      }
    }
  }
  return cells;
}

std::optional<std::string> DecodeQr(const Bitmap& picture) {
  using namespace zbar;
  const int width = picture.Width(), height = picture.Height();
  if (width <= 0 || height <= 0) return std::nullopt;
  std::vector<std::uint8_t> gray(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color color = picture.Pixel(x, height - 1 - y);  // Top-down rows, as the reader expects.
      const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
      // Clamped before the cast, since converting a float outside the byte's range is undefined.
      // White gives 255, half gray 127.
      gray[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(std::clamp(luma, 0.0f, 1.0f) * 255);
    }
  }
  std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(zbar_image_scanner_create(),
                                                                                       zbar_image_scanner_destroy);
  // Switches all symbologies off before the next line enables QR alone; in the other order QR
  // would be off too.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(), zbar_image_destroy);
  zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Without a cleanup handler ZBar does not free the pixels, so `gray` must outlive the image. It
  // does, being declared earlier and so destroyed later.
  zbar_image_set_data(image.get(), gray.data(), gray.size(), nullptr);
  // Zero means that nothing was found and a negative result that the scan failed; both give no
  // text.
  if (zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
  for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol; symbol = zbar_symbol_next(symbol)) {
    if (zbar_symbol_get_type(symbol) == ZBAR_QRCODE) {
      // Copied by length, because the symbol's data goes away with the image and scanner on
      // return.
      return std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
  }
  return std::nullopt;
}

}  // namespace orvessa::devlink
