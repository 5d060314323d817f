/*
 * Turns boxes, glyphs, strokes and mesh triangles into vertices, indices and batches in screen
 * pixels. Begin sets the mapping, clip and alpha that later Add calls read, and each shape calls
 * Connect before it appends its vertices, since the new indices count from the current end of the
 * vertex list. AddBox decides whether a box becomes one quad, a frame of four, or a grid that
 * keeps the costly shading near edges. HideCovered runs last: it walks the finished batches
 * backwards, gathers the opaque areas, and rewrites indices and batches without what those hide.
 */
#include "platform/ui/paint/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace orvessa {
namespace {

constexpr float kEdgePixels = 1;  ///< Room around a shape for its anti-aliased edge.
// A middle of 128 by 128 pixels just qualifies. With a smaller one the box stays a single quad
// that can share its batch with its neighbours.
constexpr float kLeastMiddlePixels = 128 * 128;
// At its diagonal a quarter circle lies 1 - 0.707 = 0.293 radii in from both sides, rounded up
// here: a radius of 20 needs an inset of 6.
constexpr float kCornerBite = 0.3f;  ///< Radii that a round corner cuts off along each axis, at its diagonal.

/// Counter-clockwise from the bottom left.
std::array<Vector2, 4> Corners(const Rect& rect) {
  return {rect.Min(), Vector2{rect.Max().x, rect.y}, rect.Max(), Vector2{rect.x, rect.Max().y}};
}

/// Occluders smaller than this are not worth the comparisons, and pieces smaller than this not worth a cut.
constexpr float kLeastHiddenPixels = 64 * 64;
/// A quad that a cut would break into more pieces than this is drawn whole.
constexpr size_t kMostPieces = 12;

/// The screen rectangle of four vertices that run counter-clockwise from a corner along an axis, if they are upright.
std::optional<Rect> UprightRect(const UiDrawList::Vertex* corners) {
  constexpr float kTolerance = 1e-3f;
  const Vector2 a = corners[0].position, b = corners[1].position, c = corners[2].position, d = corners[3].position;
  const auto same = [](float p, float q) { return std::abs(p - q) <= kTolerance; };
  // A quad turned by a quarter fails, as its first edge no longer runs along x. A mirrored one
  // passes, and Min and Max put its corners in order.
  if (!(same(a.x, d.x) && same(b.x, c.x) && same(a.y, b.y) && same(c.y, d.y))) return std::nullopt;
  const Rect rect = Rect::FromMinMax(Min(a, c), Max(a, c));
  if (!(rect.width > 0 && rect.height > 0)) return std::nullopt;
  return rect;
}

/// Whether the six indices at `at` draw the quad of four consecutive vertices that Connect makes.
bool IsQuad(std::span<const uint32_t> indices, size_t at) {
  if (at + 6 > indices.size()) return false;
  const uint32_t v = indices[at];
  // Two triangles from AddTriangle in a row fail at the fourth index, which is v + 3 there but v
  // in a quad.
  return indices[at + 1] == v + 1 && indices[at + 2] == v + 2 && indices[at + 3] == v && indices[at + 4] == v + 2 &&
         indices[at + 5] == v + 3;
}

/// The edge of a round box in screen pixels, around which the whole shader is needed: a band along its sides, and a
/// square at each corner.
struct RoundEdge {
  Rect rect;
  float radius = 0;
  float band = 0;  ///< Pixels on either side of the edge over which it fades.

  /// Where the band and the corners begin and end along one axis, on whole pixels so that the plain pieces stay
  /// clear of them.
  void AddCuts(std::vector<float>& cuts, float low, float high) const {
    // Low cuts round up and high cuts down, towards the middle. An edge from 10 to 110 with radius
    // 20 and band 1 gives 11, 31, 89 and 109. In a narrow box the inner two may cross, so the
    // caller has to sort them.
    for (const float at : {std::ceil(low + band), std::ceil(low + radius + band), std::floor(high - radius - band),
                           std::floor(high - band)})
      cuts.push_back(at);
  }
  /// Whether a cell lies inside, clear of the band and the corners.
  bool Clears(const Rect& cell) const {
    const Rect inner = rect.Grown({-band, -band});
    if (cell.x < inner.x || cell.y < inner.y || cell.Max().x > inner.Max().x || cell.Max().y > inner.Max().y)
      return false;
    const float reach = radius + band;
    const bool nearX = cell.x < rect.x + reach || cell.Max().x > rect.Max().x - reach;
    const bool nearY = cell.y < rect.y + reach || cell.Max().y > rect.Max().y - reach;
    // Near a side on one axis only, the cell lies between two corners and the edge there is
    // straight. It meets a corner square only when it is near on both.
    return !(nearX && nearY);
  }
};

}  // namespace

