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
  static SceneLighting For(const SceneView& view);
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

 private:
  struct Variant {
    gl::Program program;
    bool knowsFrame = false;
  };

  gl::Program& Use(unsigned features);
  void SetFrameUniforms(gl::Program& program) const;
  unsigned FeaturesOf(const Batch& batch) const;
  void SetBlending(Blend blend) const;
  void DrawBlack(std::span<const Batch> batches, const SceneView& view);
  void DrawWithMaterial(const Batch& batch);
  void DrawOutline(const Batch& batch);
  void DrawInstances(const Mesh& mesh, const Batch& batch, bool backFaces = false);

  gl::Context& context_;
  std::map<unsigned, Variant> variants_;
  gl::Object instanceBuffer_;
  gl::Framebuffer shadowMap_;
  const DrawList* list_ = nullptr;
  SceneLighting lighting_;
  bool drewGlow_ = false;
};

}  // namespace orvessa
