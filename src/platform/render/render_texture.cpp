/*
 * Paints textures on the GPU as late as possible. Clear and Stamp only queue their work, and
 * ShowAt only changes the wanted size. Bind and ReadPixels go through Target, which calls Paint
 * when work is queued, the size has changed or the target belongs to another context. Paint clears
 * first, then stamps in the order asked, and empties the queue as it goes. Since this can happen
 * in the middle of other drawing, SavedDrawState puts the GL state it has saved back afterwards.
 */
#include "platform/render/render_texture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/render/gl/program.h"

namespace orvessa {
namespace {

/// Draws quads given in 0..1 of the target, each showing the whole brush.
struct StampShader : gl::Program {
  // With uWhiten at 1 the maximum lifts red, green and blue to white; the 0 in the last place
  // leaves the brush's alpha alone.
  explicit StampShader(gl::Context& context)
      : Program(context, R"(
layout(location = 0) in vec4 aPositionUv;
out vec2 vUv;
void main() {
  vUv = aPositionUv.zw;
  gl_Position = vec4(aPositionUv.xy * 2.0 - 1.0, 0.0, 1.0);
})",
                R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uBrush;
uniform float uWhiten;
void main() { oColor = max(texture(uBrush, vUv), vec4(vec3(uWhiten), 0.0)); })") {}
};

// The shader reads this as one vec4, position in xy and uv in zw, so the fields must keep their
// order and stay plain floats.
struct QuadVertex {
  Vector2 position, uv;
};

/// Lets a texture be painted in the middle of someone else's drawing.
class SavedDrawState {
 public:
  // Saves first, then switches off what would spoil painting: a scissor or colour mask left by the
  // caller would cut even the clear, and culling could drop the quads.
  SavedDrawState() {
    for (std::size_t i = 0; i < kValues.size(); ++i) glGetIntegerv(kValues[i], &values_[i]);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) switches_[i] = glIsEnabled(kSwitches[i]);
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_.data());
    for (GLenum name : kSwitches) glDisable(name);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0 + kSpareUnit);
  }
  // A copy would restore the state a second time, at the wrong moment.
  SavedDrawState(const SavedDrawState&) = delete;
  ~SavedDrawState() {
    glBindFramebuffer(GL_FRAMEBUFFER, values_[0]);
    glUseProgram(values_[1]);
    glBindVertexArray(values_[2]);
    glBlendFuncSeparate(values_[3], values_[4], values_[5], values_[6]);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) (switches_[i] ? glEnable : glDisable)(kSwitches[i]);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
  }

  static constexpr int kSpareUnit = 15;

 private:
  // The destructor reads the saved values by position, so a change of order here needs the same
  // change there.
  static constexpr std::array<GLenum, 7> kValues{GL_FRAMEBUFFER_BINDING, GL_CURRENT_PROGRAM, GL_VERTEX_ARRAY_BINDING,
                                                 GL_BLEND_SRC_RGB,       GL_BLEND_DST_RGB,   GL_BLEND_SRC_ALPHA,
                                                 GL_BLEND_DST_ALPHA};
  static constexpr std::array<GLenum, 3> kSwitches{GL_BLEND, GL_SCISSOR_TEST, GL_CULL_FACE};

  std::array<GLint, kValues.size()> values_{};
  std::array<GLboolean, kSwitches.size()> switches_{};
  std::array<GLint, 4> viewport_{};
  std::array<GLboolean, 4> colorMask_{};
};

}  // namespace

RenderTexture::RenderTexture(int width, int height, PixelFormat format)
    : shapeWidth_(width), shapeHeight_(height), width_(width), height_(height), format_(format) {
  if (width <= 0 || height <= 0) throw std::invalid_argument(fmt::format("A texture cannot be {} x {}", width, height));
}

void RenderTexture::Bind(gl::Context& context, int unit) const { Target(context).BindTexture(unit); }

// A 300 x 600 shape shown at 100 x 100 needs a third of its size, the larger of 100/300 and
// 100/600. That makes the longer side 200, which rounds up to 224 with a step of 32, so the
// texture becomes 112 x 224.
void RenderTexture::ShowAt(Vector2 pixels) {
  // Written as a negation so that NaN is turned away along with zero and negative sizes.
  if (!followShown || !(pixels.x > 0 && pixels.y > 0)) return;
  const int step = std::max(followShown->step, 1), least = std::max(followShown->least, 1);
  const int most = std::max(followShown->most, least);
  const auto longest = static_cast<float>(std::max(shapeWidth_, shapeHeight_));
  // Enough texels along both axes, for a picture that is shown stretched.
  const float wanted =
      std::max(pixels.x / static_cast<float>(shapeWidth_), pixels.y / static_cast<float>(shapeHeight_));
  // Capping before the cast keeps a huge size from overflowing the int. Rounding up can pass the
  // cap again, as 100 becomes 128 with a step of 32, hence the clamp below.
  const float steps = std::ceil(std::min(wanted * longest, static_cast<float>(most)) / static_cast<float>(step));
  const int side = std::clamp(static_cast<int>(steps) * step, least, most);
  // The short side of a very thin shape could round to 0, which no GPU target may have.
  width_ = std::max(1, RoundToInt(side * shapeWidth_ / longest));
  height_ = std::max(1, RoundToInt(side * shapeHeight_ / longest));
}