bool UiClip::Contains(Vector2 point) const {
  if (!bounds.Contains(point)) return false;
  if (!HasShape()) return true;
  // A round rectangle is all that lies within `radius` of this smaller core. With a shape of 100
  // by 100 at the origin and radius 10, the point (2, 2) is 11.3 from the core's corner (10, 10)
  // and so outside, unless the clip is inverted.
  const Rect core = shape.Grown({-radius, -radius});
  return (Distance(point, Max(core.Min(), Min(point, core.Max()))) <= radius) != inverted;
}

void UiDrawList::Begin(const ScreenMapping& mapping, const UiClip& clip, float alpha) {
  mapping_ = mapping;
  clip_ = clip;
  alpha_ = alpha;
}

// The mapping, clip and alpha from the last Begin stay in force.
void UiDrawList::Clear() {
  covered_.clear();
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  shownTextures_.clear();
}

// Errs towards drawing: a turned area is tested by its upright box, and the clip's round or
// inverted shape is not looked at.
bool UiDrawList::IsClippedAway(const Rect& local) const { return !mapping_.ToScreen(local).Overlaps(clip_.bounds); }

UiDrawList::Vertex UiDrawList::MakeVertex(Vector2 position, Vector2 uv, Color color, Mode mode) const {
  // The list's alpha is multiplied into the vertex colour, so elements of different opacity can
  // still share a batch.
  return {.position = mapping_.ToScreen(position),
          .uv = uv,
          .color = {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a * alpha_)},
          .mode = static_cast<float>(mode)};
}

void UiDrawList::Connect(std::initializer_list<uint32_t> corners, const std::shared_ptr<Texture>& texture, bool plain,
                         bool joinsLast, const std::shared_ptr<Texture>& mask) {
  // A mask applies to the whole batch, so a masked picture is a batch of its own.
  const bool continues = !batches_.empty() && batches_.back().mask == mask &&
                         (joinsLast || (batches_.back().clip == clip_ && !plain && !batches_.back().plain &&
                                        (!texture || !batches_.back().texture || batches_.back().texture == texture)));
  // Shapes without a picture fit any batch that is not plain and has the same clip and no mask,
  // because each vertex says whether it is textured. Text, picture A and a disc make one batch; a
  // picture B after them starts another.
  if (!continues) batches_.push_back({.clip = clip_, .mask = mask, .plain = plain, .firstIndex = indices_.size()});
  // A batch that began without a picture takes on the first one that joins it.
  if (texture) batches_.back().texture = texture;
  batches_.back().indexCount += corners.size();
  // Relies on the caller not having added its vertices yet: with 8 in the list, corner 2 becomes
  // index 10.
  for (uint32_t corner : corners) indices_.push_back(static_cast<uint32_t>(vertices_.size()) + corner);
}

