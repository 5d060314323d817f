#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"

/// The astronaut's parts: one shared mesh for each joint, with the joint at its origin. Limbs hang along -y, and serve
/// both sides, so that a pair costs one draw call.
namespace orvessa::content::astronaut {

inline constexpr float kUpperArmLength = 0.22f, kForeArmLength = 0.25f;
inline constexpr float kThighLength = 0.2f, kShinLength = 0.3f;
inline constexpr float kWingLength = 0.62f, kWingTipLength = 0.7f;
inline constexpr Color kEnergyColor = Color::Hex(0x5CE8FF);

MeshPtr TorsoMesh();
MeshPtr HelmetMesh();
MeshPtr VisorMesh();
MeshPtr AntennaMesh();
MeshPtr UpperArmMesh();
MeshPtr ForeArmMesh();
MeshPtr ThighMesh();
MeshPtr BootMesh();
/// Both reach along +x, and look the same from the front and from behind.
MeshPtr WingMesh();
MeshPtr WingTipMesh();
MeshPtr HoverboardMesh();

/// The lights on the visor, for `VisorMesh`. The tiles are in the order of `player::Emotion`; tile 0 is a blink.
MaterialPtr FaceMaterial();

}  // namespace orvessa::content::astronaut
