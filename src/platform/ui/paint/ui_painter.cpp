/*
 * Draws a finished UiDrawList with OpenGL ES: vertices and indices are uploaded once, and each
 * batch then draws its range of indices in list order. For each batch Paint sets blending, one of
 * six shader programs, and the clip as a scissor plus mask uniforms. Binding a picture can disturb
 * the GL state, so the shared part of it is set again after each such bind.
 */
#include "platform/ui/paint/ui_painter.h"

#include <GLES3/gl3.h>

#include "platform/render/glyph_texture.h"
#include "platform/ui/paint/ui_shader.h"

namespace orvessa {
namespace {

// Separate units, so that glyphs, picture and mask can be bound at the same time.
constexpr int kGlyphUnit = 0;
constexpr int kPictureUnit = 1;
constexpr int kMaskUnit = 2;

using Vertex = UiDrawList::Vertex;

void ApplyClip(gl::Program& program, const UiClip& clip) {
  const int left = RoundToInt(clip.bounds.x), bottom = RoundToInt(clip.bounds.y);
  // The size is the difference of rounded edges, so neighbouring clips meet: 10.4 to 20.6 becomes
  // 10 to 21.
  glScissor(left, bottom, RoundToInt(clip.bounds.Max().x) - left, RoundToInt(clip.bounds.Max().y) - bottom);
  const Vector2 center = clip.shape.Center(), halfSize = clip.shape.Size() / 2;
  program.Set("uMaskBox", Vector4{center.x, center.y, halfSize.x, halfSize.y});
  // The second value is -1 for an inverted mask, 1 for a round one and 0 for none.
  program.Set("uMaskStyle", Vector2{clip.radius, clip.inverted ? -1.0f : clip.HasShape() ? 1.0f : 0.0f});
}

}  // namespace

// Attributes of four floats starting at `position` and `fromCenter` also read the field that
// follows, so the order of fields in Vertex matters.
UiPainter::UiPainter(gl::Context& context)
    : full_(context, kUiVertexShader, kUiFragmentShader),
      fullWithPicture_(context, kUiVertexShader, kUiFragmentShader, "#define PICTURE"),
      plain_(context, kUiVertexShader, kUiPlainFragmentShader),
      plainWithPicture_(context, kUiVertexShader, kUiPlainFragmentShader, "#define PICTURE"),
      fullMasked_(context, kUiVertexShader, kUiFragmentShader, "#define PICTURE\n#define MASK"),
      plainMasked_(context, kUiVertexShader, kUiPlainFragmentShader, "#define PICTURE\n#define MASK"),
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
      if (batch.mask) batch.mask->Bind(pass.gl, kMaskUnit);
      stateIsSet = false;
    }
    // True for the first batch and after each picture; otherwise the state still holds.
    if (!std::exchange(stateIsSet, true)) {
      GlyphTexture()->Bind(pass.gl, kGlyphUnit);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_SCISSOR_TEST);
      vertices_.Bind();
    }
    (batch.opaque ? glDisable : glEnable)(GL_BLEND);
    gl::Program& program = ProgramFor(batch);
    program.Use();
    // Uniforms belong to a program, so they are set after Use.
    program.Set("uScreenSize", Vector2Int{pass.width, pass.height}.ToFloat());
    program.Set("uGlyphs", kGlyphUnit);
    program.Set("uPicture", kPictureUnit);
    program.Set("uMask", kMaskUnit);
    ApplyClip(program, batch.clip);
    vertices_.Draw(pass.gl, batch.firstIndex, batch.indexCount);
  }
}

gl::Program& UiPainter::ProgramFor(const UiDrawList::Batch& batch) {
  // A mask counts only together with a picture.
  if (batch.mask && batch.texture) return batch.plain ? plainMasked_ : fullMasked_;
  if (batch.plain) return batch.texture ? plainWithPicture_ : plain_;
  return batch.texture ? fullWithPicture_ : full_;
}

}  // namespace orvessa
