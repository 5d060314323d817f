/*
 * Runs a fragment shader over a rectangle without any vertex buffer: the vertex shader derives the
 * four corners from the vertex number and `uArea`.
 */
#include "platform/render/gl/rectangle_shader.h"

#include <GLES3/gl3.h>

namespace orvessa::gl {
namespace {

// Vertices 0 to 3 give (0,0), (1,0), (0,1) and (1,1), the order of a triangle strip. An area with
// x 0.5 and width 0.5 spans 0 to 1 in clip space, the right half.
constexpr std::string_view kVertexShader = R"(
uniform vec4 uArea;
out vec2 vUv;
void main() {
  vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4((uArea.xy + vUv * uArea.zw) * 2.0 - 1.0, 0.0, 1.0);
})";

}  // namespace

RectangleShader::RectangleShader(Context& context, std::string_view fragment, std::string_view defines)
    : Program(context, kVertexShader, std::string("in vec2 vUv;\nout vec4 oColor;\n").append(fragment), defines),
      noAttributes_(context, ObjectKind::VertexArray) {}

void RectangleShader::Draw(Context& context, Rect area) {
  Set("uArea", Vector4{area.x, area.y, area.width, area.height});
  glBindVertexArray(noAttributes_.Id());
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  context.CountDraw();
}

void ResetState() {
  for (GLenum test : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(test);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // The masks limit clears as well as draws.
  glStencilMask(0xFF);
  glBlendEquation(GL_FUNC_ADD);
}

}  // namespace orvessa::gl
