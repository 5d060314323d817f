/*
 * Makes the shapes and colours from which an island's sign is put together. IslandShapes pairs
 * each shape with a builder that extrudes its outline into an unpainted plate, and IslandColors
 * pairs each colour with a material, so the two lists can be combined freely. Numbers have no
 * outline of their own: they use the round plate with digits in front. Meshes and materials are
 * shared by key, so asking for the lists again for another island reuses them.
 */
#include "content/props/island_signs.h"

#include <fmt/format.h>

#include "content/hud/art/game_sprites.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/assets.h"

namespace orvessa::content {

namespace {

using Target = world::GlidingGameCollectableTarget;
using Shape = Target::Shape;

constexpr Color kInk = Color::Hex(0x1B2240);

// Relies on Zero to Ten standing in unbroken order in the enum, as does the subtraction in
// BuildSign.
bool IsNumber(Shape shape) { return shape >= Shape::Zero && shape <= Shape::Ten; }

/// Clockwise from the top.
std::vector<Vector2> Polygon(int corners, float radius) {
  std::vector<Vector2> outline;
  for (int i = 0; i < corners; ++i) {
    const float angle = 2 * kPi * i / corners;
    outline.push_back(Vector2{std::sin(angle), std::cos(angle)} * radius);
  }
  return outline;
}

/// Four round lobes, as on the sequence card.
std::vector<Vector2> Quatrefoil() {
  std::vector<Vector2> outline;
  for (const Vector2 way : Polygon(40, 1)) {
    // Folds all directions onto one lobe, a circle of radius 0.26 centred 0.29 out along an axis,
    // and takes the ray's far crossing with it. Straight up that is 0.29 + 0.26 = 0.55; on the
    // diagonal, in the notch, about 0.365. `across` peaks at 0.205 there, so the root stays real.
    const float along = 0.29f * std::max(std::abs(way.x), std::abs(way.y));
    const float across = 0.29f * std::min(std::abs(way.x), std::abs(way.y));
    outline.push_back(way * (along + std::sqrt(0.26f * 0.26f - across * across)));
  }
  return outline;
}

std::vector<Vector2> Outline(Shape shape) {
  constexpr float a = 0.18f, b = 0.52f;
  switch (shape) {
    case Shape::Square:
      return {{-0.44f, 0.44f}, {0.44f, 0.44f}, {0.44f, -0.44f}, {-0.44f, -0.44f}};
    case Shape::Triangle:
      return {{0, 0.52f}, {0.56f, -0.44f}, {-0.56f, -0.44f}};
    case Shape::Cross:
      return {{-a, b}, {a, b},   {a, a},   {b, a},   {b, -a}, {a, -a},
              {a, -b}, {-a, -b}, {-a, -a}, {-b, -a}, {-b, a}, {-a, a}};
    case Shape::Pentagon:
      return Polygon(5, 0.55f);
    case Shape::Plahpon:
      return Quatrefoil();
    default:
      return Polygon(24, 0.5f);
  }
}

void BuildSign(SceneObject& root, Shape shape) {
  // Swapped before the key is made, so that all the numbers share the Circle's mesh.
  const Shape plate = IsNumber(shape) ? Shape::Circle : shape;
  AddMesh(root, SharedMesh(fmt::format("props/sign/{}", static_cast<int>(plate)),
                           [plate] { return shapes::Extrusion(Outline(plate), 0.16f).Build(); }))
      .castsShadows = false;
  if (!IsNumber(shape)) return;
  const int number = static_cast<int>(shape) - static_cast<int>(Shape::Zero);
  auto& digits = root.AddChild("Number", {0, 0.02f, -0.1f})
                     .Add<TextRenderer>({.text = std::to_string(number), .size = number < 10 ? 0.85f : 0.65f});
  digits.OwnMaterial()->outlineWidth = 1;
  digits.OwnMaterial()->outlineColor = kInk;
}

}  // namespace

std::vector<Target::ShapeObject> IslandShapes() {
  std::vector<Target::ShapeObject> list;
  // Counts through the enum by value, so Plahpon has to stay its last shape and the values must
  // have no gaps.
  for (int i = 0; i <= static_cast<int>(Shape::Plahpon); ++i) {
    const auto shape = static_cast<Shape>(i);
    list.push_back({[shape](SceneObject& root) { BuildSign(root, shape); }, shape});
  }
  return list;
}

std::vector<Target::ColorObject> IslandColors() {
  using enum Target::Color;
  const auto entry = [](Target::Color color) {
    // Unlit and clear of the fog, so that it reads the same from every side and distance.
    const auto make = [color] {
      return MakeMaterial(
          {.color = ShapeColor(color), .lit = false, .outlineColor = kInk, .outlineWidth = 0.003f, .fog = false});
    };
    return Target::ColorObject{
        Assets::Shared<Material>(fmt::format("props/sign_color/{}", static_cast<int>(color)), make), color};
  };
  return {entry(Red), entry(Blue), entry(Green), entry(Yellow), entry(White), entry(Purple)};
}

}  // namespace orvessa::content
