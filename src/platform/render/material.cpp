/*
 * Gives materials access to their properties by name and builds the stock materials. Colour and
 * texture names are translated to pointers to members, which the getters and setters share, while
 * numbers live in the `floats` list and are searched for by name. The stock set is built as a
 * whole and kept in process state, and the functions in `materials` hand out pointers into it.
 */
#include "platform/render/material.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/process_state.h"

namespace orvessa {
namespace {

// Several names lead to one member, so a colour set as "_Color" is also what "_BaseColor" reads.
// Null means that the name is no colour.
Color Material::* ColorNamed(std::string_view name) {
  if (name == "_BaseColor" || name == "_Color" || name == "_InnerColor") return &Material::color;
  if (name == "_EmissionColor") return &Material::emission;
  if (name == "_Outline_Color") return &Material::outlineColor;
  return nullptr;
}

TexturePtr Material::* TextureNamed(std::string_view name) {
  if (name == "_BaseMap" || name == "_MainTex") return &Material::texture;
  if (name == "_MaskTex") return &Material::mask;
  return nullptr;
}

// Turns the null of a failed lookup into an exception before the member is read or written, so a
// failed set leaves the material as it was. A texture's name given to GetColor ends here too.
template <class Member>
Member Require(Member member, std::string_view name) {
  if (!member) throw std::invalid_argument(fmt::format("A material has no property \"{}\" of this kind", name));
  return member;
}

// Taking `floats` as `auto&` lets const callers read and SetFloat write through the same search.
auto FindFloat(auto& floats, std::string_view name) {
  return std::ranges::find_if(floats, [&](const auto& entry) { return entry.first == name; });
}

// 1 at the centre, 0.5 half-way out and 0 at a distance of 1, so the dot ends inside its square
// texture.
float SoftDot(Vector2 fromCentre) { return SmoothStep(1, 0, fromCentre.Length()); }

// The square roots pinch the shape between the axes: at (0.5, 0) `reach` is 0.71 and the coverage
// 1, but at (0.5, 0.5) it is 1.41 and the coverage 0. The dimmer dot fills in round the middle.
float FourPointedStar(Vector2 fromCentre) {
  const float reach = std::sqrt(std::abs(fromCentre.x)) + std::sqrt(std::abs(fromCentre.y));
  return std::max(Clamp01((1.05f - reach) * 4), 0.5f * SoftDot(fromCentre * 1.5f));
}

// Maps texture coordinates from 0..1 to -1..1, so 0.75 becomes 0.5 and the middle becomes zero.
// The texels are white and carry the shape in alpha alone, which leaves the colour to the
// vertices.
Material ParticleMaterial(Blend blend, float (*coverage)(Vector2)) {
  const auto paint = [&](Vector2 uv) { return Color{1, 1, 1, coverage(uv * 2 - Vector2::One())}; };
  return {.lit = false, .blend = blend, .texture = PaintTexture(64, 64, paint), .doubleSided = true};
}

struct StockMaterials {
  MaterialPtr matte = MakeMaterial();
  MaterialPtr glossy = MakeMaterial({.gloss = 0.6f});
  MaterialPtr unlit = MakeMaterial({.lit = false});
  MaterialPtr glowing = MakeMaterial({.glow = 0.8f});
  MaterialPtr glass = MakeMaterial({.blend = Blend::Alpha, .gloss = 1});
  MaterialPtr translucent = MakeMaterial({.lit = false, .blend = Blend::Alpha, .doubleSided = true});
  MaterialPtr beam = MakeMaterial({.lit = false, .blend = Blend::Additive, .glow = 0.5f, .doubleSided = true});
  MaterialPtr puff = MakeMaterial(ParticleMaterial(Blend::Alpha, [](Vector2 p) { return Clamp01(SoftDot(p) * 1.8f); }));
  MaterialPtr spark = MakeMaterial(ParticleMaterial(Blend::Additive, SoftDot));
  MaterialPtr twinkle = MakeMaterial(ParticleMaterial(Blend::Additive, FourPointedStar));
};

const StockMaterials& Stock() { return ProcessState<StockMaterials>(); }

}  // namespace

bool Material::Has(std::string_view name) const {
  return ColorNamed(name) || TextureNamed(name) || FindFloat(floats, name) != floats.end();
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const auto found = FindFloat(floats, name);
  return found != floats.end() ? found->second : fallback;
}

// Overwrites an entry that exists, because the search stops at the first match and would never
// reach a second one.
void Material::SetFloat(std::string_view name, float value) {
  if (const auto found = FindFloat(floats, name); found != floats.end()) {
    found->second = value;
  } else {
    floats.emplace_back(name, value);
  }
}

Color Material::GetColor(std::string_view name) const { return this->*Require(ColorNamed(name), name); }
void Material::SetColor(std::string_view name, Color value) { this->*Require(ColorNamed(name), name) = value; }
TexturePtr Material::GetTexture(std::string_view name) const { return this->*Require(TextureNamed(name), name); }
void Material::SetTexture(std::string_view name, TexturePtr value) {
  this->*Require(TextureNamed(name), name) = std::move(value);
}

MaterialPtr materials::Matte() { return Stock().matte; }
MaterialPtr materials::Glossy() { return Stock().glossy; }
MaterialPtr materials::Unlit() { return Stock().unlit; }
MaterialPtr materials::Glowing() { return Stock().glowing; }
MaterialPtr materials::Glass() { return Stock().glass; }
MaterialPtr materials::Translucent() { return Stock().translucent; }
MaterialPtr materials::Beam() { return Stock().beam; }
MaterialPtr materials::Puff() { return Stock().puff; }
MaterialPtr materials::Spark() { return Stock().spark; }
MaterialPtr materials::Twinkle() { return Stock().twinkle; }

}  // namespace orvessa
