#pragma once

#include <memory>
#include <string>

#include "platform/ui/alignment.h"

namespace orvessa {

class Texture;

/// What an `Image` shows: part of a texture, an icon, or with neither a plain fill.
struct Sprite {
  std::shared_ptr<Texture> texture;  ///< Any texture: a picture, a camera frame, a video, a render texture.
  Rect uv{0, 0, 1, 1};               ///< A negative width mirrors the picture.
  Insets border;                     ///< Texels at each edge that are not stretched; one texel is one canvas unit.
  /// The part of `uv`, from 0 to 1 across it, outside which the picture is wholly see-through. Only that part is
  /// drawn, which spares a software renderer the empty margins of a picture such as an outline.
  Rect content{0, 0, 1, 1};
  std::string icon;  ///< A name of the Material Design Icons 1.6 set, such as "chevron-left".

  static Sprite FromTexture(std::shared_ptr<Texture> texture) { return {.texture = std::move(texture)}; }
  static Sprite Icon(std::string name) { return {.icon = std::move(name)}; }

  explicit operator bool() const { return texture || !icon.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace orvessa
