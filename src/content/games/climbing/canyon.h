#pragma once

#include "content/games/climbing/canyon_look.h"
#include "platform/render/lighting/environment.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// The floor, the river and the rock towers round a cliff that starts at the origin and ends at `summit`.
void AddCanyon(SceneObject& world, const Palette& palette, Vector3 summit);

/// A low sun, and haze that sets the far towers apart from the near ones.
void LightCanyon(Environment& environment, const CanyonLook& look);

/// Specks of crystal dust that drift round the object wherever it goes.
void AddCrystalDust(SceneObject& around, Color color);

}  // namespace orvessa::content
