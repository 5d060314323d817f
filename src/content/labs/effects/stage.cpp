/*
 * Builds the world that the effects lab controls: a hover course, a comet that flies back and
 * forth over it, and a beacon, crystals and cameras that react to one or the other.
 * AddEffectsStage sets the order, because the beacon needs the comet to watch and the cameras need
 * the course to frame. At run time the Comet component reverses the flight at the course's ends
 * and spawns pooled embers, while neighbouring components on the same object handle movement,
 * scale and sound. The returned Refs point at those components, so the lab's controls change the
 * running comet directly.
 */
#include "content/labs/effects/stage.h"

#include "content/audio/sound_effects.h"
#include "content/props/hover_course_kit.h"
#include "content/props/scenery.h"
#include "level/audio/mixer_routing.h"
#include "level/effects/load_stored_texture.h"
#include "level/effects/sound_utilities.h"
#include "level/effects/spawn_effects.h"
#include "level/performance/world_object_activation.h"
#include "level/placement/camera_placement.h"
#include "level/placement/creation_arrangers.h"
#include "level/placement/distributors.h"
#include "level/placement/snap_to_ground.h"
#include "platform/animation/animator/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "world/scene/object_id.h"

namespace orvessa::content {
namespace {

// The comet turns at z 0 and at this z. The crystals' spline nodes, 12 apart, span the same 0 to
// 24, so a new length calls for moving them too.
constexpr float kCourseLength = 24;
constexpr Color kEmber = Color::Hex(0xFF9A3C), kIce = Color::Hex(0x5FD4FF);

/// An ember that dwindles, and starts anew each time that its pool hands it out.
class Ember final : public Component {
  // A pooled ember comes back with the scale it ended on, so it is set to full size before
  // shrinking to zero. The duration is the lifespan's own time, so the ember vanishes just as its
  // 1.5 seconds are up.
  void OnEnable() override {
    Object().SetLocalScale(1);
    Object().Get<level::ScaleOverTime>().Restart({}, Object().Get<level::PooledLifespan>().time);
  }
};

void BuildEmber(SceneObject& root) {
  AddMesh(root, shapes::Star(0.3f, 0.12f).Paint(kEmber).Build(), materials::Glowing());
  root.Add<level::PooledLifespan>().time = 1.5f;
  root.Add<level::ScaleOverTime>();
  // Ember comes last because its OnEnable looks up the lifespan and the scaler, and reads the time
  // set above.
  root.Add<Ember>();
}

/// Turns the comet round at the ends of the course and drops embers. Its hum's pitch can be driven by name.
class Comet final : public Component {
 public:
  // Gives a pointer into the AudioSource, so a write through it changes the pitch at once. Any
  // name but "pitch" gives null. AddComet passes the same name as the hum's propertyName, so
  // rename both together.
  float* FloatField(std::string_view name) override {
    return name == "pitch" ? &Object().Get<AudioSource>().pitch : nullptr;
  }

 private:
  void OnFrame() override {
    const float z = Object().Position().z;
    // The direction is set by the side that was left, not flipped. A comet that is still at z 24.3
    // on the next frame gets -1 again and keeps heading back, where a flip would send it out once
    // more.
    if (z < 0 || z > kCourseLength) Object().Get<level::MoveWithDirection>().direction.z = z < 0 ? 1 : -1;
    if ((untilEmber_ -= Time::Delta()) > 0) return;
    // The timer is reset rather than topped up, so a frame drops at most one ember: after a frame
    // of half a second there is one, not two. It starts at 0, so the first frame drops one. With a
    // life of 1.5 seconds, about six are alive at a time.
    untilEmber_ = 0.25f;
    embers_.MakeEffect(Object().Position() + Vector3::Down(), Object().Rotation());
  }

