#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/text/font_library.h"
#include "platform/ui/paint/screen_mapping.h"

namespace orvessa {

class Texture;

/// A rectangle with anti-aliased, optionally round corners. Lengths are in the drawing element's own units.
struct UiBox {
  Rect rect;
  Color color;
  std::optional<Color> bottomColor;  ///< Makes a gradient from `color` at the top.
  float radius = 0;                  ///< Limited to half the shorter side.
  float ringWidth = 0;               ///< Above 0, only a border of this width is drawn.
  float blur = 0;                    ///< Half the width over which the edge fades.
  float arcStart = 0;                ///< Turns, clockwise from the top.
  float arcSweep = 1;                ///< Turns; below 1 only that sector is drawn.
  std::optional<Rect> crop;          ///< Only this part is drawn.
  std::shared_ptr<Texture> texture;
  Rect uv = {0, 0, 1, 1};
  bool opaquePicture = false;  ///< The texture has no see-through texels.
  /// With a texture: shows it only where this has alpha, read at the same texture coordinates.
  std::shared_ptr<Texture> mask;
};

struct UiGlyph {
  Glyph glyph;
  Vector2 pen;
  float size = 0;  ///< Of an em.
  Color color;
  float slant = 0;   ///< Shear: x per unit of y.
  float dilate = 0;  ///< Ems by which the outline grows, up to 0.1.
  float blur = 0;    ///< Ems.
};

/// What the masks above an element leave of the screen, in pixels.
struct UiClip {
  Rect bounds = {-1e6f, -1e6f, 2e6f, 2e6f};
  Rect shape;  ///< Of the innermost mask that is round or inverted.
  float radius = 0;
  bool inverted = false;

  bool operator==(const UiClip&) const = default;
  bool HasShape() const { return radius > 0 || inverted; }
  bool Contains(Vector2 point) const;
};

/// The triangles of one frame's UI, in screen pixels and in drawing order. Shapes, text and icons all share one
/// batch. A new one starts only where the clip or the picture changes, and for the plain middle of a large box.
class UiDrawList {
 public:
  enum class Mode { Plain, Shape, Glyph };

  struct Vertex {
    Vector2 position;
    Vector2 uv;
    std::array<uint8_t, 4> color;
    Vector2 fromCenter;  ///< Shapes: pixels along the box's own axes.
    Vector2 halfSize;
    float mode = 0;
    float textured = 0;
    float radius = 0;  ///< Glyphs: pixels that the field's whole range spans.
    float ring = 0;    ///< Glyphs: dilation in pixels.
    float blur = 0;
    float arcStart = 0;
    float arcSweep = 1;
  };

  struct Batch {
    UiClip clip;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> mask;
    bool plain = false;   ///< No edge, glyph or mask runs through it, so a far cheaper shader will do.
    bool opaque = false;  ///< Plain, and hides what is under it: it needs no blending.
    size_t firstIndex = 0;
    size_t indexCount = 0;
  };

  /// Sets how the following shapes reach the screen.
  void Begin(const ScreenMapping& mapping, const UiClip& clip, float alpha);
  void Clear();
  /// Once the list is complete: leaves out what a later opaque box hides, so that a software renderer does not
  /// shade it. Upright boxes are cut around it; text and triangles are only left out whole. The picture stays the same.
  void HideCovered();
  /// The whole screen pixels that opaque boxes paint over, as HideCovered found them.
  const std::vector<Rect>& Covered() const { return covered_; }

  /// A texture that boxes show, and the size in screen pixels at which the largest of them would show it whole.
  struct ShownTexture {
    Texture* texture;
    Vector2 pixels;
  };
  const std::vector<ShownTexture>& ShownTextures() const { return shownTextures_; }

  /// Whether nothing of this area would be seen.
  bool IsClippedAway(const Rect& local) const;

  void AddBox(const UiBox& box);
  void AddGlyph(const UiGlyph& glyph);
  /// An anti-aliased stroke with round ends.
  void AddLine(Vector2 from, Vector2 to, float thickness, Color color);
  void AddDisc(Vector2 center, float radius, Color color);

  struct Corner {
    Vector2 position;
    Color color;
    Vector2 uv;
  };
  /// A triangle of a custom mesh, with hard edges.
  void AddTriangle(const Corner& a, const Corner& b, const Corner& c, const std::shared_ptr<Texture>& texture = {});

  /// The pixels that the triangles cover, overlaps counted again: what a software renderer shades.
  float ShadedPixels() const;

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  Vertex MakeVertex(Vector2 position, Vector2 uv, Color color, Mode mode) const;
  void NoteShown(const UiBox& box);
  /// The part of `area` that no edge of the box or the clip comes near; none when too small to be worth a draw call.
  std::optional<Rect> MiddleOf(const UiBox& box, const Rect& area) const;
  /// `joinsLast`: a plain part of the box whose plain part came just before, which shares its batch.
  void AddPartOfBox(const UiBox& box, const Rect& part, Mode mode, bool plain = false, bool joinsLast = false);
  /// A large box without a ring, in plain pieces and in pieces that get the whole shader.
  void AddSplitBox(const UiBox& box, const Rect& area, bool shaped, Mode mode);
  /// Adds triangles over the vertices that are about to follow.
  void Connect(std::initializer_list<uint32_t> corners, const std::shared_ptr<Texture>& texture, bool plain = false,
               bool joinsLast = false, const std::shared_ptr<Texture>& mask = {});
  /// Adds the four vertices of the part of an upright quad that `piece` covers, in screen pixels, and answers the
  /// first.
  uint32_t AddPieceOfQuad(uint32_t firstVertex, const Rect& piece);

  ScreenMapping mapping_;
  UiClip clip_;
  float alpha_ = 1;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  std::vector<Rect> covered_;
  std::vector<ShownTexture> shownTextures_;
};

}  // namespace orvessa
