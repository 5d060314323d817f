#pragma once

#include "content/props/scenery.h"

namespace orvessa::content::yards {

/// Level ground, mountains, clouds, and plants that leave `clearing` metres free to each side of the z axis.
inline void AddLandscape(SceneObject& root, const Palette& palette, float clearing) {
  AddGround(root, palette, {300, 300}, nullptr, 6);
  AddMountainRing(root, palette, {}, 140);
  ScatterProps(root, palette,
               {.props = {Prop::Tree, Prop::Grass, Prop::SpireTree, Prop::Rock, Prop::Mushroom, Prop::Grass,
                          Prop::Crystals, Prop::GroundPatch},
                .count = 200,
                .center = {0, 0, 30},
                .size = {90, 0, 80},
                .keepClear = [clearing](Vector3 place) { return std::abs(place.x) < clearing; }});
  ScatterProps(root, palette,
               {.props = {Prop::Cloud, Prop::Cloud, Prop::FloatingIsland},
                .count = 15,
                .center = {0, 26, 80},
                .size = {180, 20, 50}});
}

}  // namespace orvessa::content::yards
