#pragma once

#include "content/props/palette.h"
#include "platform/render/meshes/mesh_builder.h"

/// The canyon's own models. Each stands on its origin.
namespace orvessa::content {

/// A tower of banded rock with a level top, never wider than `radius` but for its facets. `flare` widens the foot by
/// that share.
MeshBuilder Butte(const Palette& palette, float radius, float height, int seed, float flare = 0);
/// A butte that has trees and crystals on its top, and crystals growing from its sides.
MeshBuilder CrownedButte(const Palette& palette, float radius, float height, int seed);
/// A natural bridge across x.
MeshBuilder RockArch(const Palette& palette, float radius);
/// A shelf of rock with thorny crystals beneath, which fills `size` about its origin.
MeshBuilder Overhang(const Palette& palette, Vector3 size);
/// A striped hot-air balloon, 9 m high.
MeshBuilder Balloon(Color stripe);
/// A pole of 3 m with a pennant toward +x.
MeshBuilder Pennant(Color color);

}  // namespace orvessa::content
