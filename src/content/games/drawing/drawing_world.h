#pragma once

#include "content/props/palette.h"
#include "games/drawing/graph_motor_feedback.h"

/// The base that the drawing game defends: a cannon beside the player, meteors out of the sky.
namespace orvessa::content::drawing {

/// Where the player stands; the base lies about it.
inline constexpr Vector3 kStandPoint{0, 0, 0};

struct DrawingWorld {
  Ref<games::GraphMotorCannonController> cannon;
  Ref<SceneObject> meteorSpawn;   ///< High in the sky ahead.
  Ref<SceneObject> meteorTarget;  ///< The base.
  Ref<SceneObject> cameraTarget;  ///< What the camera looks at: the middle of the ring of meteors.
};

/// The plateau, its skyline and the base with its cannon.
DrawingWorld AddDrawingWorld(SceneObject& world, const Palette& palette);

/// A glowing rock with a trail; it bursts when hit.
Template Meteor();
/// A bright bolt.
Template Projectile();

/// A meteor flies at the base for the shape's time, and the cannon shoots it down when the shape is done.
games::MeteorFeedbackController& AddMeteorFeedback(SceneObject& parent, const DrawingWorld& world);
/// A ring of meteors, one for each anchor, shot down together.
games::MultiMeteorFeedbackSystem& AddMeteorRing(SceneObject& parent, const DrawingWorld& world);
/// Sparkles and sounds for each moment, without meteors.
games::GraphMotorMMFeedbackController& AddEffectsFeedback(SceneObject& parent, const DrawingWorld& world);

}  // namespace orvessa::content::drawing
