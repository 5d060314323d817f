/*
 * Makes two small widgets for the catalog's screens: a picture with a plain ground to start from,
 * and a round play mark.
 */
#include "content/screens/catalog/catalog_parts.h"

#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace orvessa::content {

Image& AddGamePicture(Element parent, Vector2 size) {
  // All pictures share one texture under this key, and a single pixel is enough because the ground
  // has one colour.
  const auto ground = Assets::Shared<Texture>("catalog/no_picture",
                                              [] { return PaintTexture(1, 1, [](Vector2) { return Theme::kLine; }); });
  return AddPicture(parent, Sprite::FromTexture(ground), size);
}

Image& AddPlayMark(Element parent, float size) {
  Image& mark = AddShape(parent, "Play", Theme::kPrimary, {size, size});
  mark.shadow = {Theme::kPrimary.WithAlpha(0.35f), {0, -6}, 16};
  // The icon scales with the mark: a mark of 100 gets an icon of 68.
  AddIcon(mark, "play", Theme::kSurface, size * 0.68f);
  return mark;
}

}  // namespace orvessa::content
