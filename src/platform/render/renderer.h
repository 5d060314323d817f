#pragma once

#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace orvessa {

class DrawList;

/// Base of everything that cameras draw. It shows while it is enabled and its object is active.
class Renderer : public Component {
 public:
  Color tint{1, 1, 1, 1};  ///< Multiplies the colour. Unlike a material of its own, it costs no draw call.
  bool castsShadows = true;
  int sortingOrder = 0;  ///< Among see-through things, a higher order is drawn later whatever the distance.

  /// The material of a sub-mesh, which other renderers may share. A bad index throws.
  const MaterialPtr& SharedMaterial(int index = 0) const;
  /// The index after the last adds a material. No material means the matte one.
  void SetMaterial(MaterialPtr material, int index = 0);
  /// This renderer's own copy of a material, made at first use: change this one.
  const MaterialPtr& OwnMaterial(int index = 0);
  int MaterialCount() const { return static_cast<int>(slots_.size()); }

  virtual Bounds WorldBounds() const = 0;
  /// Adds this frame's geometry to the list.
  virtual void Submit(DrawList& list) = 0;

 protected:
  explicit Renderer(MaterialPtr material);
  /// A subclass that overrides these calls them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// A clone shares the shared materials and copies the owned ones.
  struct Slot {
    Slot() = default;
    Slot(const Slot& other);
    Slot(Slot&&) noexcept = default;
    Slot& operator=(Slot&&) noexcept = default;

    MaterialPtr material;
    bool owned = false;
  };

  std::vector<Slot> slots_;
  std::size_t registryIndex_ = 0;
};

/// The renderers that show now, in no particular order.
const std::vector<Renderer*>& EnabledRenderers();

}  // namespace orvessa