void UiDrawList::AddBox(const UiBox& box) {
  // The negated comparison turns away NaN sizes too. A mapping that is not flat has two axes of
  // non-zero length, which the divisions by the pixel scale below depend on.
  if (!(box.rect.width > 0 && box.rect.height > 0) || box.color.a <= 0 || box.arcSweep <= 0 || mapping_.IsFlat())
    return;
  const Vector2 pixels = mapping_.PixelScale();
  // Upright, square boxes keep hard edges, so that neighbours meet without a seam.
  const bool shaped = box.radius > 0 || box.ringWidth > 0 || box.blur > 0 || box.arcSweep < 1 || mapping_.xAxis.y != 0;
  // The fade reaches outside the box, so the quad must as well: at 2 pixels per unit, a blur of 3
  // grows it by 3.5 units on each side.
  Rect area =
      shaped ? box.rect.Grown({box.blur + kEdgePixels / pixels.x, box.blur + kEdgePixels / pixels.y}) : box.rect;
  // Cropping comes after the growth, so a crop cuts hard through the faded edge as well.
  if (box.crop) area = area.Intersection(*box.crop);
  if (area.width <= 0 || area.height <= 0 || IsClippedAway(area)) return;
  // Noted only once the box is known to overlap the clip's bounds, so pictures scrolled out of
  // view are not reported.
  if (box.texture) NoteShown(box);

  const Mode mode = shaped ? Mode::Shape : Mode::Plain;
  // Without a middle worth its own draw call, the whole area goes out as one quad.
  const std::optional<Rect> middle = MiddleOf(box, area);
  if (!middle) return AddPartOfBox(box, area, mode);
  // With hard edges and no mask shape there is no edge to shade, so the whole area is plain, not
  // just the middle.
  if (!shaped && !clip_.HasShape()) return AddPartOfBox(box, area, mode, /*plain=*/true);
  if (box.ringWidth <= 0) return AddSplitBox(box, area, shaped, mode);
  // The middle of a ring is empty, so only the frame around it is drawn: full-width strips below
  // and above, then the left and right sides between them. The strips do not overlap, so a
  // translucent ring is not blended twice.
  const Vector2 low = middle->Min(), high = middle->Max();
  for (const Rect& side :
       {Rect::FromMinMax(area.Min(), {area.Max().x, low.y}), Rect::FromMinMax({area.x, high.y}, area.Max()),
        Rect::FromMinMax({area.x, low.y}, {low.x, high.y}),
        Rect::FromMinMax({high.x, low.y}, {area.Max().x, high.y})}) {
    if (side.width > 0 && side.height > 0) AddPartOfBox(box, side, mode);
  }
}

void UiDrawList::AddSplitBox(const UiBox& box, const Rect& area, bool shaped, Mode mode) {
  // A software renderer pays for every branch of the shader at every pixel, so only what lies near an edge or a round
  // corner, of the box or of the mask, gets the whole of it. The rest is cut along whole pixels.
  const Vector2 pixels = mapping_.PixelScale();
  // MiddleOf has already refused turned mappings, so these upright boxes match the real outlines
  // exactly.
  const Rect screenArea = mapping_.ToScreen(area), screenBox = mapping_.ToScreen(box.rect);
  const float scale = std::min(pixels.x, pixels.y);
  std::vector<RoundEdge> edges;
  if (shaped) {
    // Radius and blur use the smaller axis scale, as AddPartOfBox does for the vertices; otherwise
    // the cuts would not fit the edge that gets drawn.
    edges.push_back({screenBox, std::min({box.radius * scale, screenBox.width / 2, screenBox.height / 2}),
                     box.blur * scale + kEdgePixels});
  }
  // The mask counts as one more edge. It cannot be inverted here, since MiddleOf finds no middle
  // under an inverted clip.
  if (clip_.HasShape()) edges.push_back({clip_.shape, clip_.radius, kEdgePixels});

  // The area's own ends are cuts too and may lie between pixels; only the inner seams are whole.
  std::vector<float> xs{screenArea.x, screenArea.Max().x}, ys{screenArea.y, screenArea.Max().y};
  for (const RoundEdge& edge : edges) {
    edge.AddCuts(xs, edge.rect.x, edge.rect.Max().x);
    edge.AddCuts(ys, edge.rect.y, edge.rect.Max().y);
  }
  const auto settle = [](std::vector<float>& cuts, float low, float high) {
    // Cuts beyond the area occur when a crop or the mask's edge lies outside it. Equal cuts are
    // merged afterwards, as they would make empty cells.
    std::erase_if(cuts, [&](float at) { return !(at >= low && at <= high); });
    std::ranges::sort(cuts);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  };
  settle(xs, screenArea.x, screenArea.Max().x);
  settle(ys, screenArea.y, screenArea.Max().y);

  // Along each row, neighbouring cells of one kind make one piece.
  std::vector<Rect> plain, full;
  // Example at one pixel per unit without a mask: a box from 0 to 200 with radius 20 has cuts at
  // -1, 1, 21, 179, 199 and 201 on both axes. The row from 1 to 21 is plain from 21 to 179, the
  // row from 21 to 179 is plain from 1 to 199, and the outermost rows are not plain at all. That
  // makes 3 plain pieces and 8 full ones.
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    size_t start = 0;
    bool startIsPlain = false;
    for (size_t column = 0; column + 1 < xs.size(); ++column) {
      const Rect cell = Rect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
      const bool isPlain = std::ranges::all_of(edges, [&](const RoundEdge& edge) { return edge.Clears(cell); });
      if (column == 0) startIsPlain = isPlain;
      // The kind changes at this column, so the run up to its left edge is finished and a new one
      // starts.
      if (isPlain != startIsPlain) {
        (startIsPlain ? plain : full).push_back(Rect::FromMinMax({xs[start], ys[row]}, {xs[column], ys[row + 1]}));
        start = column;
        startIsPlain = isPlain;
      }
    }
    (startIsPlain ? plain : full).push_back(Rect::FromMinMax({xs[start], ys[row]}, {xs.back(), ys[row + 1]}));
  }
  if (plain.empty()) return AddPartOfBox(box, area, mode);
  // Back to the box's units, in which AddPartOfBox works out texture coordinates and colours. Min
  // and Max are needed because the mapping may turn an axis over.
  const auto local = [&](const Rect& piece) {
    const Vector2 from = mapping_.ToLocal(piece.Min()).value(), to = mapping_.ToLocal(piece.Max()).value();
    return Rect::FromMinMax(Min(from, to), Max(from, to));
  };
  // All plain pieces go first so that they share one batch; the full ones in between would break
  // it up. The pieces do not overlap, so their order does not change the picture.
  for (size_t i = 0; i < plain.size(); ++i) AddPartOfBox(box, local(plain[i]), Mode::Plain, /*plain=*/true, i > 0);
  for (const Rect& piece : full) AddPartOfBox(box, local(piece), mode);
}

