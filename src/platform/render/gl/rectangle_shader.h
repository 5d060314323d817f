#pragma once

#include <string_view>

#include "platform/math/geometry.h"
#include "platform/render/gl/program.h"

namespace orvessa::gl {

/// A fragment shader that runs over a rectangle of the target. It gets `in vec2 vUv` (0..1) and writes `oColor`.
class RectangleShader : public Program {
 public:
  RectangleShader(Context& context, std::string_view fragment, std::string_view defines = {});

  /// With the program in use, covers `area` (0..1 of the viewport).
  void Draw(Context& context, Rect area = {0, 0, 1, 1});

 private:
  Object noAttributes_;
};

/// Turns off depth and stencil tests, scissor, culling and blending, and allows all writes.
void ResetState();

}  // namespace orvessa::gl
