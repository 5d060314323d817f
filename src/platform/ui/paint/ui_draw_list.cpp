#include "platform/ui/paint/ui_draw_list.h"

#include "platform/render/channel_byte.h"

namespace orvessa {
namespace {

constexpr float kEdgePixels = 1;  ///< Room around a shape for its anti-aliased edge.
constexpr float kLeastMiddlePixels = 128 * 128;
constexpr float kCornerBite = 0.3f;  ///< Radii that a round corner cuts off along each axis, at its diagonal.

Rect Grown(const Rect& rect, Vector2 by) { return Rect::FromMinMax(rect.Min() - by, rect.Max() + by); }

/// Counter-clockwise from the bottom left.
std::array<Vector2, 4> Corners(const Rect& rect) {
  return {rect.Min(), Vector2{rect.Max().x, rect.y}, rect.Max(), Vector2{rect.x, rect.Max().y}};
}

}  // namespace

bool UiClip::Contains(Vector2 point) const {
  if (!bounds.Contains(point)) return false;
  if (!HasShape()) return true;
  const Rect core = Grown(shape, {-radius, -radius});
  return (Distance(point, Max(core.Min(), Min(point, core.Max()))) <= radius) != inverted;
}

void UiDrawList::Begin(const ScreenMapping& mapping, const UiClip& clip, float alpha) {
  mapping_ = mapping;
  clip_ = clip;
  alpha_ = alpha;
}

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

bool UiDrawList::IsClippedAway(const Rect& local) const { return !mapping_.ToScreen(local).Overlaps(clip_.bounds); }

UiDrawList::Vertex UiDrawList::MakeVertex(Vector2 position, Vector2 uv, Color color, Mode mode) const {
  return {.position = mapping_.ToScreen(position),
          .uv = uv,
          .color = {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a * alpha_)},
          .mode = static_cast<float>(mode)};
}

void UiDrawList::Connect(std::initializer_list<uint32_t> corners, const std::shared_ptr<Texture>& texture, bool plain) {
  const bool continues = !batches_.empty() && batches_.back().clip == clip_ && !plain && !batches_.back().plain &&
                         (!texture || !batches_.back().texture || batches_.back().texture == texture);
  if (!continues) batches_.push_back({.clip = clip_, .plain = plain, .firstIndex = indices_.size()});
  if (texture) batches_.back().texture = texture;
  batches_.back().indexCount += corners.size();
  for (uint32_t corner : corners) indices_.push_back(static_cast<uint32_t>(vertices_.size()) + corner);
}

void UiDrawList::AddBox(const UiBox& box) {
  if (!(box.rect.width > 0 && box.rect.height > 0) || box.color.a <= 0 || box.arcSweep <= 0 || mapping_.IsFlat())
    return;
  const Vector2 pixels = mapping_.PixelScale();
  // Upright, square boxes keep hard edges, so that neighbours meet without a seam.
  const bool shaped = box.radius > 0 || box.ringWidth > 0 || box.blur > 0 || box.arcSweep < 1 || mapping_.xAxis.y != 0;
  Rect area =
      shaped ? Grown(box.rect, {box.blur + kEdgePixels / pixels.x, box.blur + kEdgePixels / pixels.y}) : box.rect;
  if (box.crop) area = area.Intersection(*box.crop);
  if (area.width <= 0 || area.height <= 0 || IsClippedAway(area)) return;

  const Mode mode = shaped ? Mode::Shape : Mode::Plain;
  const std::optional<Rect> middle = MiddleOf(box, area);
  if (!middle) return AddPartOfBox(box, area, mode);
  if (!shaped && !clip_.HasShape()) return AddPartOfBox(box, area, mode, /*plain=*/true);
  // A software renderer pays for every branch of the shader at every pixel, so only the border gets the whole of it.
  if (box.ringWidth <= 0) AddPartOfBox(box, *middle, Mode::Plain, /*plain=*/true);
  const Vector2 low = middle->Min(), high = middle->Max();
  for (const Rect& side :
       {Rect::FromMinMax(area.Min(), {area.Max().x, low.y}), Rect::FromMinMax({area.x, high.y}, area.Max()),
        Rect::FromMinMax({area.x, low.y}, {low.x, high.y}),
        Rect::FromMinMax({high.x, low.y}, {area.Max().x, high.y})}) {
    if (side.width > 0 && side.height > 0) AddPartOfBox(box, side, mode);
  }
}

