#pragma once

#include "platform/render/renderer.h"

namespace orvessa::util {

/// Sets the sorting order of the renderer beside it.
class MeshRendererOrder final : public Component {
 public:
  int Order = 0;

 private:
  void OnEnable() override { Object().Get<Renderer>().sortingOrder = Order; }
};

}  // namespace orvessa::util
