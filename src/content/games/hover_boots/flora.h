#pragma once

#include "content/props/palette.h"
#include "platform/render/mesh.h"

/// The plants and creatures of the lagoon. Each mesh stands on its origin, and is shared.
namespace orvessa::content {

Palette LagoonPalette();

inline constexpr int kFloraVariants = 3;

/// A bent stem, 9 m high, with a glowing bell that hangs from its tip.
MeshPtr LanternBell(int variant);
/// A daisy, 12 m high and 9 m across, that looks along -z.
MeshPtr GiantBloom(int variant);
/// A floating leaf, 3 m wide. All variants but the first carry a glowing bud.
MeshPtr LilyPad(int variant);
/// A patch of small flowers, 0.3 m high.
MeshPtr Blossoms(int variant);
/// Branches with glowing tips, 1.6 m high.
MeshPtr Coral(int variant);
/// Drifts through the air; 3 m long, with its origin at the rim of its bell.
MeshPtr Jellyfish(int variant);
/// A spiky ball, 1.5 m across, centred on its origin.
MeshPtr Thornball();

}  // namespace orvessa::content
