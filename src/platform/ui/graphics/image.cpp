/*
 * Turns an image's settings into boxes or glyphs for the draw list. FilledShape first fits the
 * picture to the rectangle and then applies the fill; Draw adds the shadow, the picture and the
 * border around the resulting box, from back to front. An icon takes a separate path, on which the
 * fit, the shadow and a partial fill play no part.
 */
#include "platform/ui/graphics/image.h"

#include "platform/render/texture.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {
namespace {

/// Where the icon font's square lies above the baseline, in ems.
constexpr float kIconCenterHeight = 0.375f;

/// The part of `rect` that remains when it is scaled about its centre.
Rect Centered(const Rect& rect, Vector2 scale) {
  const Vector2 half = Scale(rect.Size(), scale) / 2;
  return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

// The texels that `uv` covers, whatever the sign of its width and height. The box must have a
// texture.
Vector2 PictureSize(const UiBox& box) {
  return Scale(Vector2Int{box.texture->Width(), box.texture->Height()}.ToFloat(),
               {std::abs(box.uv.width), std::abs(box.uv.height)});
}

void FitPicture(UiBox& box, ImageFit fit) {
  const Vector2 picture = PictureSize(box);
  if (fit == ImageFit::Stretch || picture.x <= 0 || picture.y <= 0) return;
  // A 200 by 100 picture in a square gives 2: Contain halves the height of the rectangle, while
  // Cover keeps it and shows the middle half of the picture's width. The division relies on Draw
  // having turned away empty rectangles.
  const float wider = (picture.x / picture.y) / (box.rect.width / box.rect.height);
  if (fit == ImageFit::Contain) {
    box.rect = Centered(box.rect, Min({wider, 1 / wider}, Vector2::One()));
  } else {
    box.uv = Centered(box.uv, Min({1 / wider, wider}, Vector2::One()));
  }
}

/// Draws the corners at their own size, and stretches the edges and the middle.
void AddSliced(UiDrawList& list, const UiBox& whole, const Insets& border) {
  const Vector2 picture = PictureSize(whole);
  const Vector2 low{border.left, border.bottom}, high{border.right, border.top};
  std::array<Vector2, 4> cuts, uvCuts;
  for (int axis : {0, 1}) {
    // Borders that need 60 in a width of 30 are squeezed to half, so that opposite corners meet
    // but do not cross. The lower limit of 1 avoids a division by zero.
    const float squeeze = std::min(1.0f, whole.rect.Size()[axis] / std::max(border.Total()[axis], 1.0f));
    const auto cut = [&](std::array<Vector2, 4>& into, const Rect& rect, float unit) {
      into[0][axis] = rect.Min()[axis];
      into[1][axis] = rect.Min()[axis] + low[axis] * unit;
      into[2][axis] = rect.Max()[axis] - high[axis] * unit;
      into[3][axis] = rect.Max()[axis];
    };
    cut(cuts, whole.rect, squeeze);
    // Here the unit turns texels into texture coordinates: in a whole picture 200 texels wide, a
    // border of 20 cuts at 0.1.
    cut(uvCuts, whole.uv, whole.uv.Size()[axis] / picture[axis]);
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const std::array<Vector2, 4>& at) {
        return Rect::FromMinMax({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
      };
      list.AddBox({.rect = cell(cuts),
                   .color = whole.color,
                   .crop = whole.crop,
                   .texture = whole.texture,
                   .uv = cell(uvCuts),
                   .mask = whole.mask});
    }
  }
}

// Left and Down keep the far edge in place: at 0.25 of a width of 100, Left moves x by 75 and
// leaves 25. Meant for the straight directions, since any other would shorten the height.
Rect StraightFill(Rect rect, FillDirection direction, float amount) {
  if (direction == FillDirection::Left) rect.x += rect.width * (1 - amount);
  if (direction == FillDirection::Down) rect.y += rect.height * (1 - amount);
  (direction == FillDirection::Left || direction == FillDirection::Right ? rect.width : rect.height) *= amount;
  return rect;
}

}  // namespace

UiBox Image::FilledShape(const Rect& rect) const {
  UiBox box{.rect = rect,
            .color = ShownColor(),
            .radius = cornerRadius,
            .ringWidth = ringWidth,
            .texture = sprite.texture,
            .uv = sprite.uv,
            .opaquePicture = opaquePictures,
            .mask = mask};
  if (bottomColor) box.bottomColor = bottomColor->WithAlpha(bottomColor->a * color.a) * tint;
  if (box.texture) FitPicture(box, fit);
  if (fillAmount_ == 1) return box;

  if (fillDirection == FillDirection::Clockwise || fillDirection == FillDirection::CounterClockwise) {
    box.arcSweep = fillAmount_;
    // A counter-clockwise fill of 0.25 starts at 0.75 and so ends at the top, where the clockwise
    // one begins.
    box.arcStart = fillDirection == FillDirection::Clockwise ? 0 : 1 - fillAmount_;
  } else if (fillKeepsEnds) {
    box.rect = StraightFill(box.rect, fillDirection, fillAmount_);
  } else {
    box.crop = StraightFill(box.rect, fillDirection, fillAmount_);
  }
  return box;
}

UiBox Image::WithoutEmptyMargins(UiBox box) const {
  const Rect& part = sprite.content;
  // A gradient runs over the whole box, so it could not be trimmed.
  if (!box.texture || part == Rect{0, 0, 1, 1} || box.radius > 0 || box.ringWidth > 0 || box.bottomColor ||
      fillAmount_ < 1)
    return box;
  // Box and texture shrink by the same fractions, so the picture stays in place: content from 0.25
  // with a width of 0.5 turns a box 100 wide into one of 50, moved by 25.
  const auto within = [&](const Rect& whole) {
    const Vector2 from = whole.Min() + Scale(whole.Size(), part.Min());
    return Rect::FromMinMax(from, from + Scale(whole.Size(), part.Size()));
  };
  box.rect = within(box.rect);
  box.uv = within(box.uv);
  return box;
}

float Image::Opacity() const {
  if (sprite || ringWidth > 0 || fillAmount_ < 1) return 0;
  // With a gradient this is the alpha at its bottom end, as FilledShape sets it.
  return ShownColor().a * (bottomColor ? bottomColor->a : 1);
}

void Image::Draw(UiDrawList& list, const Rect& rect) {
  if (rect.width <= 0 || rect.height <= 0 || fillAmount_ == 0) return;
  if (!sprite.icon.empty()) return DrawIcon(list, rect);

  const UiBox box = FilledShape(rect);
  // Makes the shadow and the border fade along with the image.
  const auto faded = [&](Color other) { return other.WithAlpha(other.a * box.color.a); };
  list.AddBox({.rect = Rect::FromMinMax(box.rect.Min() + shadow.offset, box.rect.Max() + shadow.offset),
               .color = faded(shadow.color),
               .radius = cornerRadius + shadow.blur / 2,
               .blur = shadow.blur});
  if (box.texture && sprite.border != Insets{}) {
    AddSliced(list, box, sprite.border);
  } else {
    list.AddBox(WithoutEmptyMargins(box));
  }
  if (borderWidth > 0)
    list.AddBox({.rect = box.rect, .color = faded(borderColor), .radius = cornerRadius, .ringWidth = borderWidth});
}

void Image::DrawIcon(UiDrawList& list, const Rect& rect) const {
  const Glyph glyph = FontLibrary::Shared().FindIcon(sprite.icon);
  const float size = std::min(rect.width, rect.height);
  UiGlyph icon{.glyph = glyph,
               .pen = rect.Center() - Vector2{glyph.advance / 2, kIconCenterHeight} * size,
               .size = size,
               .color = ShownColor()};
  if (borderWidth > 0) {
    UiGlyph outline = icon;
    outline.color = borderColor.WithAlpha(borderColor.a * icon.color.a);
    // In ems: a border of 4 at a size of 40 gives 0.1. The outline is added first, so the icon
    // covers its inner part.
    outline.dilate = borderWidth / size;
    list.AddGlyph(outline);
  }
  list.AddGlyph(icon);
}

}  // namespace orvessa
