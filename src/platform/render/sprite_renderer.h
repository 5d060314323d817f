#pragma once

#include "platform/render/renderer.h"

namespace orvessa {

/// A flat picture in its object's x-y plane, read from -z. Its colour is the renderer's `tint`.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  Vector2 size{1, 1};  ///< Metres, about the object's origin.
  bool facesCamera = false;

  const TexturePtr& Sprite() const { return SharedMaterial()->texture; }
  void SetSprite(TexturePtr sprite) { OwnMaterial()->texture = std::move(sprite); }

  Bounds WorldBounds() const override;
  void Submit(DrawList& list) override;
};

/// Adds a child that shows a soft additive glow of this diameter: the halo of a pick-up or a lamp.
SpriteRenderer& AddHalo(SceneObject& parent, Color color, float diameter);

}  // namespace orvessa
