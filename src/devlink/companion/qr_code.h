#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace orvessa::devlink {

/// The modules of a QR code, without a quiet zone.
struct QrMatrix {
  int size = 0;            ///< Modules on a side.
  std::vector<bool> dark;  ///< Row by row from the top.
  bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y) * size + x]; }
};

/// The smallest code for the text, at the medium level of error correction. Throws std::runtime_error for a text too
/// long for any code.
QrMatrix EncodeQr(std::string_view text);

/// `matrix` scaled to `width` × `height` cells, with whole cells per module and centred, as in the writer's contract:
/// cell (x, y), counted from the top left, is dark or not.
std::vector<bool> ScaleQr(const QrMatrix& matrix, int width, int height);

/// The text of the first QR code in a picture of any pixel format; none when it holds none.
std::optional<std::string> DecodeQr(const Bitmap& picture);

}  // namespace orvessa::devlink
