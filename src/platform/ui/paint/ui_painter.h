#pragma once

#include "platform/render/gl/program.h"
#include "platform/render/gl/vertex_array.h"
#include "platform/render/render_hooks.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {

/// Sends a draw list to the GPU, one draw call a batch. One for each GL context.
class UiPainter {
 public:
  explicit UiPainter(gl::Context& context);

  void Paint(const UiDrawList& list, const OverlayPass& pass);

 private:
  gl::Program& ProgramFor(const UiDrawList::Batch& batch);

  gl::Program full_, fullWithPicture_, plain_, plainWithPicture_, fullMasked_, plainMasked_;
  gl::VertexArray vertices_;
};

}  // namespace orvessa
