#pragma once

#include "platform/scene/templates.h"

namespace orvessa::content {

/// Switches, and what they drive. All stand on their origin. Place a target before its switch, which sets it when
/// created, and bind them with `Get<world::IActivationSwitch>().AddBinding(target)`.

/// A big red button: its targets are on until somebody steps on it.
Template FloorButton();
/// Its targets are on while somebody stands on it, for at most `seconds` if that is positive.
Template PressurePlate(float seconds = -1);
/// Its targets are on until it has been brought a `Battery`.
Template BatterySocket();
/// To be carried; centred on its origin.
Template Battery();

/// A strip of spikes across z, 1.6 m deep, which are out and hurt while it is on.
Template SpikeTrap(float width = 5);
/// A wall of light across z, 3 m high, which blocks while it is on.
Template ForceField(float width = 6);
/// A solid square with its top at the origin, of which only the corners show until somebody stands on it.
Template GhostPlatform(float size = 4);

}  // namespace orvessa::content
