#pragma once

#include "input/character/collectable_type.h"
#include "platform/math/color.h"
#include "platform/scene/templates.h"

namespace orvessa::content {

/// Things to catch or to dodge, about 1 m across and centred on their origin. Place them 1 m above a path.
/// Minerals and stars are sounded by the level's event feedback.

/// A glowing gem: `Mineral1` is a blue shard, `Mineral2` a pink diamond, `Mineral3` a green cluster.
Template Mineral(input::CollectableType type = input::CollectableType::Mineral1, int score = 10, float reach = 0.8f);
/// A mineral that can become any of those three kinds. Marked bad, it looks the same, but costs its `score` and smokes.
Template ConvertibleMineral(input::CollectableType type, bool isBad = false, int score = 10);
/// A gold star. As `GoldStar1` it has a counter on the HUD.
Template Star(int score = 10, input::CollectableType type = input::CollectableType::SpaceGlow, float reach = 0.8f);
/// Refills the oxygen; it is worth no points.
Template OxygenTank(float reach = 1.3f);
/// A `ClimbBomb` that goes off once.
Template Bomb(float damage = 1.0f / 3, int scoreReduction = 10, float reach = 0.5f);

}  // namespace orvessa::content