void UiDrawList::NoteShown(const UiBox& box) {
  // A negative size mirrors the picture and counts like a positive one; an empty one would divide
  // by zero below.
  const Vector2 uv{std::abs(box.uv.width), std::abs(box.uv.height)};
  if (!(uv.x > 0 && uv.y > 0)) return;
  // A box 100 pixels wide that shows a quarter of the texture's width would need 400 pixels for
  // all of it.
  const Vector2 whole{box.rect.width * mapping_.PixelScale().x / uv.x,
                      box.rect.height * mapping_.PixelScale().y / uv.y};
  const auto known = std::ranges::find(shownTextures_, box.texture.get(), &ShownTexture::texture);
  if (known == shownTextures_.end()) return shownTextures_.push_back({box.texture.get(), whole});
  // Taken per axis, so width and height may come from different boxes.
  known->pixels = Max(known->pixels, whole);
}

std::optional<Rect> UiDrawList::MiddleOf(const UiBox& box, const Rect& area) const {
  // A sector, an inverted mask or a turned box has no simple upright inside.
  if (box.arcSweep < 1 || clip_.inverted || mapping_.xAxis.y != 0 || mapping_.yAxis.x != 0) return std::nullopt;
  const Vector2 pixels = mapping_.PixelScale();
  const float radius = std::min({box.radius, box.rect.width / 2, box.rect.height / 2});
  // In the box's units. With radius 20, no ring, no blur and one pixel per unit this is 20 * 0.3 +
  // 1 = 7.
  const float border = radius * kCornerBite + box.ringWidth + box.blur + kEdgePixels / std::min(pixels.x, pixels.y);
  if (2 * border >= std::min(box.rect.width, box.rect.height)) return std::nullopt;
  Rect middle = mapping_.ToScreen(box.rect.Grown({-border, -border}).Intersection(area));
  if (clip_.HasShape())
    middle = middle.Intersection(clip_.shape.Grown(Vector2::One() * -(clip_.radius * kCornerBite + kEdgePixels)));
  // Seams that run between pixels leave none out and draw none twice.
  const Vector2 low{std::ceil(middle.x), std::ceil(middle.y)},
      high{std::floor(middle.Max().x), std::floor(middle.Max().y)};
  // The width is tested by itself because two negative sides would multiply to a positive area:
  // -200 by -100 would pass as 20000.
  if (!(high.x > low.x && (high.x - low.x) * (high.y - low.y) >= kLeastMiddlePixels)) return std::nullopt;
  // AddBox has returned already for a flat mapping, so ToLocal has a value here.
  const Vector2 from = mapping_.ToLocal(low).value(), to = mapping_.ToLocal(high).value();
  return Rect::FromMinMax(Min(from, to), Max(from, to));
}

