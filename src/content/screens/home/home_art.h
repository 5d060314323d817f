#pragma once

#include <vector>

#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"

/// The meshes of the 3D home. Its world is small: the ship is about 3 cm long and the planet 8 m across, so that the
/// cockpit's view can start a millimetre ahead.
namespace orvessa::content::home {

inline constexpr Vector3 kPlanetCentre{0, -4.2f, 0};
inline constexpr float kPlanetRadius = 4;
inline constexpr float kOrbitRadius = 1.8f;

inline constexpr Color kHull = Color::Hex(0xF4F6FF), kTrim = Color::Hex(0xFF7A3C), kPanel = Color::Hex(0x34407A);
inline constexpr Color kGlow = Color::Hex(0x7FE8FF), kGold = Color::Hex(0xFFC233);

MeshPtr ShipBodyMesh();
/// The right wing; the left is its mirror.
MeshPtr WingMesh(bool left);
/// The inside as the pilot sees it: a dashboard with screens and a window frame.
MeshPtr CockpitMesh();
MeshPtr PlanetMesh();
MeshPtr AtmosphereMesh();
MeshPtr MoonMesh();
MeshPtr StationMesh();
/// A ring for a stage's level, in the stage's colour.
MeshPtr PortalMesh(Color color);
MeshPtr StarMesh(bool achieved);
MeshPtr PadlockMesh();
MeshPtr TrophyMesh();

/// Small glowing dots along the orbit's path, which show the way from stage to stage.
MeshPtr OrbitTrailMesh(const std::vector<Vector3>& path);

/// Two glowing flames behind the ship, shown while its thrusters run.
SceneObject& AddThruster(SceneObject& ship, const char* name, Vector3 at);

}  // namespace orvessa::content::home
