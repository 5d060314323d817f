#include "platform/render/pipeline/surface_painter.h"

#include <GLES3/gl3.h>

#include "platform/render/gl/rectangle_shader.h"
#include "platform/render/pipeline/surface_shader.h"
#include "platform/render/quality.h"

namespace orvessa {
namespace {

// The units differ because GL does not let a sampler2D and a sampler2DShadow read the same unit in
// one draw.
constexpr int kTextureUnit = 0;
constexpr int kMaskUnit = 1;
constexpr int kShadowUnit = 2;
// Matches aRow0 in the vertex shader: locations 0 to 4 belong to the mesh, 5 to 8 to the
// instance's three matrix rows and its tint.
constexpr GLuint kFirstInstanceLocation = 5;

/// With the default ambient light, a surface in the sun then shows about its own colour.
constexpr float kSunlightScale = 0.46f;

float Brightest(Color color) { return std::max({color.r, color.g, color.b}); }

/// A box round the near part of the view, seen from the sun. Its size is the same however the camera turns, and it
/// moves in whole texels, so that shadow edges do not crawl.
SceneView FitSunView(const SceneView& view, Quaternion sun, float distance, int texels) {
  const float halfDiagonal = view.lens.HalfHeightAt(distance) * std::hypot(1.0f, view.aspect);
  // With a distance of 50 and a half diagonal of 30, the terms are 30 and 22.5: the box is 60
  // wide, and a texel of a 1024 map covers about 0.059.
  const float radius = std::max(distance * 0.6f, halfDiagonal * 0.75f);
  const float texel = 2 * radius / static_cast<float>(texels);
  // The rounding has to happen in the sun's own axes, where x and y run along the map's texels.
  // Depth does not shift texels, so z stays as it is.
  Vector3 centre = sun.Inverse() * (view.position + view.forward * (distance / 2));
  centre = {Round(centre.x / texel) * texel, Round(centre.y / texel) * texel, centre.z};
  // The negative near clip reaches four radii back towards the sun, so that casters well in front
  // of the box's centre still throw shadows into it.
  const Lens box{.nearClip = -4 * radius, .farClip = 2 * radius, .orthographic = true, .orthographicSize = radius};
  return {sun * centre, sun, box, 1};
}

// The shader takes the larger of a linear and an exponential term, so the unused one must come out
// as 0. Linear fog from 10 to 60 gives a scale of 0.02 and an offset of -0.2, which is half fog at
// a range of 35.
Vector4 FogTerms(const Environment& environment) {
  const float density = environment.fogDensity;
  if (environment.fogMode == FogMode::Exponential) return {0, 0, density, 0};
  if (environment.fogMode == FogMode::ExponentialSquared) return {0, 0, 0, density * density};
  const float scale = 1 / std::max(environment.fogEndDistance - environment.fogStartDistance, 1e-4f);
  return {scale, -environment.fogStartDistance * scale, 0, 0};
}

/// The scale and offset that pick the material's tile.
Vector4 UvTransform(const Material& material) {
  const int columns = std::max(material.tileColumns, 1);
  const int rows = std::max(material.tileRows, 1);
  // Tiles count along the rows from the highest v downwards. In 4 columns and 2 rows, index 5 is
  // column 1 of the second row, so its corner is (1, 0) and the offset (0.25, 0). An index out of
  // range is clamped to the nearest tile.
  const int tile = ClampInt(RoundToInt(material.GetFloat("_SelectedIndex")), 0, columns * rows - 1);
  const Vector2 corner = Vector2Int{tile % columns, rows - 1 - tile / columns}.ToFloat() + material.offset;
  return {material.tiling.x / columns, material.tiling.y / rows, corner.x / columns, corner.y / rows};
}

}  // namespace

SceneLighting SceneLighting::For(const SceneView& view, const Light* sun) {
  if (!sun) return {};
  const QualitySettings& quality = QualitySettings::Get();
  SceneLighting lighting{.toSun = -sun->Object().Forward(),
                         .sunlight = sun->color * (sun->intensity * kSunlightScale),
                         .shadowStrength = sun->shadowStrength,
                         .shadowMapSize = quality.ShadowMapSize(),
                         .softShadows = quality.SoftShadows()};
  const float distance = std::min(quality.shadowDistance, view.lens.farClip);
  // An empty sunView is what turns shadows off: the map is then neither drawn nor bound, and
  // FeaturesOf() picks variants without them.
  if (sun->castsShadows && distance > 0) {
    lighting.sunView = FitSunView(view, sun->Object().Rotation(), distance, lighting.shadowMapSize);
  }
  return lighting;
}

SurfacePainter::SurfacePainter(gl::Context& context)
    : context_(context),
      instanceBuffer_(context, gl::ObjectKind::Buffer),
      standIn_(MeshData{.vertices = std::vector<Vertex>(3), .indices = {0, 1, 2}}) {}

void SurfacePainter::Begin(const DrawList& list, const SceneLighting& lighting) {
  list_ = &list;
  lighting_ = lighting;
  drewGlow_ = false;
  if (list.ShadowCasters().empty()) lighting_.sunView.reset();
  // Uniforms stay in their program from frame to frame, so each variant must be told the new
  // frame's values when Use() next meets it.
  for (auto& [features, variant] : variants_) variant.knowsFrame = false;

  const auto instances = std::as_bytes(std::span(list.Instances()));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size()), instances.data(), GL_STREAM_DRAW);
  if (lighting_.sunView) DrawShadowMap(list.ShadowCasters());
}

