/*
 * Turns a rendered picture into its final form on a texture or the window, with optional glow,
 * vignette and edge smoothing. Draw directs the work: SpreadGlow first prepares a small blurred
 * image, then one variant of the composing shader combines it with the picture. Smoothing for the
 * window takes a detour through an intermediate target at the picture's own size, which a plain
 * copy then scales. The passes share GL's bindings, so their order matters: texture unit 0 holds
 * the current source and unit 1 the glow.
 */
#include "platform/render/pipeline/compositor.h"

#include <GLES3/gl3.h>

namespace orvessa {
namespace {

// Weighting by alpha leaves black wherever the picture does not glow. Four spread reads are
// averaged so that small bright spots are less likely to fall between samples.
constexpr std::string_view kExtractShader = R"(
uniform sampler2D uPicture;
uniform vec2 uStep;
vec3 Glow(float x, float y) {
  vec4 pixel = texture(uPicture, vUv + vec2(x, y) * uStep);
  return pixel.rgb * pixel.a;
}
void main() { oColor = vec4(0.25 * (Glow(-1.0, -1.0) + Glow(1.0, -1.0) + Glow(-1.0, 1.0) + Glow(1.0, 1.0)), 1.0); })";

// A bell of eleven texels in six bilinear reads.
constexpr std::string_view kBlurShader = R"(
uniform sampler2D uPicture;
uniform vec2 uStep;
vec4 Pair(float texels) { return texture(uPicture, vUv + uStep * texels) + texture(uPicture, vUv - uStep * texels); }
void main() { oColor = 0.25 * Pair(0.65) + 0.175 * Pair(2.45) + 0.075 * Pair(4.4); })";

// Glow is added weakly where the picture itself glows: at alpha 1 only a fifth remains. The
// vignette's `reach` is 1 in the corners and 0.5 at the middle of an edge, so after squaring, the
// edge darkens a quarter as much. A `uLeastAlpha` of 1 makes the output opaque and the division
// for straight alpha a division by 1; at 0, the floor of 0.004 prevents dividing by zero.
constexpr std::string_view kCompositeShader = R"(
uniform sampler2D uPicture, uGlow;
uniform float uBloom, uVignette, uLeastAlpha;
#ifdef SMOOTH_EDGES
uniform vec2 uStep;
vec4 Read(vec2 texels) { return texture(uPicture, vUv + texels * uStep); }
// The pixel's four corners give the slope of the colour. Averaging across that slope, along the edge, evens its steps.
vec4 Pixel() {
  const vec3 kWeights = vec3(0.35, 0.45, 0.2);
  float rising = dot(Read(vec2(0.5, 0.5)).rgb - Read(vec2(-0.5, -0.5)).rgb, kWeights);
  float falling = dot(Read(vec2(0.5, -0.5)).rgb - Read(vec2(-0.5, 0.5)).rgb, kWeights);
  vec2 along = vec2(falling - rising, rising + falling);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.03), -2.0, 2.0);
  return 0.5 * (Read(along * 0.4) + Read(along * -0.4));
}
#else
vec4 Pixel() { return texture(uPicture, vUv); }
#endif
void main() {
  vec4 color = Pixel();
#ifdef BLOOM
  color.rgb += texture(uGlow, vUv).rgb * uBloom * (1.0 - 0.8 * color.a);
#endif
#ifdef STRAIGHT_ALPHA
  color.rgb /= max(max(color.a, uLeastAlpha), 0.004);
#endif
  vec2 fromCentre = vUv - 0.5;
  float reach = 2.0 * dot(fromCentre, fromCentre);
  oColor = vec4(color.rgb * (1.0 - uVignette * reach * reach), max(color.a, uLeastAlpha));
})";

constexpr std::string_view kCopyShader = R"(
uniform sampler2D uPicture;
void main() { oColor = texture(uPicture, vUv); })";

/// The glow's texture is this high or wide whatever the screen, so that bloom always spreads equally far.
constexpr float kGlowLongSide = 150;
constexpr float kBloomScale = 0.75f;
/// Picture pixels around each scaled pixel that its bilinear read takes, with a margin for rounding.
constexpr float kScalingReach = 1.5f;

}  // namespace

// GL keeps the viewport when the framebuffer changes, so both are set together and `size` must be
// that of the target.
void BindTarget(const gl::Framebuffer* target, Vector2Int size) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Id() : 0);
  glViewport(0, 0, size.x, size.y);
}

Compositor::Compositor(gl::Context& context)
    : context_(context), extract_(context, kExtractShader), blur_(context, kBlurShader), copy_(context, kCopyShader) {}