void UiDrawList::AddPartOfBox(const UiBox& box, const Rect& part, Mode mode, bool plain, bool joinsLast) {
  const Vector2 pixels = mapping_.PixelScale();
  const float scale = std::min(pixels.x, pixels.y);
  // The size is that of the whole box, not of the part, so that each part is shaded as a piece of
  // the same shape.
  const Vector2 halfSize = Scale(box.rect.Size(), pixels) / 2;
  const std::shared_ptr<Texture> mask = box.texture ? box.mask : nullptr;
  Connect({0, 1, 2, 0, 2, 3}, box.texture, plain, joinsLast, mask);
  // Opaque needs full alpha at both ends of the gradient, after the list's alpha. Parts that join
  // one batch come from the same box and set the same value again.
  if (plain)
    batches_.back().opaque = (!box.texture || (box.opaquePicture && !mask)) &&
                             std::min(box.color.a, box.bottomColor.value_or(box.color).a) * alpha_ >= 1;
  for (Vector2 corner : Corners(part)) {
    // Outside 0 to 1 where the area was grown: one unit left of a box 100 wide gives -0.01. The
    // vertical fraction is 0 at the bottom, hence the bottom colour comes first in the Lerp.
    const Vector2 fraction{(corner.x - box.rect.x) / box.rect.width, (corner.y - box.rect.y) / box.rect.height};
    Vertex& vertex =
        vertices_.emplace_back(MakeVertex(corner, box.uv.Min() + Scale(box.uv.Size(), fraction),
                                          Lerp(box.bottomColor.value_or(box.color), box.color, fraction.y), mode));
    vertex.fromCenter = Scale(corner - box.rect.Center(), pixels);
    vertex.halfSize = halfSize;
    vertex.textured = box.texture ? 1 : 0;
    // A radius of 50 pixels on a box of 200 by 40 becomes 20, which makes round ends.
    vertex.radius = std::min({box.radius * scale, halfSize.x, halfSize.y});
    vertex.ring = box.ringWidth * scale;
    vertex.blur = box.blur * scale;
    vertex.arcStart = box.arcStart;
    vertex.arcSweep = box.arcSweep;
  }
}

void UiDrawList::AddGlyph(const UiGlyph& glyph) {
  // A rough box from one em before the pen to two ems past it on both axes, tested first so that
  // glyphs out of view are never rasterized.
  if (IsClippedAway({glyph.pen.x - glyph.size, glyph.pen.y - glyph.size, 3 * glyph.size, 3 * glyph.size})) return;
  const GlyphImage& image = FontLibrary::Shared().Rasterize(glyph.glyph);
  // Glyphs without an outline, such as a space, draw nothing.
  if (image.bounds.width <= 0) return;

  // The root of the area scale stands for both axes: a mapping of 2 by 8 pixels per unit counts as
  // 4.
  const float pixelsPerEm = glyph.size * std::sqrt(std::abs(mapping_.Determinant()));
  const auto corners = Corners(image.bounds), texels = Corners(image.texels);
  Connect({0, 1, 2, 0, 2, 3}, nullptr);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 slanted{corners[i].x + corners[i].y * glyph.slant, corners[i].y};
    Vertex& vertex =
        vertices_.emplace_back(MakeVertex(glyph.pen + slanted * glyph.size, texels[i], glyph.color, Mode::Glyph));
    // The field reaches kSpread texels to either side of the outline, so its range is twice that,
    // turned from texels into ems and then into pixels.
    vertex.radius = pixelsPerEm * 2 * GlyphAtlas::kSpread / GlyphAtlas::kTexelsPerEm;
    vertex.ring = pixelsPerEm * std::min(glyph.dilate, 0.1f);
    vertex.blur = pixelsPerEm * glyph.blur;
  }
}

