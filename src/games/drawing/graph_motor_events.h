#pragma once

#include <memory>
#include <vector>

#include "games/drawing/graph_motor_model.h"
#include "player/core/player_events_tracking_system.h"

/// What the drawing game publishes on the player's event bus, for its gatherer and metrics.
namespace orvessa::games::GraphMotorEvents {

/// The four about a whole shape carry its model, which the controller owns for the level.
struct ShapeEvent : player::BasePlayerEvent {
  std::shared_ptr<GraphMotorModel> model;

  /// Of the cells that were valid when the attempt was prepared; read anew at each call.
  const std::vector<Vector2>& anchorsScreenPositions() const { return model->screenPositions; }
};

/// A challenge or its retry has been prepared.
struct ShapePresented : ShapeEvent {};
struct ShapeCompleted : ShapeEvent {};
/// Every failure, the last one too.
struct ShapeFailed : ShapeEvent {};
/// The last allowed failure: the game moves on.
struct ShapeFailedFinal : ShapeEvent {};

/// The input's button went down or up; the game's inputs never report either.
struct Pinch : player::BasePlayerEvent {
  Vector2 screenPosition;
};
struct PinchRelease : player::BasePlayerEvent {
  Vector2 screenPosition;
};

struct AnchorEvent : player::BasePlayerEvent {
  Vector2Int anchor;
  Vector2 anchorScreenSpace;  ///< Pixels, when the event was raised.
};

/// The anchor connected is the one that the shape expects next.
struct CorrectAnchorConnected : AnchorEvent {};
struct WrongAnchorConnected : AnchorEvent {};
/// A stroke begins at the anchor.
struct LineStarted : AnchorEvent {};
/// A stroke ends; its last connected anchor, or (0, 0) when it connected none.
struct LineFinished : AnchorEvent {};

}  // namespace orvessa::games::GraphMotorEvents