void RenderTexture::Clear(Color color) {
  // The clear would cover these stamps anyway, so they need not be drawn.
  pendingStamps_.clear();
  pendingClear_ = color;
}

void RenderTexture::Stamp(TexturePtr brush, Rect area) { Stamp(std::move(brush), std::span(&area, 1)); }

void RenderTexture::Stamp(TexturePtr brush, std::span<const Rect> areas) {
  // Sampling the texture that is being drawn to has no defined result in GL. This check comes
  // before the one for empty areas, so a bad brush throws even with nothing to paint.
  if (!brush || brush.get() == this) throw std::invalid_argument("A stamp needs another texture as its brush");
  if (areas.empty()) return;
  pendingStamps_.push_back({std::move(brush), {areas.begin(), areas.end()}});
}

const gl::Framebuffer& RenderTexture::Target(gl::Context& context) const {
  const bool resized = target_.Format().width != width_ || target_.Format().height != height_;
  if (!target_.LivesIn(context) || resized || pendingClear_ || !pendingStamps_.empty()) Paint(context);
  return target_;
}

Bitmap RenderTexture::ReadPixels(gl::Context& context) const {
  // Covers the binding of the target below, which would otherwise stay bound for the caller.
  const SavedDrawState saved;
  Target(context).Bind();
  Bitmap picture(width_, height_);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes().data());
  return picture;
}

void RenderTexture::Paint(gl::Context& context) const {
  using Layout = gl::FramebufferFormat::Layout;
  const SavedDrawState saved;
  const bool isMask = format_ == PixelFormat::Alpha8;
  target_.Ensure(context, {width_, height_, isMask ? Layout::Mask : Layout::Color});
  target_.Bind();
  // Taking the request out also marks it as done; left in place, it would wipe the texture at each
  // use.
  if (const auto color = std::exchange(pendingClear_, std::nullopt)) {
    const GLfloat value[4] = {isMask ? color->a : color->r, color->g, color->b, color->a};
    glClearBufferfv(GL_COLOR, 0, value);
  }
  // A texture that is only made, resized or cleared stops here and needs neither shader nor quads.
  if (pendingStamps_.empty()) return;

  auto& shader = context.Shared<StampShader>();
  shader.Use();
  shader.Set("uBrush", SavedDrawState::kSpareUnit);
  // Colour is weighted by the brush's alpha, but alpha itself adds up by coverage: 0.5 over 0.5
  // gives 0.5 + 0.5 * 0.5 = 0.75.
  glEnable(GL_BLEND);
  // A mask keeps its coverage in the red channel, so there the brush paints white.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader.Set("uWhiten", isMask ? 1.0f : 0.0f);
  if (!quads_.LivesIn(context)) {
    quads_ = gl::VertexArray(context, sizeof(QuadVertex), {{.components = 4, .offset = 0}});
  }
  std::vector<QuadVertex> vertices;
  std::vector<std::uint32_t> indices;
  // The queue is emptied before any brush is bound, so if two textures use each other as brushes,
  // the inner call finds no stamps waiting here and the recursion ends.
  for (const auto& [brush, areas] : std::exchange(pendingStamps_, {})) {
    vertices.clear();
    indices.clear();
    for (const Rect& area : areas) {
      const auto first = static_cast<std::uint32_t>(vertices.size());
      const float left = area.x, right = area.x + area.width, bottom = area.y, top = area.y + area.height;
      vertices.insert(
          vertices.end(),
          {{{left, top}, {0, 1}}, {{right, top}, {1, 1}}, {{right, bottom}, {1, 0}}, {{left, bottom}, {0, 0}}});
      // Two triangles for each area. GL blends them in index order, so overlapping areas build up
      // in the order given though they share a draw.
      indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    // Binding may paint the brush, if it is a render texture, and so leave another target bound.
    brush->Bind(context, SavedDrawState::kSpareUnit);
    target_.Bind();
    shader.Use();
    quads_.Upload(std::as_bytes(std::span(vertices)), indices);
    quads_.Draw(context, 0, indices.size());
  }
}

}  // namespace orvessa
