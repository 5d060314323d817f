#pragma once

#include <functional>
#include <vector>

#include "content/props/palette.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// Scenery has no colliders. All but the floating kinds stand on their origin; the sizes are those at scale 1.
enum class Prop {
  Rock,            ///< 1.6 m wide.
  Crystals,        ///< A glowing cluster, 1.5 m high.
  Tree,            ///< Puffy, with glowing fruit; 4 m high.
  SpireTree,       ///< Tiered, with a lantern on top; 5 m high.
  Mushroom,        ///< Spotted, 1.7 m high.
  Grass,           ///< A tuft with buds, 0.7 m high.
  GroundPatch,     ///< A flat blot, 5 m wide, for level ground.
  Mountain,        ///< 60 m wide, 30 to 40 m high.
  Cloud,           ///< Floats; 12 m long.
  FloatingIsland,  ///< Floats; wooded, 8 m wide, with its top at the origin.
};

/// Each kind has this many looks, and each look in view costs a draw call.
inline constexpr int kPropVariants = 2;

MeshPtr PropMesh(Prop prop, const Palette& palette, int variant = 0);
SceneObject& AddProp(SceneObject& parent, Prop prop, const Palette& palette, Vector3 position, float scale = 1,
                     int variant = 0);

/// The ground's height at a place in the parent's space.
using HeightField = std::function<float(float x, float z)>;

struct Scattering {
  std::vector<Prop> props;  ///< List a kind twice to get twice as many.
  int count = 50;           ///< Before `keepClear` thins them.
  Vector3 center, size;     ///< The box to fill.
  float minScale = 0.7f, maxScale = 1.4f;
  HeightField groundHeight;                ///< When set, they stand on it.
  std::function<bool(Vector3)> keepClear;  ///< True where nothing may stand.
  int seed = 0;
};

/// The same each time, and without touching the game's chance. Returns their new parent.
SceneObject& ScatterProps(SceneObject& parent, const Palette& palette, const Scattering& scattering);

/// A skyline all round. Keep the radius inside the fog's end.
SceneObject& AddMountainRing(SceneObject& parent, const Palette& palette, Vector3 center, float radius,
                             float scale = 1);

/// Solid, faceted ground around the parent's origin; level without a height field. It has 2 triangles a cell.
SceneObject& AddGround(SceneObject& parent, const Palette& palette, Vector2 size, HeightField height = nullptr,
                       float cellSize = 4);

/// A solid floating island with a level top at its origin, and plants round its rim.
SceneObject& AddSolidIsland(SceneObject& parent, const Palette& palette, Vector3 position, float radius, int seed = 0);

}  // namespace orvessa::content
