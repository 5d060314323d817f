#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace orvessa {

enum class Blend {
  Opaque,
  Alpha,     ///< See-through by the colour's alpha. Casts no shadow.
  Additive,  ///< Adds light: flames, sparks, halos. Casts no shadow.
};

/// How a surface looks. The colour is vertex colour x renderer tint x `color` x `texture`.
/// `MakeMaterial({.color = ..., .gloss = 0.5f})` makes a shareable one.
struct Material {
  Color color{1, 1, 1, 1};
  bool lit = true;  ///< Takes sun, ambient light and shadows.
  Blend blend = Blend::Opaque;
  float glow = 0;              ///< 0..1: shines in its own colour and blooms; adds to the vertices' glow.
  Color emission{0, 0, 0, 1};  ///< Light that is added, and blooms.
  float gloss = 0;             ///< 0..1: the sun's highlight and the sky's reflection.
  Color rim{0, 0, 0, 1};       ///< Light that is added at the silhouette.
  TexturePtr texture;
  Vector2 tiling{1, 1};
  Vector2 offset;
  bool glyphs = false;  ///< The texture is GlyphTexture(), and texture coordinates are its texels.
  int tileColumns = 1;  ///< The texture as a grid of tiles, counted from the top left; "_SelectedIndex" picks one.
  int tileRows = 1;
  TexturePtr mask;  ///< The surface shows only where this has alpha (needs a see-through blend).
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  ///< As a share of the screen's height: 0.004 is a fine line.
  bool doubleSided = false;
  bool fog = true;
  bool alwaysOnTop = false;  ///< Ignores depth (needs a see-through blend).

  /// Named numbers. The renderer obeys "_Opacity" (scales alpha), "_Glow_intensity" (adds to `glow`),
  /// "_SelectedIndex" (the tile) and "_Bend" (moves x by bend x z squared); others are only kept.
  std::vector<std::pair<std::string, float>> floats;

  /// Whether a number of this name has been set, or a colour or texture of this name exists.
  bool Has(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);

  /// "_BaseColor", "_Color" and "_InnerColor" are `color`; "_EmissionColor" and "_Outline_Color". Others throw.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);

  /// "_BaseMap" and "_MainTex" are `texture`, "_MaskTex" is `mask`. Others throw.
  TexturePtr GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, TexturePtr value);
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Material material = {}) { return std::make_shared<Material>(std::move(material)); }

/// Process-wide materials that take their colours from the vertices. Share them; do not change them.
namespace materials {
MaterialPtr Matte();
MaterialPtr Glossy();
MaterialPtr Unlit();
MaterialPtr Glowing();      ///< Lit, but bright from within: pick-ups, lamps.
MaterialPtr Glass();        ///< Lit, glossy and see-through by the vertices' alpha.
MaterialPtr Translucent();  ///< Unlit, two-sided and see-through: lines, sprites, markers.
MaterialPtr Beam();         ///< Unlit, two-sided and additive.
MaterialPtr Puff();         ///< A soft see-through dot: dust and smoke particles.
MaterialPtr Spark();        ///< A soft additive dot: fire and halos.
MaterialPtr Twinkle();      ///< An additive four-pointed star.
}  // namespace materials

}  // namespace orvessa
