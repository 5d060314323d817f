/*
 * Draws the sky as coloured triangles around the origin, using the camera's rotation but not its
 * position. When the sky differs from the one baked last, Draw rebuilds the dome and the ornaments
 * (stars and planets); the sun's three layers are built once, straight ahead, and turned towards
 * the sun for each draw. A SkyLayer keeps its mesh as pieces with bounds, so that SeenBy can pick
 * the index ranges in view and DrawLayer can submit only those. The order of drawing matters,
 * since the dome is opaque and all that follows is blended over it.
 */
#include "platform/render/pipeline/sky_painter.h"

#include <GLES3/gl3.h>

#include <map>

#include "platform/render/gl/rectangle_shader.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa {
namespace {

// A w of 0 makes the position a direction, which no translation can move. The constant clip depth
// of 0 keeps the near and far planes from cutting anything in front of the viewer.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uToClip;
uniform float uOpacity;
out vec4 vColor;
void main() {
  vec4 clip = uToClip * vec4(aPosition, 0.0);
  gl_Position = vec4(clip.xy, 0.0, clip.w);
  vColor = vec4(aColor.rgb, aColor.a * uOpacity);
})";

constexpr std::string_view kFragmentShader = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; })";

/// Things in the sky are modelled round the origin, facing -z, and then put one unit away in their direction.
MeshBuilder& Hang(MeshBuilder& model, float azimuth, float elevation) {
  // The move comes first, so that the turn swings the model across the sky instead of spinning it
  // in place.
  return model.Move(Vector3::Forward()).Rotate({-elevation, azimuth, 0});
}

/// A white spot whose opacity follows `alpha` from its middle (0) to its rim (1).
MeshBuilder Spot(float degrees, int rings, int sides, float (*alpha)(float)) {
  std::vector<Vector2> profile;
  // Runs from the rim inwards: 4 rings give 1, 0.75, 0.5, 0.25 and 0. Painting comes before
  // scaling because `alpha` expects these lengths. The later scale makes `degrees` the spot's
  // radius as seen from one unit away.
  for (int ring = rings; ring >= 0; --ring) profile.push_back({static_cast<float>(ring) / rings, 0});
  return shapes::Lathe(profile, sides)
      .Paint([&](const Vertex& vertex) { return Color{1, 1, 1, alpha(vertex.position.Length())}; })
      .Scale(degrees * kDegToRad)
      .Rotate({-90, 0, 0});
}

MeshBuilder Rays(float degrees, int count, float innerShare) {
  MeshBuilder rays = shapes::Star(degrees * kDegToRad, 0, count, innerShare);
  // The star already has its final size here, so the length is divided by the radius to fade from
  // 1 in the middle to 0 at the tips.
  return rays.Paint([&](const Vertex& v) { return Color{1, 1, 1, 1 - v.position.Length() / (degrees * kDegToRad)}; });
}

MeshBuilder Dome(const Sky& sky) {
  return shapes::Sphere(1, 80).InsideOut().Paint([&](const Vertex& vertex) {
    const Vector3 p = vertex.position;
    const float cloud = SmoothStep(0, 1, 0.3f + 1.5f * Noise3D({p.x * 3, p.y * 7, p.z * 3}, 5, 2));
    // The horizon stays clear, so that fog of its colour meets it without a seam.
    const float aboveHaze = Clamp01(std::abs(p.y) * 8);
    // Clouds reach their full strength at a height of 0.125; at 0.05 they have 0.4 of it.
    return Lerp(sky.GradientAt(p.y), sky.clouds, cloud * aboveHaze * sky.clouds.a).WithAlpha(1);
  });
}

