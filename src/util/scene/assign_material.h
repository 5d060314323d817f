#pragma once

#include "platform/render/renderer.h"

namespace orvessa::util {

/// An aid for building templates: gives many renderers one material. It removes itself once the scene runs.
class AssignMaterial : public Component {
 public:
  MaterialPtr material;
  std::vector<Ref<Renderer>> renderers;

  /// Call it from the template.
  void Replace() const {
    for (const auto& renderer : renderers) renderer->SetMaterial(material);
  }

 private:
  void OnCreate() override { Destroy(); }
};

}  // namespace orvessa::util