void UiDrawList::AddLine(Vector2 from, Vector2 to, float thickness, Color color) {
  const float length = Distance(from, to);
  // Points that coincide have no direction, so any will do: the box below is then square and comes
  // out as a disc.
  const Vector2 along = length > kMinNormalizableLength ? (to - from) / length : Vector2::Right();
  const ScreenMapping outer = mapping_;
  // Puts the origin at `from` and the x axis along the stroke, so that AddBox can draw it as a
  // level box.
  mapping_ = {outer.ToScreen(from), outer.xAxis * along.x + outer.yAxis * along.y,
              outer.yAxis * along.x - outer.xAxis * along.y};
  // Half a thickness is added at both ends for the caps. A stroke of length 10 and thickness 4 is
  // a box of 14 by 4, whose radius is cut from 4 to 2.
  AddBox(
      {.rect = {-thickness / 2, -thickness / 2, length + thickness, thickness}, .color = color, .radius = thickness});
  // Without this, later shapes would be drawn in the stroke's turned coordinates.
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

void UiDrawList::HideCovered() {
  // What each quad becomes, found from the last drawn to the first, since a box hides only what was drawn before it.
  enum class Fate { Keep, Drop, Cut };
  struct Quad {
    size_t batch, at;
    Fate fate = Fate::Keep;
    Rect rect;
    std::vector<Rect> pieces;
  };
  std::vector<Quad> quads;
  // The occluders are gathered straight into the member, so Covered can answer even when nothing
  // turns out to be hidden.
  std::vector<Rect>& occluders = covered_;
  occluders.clear();
  for (size_t b = batches_.size(); b-- > 0;) {
    const Batch& batch = batches_[b];
    std::vector<size_t> starts;
    // Quads and lone triangles can only be told apart by walking from the front, so the starts are
    // listed first and then visited in reverse.
    for (size_t at = batch.firstIndex; at < batch.firstIndex + batch.indexCount;) {
      const bool quad = IsQuad(indices_, at);
      if (quad) starts.push_back(at);
      at += quad ? 6 : 3;
    }
    // Rounded like the painter's scissor, since a box hides nothing where it is not painted.
    const Rect scissor =
        Rect::FromMinMax({std::round(batch.clip.bounds.x), std::round(batch.clip.bounds.y)},
                         {std::round(batch.clip.bounds.Max().x), std::round(batch.clip.bounds.Max().y)});
    std::vector<Rect> hiders;  // This batch's own opaque quads hide only what was drawn before the batch.
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
      const Vertex* corners = &vertices_[indices_[*start]];
      const std::optional<Rect> rect = UprightRect(corners);
      if (!rect) continue;
      if (batch.opaque) {
        // For example, a box from 10.4 to 200.6 hides pixels 11 to 200; the partly covered ones at
        // its rim stay visible.
        const Rect covered = rect->Intersection(scissor);
        // Only whole pixels, which the box replaces.
        const Rect inner = Rect::FromMinMax({std::ceil(covered.x), std::ceil(covered.y)},
                                            {std::floor(covered.Max().x), std::floor(covered.Max().y)});
        if (inner.width > 0 && inner.height > 0 && inner.width * inner.height >= kLeastHiddenPixels)
          hiders.push_back(inner);
      }
      if (std::ranges::none_of(occluders, [&](const Rect& occluder) { return occluder.Overlaps(*rect); })) continue;
      Quad quad{.batch = b, .at = *start, .rect = *rect};
      const bool text = corners[0].mode == static_cast<float>(Mode::Glyph);
      std::vector<Rect> pieces{*rect}, next;
      for (const Rect& occluder : occluders) {
        if (!occluder.Overlaps(*rect)) continue;
        next.clear();
        // Each occluder is taken out of what the earlier ones left, so several boxes together can
        // hide a quad that none covers alone.
        for (const Rect& piece : pieces) Subtract(piece, occluder, next);
        std::swap(pieces, next);
        // Stops once the outcome is settled: nothing is left, or too many pieces for a cut. Text
        // is never cut, so it is kept as soon as it splits.
        if (pieces.empty() || (text && pieces.size() > 1) || pieces.size() > kMostPieces) break;
      }
      if (pieces.empty()) {
        // The quad's list of pieces stays empty, which is how the rewrite below leaves it out.
        quad.fate = Fate::Drop;
      } else if (!text && pieces.size() <= kMostPieces && !(pieces.size() == 1 && pieces.front() == *rect) &&
                 rect->width * rect->height >= kLeastHiddenPixels) {
        quad.fate = Fate::Cut;
        quad.pieces = std::move(pieces);
      }
      if (quad.fate != Fate::Keep) quads.push_back(std::move(quad));
    }
    occluders.insert(occluders.end(), hiders.begin(), hiders.end());
  }
  if (quads.empty()) return;

  // Then the indices again, in drawing order.
  std::ranges::reverse(quads);
  const std::vector<uint32_t> old = std::exchange(indices_, {});
  std::vector<Batch> batches;
  // The reversed list has the same order as the walk below, so one iterator that moves on at each
  // match is enough.
  auto fate = quads.begin();
  for (size_t b = 0; b < batches_.size(); ++b) {
    Batch batch = batches_[b];
    batch.firstIndex = indices_.size();
    for (size_t at = batches_[b].firstIndex; at < batches_[b].firstIndex + batches_[b].indexCount;) {
      const bool isQuad = IsQuad(old, at);
      const size_t count = isQuad ? 6 : 3;
      if (fate != quads.end() && fate->batch == b && fate->at == at) {
        for (const Rect& piece : fate->pieces) {
          // New vertices go to the end and the old four stay in place, so indices already written
          // remain valid.
          const uint32_t first = AddPieceOfQuad(old[at], piece);
          for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + corner);
        }
        ++fate;
      } else {
        indices_.insert(indices_.end(), old.begin() + static_cast<std::ptrdiff_t>(at),
                        old.begin() + static_cast<std::ptrdiff_t>(at + count));
      }
      at += count;
    }
    batch.indexCount = indices_.size() - batch.firstIndex;
    // A batch that lost all its triangles would be an empty draw call.
    if (batch.indexCount > 0) batches.push_back(std::move(batch));
  }
  batches_ = std::move(batches);
}