  level::SpawnEffects embers_{BuildEmber};
  float untilEmber_ = 0;
};

TrailRenderer& AddTrail(SceneObject& object, Color color) {
  auto& trail = object.Add<TrailRenderer>();
  trail.time = 1;
  trail.color = color.WithAlpha(0.6f);
  return trail;
}

SceneObject& AddComet(SceneObject& parent) {
  SceneObject& comet = parent.AddChild("Comet", {0, 2.5f, 6});
  AddMesh(comet, shapes::Icosphere(0.5f).Paint(kEmber).Build(), materials::Glowing());
  comet.Add<level::MoveWithDirection>().speed = 4;
  comet.Add<level::ScaleOverTime>().targetScale = Vector3::One();
  comet.Add<level::WorldObjectActivationInvoker>();
  AddTrail(comet, kEmber);
  comet.Add<level::TrailScaleAdjuster>().targetScale = 5;

  comet.Add<AudioSource>({.clip = Sfx("game/hover_loop"), .loop = true});
  comet.Add<level::AudioListenerDistanceAdjuster>().maxVolume = 0.6f;
  // The hum drives the pitch through Comet's FloatField, which in turn needs the AudioSource on
  // this object.
  auto& hum = comet.Add<level::ChangeBehaviourValueBasedOnSpeed>();
  hum.behaviour = comet.Add<Comet>();
  hum.propertyName = "pitch";
  hum.minValue = 0.7f;
  hum.maxValue = 1.6f;
  hum.maxSpeed = 10;

  // The moon hangs under the parent, not under the comet, so the size slider does not scale it. It
  // keeps its place beside the comet through OffsetFromForward.
  SceneObject& moon = AddMeshChild(parent, "Moon", shapes::Icosphere(0.2f).Paint(kIce).Build()).Object();
  auto& beside = moon.Add<level::OffsetFromForward>();
  beside.target = comet;
  beside.offset = {1.4f, 0.5f, 0};
  AddTrail(moon, kIce);
  auto& widening = moon.Add<level::ScaleTrailOverTime>();
  widening.targetScale = 2;
  widening.time = 3;
  return comet;
}

/// A mushroom with a telescope that follows the comet. The swivel takes the telescope's place when it is created.
SceneObject& AddBeacon(SceneObject& parent, SceneObject& comet, const Palette& palette) {
  SceneObject& beacon = parent.AddChild("Beacon", {-2.4f, 0.1f, 19});
  // The hop moves this child by its name, "Body", so the mushroom and the telescope jump together
  // while the beacon object itself stays put.
  SceneObject& body = beacon.AddChild("Body");
  AddProp(body, Prop::Mushroom, palette, {});
  const MeshPtr tube = shapes::Tube({{0, 0, -0.5f}, {0, 0, 0.9f}}, 0.12f, 0.24f).Paint(kIce).Build();
  SceneObject& telescope = AddMeshChild(body, "Telescope", tube, {0, 1.9f, 0}).Object();
  SceneObject& swivel = telescope.AddChild("Swivel");
  swivel.Add<level::ParentSwapComponent>().originalParent = telescope;
  auto& watching = swivel.Add<level::LookAtTargetComponent>();
  watching.target = comet;
  watching.speed = 4;

  AnimatorController motions;
  motions.AddState("Rest");
  // Up by 1 at 0.3 seconds and back at 0.6, after which the animator returns to "Rest".
  motions.AddState("Hop", AnimationClip::Once(0.6f).Key(0.3f, FigurePose().Move("Body", {0, 1, 0})).Key(0.6f, {}))
      .Then("Rest", 0);
  beacon.Add<Animator>().SetController(std::move(motions));
  return beacon;
}

void BuildSplineNode(SceneObject& root) {
  auto& node = root.Add<level::SplineNode>();
  // The handles reach 6 each way, half the 12 between nodes along z. The first node's "Out" handle
  // and the second node's "In" handle thus meet at z 6.
  node.handle1 = root.AddChild("Out", {0, 0, 6}).Add<level::SplineHandle>();
  node.handle2 = root.AddChild("In", {0, 0, -6}).Add<level::SplineHandle>();
}

/// Crystals along a curve in the air. Each drops onto the ground, and shows only while the comet is near.
void AddCrystalRow(SceneObject& parent, const Palette& palette) {
  auto& row = parent.AddChild("Crystal row").Add<level::SplineDistributor>();
  row.nodePrefab = BuildSplineNode;
  row.nodeAmount = 3;
  // This has to come before the loop, which moves the entries of row.nodes.
  row.UpdateSpline();
  // The nodes lie at (5, 3, 0), (8, 3, 12) and (5, 3, 24), so the row bulges away from the course
  // in the middle.
  for (int i = 0; i < row.nodeAmount; ++i) row.nodes[i]->Object().SetPosition({i == 1 ? 8.0f : 5.0f, 3, 12.0f * i});
  row.sapwnAmount = 9;
  row.snapDown = false;
  // The palette is captured by value because the row keeps this builder after the function has
  // returned.
  row.prefabToDistribute = [palette](SceneObject& root) {
    AddProp(root, Prop::Crystals, palette, {});
    root.Add<level::SnapToGround>().traceLength = 10;
    // With the comet at z 0, a crystal at z 24 is more than 15 away and stays hidden, while one
    // beside the comet shows.
    root.Add<level::WorldObjectActivationComponent>().activationDistance = 15;
  };
  row.GenerateObjectsOnPath();
  parent.Add<level::WorldObjectActivationManager>();
}

/// Blank, until a picture of that name is put in the data folder.
void AddPoster(SceneObject& parent) {
  SceneObject& poster = AddMeshChild(parent, "Poster", shapes::Quad({3, 2}).Build(), {-5.5f, 2, 12}).Object();
  poster.SetLocalEulerAngles({0, 200, 0}).Add<level::LoadStoredTexture>().path = "poster.png";
}

void AddBreeze(SceneObject& parent) {
  SceneObject& breeze = parent.AddChild("Breeze");
  breeze.Add<AudioSource>({.clip = Sfx("game/wind_loop"), .loop = true});
  breeze.Add<level::FixAddressableMixerReference>();
  breeze.Add<level::PlayAudioSourceOnEnable>().pauseAfterTime = 0;
  auto& swell = breeze.Add<level::AnimateAudioSourceVolume>();
  swell.targetVolume = 0.3f;
  swell.time = 3;
}

Camera& AddViews(SceneObject& parent, SceneObject& course) {
  Camera& camera = AddMainCamera(parent);
  camera.Object().Add<AudioListener>();
  auto& view = parent.AddChild("View").Add<VirtualCamera>();
  view.followOffset = {0, 7, 24};
  view.lens.fieldOfView = 70;
  // The camera finds the course by id, so the ObjectId is added to the course in the same step
  // that hands its id over.
  view.Object().Add<level::AssignCourseEndToVirtualCamera>().courseId = course.Add<world::ObjectId>("lab_course").id;

  auto& map = parent.AddChild("Map").Add<Camera>();
  map.lens.orthographic = true;
  map.lens.farClip = 300;
  // Drawn after the main camera, so the map lies on top of its picture. The viewport below is in
  // fractions of the screen and ends at 0.96 across and 0.95 up.
  map.depth = 1;
  map.viewport = {0.66f, 0.78f, 0.3f, 0.17f};
  map.Object().Add<level::CameraFullGridView>().referenceObject = course;
  return camera;
}

}  // namespace

EffectsStage AddEffectsStage(SceneObject& parent) {
  const Palette palette = Palette::Meadow();
  AddSkyAndSun(parent, Sky::Day()).fogEndDistance = 2000;  // The map's camera is far above.
  AddGround(parent, palette, {300, 300}, nullptr, 6);
  AddMountainRing(parent, palette, {}, 140);
  SceneObject& course =
      AddHoverCourse(parent, {.palette = Palette::Canyon()}, {CoursePiece::Straight, CoursePiece::Straight}).Object();
  // Lifts the course just above the ground, to the height at which the beacon stands.
  course.SetLocalPosition({0, 0.1f, 0});
  SceneObject& comet = AddComet(parent);
  AddCrystalRow(parent, palette);
  AddPoster(parent);
  AddBreeze(parent);
  return {.comet = comet.Get<level::MoveWithDirection>(),
          .cometSize = comet.Get<level::ScaleOverTime>(),
          .beacon = AddBeacon(parent, comet, palette),
          .camera = AddViews(parent, course)};
}

}  // namespace orvessa::content
