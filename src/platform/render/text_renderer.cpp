/*
 * Turns rich text into a mesh with one quad for each visible glyph, textured from the shared glyph
 * texture. Glyphs builds the mesh at first need and again when `content` differs from what was
 * last built; WorldBounds and Submit both use it.
 */
#include "platform/render/text_renderer.h"

#include "platform/render/glyph_texture.h"
#include "platform/render/pipeline/draw_list.h"
#include "platform/text/text_layout.h"

namespace orvessa {

TextRenderer::TextRenderer(WorldText content)
    : Renderer(MakeMaterial({.lit = false, .blend = Blend::Alpha, .texture = GlyphTexture(), .glyphs = true})),
      content(std::move(content)) {}

const Mesh& TextRenderer::Glyphs() const {
  if (built_ == content) return glyphs_;
  FontLibrary& fonts = FontLibrary::Shared();
  const TextLayoutOptions options{.fontSize = content.size,
                                  .bold = content.bold,
                                  .maxWidth = content.maxWidth,
                                  .alignment = 0.5f,
                                  .rightToLeft = content.rightToLeft};
  const StyledText styled = ParseRichText(content.text);
  const TextLayout layout = LayoutText(styled, options, fonts);

  MeshData& mesh = glyphs_.Edit();
  mesh.Clear();
  for (const PlacedGlyph& placed : layout.glyphs) {
    const GlyphImage& image = fonts.Rasterize(placed.glyph);
    // Glyphs without a picture need no quad.
    if (image.bounds.width <= 0) continue;
    const auto corner = [&](float x, float y) {
      // The same fractions pick the corner in the glyph's shape and in the texture, so the two
      // always match.
      const auto within = [&](const Rect& rect) { return rect.Min() + Scale(rect.Size(), {x, y}); };
      const Vector2 place = placed.pen + within(image.bounds) * placed.size + Vector2{0, layout.size.y / 2};
      // White leaves characters without a colour of their own to the renderer's `tint`.
      const Color color = At(styled.characters, placed.character).color.value_or(Color::White());
      return Vertex{Vector3::From(place), Vector3::Back(), color, within(image.texels)};
    };
    mesh.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
  }
  // Noted last, so that a layout that throws is tried again at the next call.
  built_ = content;
  return glyphs_;
}

Bounds TextRenderer::WorldBounds() const {
  Bounds local = Glyphs().LocalBounds();
  // Facing the camera turns the text about its origin, so the box must hold every turn: a centre 1
  // away with extents of length 2 gives 3 on each axis.
  if (facesCamera) local = {{}, Vector3::One() * (local.center.Length() + local.extents.Length())};
  return local.Transformed(Object().LocalToWorld());
}

void TextRenderer::Submit(DrawList& list) {
  list.Add(Glyphs(), *SharedMaterial(), facesCamera ? list.View().Facing(Object()) : Object().LocalToWorld(), tint);
}

}  // namespace orvessa
