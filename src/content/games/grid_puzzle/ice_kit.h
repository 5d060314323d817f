#pragma once

#include <memory>

#include "world/builders/side_scroller/side_scroller_configuration.h"

namespace orvessa::content {

/// The pieces of the frozen lake's grids, by their index in `IceKit`: a layout names them in its cells.
namespace Ice {
enum Piece : int {
  Water = -1,
  Floe,     ///< Safe: the player comes back to the last one after a fall.
  Ferry,    ///< Drifts to the next cell along x and back.
  Hidden,   ///< Seen only while the blue switch is pressed.
  Sinking,  ///< Bobs and cracks; no return point.
  Switch,   ///< A floe that shows the hidden ones of its channel while it is stood on.
};
enum Decoration : int {
  Nothing = -1,
  Crystal,    ///< Worth 10.
  Spikes,     ///< Throws the player back.
  Propeller,  ///< Spins; throws the player back.
  Finish,     ///< The gate that ends the level.
};
}  // namespace Ice

/// Metres between the centres of neighbouring cells: one hop.
inline constexpr float kIcePitch = 7;

std::shared_ptr<const world::SideScrollerConfiguration> IceKit();

}  // namespace orvessa::content
