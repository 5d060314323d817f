#pragma once

#include "input/character/collectable_type.h"
#include "platform/math/color.h"
#include "platform/render/mesh.h"
#include "platform/scene/templates.h"

namespace orvessa::content {

/// The four kinds of flower differ in colour and in shape: `Flower1` is a red tulip, `Flower2` a yellow sunflower,
/// `Flower3` a blue star and `Flower4` a violet clover. Each object below follows a change of its kind.
inline constexpr input::CollectableType kFlowerKinds[] = {
    input::CollectableType::Flower1, input::CollectableType::Flower2, input::CollectableType::Flower3,
    input::CollectableType::Flower4};

Color FlowerColor(input::CollectableType type);
/// The bloom alone, 1 m across and facing along z: for signs.
MeshPtr FlowerEmblem(input::CollectableType type);

/// A potted flower to carry, 2 m high, standing on its origin.
Template Flower(input::CollectableType type = input::CollectableType::Flower1, int score = 50, float reach = 1.4f);
/// A flower bed on the ground, with six slots and its kind's emblem above it. It blocks nobody.
Template DeliveryPad(input::CollectableType type = input::CollectableType::Flower1, float radius = 3);

}  // namespace orvessa::content