MeshBuilder Stars(const Sky& sky) {
  constexpr int kStarsAllRound = 2200;
  constexpr int kSparkleEvery = 16;
  const MeshBuilder dot = Spot(0.2f, 1, 4, [](float reach) { return 1.5f * (1 - reach); });
  const MeshBuilder sparkle = Rays(0.8f, 4, 0.24f);
  MeshBuilder stars;
  for (int i = 0; i < kStarsAllRound; ++i) {
    // Height is scattered rather than elevation: slices of equal height have equal area on a
    // sphere, so the stars do not crowd at the poles.
    const float height = Scatter(i, 1) * 2 - 1;
    // Without stars below the horizon, they fade in with height: 0.18 is halfway from 0.06 to 0.3
    // and gives half the brightness.
    const float brightness = sky.stars * (sky.starsBelowHorizon ? 1 : InverseLerp(0.06f, 0.3f, height));
    if (brightness <= 0) continue;
    const Color tint = Lerp(Color::Hex(0xD8ECFF), Color::Hex(0xFFF2C8), Scatter(i, 2)).WithAlpha(brightness);
    // A copy, since scaling and painting change the builder in place and the two models are
    // reused.
    MeshBuilder star = i % kSparkleEvery == 0 ? sparkle : dot;
    star.Scale(0.6f + 0.6f * Scatter(i, 3)).Paint([&](const Vertex& vertex) { return vertex.color * tint; });
    stars.Add(Hang(star, Scatter(i, 4) * 360, std::asin(height) * kRadToDeg));
  }
  return stars;
}

/// The half of a planet's ring that lies behind it (`side` 1) or before it (-1).
MeshBuilder HalfRing(Color color, float side) {
  constexpr int kSteps = 24;
  struct Band {
    float inner, outer, opacity;
  };
  MeshBuilder ring;
  for (const Band band : {Band{1.35f, 1.66f, 1}, Band{1.72f, 1.92f, 0.6f}}) {
    MeshBuilder strip;
    for (int i = 0; i < kSteps; ++i) {
      const auto outwards = [&](int step) {
        return Vector3{std::cos(kPi * step / kSteps), 0, side * std::sin(kPi * step / kSteps)};
      };
      const Vector3 from = outwards(i), to = outwards(i + 1);
      strip.AddQuad(from * band.inner, from * band.outer, to * band.outer, to * band.inner);
    }
    ring.Add(strip.Paint(color.WithAlpha(color.a * band.opacity)));
  }
  // Triangles that face away are culled, so a reversed copy makes the ring visible from above and
  // below.
  return ring.Add(MeshBuilder(ring).InsideOut());
}

MeshBuilder Planet(const SkyPlanet& planet, const Sky& sky) {
  const Vector3 toLight = Vector3{-0.65f, 0.45f, -0.6f}.Normalized();
  // The night side takes the sky's own colour at the planet's height, mixed with some zenith, so
  // that it blends into its surroundings.
  const Color night = Lerp(sky.GradientAt(std::sin(planet.elevation * kDegToRad)), sky.zenith, 0.35f);
  MeshBuilder globe = shapes::Sphere(1, planet.radius > 3 ? 56 : 24).Paint([&](const Vertex& vertex) {
    const Vector3 p = vertex.position;
    const float band = SmoothStep(0, 1, 0.5f + 1.2f * std::sin(p.y * 9 + 1.6f * Noise3D(p * 2, 3)));
    const float day = SmoothStep(0.22f, 1, 0.42f + 0.8f * Dot(p, toLight));
    return Lerp(night, Lerp(planet.color, planet.bandColor, band), day).WithAlpha(1);
  });

  // There is no depth test among these, so they go in from back to front.
  MeshBuilder body;
  if (planet.ringColor.a > 0) body.Add(HalfRing(planet.ringColor, 1));
  body.Add(globe);
  if (planet.ringColor.a > 0) body.Add(HalfRing(planet.ringColor, -1));
  body.Rotate({-17, 0, 0}).Rotate({0, 0, 18}).Scale(planet.radius * kDegToRad);

  // The glow goes in first and so lies behind the body. It is tinted before the body is added,
  // which leaves the body's colours alone.
  MeshBuilder whole = Spot(planet.radius * 1.45f, 4, 32, [](float reach) { return 0.75f * (1 - reach); });
  whole.Paint([&](const Vertex& vertex) { return vertex.color * planet.color; }).Add(body);
  return Hang(whole, planet.azimuth, planet.elevation);
}

SkyLayer Ahead(MeshBuilder model) {
  SkyLayer layer;
  layer.AddWhole(model.Move(Vector3::Forward()).Data());
  return layer;
}

}  // namespace

