/*
 * Stages two yards: a pair of cut-scenes with a guide and a small creature, and a mirror driven by
 * the front camera. CutScenes places the actors and cameras, fills in the two scene controllers,
 * and gives each a timeline from Landing or Posing. Those functions read the actors from the
 * controller, so its fields must be set before the timeline is built. Reel then plays the scenes
 * in turn and returns control to the hero. Mirror uses AddShot alone of the helpers, for its fixed
 * view.
 */
#include "content/input/engine_controllers.h"
#include "content/labs/props/landscape.h"
#include "content/labs/props/yards.h"
#include "content/player/astronaut.h"
#include "content/props/effects.h"
#include "content/props/mechanisms/machine_look.h"
#include "content/props/mechanisms/rocket.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/timeline/timeline_clips.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/routine.h"
#include "world/builders/authored_objects.h"
#include "world/objects/effects.h"
#include "world/objects/placement/random_setters.h"
#include "world/scene/blend_shape_value_updater.h"
#include "world/scene/cut_scenes.h"
#include "world/scene/object_id.h"
#include "world/scene/player_in_screen_detector.h"
#include "world/scene/timeline_clips.h"
#include "world/scene/turning.h"

namespace orvessa::content::yards {

using world::PlaceUnder;

namespace {

constexpr Vector3 kMeetingPoint{0, 0, 5}, kLandingSite{3, 0, 16};

/// Plays the opening and then the selfie, and gives the hero and the view back.
class Reel : public Component {
 public:
  Ref<world::CutSceneZeroController> opening;
  Ref<world::CutSceneSelfieHelper> selfie;
  Ref<SceneObject> shots;

