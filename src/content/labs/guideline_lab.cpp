/*
 * Builds a scene for trying guideline cards: a player, a straight path of trigger zones and a
 * debug overlay of the framing values. BuildLab puts up the engine, the motion input and the
 * framing before the FramingOverlay that reads from them, then the scenery, the zones and at last
 * the player with its cameras. The zones lie along z at 0, 10 and 20, each with its own card and
 * settings.
 */
#include "content/labs/guideline_lab.h"

#include "content/guidelines/framing_setups.h"
#include "content/input/engine_controllers.h"
#include "content/input/motion_inputs.h"
#include "content/kit/theme.h"
#include "content/level/level_cameras.h"
#include "content/player/player_template.h"
#include "content/props/scenery.h"
#include "engine/tavrin_engine_initializer.h"
#include "input/debug/debug_metrics_screen_controller.h"
#include "input/guidelines/guideline_zone_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_loader.h"
#include "player/core/player_events_tracking_system.h"
#include "util/scene/disable_screen_sleep.h"

namespace orvessa::content {
namespace {

using input::DebugMetricsScreenController;
using input::GuidelineType;

/// Lists the framing judge's values for as long as the scene lives.
class FramingOverlay final : public Component {
  void OnFirstFrame() override {
    // The aggregator must exist by the first frame, as its instance is dereferenced here.
    DebugMetricsScreenController::Register(*input::PosePresenceAggregator::Instance(), true);
    overlay_ = DebugMetricsScreenController::GetInstance();
    overlay_->Show();
  }
  void OnDestroy() override {
    // The overlay is still null if the scene goes before its first frame, hence the check.
    if (overlay_) overlay_->Hide();
  }

  Ref<DebugMetricsScreenController> overlay_;
};

input::GuidelineZoneController& AddZone(SceneObject& parent, float z, GuidelineType card) {
  // The ring and the trigger share this radius, so the drawn edge marks where the zone begins.
  // Zones 10 apart leave a gap of 5 between them, so no two trigger at once.
  constexpr float kRadius = 2.5f;
  const MeshPtr ring = shapes::Torus(kRadius, 0.08f, 48).Paint(Theme::kStar).Build();
  // The ring's tube is 0.08 thick in radius and sits 0.08 up, so it rests on the ground.
  SceneObject& object = AddMeshChild(parent, "Zone", ring, {0, 0.08f, z}, materials::Glowing()).Object();
  object.SetLayer(kIgnoreCastsLayer);
  object.Add<SphereCollider>({.radius = kRadius, .isTrigger = true});
  auto& zone = object.Add<input::GuidelineZoneController>();
  zone.guideline = card;
  return zone;
}

// AddZone sets what the zones share; only what differs is set here, through the reference it
// returns.
void AddZones(SceneObject& parent) {
  auto& start = AddZone(parent, 0, GuidelineType::MoveForward);
  start.firstTimeDelay = 1.5f;
  start.showOnce = true;

  auto& reach = AddZone(parent, 10, GuidelineType::Interact);
  reach.guidelineCardSize = input::GuidelineCardSize::BottomLeftPopup;
  reach.guidelineAppearanceMode = input::GuidelineAppearanceMode::LeftToRight;

  AddZone(parent, 20, GuidelineType::Climb).actionDwellDuration = 1;
}

void BuildLab(SceneObject& root) {
  SceneObject& lab = root.AddChild("GuidelineLab");
  lab.Add<engine::TavrinEngineInitializer>();
  lab.Add<util::DisableScreenSleep>();
  lab.Add<player::PlayerEventsTrackingSystem>();
  BuildBodyController(lab.AddChild("Engine"));
  AddMotionInput(lab);
  AddFraming(lab, Framing::WholeBody);
  lab.Add<FramingOverlay>();

  const Palette palette = Palette::Meadow();
  AddSkyAndSun(lab, Sky::Day());
  AddGround(lab, palette, {240, 240});
  AddMountainRing(lab, palette, {}, 110);
  // The clear strip reaches 3.5 to either side of the path, 1 more than the zones' radius, so no
  // prop's centre falls inside a ring.
  ScatterProps(lab, palette,
               {.props = {Prop::Tree, Prop::Crystals, Prop::Mushroom, Prop::Grass, Prop::Grass},
                .count = 140,
                .center = {0, 0, 20},
                .size = {50, 0, 70},
                .keepClear = [](Vector3 place) { return std::abs(place.x) < 3.5f; }});
  AddZones(lab);
  auto& cameras = AddCameraController(lab);
  // The views follow a target that AddPlayer has to have set, as it is dereferenced here.
  AddPlayerViews(cameras, *AddPlayer(lab).playerGroundBehaviour.followTarget);
}

}  // namespace

void RegisterGuidelineLab() { SceneLoader::Register("Scenes/GuidelineLab", BuildLab); }

}  // namespace orvessa::content
