#include "content/screens/home/gamified_home.h"
#include "platform/animation/timeline/timeline_clips.h"
#include "platform/render/cameras/camera_brain.h"
#include "screens/home/guh_app_intro_cutscene_controller.h"
#include "screens/home/guh_voice_over_controller.h"

namespace orvessa::content {
namespace {

using screens::GUHAppIntroCutsceneController, screens::GamifiedUserHomeController;

constexpr float kTravelSeconds = 9;
constexpr int kIntroPriority = 20;  ///< Above the home's own cameras.

/// From deep space past the moon and over the planet, round above the station and down onto the dock, where the
/// ship leaves its own path again. `dock` is where the home keeps it, `heading` the way that it looks there.
std::vector<Vector3> IntroPoints(Vector3 dock, Vector3 heading) {
  return {{-5.2f, 2.3f, 6.2f},
          {-3.9f, 1.9f, 4.4f},
          {-2.1f, 1.2f, 2.5f},
          {0.4f, 0.7f, 0.6f},
          {2.2f, 0.95f, -1.3f},
          dock + Vector3{0.25f, 0.3f, -0.45f},
          // Well clear of the station's ring, which lies flat a little behind the dock.
          dock - heading * 0.06f + Vector3{0, 0.06f, 0},
          dock - heading * 0.015f + Vector3{0, 0.012f, 0},
          dock};
}

VirtualCamera& AddIntroCamera(SceneObject& parent, const char* name, Vector3 at, float fieldOfView) {
  SceneObject& object = parent.AddChild(name, at);
  auto& camera = object.Add<VirtualCamera>();
  camera.priority = kIntroPriority;
  camera.lens = {.fieldOfView = fieldOfView, .nearClip = 0.001f, .farClip = 60};
  camera.damping = {};
  camera.turnDamping = 0;
  object.SetActive(false);  // The timeline shows each for its shot.
  return camera;
}

/// Streaks that rush past the ship while it flies fast.
ParticleSystem& AddSpeedRays(SceneObject& rig) {
  SceneObject& object = rig.AddChild("SpeedRays", {0, 0.01f, 0.16f});
  object.SetLocalEulerAngles({0, 180, 0});  // Emits backwards, from ahead of the ship.
  auto& rays = object.Add<ParticleSystem>();
  rays.worldSpace = false;
  rays.shape = EmitterShape::Box;
  rays.boxSize = {0.14f, 0.1f, 0.02f};
  rays.rateOverTime = 140;
  rays.startLifetime = {0.25f, 0.4f};
  rays.startSpeed = {0.6f, 0.9f};
  rays.startSize = {0.0006f, 0.001f};
  rays.stretch = 0.05f;
  rays.startColor = Color::Hex(0xDDEBFF, 0.85f);
  rays.alphaOverLifetime = {0, 1, 0};
  return rays;
}

}  // namespace

void AddHomeIntro(SceneObject& root, GamifiedUserHomeController& home) {
  auto& voice = home.Object().Add<screens::GUHVoiceOverController>();
  voice.clipsWhenMissionNotStarted = {"guh_nudge/start_1", "guh_nudge/start_2", "guh_nudge/start_3"};

  SceneObject& intro = root.AddChild("Intro");
  auto& cutscene = intro.Add<GUHAppIntroCutsceneController>();
  SceneObject& rig = *home.cameraContainerEntry;
  SceneObject& ship = home.shipComponent->Object();
  const Vector3 dock = home.entrySpline->PointAt(0);
  const Vector3 heading = home.entrySpline->DirectionAt(0);

  auto& path = intro.AddChild("IntroSpline").Add<Spline>(Spline::Settings{IntroPoints(dock, heading)});
  path.followUp = home.entrySpline;
  cutscene.introSpline = path;
  cutscene.shipSplineController = rig.Get<SplineFollower>();
  cutscene.spaceShipTravelTime = kTravelSeconds;
  cutscene.speedRays = AddSpeedRays(rig);

  // Over the ship's shoulder at the moon and the planet ahead, while it sets off slowly; behind it at speed; at the
  // station as it docks.
  VirtualCamera& hero = AddIntroCamera(intro, "HeroCamera", {}, 50);
  hero.follow = ship;
  hero.binding = FollowBinding::TargetRotation;
  hero.followOffset = {-0.03f, 0.014f, -0.085f};
  hero.lookAt = ship;
  hero.lookOffset = {0, 0, 0.02f};  // Past the ship, at the moon and the planet ahead.
  VirtualCamera& chase = AddIntroCamera(intro, "ChaseCamera", {}, 62);
  chase.follow = ship;
  chase.binding = FollowBinding::TargetRotation;
  chase.followOffset = {0, 0.011f, -0.055f};
  chase.lookAt = ship;
  chase.lookOffset = {0, 0.002f, 0.04f};
  VirtualCamera& arrival = AddIntroCamera(intro, "ArrivalCamera", dock + Vector3{0.24f, 0.14f, 0.22f}, 60);
  arrival.lookAt = ship;
  arrival.aimDamping = 0.25f;
  cutscene.vCams = {hero, chase, arrival};

  // The shots cut into one another, for a blend would pass through the hull; the last hands the view back to the
  // cockpit in the home's own blend.
  CameraBrain& brain = home.mainCamera->Object().Get<CameraBrain>();
  const CameraBlend handBack = brain.defaultBlend;
  Timeline timeline;
  timeline.AddSignal(0, [brain = Ref(brain)] { brain->defaultBlend = {.style = BlendStyle::Cut}; });
  timeline.AddSignal(10.3f, [brain = Ref(brain), handBack] { brain->defaultBlend = handBack; });
  timeline.AddTrack(hero.Object()).Add(0.05f, 3.15f, ActivationClip());
  timeline.AddTrack(chase.Object()).Add(3.2f, 3.4f, ActivationClip());
  timeline.AddTrack(arrival.Object()).Add(6.6f, 3.9f, ActivationClip());
  timeline.AddSignal(0, [home = Ref(home)] { home->SetCapsule(); });
  timeline.AddSignal(3.1f, [scene = Ref(cutscene)] { scene->EnableSpeedRays(); });
  timeline.AddSignal(6.2f, [scene = Ref(cutscene)] { scene->DisableSpeedRays(); });
  auto& director = intro.Add<TimelineDirector>();
  director.SetTimeline(std::move(timeline));
  cutscene.director = director;

  cutscene.audioClips = {{"guh_intro/welcome", 0.8f}, {"guh_intro/planet", 3.6f}, {"guh_intro/station", 7.2f}};
  home.cutsceneControllers.push_back(cutscene);
}

}  // namespace orvessa::content