void SkyLayer::AddWhole(const MeshData& model) { AddPiece(model, model.indices); }

// Regroups the triangles by direction, which changes their order. Models whose parts must blend in
// a set order go through AddWhole instead.
void SkyLayer::AddInPieces(const MeshData& model) {
  // A view of 60 degrees by 90 then meets about 20 of the 128 pieces, in a handful of runs.
  constexpr int kColumns = 16, kRows = 8;
  std::vector<std::vector<std::uint32_t>> cells(kColumns * kRows);
  for (std::size_t corner = 0; corner + 2 < model.indices.size(); corner += 3) {
    const auto at = [&](std::size_t i) { return At(model.vertices, model.indices[corner + i]).position; };
    // The sum serves as well as the average, as only its direction is used.
    const Vector3 middle = at(0) + at(1) + at(2);
    const float azimuth = std::atan2(middle.x, middle.z), elevation = std::atan2(middle.y, middle.WithY(0).Length());
    // Azimuth 0 falls in column 8. An azimuth of exactly pi would give 16, one past the end, hence
    // the clamp.
    const int column = ClampInt(FloorToInt((azimuth / kPi + 1) / 2 * kColumns), 0, kColumns - 1);
    const int row = ClampInt(FloorToInt((elevation / kPi + 0.5f) * kRows), 0, kRows - 1);
    // Cells of one column are stored together, so pieces above one another can join into one run
    // in SeenBy.
    auto& cell = cells[column * kRows + row];
    cell.insert(cell.end(), model.indices.begin() + corner, model.indices.begin() + corner + 3);
  }
  for (const auto& cell : cells) AddPiece(model, cell);
}

void SkyLayer::AddPiece(const MeshData& model, std::span<const std::uint32_t> indices) {
  MeshData& data = mesh_.Edit();
  const std::size_t first = data.indices.size();
  // The piece's vertices follow one another, so that drawing it shades no others.
  std::map<std::uint32_t, std::uint32_t> copies;
  const auto copy = [&](std::uint32_t index) {
    // A vertex shared by several triangles of the piece is copied once; later uses find the index
    // it was given.
    const auto [found, fresh] = copies.try_emplace(index, static_cast<std::uint32_t>(data.vertices.size()));
    if (fresh) data.vertices.push_back(At(model.vertices, index));
    return found->second;
  };
  for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
    const Vector3 a = At(model.vertices, indices[corner]).position,
                  b = At(model.vertices, indices[corner + 1]).position,
                  c = At(model.vertices, indices[corner + 2]).position;
    // Everything in the sky is seen from the origin, so a triangle that turns its back on it is never drawn.
    // One seen almost edge on stays: the rasterizer might still give it a pixel.
    const Vector3 front = Cross(b - a, c - a);
    // Scaling by both lengths makes the limit an angle, about 0.06 degrees past edge on, whatever
    // the triangle's size.
    if (Dot(front, a) > 1e-3f * front.Length() * a.Length()) continue;
    for (std::size_t i = 0; i < 3; ++i) data.indices.push_back(copy(indices[corner + i]));
  }
  // Vertices are copied only for triangles that stay, so an empty cell, or one with every triangle
  // dropped, adds nothing at all.
  if (data.indices.size() == first) return;
  // Starts from a real vertex, as a box begun at the origin would reach from there to the piece
  // and be seen far too often.
  Bounds bounds{data.vertices[data.indices[first]].position, {}};
  for (std::size_t i = first; i < data.indices.size(); ++i) bounds.Encapsulate(data.vertices[data.indices[i]].position);
  pieces_.push_back({{first, data.indices.size() - first}, bounds});
}

std::vector<SkyLayer::Range> SkyLayer::SeenBy(const SceneView& view, const Matrix4x4& place) const {
  std::vector<Range> seen;
  for (const Piece& piece : pieces_) {
    if (!view.Sees(piece.bounds.Transformed(place))) continue;
    // Ranges that touch become one draw call: 30 indices from 0 and 12 from 30 make 42 from 0. The
    // pieces keep their order, and with it the blending from back to front.
    if (!seen.empty() && seen.back().firstIndex + seen.back().indexCount == piece.range.firstIndex) {
      seen.back().indexCount += piece.range.indexCount;
    } else {
      seen.push_back(piece.range);
    }
  }
  return seen;
}