void Compositor::Draw(const gl::Framebuffer& picture, const gl::Framebuffer* destination, Vector2Int destinationSize,
                      const CompositeOptions& options) {
  gl::ResetState();
  picture.Resolve();
  const Vector2Int size{picture.Format().width, picture.Format().height};
  // The filter runs at the picture's own size, which has a fraction of the screen's pixels.
  const bool scalesAfterwards = options.smoothEdges && !options.toTexture;
  if (scalesAfterwards) smoothed_.Ensure(context_, {size.x, size.y});
  // Must come before the target, blending and unit 0 are set up below, since the glow's passes
  // bind their own targets and sources and have to overwrite, not blend.
  if (options.bloom > 0) {
    SpreadGlow(picture);
    glow_[0].BindTexture(1);
  }
  BindTarget(scalesAfterwards ? &smoothed_ : destination, scalesAfterwards ? size : destinationSize);
  if (options.seeThrough && !options.toTexture) {
    glEnable(GL_BLEND);
    // The colours already contain their alpha, so they are added in full. GL_SRC_ALPHA here would
    // apply it twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  picture.BindTexture(0);
  gl::RectangleShader& shader = ShaderFor(options);
  shader.Use();
  shader.Set("uGlow", 1);
  shader.Set("uBloom", options.bloom * kBloomScale);
  shader.Set("uVignette", options.vignette);
  shader.Set("uLeastAlpha", options.seeThrough ? 0.0f : 1.0f);
  shader.Set("uStep", Vector2{1.0f / size.x, 1.0f / size.y});
  if (!scalesAfterwards) return DrawWithin(shader, options.area, options.shown);

  // The scaling reads the filtered picture only under the parts that are shown.
  smoothedParts_.clear();
  // `area` in the destination's pixels. With a 960 x 540 picture filling 1920 x 1080, `toPicture`
  // is 0.5 each way, and a part from (100, 100) to (300, 200) becomes (50, 50) to (150, 100)
  // before it is widened.
  const Rect place{options.area.x * destinationSize.x, options.area.y * destinationSize.y,
                   options.area.width * destinationSize.x, options.area.height * destinationSize.y};
  const Vector2 toPicture{size.x / place.width, size.y / place.height};
  for (const Rect& part : options.shown) {
    const Rect inPicture =
        Rect::FromMinMax(Scale(part.Min() - place.Min(), toPicture), Scale(part.Max() - place.Min(), toPicture));
    smoothedParts_.push_back(inPicture.Grown(Vector2::One() * kScalingReach));
  }
  // Fills the intermediate target from edge to edge; `area` applies only to the copy afterwards.
  // If `shown` is empty, so is this list, and the whole picture is filtered.
  DrawWithin(shader, {0, 0, 1, 1}, smoothedParts_);

  BindTarget(destination, destinationSize);
  smoothed_.BindTexture(0);
  copy_.Use();
  DrawWithin(copy_, options.area, options.shown);
}

void Compositor::DrawWithin(gl::RectangleShader& shader, Rect area, std::span<const Rect> parts) {
  // An empty list means no restriction, not that nothing is drawn.
  if (parts.empty()) return shader.Draw(context_, area);
  glEnable(GL_SCISSOR_TEST);
  for (const Rect& part : parts) {
    // Rounds outwards, so partly covered pixels are included.
    const Vector2Int low{FloorToInt(part.x), FloorToInt(part.y)};
    const Vector2Int high{CeilToInt(part.Max().x), CeilToInt(part.Max().y)};
    // GL rejects a scissor box of negative size, and an empty one would draw nothing.
    if (high.x <= low.x || high.y <= low.y) continue;
    glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
    // Draws the same rectangle each time, so the scissor clips the picture without shifting it.
    // Overlapping parts would blend their common pixels twice.
    shader.Draw(context_, area);
  }
  glDisable(GL_SCISSOR_TEST);
}

gl::RectangleShader& Compositor::ShaderFor(const CompositeOptions& options) {
  std::string defines;
  if (options.toTexture) defines += "#define STRAIGHT_ALPHA\n";
  if (options.bloom > 0) defines += "#define BLOOM\n";
  if (options.smoothEdges) defines += "#define SMOOTH_EDGES\n";
  // The defines serve as both key and shader prefix, so a variant is built at its first use and
  // then found again. References into a std::map stay valid as more variants join.
  return variants_.try_emplace(defines, context_, kCompositeShader, defines).first->second;
}

void Compositor::SpreadGlow(const gl::Framebuffer& picture) {
  const Vector2 pictureSize = Vector2Int{picture.Format().width, picture.Format().height}.ToFloat();
  // Scales the longer side to 150: 1920 x 1080 becomes 150 x 84. The lower limit of 1 keeps a very
  // narrow picture from rounding to no texels.
  const Vector2 size = Max(pictureSize * (kGlowLongSide / std::max(pictureSize.x, pictureSize.y)), Vector2::One());
  for (gl::Framebuffer& target : glow_) target.Ensure(context_, {RoundToInt(size.x), RoundToInt(size.y)});

  const auto pass = [&](gl::RectangleShader& shader, const gl::Framebuffer& from, const gl::Framebuffer& to,
                        Vector2 texels) {
    to.Bind();
    from.BindTexture(0);
    shader.Use();
    shader.Set("uStep", Vector2{texels.x / size.x, texels.y / size.y});
    shader.Draw(context_);
  };
  // A quarter texel each way puts the four reads at the centres of the glow texel's quarters.
  pass(extract_, picture, glow_[0], {0.25f, 0.25f});
  // Blurring along x and then y gives a two-dimensional spread for twelve reads per texel. Two
  // targets alternate because a pass cannot read the texture it draws to.
  pass(blur_, glow_[0], glow_[1], Vector2::Right());
  pass(blur_, glow_[1], glow_[0], Vector2::Up());
}

}  // namespace orvessa
