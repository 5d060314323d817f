/*
 * Assembles what a level is made of under one root: session, cameras, sensed player, metrics,
 * script, UI, world and sky. The constructor does this in its initialiser list, which C++ runs in
 * the order the members are declared in the class; the player must therefore be declared before
 * the UI, and the world before the environment. Named camera views and music are added afterwards,
 * and the music is tied into the level's rules and outro.
 */
#include "content/level/level_builder.h"

#include "app/device/build_settings.h"

#include "catalog/audio/audio_localization_manager.h"
#include "content/input/motion_inputs.h"
#include "content/player/player_template.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "level/engine/tavrin_components_manager.h"
#include "level/events/level_event_gatherer.h"
#include "level/focus/focus_level_controller.h"
#include "level/performance/world_object_activation.h"
#include "level/session/level_leftovers.h"
#include "level/session/level_tags.h"
#include "player/core/player_events_tracking_system.h"
#include "requirements/staging/sounds.h"
#include "screens/settings/debug_screen_controller.h"
#include "world/objects/placement/start_positions.h"
#include "world/scene/background_music_player.h"

namespace orvessa::content {
namespace {

using player::PlayerCharacterController;

// Puts the session's components on one object and returns the status controller, which has no
// player yet. The constructor sets that link once the player has been made.
level::LevelStatusController& AddSession(SceneObject& root) {
  SceneObject& session = root.AddChild("Session");
  session.Add<level::LevelTagsContainer>();
  session.Add<player::PlayerEventsTrackingSystem>();
  session.Add<level::LevelLeftovers>();
  auto& status = session.Add<level::LevelStatusController>();
  session.Add<level::LevelEventGatherer>();
  session.Add<level::WorldObjectActivationManager>();
  if (app::BuildSettings::Get().developmentBuild) session.Add<screens::RegisterCommandHandlerComponent>();
  return status;
}

/// The camera belongs to the engine's controller, so that it is fitted to the device and stops with the engine.
void AddSensing(SceneObject& root, const LevelOptions& options) {
  // The controller is built by a function that is stored here. It holds its own copy of the
  // options' builder, so it doesn't depend on the options still existing when it runs.
  root.AddChild("Engine").Add<level::TavrinComponentsManager>().defaultControllerPrefab =
      [buildController = options.engineController](SceneObject& controller) {
        buildController(controller);
        controller.Add<engine::TavrinCameraFrameProvider>().useFrontFacingCamera = true;
      };
  AddMotionInput(root.AddChild("MotionInput"));
  AddFraming(root, options.framing);
}

PlayerCharacterController& AddSensedPlayer(SceneObject& root, const LevelOptions& options) {
  AddSensing(root, options);
  PlayerCharacterController& player = AddPlayer(root);
  player.Object().Add<level::WorldObjectActivationInvoker>();

  SceneObject& start = root.AddChild("StartPosition", options.startPosition);
  // The heading is a turn about the upright axis alone, so the start never tilts the player.
  start.SetLocalEulerAngles({0, options.startHeading, 0}).Add<world::LevelStartPosition>();
  return player;
}

// Gives the object and not the controller on it, since the builder keeps the object.
SceneObject& AddMetrics(SceneObject& root) {
  return root.AddChild("Metrics").Add<level::FocusLevelController>().Object();
}

util::AssetReferenceAudioClip MusicReference(const std::string& key) {
  // An empty key skips the path lookup, so AddMusic can be called without an end piece.
  return {key.empty() ? "" : catalog::AudioLocalizationManager::GetMusicPath(key)};
}

}  // namespace

LevelBuilder::LevelBuilder(SceneObject& root, const LevelOptions& options)
    : status_(AddSession(root)),
      cameras_(AddCameraController(root)),
      player_(AddSensedPlayer(root, options)),
      metrics_(AddMetrics(root)),
      script_(root, options.countdown),
      hud_(AddLevelUi(root, player_, options.ui)),
      world_(root.AddChild("World")),
      environment_(AddSkyAndSun(world_, options.sky)) {
  status_.playerCharacterController = player_;
  // The views follow the player's follow target, which is dereferenced here and in SetView, so
  // AddPlayer must have set it.
  AddPlayerViews(cameras_, *player_.playerGroundBehaviour.followTarget);
}

void LevelBuilder::SetView(const std::string& name, const ChaseView& view) {
  SetChaseView(cameras_, name, view, *player_.playerGroundBehaviour.followTarget);
}

world::BackgroundMusicPlayer& LevelBuilder::AddMusic(const std::vector<std::string>& loops, const std::string& end) {
  SceneObject& object = world_.AddChild("Music");
  auto& music = object.Add<world::BackgroundMusicPlayer>();
  // Both loops start at volume 0 and stay silent until their volume is raised. The source for the
  // end piece is neither silenced nor looped.
  music.loop1 = object.Add<AudioSource>({.volume = 0, .loop = true, .group = MixerGroup::Music});
  music.loop2 = object.Add<AudioSource>({.volume = 0, .loop = true, .group = MixerGroup::Music});
  music.edge = object.Add<AudioSource>({.group = MixerGroup::Music});
  for (const std::string& key : loops) music.loopClipAssets.push_back(MusicReference(key));
  Rules().Throughout<requirements::BackgroundMusicPlayerInvoker>().player = music;

  music.endClipAsset = MusicReference(end);
  // Without an end clip the outro gets no music step. With one, the same kind of invoker as above
  // is added to the outro, told apart by playEnd.
  if (music.HasEndClip()) {
    auto& finale = Outro().Then<requirements::BackgroundMusicPlayerInvoker>();
    finale.player = music;
    finale.playEnd = true;
  }
  return music;
}

}  // namespace orvessa::content