// The pieces index into the mesh, so both must be emptied together.
void SkyLayer::Clear() {
  mesh_.Edit().Clear();
  pieces_.clear();
}

// The disc's vertices lie at 0, 0.25, 0.5, 0.75 and 1, so it is opaque up to 0.75 and fades from
// there to the rim.
SkyPainter::SkyPainter(gl::Context& context)
    : context_(context),
      program_(context, kVertexShader, kFragmentShader),
      sunDisc_(Ahead(Spot(3, 4, 32, [](float reach) { return reach < 0.9f ? 1.0f : 0.0f; }))),
      sunHalo_(Ahead(Spot(22, 8, 32, [](float reach) { return 1.3f * std::pow(Clamp01(1 - reach), 3.0f); }))),
      sunRays_(Ahead(Rays(10, 8, 0.14f))) {}

void SkyPainter::Draw(const Sky& sky, const SceneView& view) {
  if (baked_ != sky) {
    ornaments_.Clear();
    ornaments_.AddInPieces(Stars(sky).Data());
    // A planet's parts overlap, and go in from back to front.
    for (const SkyPlanet& planet : sky.planets) ornaments_.AddWhole(Planet(planet, sky).Data());
    dome_.Clear();
    dome_.AddInPieces(Dome(sky).Data());
    baked_ = sky;
  }
  const Lens lens{.fieldOfView = view.lens.fieldOfView};
  const Matrix4x4 toClip = lens.Projection(view.aspect) * Matrix4x4::Rotate(view.rotation.Inverse());
  // What lies one unit away in a direction is seen when the direction is: neither clipping plane comes near.
  const SceneView around({}, view.rotation, {.fieldOfView = lens.fieldOfView, .nearClip = 0.01f, .farClip = 10},
                         view.aspect);

  gl::ResetState();
  glEnable(GL_DEPTH_TEST);
  // The depth range below puts every fragment at 1, the value the picture is cleared to. Equality
  // must therefore pass, and the sky fills just the pixels where nothing nearer has written depth.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDepthRangef(1, 1);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // The picture's alpha is kept as the surfaces left it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  program_.Use();
  DrawLayer(dome_, toClip, dome_.SeenBy(around), 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawLayer(ornaments_, toClip, ornaments_.SeenBy(around), 1);

  // The light's forward points away from the sun, so a negative product means that the sun is
  // ahead of the viewer.
  if (const Ref<Light> sun = Light::Sun(); sun && Dot(sun->Object().Forward(), view.forward) < 0) {
    // Turns the layers from straight ahead to the sun. SeenBy needs the same turn, because the
    // pieces' bounds were taken before it.
    const Matrix4x4 toSun = Matrix4x4::Rotate(Quaternion::LookRotation(-sun->Object().Forward()));
    const Matrix4x4 atSun = toClip * toSun;
    DrawLayer(sunHalo_, atSun, sunHalo_.SeenBy(around, toSun), Environment::Get().haloStrength);
    DrawLayer(sunRays_, atSun, sunRays_.SeenBy(around, toSun), Environment::Get().flareStrength);
    DrawLayer(sunDisc_, atSun, sunDisc_.SeenBy(around, toSun), 1);
  }
  // With the range left at 1 to 1, later drawing would land at the far end of the depth buffer
  // until it was set again.
  glDepthRangef(0, 1);
}

void SkyPainter::DrawLayer(const SkyLayer& layer, const Matrix4x4& toClip, std::span<const SkyLayer::Range> ranges,
                           float opacity) {
  // Blended at no opacity, a layer leaves every pixel as it was.
  if (ranges.empty() || opacity <= 0) return;
  program_.Set("uToClip", toClip);
  program_.Set("uOpacity", opacity);
  const gl::VertexArray& geometry = layer.Geometry().OnGpu(context_);
  for (const SkyLayer::Range& range : ranges) geometry.Draw(context_, range.firstIndex, range.indexCount);
}

}  // namespace orvessa
