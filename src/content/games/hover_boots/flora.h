#pragma once

#include "content/props/palette.h"
#include "platform/render/mesh.h"

/// The plants and creatures of the lagoon. Each mesh stands on its origin, and is shared.
namespace orvessa::content {

Palette LagoonPalette();

inline constexpr int kFloraVariants = 3;

/// Near, a plant has its whole look; far, a coarser cut of it that looks the same when small on screen.
enum class FloraDetail { Near, Far };

/// A bent stem, 9 m high, with a glowing bell that hangs from its tip.
MeshPtr LanternBell(int variant, FloraDetail detail = FloraDetail::Near);
/// A daisy, 12 m high and 9 m across, that looks along -z.
MeshPtr GiantBloom(int variant, FloraDetail detail = FloraDetail::Near);
/// A floating leaf, 3 m wide. All variants but the first carry a glowing bud.
MeshPtr LilyPad(int variant, FloraDetail detail = FloraDetail::Near);
/// A patch of small flowers, 0.3 m high.
MeshPtr Blossoms(int variant);
/// Branches with glowing tips, 1.6 m high.
MeshPtr Coral(int variant, FloraDetail detail = FloraDetail::Near);
/// Drifts through the air; 3 m long, with its origin at the rim of its bell.
MeshPtr Jellyfish(int variant, FloraDetail detail = FloraDetail::Near);
/// A spiky ball, 1.5 m across, centred on its origin.
MeshPtr Thornball();

}  // namespace orvessa::content
