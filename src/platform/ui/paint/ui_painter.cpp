#include "platform/ui/paint/ui_painter.h"

#include <GLES3/gl3.h>

#include "platform/render/glyph_texture.h"
#include "platform/ui/paint/ui_shader.h"

namespace orvessa {
namespace {

constexpr int kGlyphUnit = 0;
constexpr int kPictureUnit = 1;

using Vertex = UiDrawList::Vertex;

}  // namespace

UiPainter::UiPainter(gl::Context& context)
    : program_(context, kUiVertexShader, kUiFragmentShader),
      vertices_(context, sizeof(Vertex),
                {{4, offsetof(Vertex, position)},
                 {4, offsetof(Vertex, color), gl::AttributeType::NormalizedByte},
                 {4, offsetof(Vertex, fromCenter)},
                 {4, offsetof(Vertex, mode)},
                 {3, offsetof(Vertex, blur)}}) {}

void UiPainter::Paint(const UiDrawList& list, const OverlayPass& pass) {
  if (list.Batches().empty()) return;
  vertices_.Upload(std::as_bytes(std::span(list.Vertices())), list.Indices());

  bool stateIsSet = false;
  for (const UiDrawList::Batch& batch : list.Batches()) {
    if (batch.texture) {
      // Binding may paint a render texture, which changes the state and must not be scissored.
      glDisable(GL_SCISSOR_TEST);
      batch.texture->Bind(pass.gl, kPictureUnit);
      stateIsSet = false;
    }
    if (!std::exchange(stateIsSet, true)) {
      GlyphTexture()->Bind(pass.gl, kGlyphUnit);
      program_.Use();
      program_.Set("uScreenSize", Vector2Int{pass.width, pass.height}.ToFloat());
      program_.Set("uGlyphs", kGlyphUnit);
      program_.Set("uPicture", batch.texture ? kPictureUnit : kGlyphUnit);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_SCISSOR_TEST);
      vertices_.Bind();
    }
    ApplyClip(batch.clip);
    vertices_.Draw(pass.gl, batch.firstIndex, batch.indexCount);
  }
}

void UiPainter::ApplyClip(const UiClip& clip) {
  const int left = RoundToInt(clip.bounds.x), bottom = RoundToInt(clip.bounds.y);
  glScissor(left, bottom, RoundToInt(clip.bounds.Max().x) - left, RoundToInt(clip.bounds.Max().y) - bottom);
  const Vector2 center = clip.shape.Center(), halfSize = clip.shape.Size() / 2;
  program_.Set("uMaskBox", Vector4{center.x, center.y, halfSize.x, halfSize.y});
  program_.Set("uMaskStyle", Vector2{clip.radius, clip.inverted ? -1.0f : clip.HasShape() ? 1.0f : 0.0f});
}

}  // namespace orvessa
