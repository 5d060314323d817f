#pragma once

#include <string>
#include <string_view>

namespace orvessa {

/// What a variant of the one surface shader does. Each draw uses the cheapest variant that serves it, because on
/// a software rasteriser the fragment shader is the cost of a frame.
enum SurfaceFeature : unsigned {
  kSurfaceLit = 1 << 0,
  kSurfaceShadows = 1 << 1,
  kSurfaceSoftShadows = 1 << 2,
  kSurfaceShine = 1 << 3,
  kSurfaceTexture = 1 << 4,
  kSurfaceMask = 1 << 5,
  kSurfaceFog = 1 << 6,
  kSurfaceAlpha = 1 << 7,
  kSurfaceAdditive = 1 << 8,
  kSurfaceOutline = 1 << 9,
  kSurfaceGlyphs = 1 << 10,
  kSurfaceSilhouette = 1 << 11,  ///< Black; also for shadow casters, of which only the depth is kept.
};

std::string SurfaceDefines(unsigned features);
extern const std::string_view kSurfaceVertexShader;
extern const std::string_view kSurfaceFragmentShader;

}  // namespace orvessa