void SurfacePainter::DrawShadowMap(std::span<const Batch> casters) {
  gl::ResetState();
  shadowMap_.Ensure(context_,
                    {lighting_.shadowMapSize, lighting_.shadowMapSize, gl::FramebufferFormat::Layout::ShadowMap});
  shadowMap_.Bind();
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on steep slopes, so that a surface does not
  // shadow itself.
  glPolygonOffset(1.6f, 4);
  DrawBlack(casters, *lighting_.sunView);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SurfacePainter::WarmUp(std::span<const Material* const> materials, const SceneLighting& lighting,
                            const gl::Framebuffer& picture) {
  // An empty list stands for the camera's, and one instance for all.
  const DrawList none;
  const Instance instance = Instance::At(Matrix4x4::Identity());
  list_ = &none;
  lighting_ = lighting;
  for (auto& [features, variant] : variants_) variant.knowsFrame = false;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(instance), &instance, GL_STREAM_DRAW);
  const Batch any{.mesh = &standIn_, .instanceCount = 1};

  // A software GL also compiles for the polygon offset that the shadow map is drawn with.
  if (lighting_.sunView) DrawShadowMap(std::span(&any, 1));

  picture.Bind();
  for (const Material* material : materials) {
    Batch batch = any;
    batch.material = material;
    gl::ResetState();
    glEnable(GL_DEPTH_TEST);
    if (material->blend == Blend::Opaque) {
      glDepthFunc(GL_LEQUAL);
    } else {
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glDepthFunc(material->alwaysOnTop ? GL_ALWAYS : GL_LEQUAL);
      SetBlending(material->blend);
    }
    // Things beyond the shadow map's reach have no shadows.
    for (const bool withinShadowMap : {false, true}) {
      if (withinShadowMap && !(material->lit && lighting_.sunView)) continue;
      batch.withinShadowMap = withinShadowMap;
      // A material that starts out clear would otherwise return early, and its program would be
      // made only once it fades in.
      DrawWithMaterial(batch, /*evenIfClear=*/true);
      DrawOutline(batch);
    }
  }
  drewGlow_ = false;
  // The list is a local of this function, so the pointer must not outlast it.
  list_ = nullptr;
}

void SurfacePainter::DrawOpaque() {
  gl::ResetState();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  for (const Batch& batch : list_->Opaque()) {
    // The surface goes first: its depth then hides the part of the outline's hull that lies behind
    // it.
    DrawWithMaterial(batch);
    DrawOutline(batch);
  }
}

void SurfacePainter::DrawSeeThrough() {
  gl::ResetState();
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  for (const Batch& batch : list_->SeeThrough()) {
    glDepthFunc(batch.material->alwaysOnTop ? GL_ALWAYS : GL_LEQUAL);
    SetBlending(batch.material->blend);
    // Nothing writes depth here, so the order is the reverse of DrawOpaque()'s: the surface blends
    // over its hull.
    DrawOutline(batch);
    DrawWithMaterial(batch);
  }
}