 private:
  void OnFirstFrame() override { StartRoutine(Run()); }
  Routine Run() {
    // The selfie starts when the opening has stopped, as the two share the hero, the guide, the
    // jelly and a camera.
    opening->Init();
    while (!opening->IsStopped()) co_await NextFrame();
    selfie->Init();
    while (!selfie->IsStopped()) co_await NextFrame();
    // Switching off the common parent takes every shot's camera out at once, which leaves the view
    // to the player's own cameras.
    shots->SetActive(false);
    // The hero is reached through the selfie's controller, so the reel needs no reference of its
    // own.
    selfie->playerCharacterController->playerGroundBehaviour.disableMovement = false;
  }
};

VirtualCamera& AddShot(SceneObject& shots, Vector3 eye, Vector3 subject) {
  // The rotation comes from the line between the two points, so they must differ. Both are in the
  // parent's space.
  SceneObject& shot = shots.AddChild("Shot", eye).SetLocalRotation(Quaternion::LookRotation(subject - eye));
  auto& camera = shot.Add<VirtualCamera>();
  camera.priority = 0;
  return camera;
}

/// A small creature that faces the camera, and wobbles while its animator's "Excited" is set.
void BuildJelly(SceneObject& root) {
  const MeshPtr mesh = SharedMesh("gallery/jelly", [] {
    MeshBuilder eye =
        shapes::Sphere(0.1f, 8).Add(shapes::Sphere(0.055f, 6).Move({0, 0, 0.07f}).Paint(machine::kCasing));
    // One eye is built at x 0.13 and mirrored to the other side. Both lie towards +z, which is the
    // creature's front.
    return shapes::Sphere(0.35f, 14)
        .PaintByHeight(Color::Hex(0x30C8A0), machine::kSafe)
        .Add(eye.Move({0.13f, 0.1f, 0.28f}).MirrorX())
        .AddBlendShape("Squash", [](Vector3 place) { return Scale(place, {1.35f, 0.55f, 1.35f}); })
        .Build();
  });
  SceneObject& body = AddMeshChild(root, "Body", mesh, {}, materials::Glossy()).Object();
  // The animation writes its weight into this component, which stands between the animator and the
  // mesh's blend shape.
  body.Add<world::BlendShapeValueUpdater>();
  body.Add<world::LookAtCamera>();
  const auto squashed = [](float weight) {
    const auto set = [](SceneObject& joint, float value) { joint.Get<world::BlendShapeValueUpdater>().value = value; };
    return FigurePose().Set("Body", set, weight);
  };
  // Without the flag the weight rests at 0. With it, a loop of half a second goes from 0 to a full
  // squash of 100 at its middle.
  root.Add<Animator>().SetController(
      AnimatorController::Switch("Excited", AnimationClip::Still(squashed(0)),
                                 AnimationClip::Loop(0.5f).Key(0, squashed(0)).Key(0.25f, squashed(100))));
}

/// Sparks that wander round the object with that id.
void AddFireflies(SceneObject& root, const std::string& id) {
  auto& swarm = root.AddChild("Fireflies").Add<world::SnapToObjectWithId>();
  swarm.id = id;
  swarm.offset = {0, 1.8f, 0};
  const MeshPtr spark =
      SharedMesh("gallery/firefly", [] { return shapes::Star(0.1f, 0.06f).Paint(machine::kCaution).Glow().Build(); });
  for (int i = 0; i < 5; ++i) {
    SceneObject& firefly = AddMeshChild(swarm.Object(), "Firefly", spark).Object();
    auto& flight = firefly.Add<world::RandomPositionSetter>();
    flight.maxPosition = {1.3f, 0.7f, 1.3f};
    // The negated maximum centres the box. With the offset of 1.8, the sparks keep between 1.1 and
    // 2.5 above the target's origin.
    flight.minPosition = -flight.maxPosition;
    firefly.Add<world::RandomRotationSetter>().maxRotation = Vector3::One() * 180;
  }
}

/// The rocket comes down while the guide watches it, with the jelly at his shoulder.
Timeline Landing(SceneObject& root, world::CutSceneZeroController& scene, SceneObject& jelly) {
  // The guide is read from the controller, so the caller must have set it by now.
  SceneObject& guide = *scene.tavrinController;
  SceneObject& rocket = PlaceUnder(root, BuildLandingRocket, kLandingSite + Vector3{0, 30, 0});
  // The rocket waits out of sight, 30 above its landing site, until the signal at time 0 shows it.
  rocket.SetActive(false);
  world::MoveToTransformClip descent;
  descent.destination = root.AddChild("LandingSite", kLandingSite);
  descent.easeOut = true;
  world::LookAtTransformClip watching;
  watching.destination = rocket;
  // The zero leaves out the height, so the guide turns towards the rocket without tipping back to
  // look up.
  watching.axisMultiplier = {1, 0, 1};
  world::FollowTransformClip perching;
  perching.followTarget = guide;
  perching.follower = jelly;
  perching.offset = {0.9f, 1.6f, 0};
  world::SetAnimatorStateClip excitement;
  excitement.stateName = "Excited";
  excitement.state = true;
  world::TriggerLocalizedAudioTrackClip greeting;
  greeting.tracks = {"focus/lets_go"};

  Timeline timeline;
  // A clip is added with its start and then its length. The descent ends at 5.5, while the
  // watching (1 + 6), the perching (0 + 7) and the greeting (6 + 1) all end at 7.
  timeline.AddTrack(rocket).Add(0, 5.5f, descent);
  timeline.AddTrack(guide).Add(1, 6, watching);
  timeline.AddTrack().Add(0, 7, perching).Add(6, 1, greeting);
  timeline.AddTrack(jelly.Get<Animator>()).Add(3, 1, excitement);
  // The signals fire long after this function has returned, so they hold Refs and not the local
  // references.
  timeline.AddSignal(0, [rocket = Ref(rocket)] { rocket->SetActive(true); });
  for (const float time : {0.0f, 4.0f}) timeline.AddSignal(time, [scene = Ref(scene)] { scene->OnTimelineSignal(); });
  return timeline;
}

/// All three line up before the rocket for a picture.
Timeline Posing(world::CutSceneSelfieHelper& scene, SceneObject& guide, SceneObject& jelly) {
  const Ref<Hero> hero = scene.playerCharacterController;
  world::WorldRotationClip facing;
  // Half a turn makes the actors face -z, where the selfie's camera stands.
  facing.rotation = {0, 180, 0};
  world::MoveToPositionClip standing;
  standing.position = kMeetingPoint + Vector3{1.3f, 0, 0.2f};
  world::OffsetFromTransformClip hovering;
  hovering.relative = hero->Object();
  // The jelly goes to the hero's -x side and the guide to the +x side, which leaves the hero in
  // the middle.
  hovering.offset = {-1.2f, 1.1f, 0};
  world::SetScaleClip swelling;
  swelling.scale = Vector3::One() * 1.4f;

  Timeline timeline;
  timeline.AddTrack(hero->Object()).Add(0, 4, facing);
  // The two clips can overlap on one track because one sets the rotation and the other the
  // position.
  timeline.AddTrack(guide).Add(0, 4, facing).Add(0, 4, standing);
  timeline.AddTrack(jelly).Add(0, 4, hovering).Add(0, 4, swelling);
  for (const Ref<Animator>& actor : {hero->characterAnimator, Ref(guide.Get<Animator>())})
    timeline.AddTrack(actor).Add(1.5f, 2, AnimatorStateClip("Wave"));
  timeline.AddSignal(0.1f, [scene = Ref(scene)] { scene->OnTimelineSignal(); });
  // The confetti bursts at 2.5, in the middle of the wave that runs from 1.5 to 3.5.
  timeline.AddSignal(2.5f, [] { world::SpawnEffect(Confetti(), kMeetingPoint + Vector3::Forward()); });
  return timeline;
}

}  // namespace

void CutScenes(SceneObject& root, Hero& hero) {
  AddLandscape(root, Palette::Meadow(), 9);
  // The fireflies find the hero by this id, so the two strings must match.
  hero.Object().Add<world::ObjectId>("Hero");
  AddFireflies(root, "Hero");
  SceneObject& guide = PlaceUnder(root, BuildAstronaut, {2, 0, 8}, {0, 200, 0});
  SceneObject& jelly = PlaceUnder(root, BuildJelly, {3, 0.35f, 8});
  SceneObject& shots = root.AddChild("Shots");

  auto& opening = root.Add<world::CutSceneZeroController>();
  opening.playerCharacterController = hero;
  opening.tavrinController = guide;
  opening.triggerObject =
      root.AddChild("MeetingPoint", kMeetingPoint).Add<SphereCollider>({.isTrigger = true}).Object();
  opening.cam1 = AddShot(shots, {-3, 1.5f, -6}, {1.5f, 4.5f, 10});
  opening.cam2 = AddShot(shots, {5, 2, -1}, {1.5f, 3, 12});
  // The guide is set above, before Landing reads it.
  opening.playableDirector =
      root.AddChild("Landing").Add<TimelineDirector>().SetTimeline(Landing(root, opening, jelly));

  auto& selfie = root.Add<world::CutSceneSelfieHelper>();
  selfie.playerCharacterController = hero;
  // The selfie opens on the camera with which the opening ends its list, so that shot is shared
  // and not built twice.
  selfie.cam1 = opening.cam2;
  selfie.cam2 = AddShot(shots, {-0.4f, 1.1f, 0.8f}, {0.4f, 1.7f, 5});
  selfie.playableDirector = root.AddChild("Posing").Add<TimelineDirector>().SetTimeline(Posing(selfie, guide, jelly));

  // The reel starts its routine on its first frame, by which time the three references below are
  // set.
  auto& reel = root.Add<Reel>();
  reel.opening = opening;
  reel.selfie = selfie;
  reel.shots = shots;
}

void Mirror(SceneObject& root, Hero& hero) {
  AddLandscape(root, Palette::Candy(), 4);
  // The hero is turned to face the camera, which stands at z -4.
  hero.Object().SetLocalEulerAngles({0, 180, 0});
  SceneObject& engine = root.AddChild("Engine");
  BuildBodyController(engine);
  engine.Add<engine::TavrinCameraFrameProvider>().useFrontFacingCamera = true;

  VirtualCamera& view = AddShot(root, {0, 1.2f, -4}, {0, 1.2f, 0});
  // AddShot gives priority 0; the higher value lets this view win over the player's own.
  view.priority = 100;
  auto& detector = root.Add<world::PlayerInScreenDetector>();
  detector.camera = view.Object();
  // The limits across the screen keep to its middle, from 0.2 to 0.8 of the width.
  detector.min.x = 0.2f;
  detector.max.x = 0.8f;
  detector.minRatio.x = 0.2f;
  detector.maxRatio.x = 0.9f;
  // The view stands 4 from the hero's starting place, which is within these distances.
  detector.minCamDist = 1.5f;
  detector.maxCamDist = 6;
  // A flat curve gives 1 for any input, so the sideways place has no influence through it.
  detector.xToZCurve = Curve::Constant(1);
}

}  // namespace orvessa::content::yards
