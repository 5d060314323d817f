#pragma once

#include <optional>
#include <string>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace orvessa {

struct WorldText {
  std::string text;  ///< May hold colour, size and bold tags.
  float size = 1;    ///< Metres to the em.
  bool bold = true;
  bool rightToLeft = false;    ///< Characters advance leftwards in stored order.
  float maxWidth = kInfinity;  ///< Metres; longer lines wrap.

  bool operator==(const WorldText&) const = default;
};

/// 3D text, centred on its object in the x-y plane and read from -z. It stays sharp at any distance.
/// Its colour is the renderer's `tint`; a material's outline colour and any `outlineWidth` above 0 edge the letters.
class TextRenderer : public Renderer {
 public:
  using Settings = WorldText;
  explicit TextRenderer(WorldText content = {});

  WorldText content;
  bool facesCamera = false;

  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;

 private:
  const Mesh& Glyphs() const;

  mutable Mesh glyphs_;
  mutable std::optional<WorldText> built_;
};

}  // namespace orvessa
