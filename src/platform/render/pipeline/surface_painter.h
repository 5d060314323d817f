#pragma once

#include <map>
#include <span>

#include "platform/render/gl/framebuffer.h"
#include "platform/render/gl/program.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/pipeline/draw_list.h"

namespace orvessa {

/// The light of one camera's frame.
struct SceneLighting {
  Vector3 toSun = Vector3::Up();
  Color sunlight = Color::Black();
  float shadowStrength = 0;
  std::optional<SceneView> sunView;  ///< What the shadow map covers; none without shadows.
  int shadowMapSize = 0;
  bool softShadows = false;
  bool glowInAlpha = false;  ///< The target's alpha collects what blooms, instead of coverage.

  /// From the sun and the quality settings.
  static SceneLighting For(const SceneView& view) { return For(view, Light::Sun().Get()); }
  /// From this sun, if any, and the quality settings.
  static SceneLighting For(const SceneView& view, const Light* sun);
};

/// Draws the batches of a draw list with the surface shader.
class SurfacePainter {
 public:
  explicit SurfacePainter(gl::Context& context);

  /// Takes the frame that the calls below draw, and draws its shadow map, which changes the bound target.
  void Begin(const DrawList& list, const SceneLighting& lighting);
  void DrawOpaque();
  void DrawSeeThrough();
  /// The opaque objects in black, without a depth test.
  void DrawSilhouettes();

  /// Whether anything drawn since Begin() glows.
  bool DrewGlow() const { return drewGlow_; }

  /// Draws each material once in every way that a frame may draw it (shadow caster, opaque or see-through, with and
  /// without shadows, outline), so that its programs, and a software GL's own variants of them, are made now and not
  /// in the middle of a frame. Draws the shadow map as Begin() would, then binds `picture`, whose pixels are of no use
  /// afterwards.
  void WarmUp(std::span<const Material* const> materials, const SceneLighting& lighting,
              const gl::Framebuffer& picture);

 private:
  struct Variant {
    gl::Program program;
    bool knowsFrame = false;
  };

  gl::Program& Use(unsigned features);
  void SetFrameUniforms(gl::Program& program) const;
  unsigned FeaturesOf(const Batch& batch) const;
  void SetBlending(Blend blend) const;
  /// With the sun's view; leaves the shadow map bound.
  void DrawShadowMap(std::span<const Batch> casters);
  void DrawBlack(std::span<const Batch> batches, const SceneView& view);
  /// `evenIfClear` draws a see-through material that shows nothing yet.
  void DrawWithMaterial(const Batch& batch, bool evenIfClear = false);
  void DrawOutline(const Batch& batch);
  void DrawInstances(const Mesh& mesh, const Batch& batch, bool backFaces = false);

  gl::Context& context_;
  std::map<unsigned, Variant> variants_;
  gl::Object instanceBuffer_;
  gl::Framebuffer shadowMap_;
  Mesh standIn_;  ///< One triangle, that the warm-up draws in place of the meshes.
  const DrawList* list_ = nullptr;
  SceneLighting lighting_;
  bool drewGlow_ = false;
};

}  // namespace orvessa