float UiDrawList::ShadedPixels() const {
  double area = 0;
  for (const Batch& batch : batches_) {
    for (size_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
      const Vector2 a = vertices_[indices_[i]].position, b = vertices_[indices_[i + 1]].position,
                    c = vertices_[indices_[i + 2]].position;
      // Half the cross product of two sides, without its sign as the winding may go either way: a
      // 10 by 10 quad counts 50 + 50. Clipping is not taken off.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  return static_cast<float>(area);
}

uint32_t UiDrawList::AddPieceOfQuad(uint32_t firstVertex, const Rect& piece) {
  const auto first = static_cast<uint32_t>(vertices_.size());
  // Copies, because adding vertices may move the vector's storage while `at` still reads the
  // corners.
  const std::array<Vertex, 4> source{vertices_[firstVertex], vertices_[firstVertex + 1], vertices_[firstVertex + 2],
                                     vertices_[firstVertex + 3]};
  // The first edge runs along x and the second along y, but the mapping may have turned either over. Every value
  // is bilinear in the corners.
  const Vector2 from = source[0].position, across = source[2].position - from;
  const auto at = [&](Vector2 point) {
    // UprightRect only let through quads with a width and height above 0, so neither division is
    // by zero. From 100 to 300, the point 150 gives 0.25.
    const Vector2 t{(point.x - from.x) / across.x, (point.y - from.y) / across.y};
    const auto mix = [&](auto Vertex::* member) {
      return Lerp(Lerp(source[0].*member, source[1].*member, t.x), Lerp(source[3].*member, source[2].*member, t.x),
                  t.y);
    };
    // Size, radius, mode and the other values not mixed below are the same at all four corners.
    Vertex vertex = source[0];
    vertex.position = point;
    vertex.uv = mix(&Vertex::uv);
    vertex.fromCenter = mix(&Vertex::fromCenter);
    for (size_t channel = 0; channel < 4; ++channel) {
      const auto byte = [&](size_t corner) { return static_cast<float>(source[corner].color[channel]); };
      const float value = Lerp(Lerp(byte(0), byte(1), t.x), Lerp(byte(3), byte(2), t.x), t.y);
      vertex.color[channel] = static_cast<uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
    }
    return vertex;
  };
  // In the source's order, so that the triangles keep their winding.
  const bool rightwards = across.x > 0, upwards = across.y > 0;
  // A source that runs from right to left starts at the piece's right side.
  const float x0 = rightwards ? piece.x : piece.Max().x, x1 = rightwards ? piece.Max().x : piece.x;
  const float y0 = upwards ? piece.y : piece.Max().y, y1 = upwards ? piece.Max().y : piece.y;
  for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}})
    vertices_.push_back(at(corner));
  return first;
}

}  // namespace orvessa
