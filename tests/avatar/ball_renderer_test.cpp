/*
 * Feeds a ball renderer messages through their common base and checks that its marker follows a
 * ball location and ignores the rest.
 */
#include "avatar/render/object_renderers.h"
#include "engine/messages/extrapolated_ball_location.h"
#include "engine/messages/object_tracklets.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::avatar {
namespace {

using test::Near;

class BallRenderers : public test::SceneTest {};

TEST_F(BallRenderers, TheMarkerGoesWhereTheBallIsAndOtherEventsAreRefused) {
  SceneObject& view = Scene::Create("View");
  auto& renderer = view.Add<Ball3dRenderer>();
  renderer.ball = view.AddChild("Ball");
  engine::ExtrapolatedBallLocation location;
  auto& at = location.MutableLocation();
  at.SetX(1), at.SetY(2), at.SetZ(3);
  renderer.UpdateBall(&location);
  EXPECT_THAT(renderer.ball->Position(), Near(Vector3{1, 2, 3}));
  // No message means no change: the marker stays where it was.
  renderer.UpdateBall(nullptr);
  const engine::ObjectTracklets other;
  // The wrong message type is refused with an exception before the marker moves, as the unchanged
  // position shows.
  EXPECT_THROW(renderer.UpdateBall(&other), std::bad_cast);
  EXPECT_THAT(renderer.ball->Position(), Near(Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace orvessa::avatar