void SurfacePainter::DrawSilhouettes() {
  gl::ResetState();
  DrawBlack(list_->Opaque(), list_->View());
}

// Makes the variant on first use and leaves it current. The reference stays good when more
// variants are added, as a std::map does not move its elements.
gl::Program& SurfacePainter::Use(unsigned features) {
  auto found = variants_.find(features);
  if (found == variants_.end()) {
    gl::Program program(context_, kSurfaceVertexShader, kSurfaceFragmentShader, SurfaceDefines(features));
    found = variants_.emplace(features, Variant{std::move(program)}).first;
  }
  Variant& variant = found->second;
  variant.program.Use();
  if (!std::exchange(variant.knowsFrame, true)) SetFrameUniforms(variant.program);
  return variant.program;
}

void SurfacePainter::SetFrameUniforms(gl::Program& program) const {
  const Environment& environment = Environment::Get();
  const LightBands ambient = environment.Ambient();
  const LightBands mirror = environment.customReflection.value_or(environment.Surroundings());
  program.Set("uViewProjection", list_->View().viewProjection);
  program.Set("uEye", list_->View().position);
  program.Set("uToSun", lighting_.toSun);
  program.Set("uSun", lighting_.sunlight);
  program.Set("uAmbientAbove", ambient.above);
  program.Set("uAmbientAround", ambient.around);
  program.Set("uAmbientBelow", ambient.below);
  // The strength of the reflection travels in the alpha, which the fragment shader multiplies into
  // its mirror share.
  program.Set("uMirrorAbove", mirror.above.WithAlpha(environment.reflectionIntensity));
  program.Set("uMirrorAround", mirror.around.WithAlpha(environment.reflectionIntensity));
  program.Set("uMirrorBelow", mirror.below.WithAlpha(environment.reflectionIntensity));
  program.Set("uFog", FogTerms(environment));
  program.Set("uFogColor", environment.fogColor);
  program.Set("uGlowInAlpha", lighting_.glowInAlpha ? 1.0f : 0.0f);
  program.Set("uTexture", kTextureUnit);
  program.Set("uMask", kMaskUnit);
  program.Set("uShadowMap", kShadowUnit);
  if (!lighting_.sunView) return;
  const float texel = 1.0f / static_cast<float>(lighting_.shadowMapSize);
  program.Set("uToShadowMap", lighting_.sunView->viewProjection);
  program.Set("uShadowTexel", texel);
  // The width of one shadow texel in world units; the vertex shader moves the lookup that far
  // along the normal, against self-shadowing.
  program.Set("uShadowOffset", 2 * lighting_.sunView->lens.orthographicSize * texel);
  program.Set("uShadowStrength", lighting_.shadowStrength);
}

// For example, a lit, textured, opaque material with soft shadows and nothing else gives 1 + 2 + 4
// + 16 = 23.
unsigned SurfacePainter::FeaturesOf(const Batch& batch) const {
  const Material& material = *batch.material;
  unsigned features = 0;
  if (material.lit) features |= kSurfaceLit;
  if (batch.withinShadowMap && lighting_.sunView) {
    features |= kSurfaceShadows | (lighting_.softShadows ? kSurfaceSoftShadows : 0u);
  }
  if (material.gloss > 0 || Brightest(material.rim) > 0) features |= kSurfaceShine;
  if (material.texture) features |= material.glyphs ? kSurfaceGlyphs : kSurfaceTexture;
  if (material.mask) features |= kSurfaceMask;
  if (material.fog && Environment::Get().fog) features |= kSurfaceFog;
  if (material.blend == Blend::Alpha) features |= kSurfaceAlpha;
  if (material.blend == Blend::Additive) features |= kSurfaceAdditive;
  return features;
}

void SurfacePainter::SetBlending(Blend blend) const {
  if (blend == Blend::Additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    // The shader has already multiplied the colour by its alpha, hence GL_ONE. Where alpha
    // collects glow, a surface only covers what is behind it: an alpha of 0.25 over a glow of 0.8
    // leaves 0.6. Where it holds coverage, the result is 0.25 + 0.6 = 0.85.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, lighting_.glowInAlpha ? GL_ZERO : GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
  }
}