std::optional<Rect> UiDrawList::MiddleOf(const UiBox& box, const Rect& area) const {
  if (box.arcSweep < 1 || clip_.inverted || mapping_.xAxis.y != 0 || mapping_.yAxis.x != 0) return std::nullopt;
  const Vector2 pixels = mapping_.PixelScale();
  const float radius = std::min({box.radius, box.rect.width / 2, box.rect.height / 2});
  const float border = radius * kCornerBite + box.ringWidth + box.blur + kEdgePixels / std::min(pixels.x, pixels.y);
  if (2 * border >= std::min(box.rect.width, box.rect.height)) return std::nullopt;
  Rect middle = mapping_.ToScreen(Grown(box.rect, {-border, -border}).Intersection(area));
  if (clip_.HasShape())
    middle = middle.Intersection(Grown(clip_.shape, Vector2::One() * -(clip_.radius * kCornerBite + kEdgePixels)));
  // Seams that run between pixels leave none out and draw none twice.
  const Vector2 low{std::ceil(middle.x), std::ceil(middle.y)},
      high{std::floor(middle.Max().x), std::floor(middle.Max().y)};
  if (!(high.x > low.x && (high.x - low.x) * (high.y - low.y) >= kLeastMiddlePixels)) return std::nullopt;
  const Vector2 from = mapping_.ToLocal(low).value(), to = mapping_.ToLocal(high).value();
  return Rect::FromMinMax(Min(from, to), Max(from, to));
}

void UiDrawList::AddPartOfBox(const UiBox& box, const Rect& part, Mode mode, bool plain) {
  const Vector2 pixels = mapping_.PixelScale();
  const float scale = std::min(pixels.x, pixels.y);
  const Vector2 halfSize = Scale(box.rect.Size(), pixels) / 2;
  Connect({0, 1, 2, 0, 2, 3}, box.texture, plain);
  if (plain)
    batches_.back().opaque = !box.texture && std::min(box.color.a, box.bottomColor.value_or(box.color).a) * alpha_ >= 1;
  for (Vector2 corner : Corners(part)) {
    const Vector2 fraction{(corner.x - box.rect.x) / box.rect.width, (corner.y - box.rect.y) / box.rect.height};
    Vertex& vertex =
        vertices_.emplace_back(MakeVertex(corner, box.uv.Min() + Scale(box.uv.Size(), fraction),
                                          Lerp(box.bottomColor.value_or(box.color), box.color, fraction.y), mode));
    vertex.fromCenter = Scale(corner - box.rect.Center(), pixels);
    vertex.halfSize = halfSize;
    vertex.textured = box.texture ? 1 : 0;
    vertex.radius = std::min({box.radius * scale, halfSize.x, halfSize.y});
    vertex.ring = box.ringWidth * scale;
    vertex.blur = box.blur * scale;
    vertex.arcStart = box.arcStart;
    vertex.arcSweep = box.arcSweep;
  }
}

void UiDrawList::AddGlyph(const UiGlyph& glyph) {
  if (IsClippedAway({glyph.pen.x - glyph.size, glyph.pen.y - glyph.size, 3 * glyph.size, 3 * glyph.size})) return;
  const GlyphImage& image = FontLibrary::Shared().Rasterize(glyph.glyph);
  if (image.bounds.width <= 0) return;

  const float pixelsPerEm = glyph.size * std::sqrt(std::abs(mapping_.Determinant()));
  const auto corners = Corners(image.bounds), texels = Corners(image.texels);
  Connect({0, 1, 2, 0, 2, 3}, nullptr);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 slanted{corners[i].x + corners[i].y * glyph.slant, corners[i].y};
    Vertex& vertex =
        vertices_.emplace_back(MakeVertex(glyph.pen + slanted * glyph.size, texels[i], glyph.color, Mode::Glyph));
    vertex.radius = pixelsPerEm * 2 * GlyphAtlas::kSpread / GlyphAtlas::kTexelsPerEm;
    vertex.ring = pixelsPerEm * std::min(glyph.dilate, 0.1f);
    vertex.blur = pixelsPerEm * glyph.blur;
  }
}

void UiDrawList::AddLine(Vector2 from, Vector2 to, float thickness, Color color) {
  const float length = Distance(from, to);
  const Vector2 along = length > kMinNormalizableLength ? (to - from) / length : Vector2::Right();
  const ScreenMapping outer = mapping_;
  mapping_ = {outer.ToScreen(from), outer.xAxis * along.x + outer.yAxis * along.y,
              outer.yAxis * along.x - outer.xAxis * along.y};
  AddBox(
      {.rect = {-thickness / 2, -thickness / 2, length + thickness, thickness}, .color = color, .radius = thickness});
  mapping_ = outer;
}

void UiDrawList::AddDisc(Vector2 center, float radius, Color color) { AddLine(center, center, 2 * radius, color); }

void UiDrawList::AddTriangle(const Corner& a, const Corner& b, const Corner& c,
                             const std::shared_ptr<Texture>& texture) {
  Connect({0, 1, 2}, texture);
  for (const Corner& corner : {a, b, c})
    vertices_.emplace_back(MakeVertex(corner.position, corner.uv, corner.color, Mode::Plain)).textured =
        texture ? 1 : 0;
}

}  // namespace orvessa