void SurfacePainter::DrawBlack(std::span<const Batch> batches, const SceneView& view) {
  // Must follow Use(), which may just have set the camera's matrix. Shadow casters and silhouettes
  // share this program, each with their own view.
  Use(kSurfaceSilhouette).Set("uViewProjection", view.viewProjection);
  for (const Batch& batch : batches) DrawInstances(*batch.mesh, batch);
}

void SurfacePainter::DrawWithMaterial(const Batch& batch, bool evenIfClear) {
  const Material& material = *batch.material;
  const Color color = material.color.WithAlpha(material.color.a * material.GetFloat("_Opacity", 1));
  // Returns before the glow is noted, so that an invisible material does not count in DrewGlow().
  if (material.blend != Blend::Opaque && color.a <= 0 && !evenIfClear) return;
  const float glow = material.glow + material.GetFloat("_Glow_intensity") + Brightest(material.emission);
  drewGlow_ = drewGlow_ || glow > 0 || batch.mesh->Glows();

  if (material.texture) material.texture->Bind(context_, kTextureUnit);
  if (material.mask) material.mask->Bind(context_, kMaskUnit);
  if (lighting_.sunView) shadowMap_.BindTexture(kShadowUnit);
  gl::Program& program = Use(FeaturesOf(batch));
  program.Set("uColor", color);
  program.Set("uGlow", glow);
  program.Set("uEmission", material.emission);
  program.Set("uGloss", material.gloss);
  program.Set("uRim", material.rim);
  // Letters get their edge in the fragment shader, not from a hull; a clear colour has no alpha
  // and so draws none.
  program.Set("uGlyphEdge", material.outlineWidth > 0 ? material.outlineColor : Color::Clear());
  program.Set("uBend", material.GetFloat("_Bend"));
  program.Set("uUvTransform", UvTransform(material));
  DrawInstances(*batch.mesh, batch);
}

void SurfacePainter::DrawOutline(const Batch& batch) {
  const Material& material = *batch.material;
  if (material.outlineWidth <= 0 || material.glyphs || !QualitySettings::Get().outlines) return;
  gl::Program& program = Use(kSurfaceOutline | (FeaturesOf(batch) & (kSurfaceFog | kSurfaceAlpha | kSurfaceAdditive)));
  program.Set("uColor", material.outlineColor);
  program.Set("uBend", material.GetFloat("_Bend"));
  // Clip space is 2 high, so the width is a share of the picture's height. A width of 0.005 at an
  // aspect of 2 gives (0.005, 0.01), equally thick both ways in pixels.
  program.Set("uOutlineSize", Vector2{1 / list_->View().aspect, 1} * (2 * material.outlineWidth));
  DrawInstances(batch.mesh->Hull(), batch, /*backFaces=*/true);
}

void SurfacePainter::DrawInstances(const Mesh& mesh, const Batch& batch, bool backFaces) {
  // A hull is never drawn double-sided, as its near side would cover the object. The warm-up's
  // shadow batch has no material, hence the test.
  const bool doubleSided = batch.material && batch.material->doubleSided && !backFaces;
  (doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
  // Front faces wind clockwise. Mirroring reverses that, and so does asking for back faces, so the
  // two together cancel out.
  glFrontFace(batch.mirrored != backFaces ? GL_CCW : GL_CW);

  const gl::VertexArray& geometry = mesh.OnGpu(context_);
  // The attribute pointers set below are recorded in the bound vertex array, so this must come
  // before them.
  geometry.Bind();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
  for (GLuint i = 0; i < sizeof(Instance) / sizeof(Vector4); ++i) {
    // The draw call takes no first instance, so the pointers start at the batch's own.
    const std::size_t offset = batch.firstInstance * sizeof(Instance) + i * sizeof(Vector4);
    glEnableVertexAttribArray(kFirstInstanceLocation + i);
    glVertexAttribDivisor(kFirstInstanceLocation + i, 1);
    glVertexAttribPointer(kFirstInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offset));
  }
  const auto [firstIndex, indexCount] = mesh.SubMeshRange(batch.subMesh);
  geometry.Draw(context_, firstIndex, indexCount, batch.instanceCount);
}

}  // namespace orvessa
