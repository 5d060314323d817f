/*
 * Turns a TrackPlan into a playable race. The constructor builds course, scenery and mini-map,
 * then one of two set-ups: offline it makes the player's bike and queues the bot race, kept in
 * bike_ and setup_; online it fills network_ and leaves those two unset. Brief and Race add steps
 * to the intro, play and outro, and choose them by which of these members is set. AddGuideDrone
 * has to come before Race, which looks at drone_ once. Distances along the course count pieces:
 * 2.5 is the middle of the third.
 */
#include "content/games/race/race_level.h"

#include "content/games/race/hover_bikes.h"
#include "content/hud/hud_parts.h"
#include "content/kit/containers.h"
#include "content/kit/labels.h"
#include "content/props/idle_motion.h"
#include "content/props/scenery.h"
#include "games/gatherers/race/metrics_gatherer_glidero.h"
#include "level/ui/hud/hud_controller.h"
#include "platform/animation/feedback_player.h"
#include "platform/animation/feedbacks.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/render_texture.h"
#include "platform/scene/templates.h"
#include "platform/ui/ui.h"
#include "player/vehicles/hoverbike_controller.h"
#include "requirements/player/player_control.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/scene/mini_map.h"
#include "world/scene/timeline_clips.h"

namespace orvessa::content {
namespace {

using namespace requirements;
using input::GuidelineType;

constexpr float kDeckHeight = 1.5f;
constexpr int kGridPlaces = 6;

/// The bike colours of the player and of the bots, in the roster's order.
constexpr Color kPlayerPaint = Color::Hex(0x4B4DED);
// Picked by index in Roster and in the online templates, so a new order changes which bike wears
// which colour.
constexpr Color kBotPaints[] = {Color::Hex(0xFF7A45), Color::Hex(0x0B9F8F), Color::Hex(0xE84B8A), Color::Hex(0xF2C230)};

MeshPtr LineMesh(float width) {
  return SharedMesh(fmt::format("race/start_line/{}", width), [width] {
    MeshBuilder line;
    for (int i = 0; i < 10; ++i) {
      for (int row = 0; row < 2; ++row) {
        // Column plus row, odd or even, gives the chequer. Each tile is centred in its tenth of
        // the width: at width 10 the first lies at -5 + 0.5 = -4.5 and the last at 4.5.
        const bool dark = (i + row) % 2 == 0;
        line.Add(shapes::Box({width / 10, 0.04f, 0.5f})
                     .Move({-width / 2 + width / 20 + i * width / 10, 0.02f, row * 0.5f - 0.25f})
                     .Paint(dark ? Color::Hex(0x1B2240) : Color::White()));
      }
    }
    for (const float side : {-1.0f, 1.0f}) {
      line.Add(shapes::Cylinder(0.15f, 4.5f, 8).Move({side * (width / 2 + 0.3f), 2.25f, 0}).Paint(Color::White()));
    }
    // The posts' outer sides are at width / 2 + 0.3 + 0.15, so a banner of width + 0.9 ends flush
    // with them.
    line.Add(shapes::Box({width + 0.9f, 0.8f, 0.12f}).Move({0, 4.5f, 0}).Paint(Color::Hex(0x1B2240)));
    return line.Build();
  });
}

MeshPtr GateMesh(float width, Color glow) {
  return SharedMesh(fmt::format("race/checkpoint/{}/{}", width, glow.ToHex()), [width, glow] {
    MeshBuilder arch;
    for (const float side : {-1.0f, 1.0f}) {
      arch.Add(shapes::Cylinder(0.1f, 3.2f, 6).Move({side * (width / 2 + 0.2f), 1.6f, 0}).Paint(glow).Glow(0.6f));
    }
    arch.Add(shapes::Box({width + 0.6f, 0.14f, 0.14f}).Move({0, 3.2f, 0}).Paint(glow).Glow(0.6f));
    return arch.Build();
  });
}

/// The line that counts the laps, its chequered road and banner, at the end of the last piece.
void AddStartLine(world::HoveringCourseCreator& course, float width) {
  // Placed late in the last piece, past its gate: on a course of 8 pieces the line is at 7.65 and
  // gate 8 at 7.5, so a lap's last gate comes before the line. The collider is a trigger, which
  // senses bikes without stopping them.
  SceneObject& line = PlaceOnCourse(
      course,
      [width](SceneObject& root) {
        root.name = "Start Line";
        root.Add<BoxCollider>({.size = {width, 4, 1.5f}, .center = {0, 2, 0}, .isTrigger = true});
        root.Add<world::RaceStartLine>();
        AddMeshChild(root, "Look", LineMesh(width));
      },
      static_cast<float>(course.course.size()) - 0.35f);
  line.SetActive(true);
}

/// A gate in the middle of every piece, numbered from 1 along the loop, that tells a racer how far it has come.
void AddCheckpoints(world::HoveringCourseCreator& course, float width, Color glow) {
  for (std::size_t i = 0; i < course.course.size(); ++i) {
    SceneObject& gate = PlaceOnCourse(
        course,
        [width, glow, i](SceneObject& root) {
          root.name = "Checkpoint";
          root.Add<BoxCollider>({.size = {width, 4, 1}, .center = {0, 2, 0}, .isTrigger = true});
          // Counting from 1 leaves 0 free for a racer with no gate behind it. The highest value
          // equals the number of pieces, the same count that the online manager gets.
          root.Add<world::CourseCheckpoint>().value = static_cast<int>(i) + 1;
          AddMeshChild(root, "Look", GateMesh(width, glow));
        },
        static_cast<float>(i) + 0.5f);
    course.course[i]->Get<world::HoveringPlatform>().checkpoints.push_back(gate.Get<world::CourseCheckpoint>());
  }
}

/// Places in pairs, past the line, on the first piece.
void AddGrid(world::HoveringCourseCreator& course) {
  for (int place = 0; place < kGridPlaces; ++place) {
    // place / 2 is a whole-number division, so two places share a row: 0 and 1 at 0.55, 2 and 3 at
    // 0.39, 4 and 5 at 0.23. Even places go left, odd ones right.
    const float along = 0.55f - 0.16f * static_cast<float>(place / 2);
    const float right = place % 2 == 0 ? -1.8f : 1.8f;
    PlaceOnCourse(course, [](SceneObject& root) { root.Add<world::RaceStartPosition>().offset = {0, 0.5f, 0}; }, along,
                  {right, 0, 0});
  }
}

/// Seen by the mini-map's camera alone.
constexpr int kMiniMapLayer = 29;

// The rim starts where the disc ends: 7 to 9 for the player, 5 to 6.5 for a bot. The player's
// marker is also shifted one farther toward the camera, so it covers a bot's where they overlap.
MeshPtr MarkerMesh(bool isPlayer) {
  return SharedMesh(fmt::format("race/minimap_marker/{}", isPlayer), [isPlayer] {
    MeshBuilder marker =
        shapes::Disc(isPlayer ? 7 : 5, 0, 16).Paint(isPlayer ? Color::Hex(0xFFB020) : Color::Hex(0xFF7A45));
    marker.Add(shapes::Disc(isPlayer ? 9 : 6.5f, isPlayer ? 7 : 5, 16).Paint(Theme::kInk));
    // Facing the map's camera, as the marker turns like it: toward its local -z.
    return marker.Rotate({-90, 0, 0}).Move({0, 0, isPlayer ? -2.0f : -1.0f}).Glow(1).Build();
  });
}

Template Marker(bool isPlayer) {
  return [isPlayer](SceneObject& root) {
    root.name = isPlayer ? "PlayerMarker" : "BotMarker";
    AddMeshChild(root, "Disc", MarkerMesh(isPlayer));
    // Recursive, as the mesh sits on the child; on another layer the map's camera would skip it.
    root.SetLayerRecursively(kMiniMapLayer);
  };
}

/// An overhead map in the HUD's lower corner: the loop's outline, and a dot for every racer.
void AddMiniMap(LevelBuilder& level, world::HoveringCourseCreator& course) {
  // Starting at infinity lets the first point set both corners. A course without pieces would
  // leave them infinite and the centre undefined, so at least one piece is needed.
  Vector3 low{kInfinity, 0, kInfinity}, high{-kInfinity, 0, -kInfinity};
  for (std::size_t i = 0; i < course.course.size(); ++i) {
    const Vector3 place = PointOnCourse(course, static_cast<float>(i) + 0.5f);
    low = {std::min(low.x, place.x), 0, std::min(low.z, place.z)};
    high = {std::max(high.x, place.x), 0, std::max(high.z, place.z)};
  }
  const Vector3 centre = (low + high) * 0.5f;
  SceneObject& map = level.World().AddChild("MiniMap");
  // Piece middles that span 120 by 80 give a half-height of 120 / 2 + 16 = 76. The 16 leaves room
  // for the road's width and for bends that reach past the middles.
  auto& camera = map.AddChild("Camera", centre + Vector3{0, 40, 0}).SetLocalEulerAngles({90, 0, 0}).Add<Camera>();
  // Near, as the fog begins farther off; orthographic, so that the height changes nothing else.
  camera.lens = {.nearClip = 5,
                 .farClip = 80,
                 .orthographic = true,
                 .orthographicSize = std::max(high.x - low.x, high.z - low.z) / 2 + 16};
  camera.showsSky = false;
  // Clear, so that the HUD's glass shows through wherever the map has nothing to draw.
  camera.background = Color::Clear();
  camera.cullingMask = LayerMask::Of({kMiniMapLayer});
  camera.targetTexture = std::make_shared<RenderTexture>(256, 256);
  // Takes the markers' layer from the other cameras, inactive ones too, as they may be switched on
  // later. A camera added after this call is not covered and needs the layer removed from its own
  // mask.
  for (const auto& other : level.World().Root().FindAllInChildren<Camera>(Inactive::Include)) {
    if (other.Get() != &camera) other->cullingMask = other->cullingMask & ~LayerMask::Of({kMiniMapLayer});
  }

  auto& creator = map.Add<world::MiniMapObjectsCreator>();
  creator.camera = camera;
  creator.container = map.AddChild("Markers");
  SceneObject& outline = map.AddChild("Outline");
  outline.SetLayer(kMiniMapLayer);
  creator.miniMap = outline.Add<LineRenderer>();
  creator.miniMap->width = 5;
  creator.miniMap->loop = true;  // The race's courses are all loops.
  creator.miniMap->color = Color::White();
  creator.types = {{world::MiniMapObject::MiniMapObjectType::Player, Marker(true)},
                   {world::MiniMapObject::MiniMapObjectType::Bot, Marker(false)}};

  Image& frame = AddShape(*level.Hud().topHudCanvasGroup, "MiniMap", kGlass, {300, 300}, 40);
  // In the lower right corner in both directions of writing; beside the track strip where that runs down the right
  // edge, as it mirrors to the left one from right to left.
  const float besideStrip = Ui::IsRightToLeft() ? 0 : 140;
  Float(frame, Alignment::BottomRight, {-Theme::kGap - besideStrip, Theme::kGap}, false);
  Image& picture = AddShape(frame, "Map", Color::White(), {280, 280}, 0);
  // The sprite uses the texture the camera draws into, so the picture follows the race without
  // copying.
  picture.sprite = Sprite::FromTexture(camera.targetTexture);
}

/// Rises over the rider and spins as the clip of a place plays: a trophy for the winner, a star for everyone else.
Ref<TimelineDirector> EndClip(SceneObject& bike, bool first) {
  // A child of the bike, so the prize stays over it while it drives. Both clips can hang on one
  // bike, as their names differ.
  SceneObject& stage = bike.AddChild(first ? "FirstPlaceClip" : "OtherPlaceClip");
  SceneObject& top = stage.AddChild("Top", {0, 3.4f, 1.5f});
  SceneObject& prize = stage.AddChild("Prize", {0, 0.5f, 1.5f});
  const MeshPtr mesh = SharedMesh(first ? "race/trophy" : "race/star", [first] {
    if (!first) return shapes::Star(0.7f, 0.25f).Paint(Color::Hex(0xFFB020)).Glow(0.6f).Build();
    MeshBuilder cup = shapes::Frustum(0.25f, 0.55f, 0.7f, 16).Move({0, 0.6f, 0}).Paint(Color::Hex(0xFFB020));
    cup.Add(shapes::Cylinder(0.08f, 0.45f, 8).Move({0, 0.22f, 0}).Paint(Color::Hex(0xE39B12)));
    cup.Add(shapes::Cylinder(0.3f, 0.1f, 16).Move({0, 0.05f, 0}).Paint(Color::Hex(0x5A6385)));
    return cup.Glow(0.4f).Build();
  });
  // The idle motion runs on the child and the rise on its parent, so the two do not overwrite each
  // other's position.
  AddMeshChild(prize, "Look", mesh).Object().Add<IdleMotion>({.spin = 90, .bob = 0.2f});
  prize.SetActive(false);

  world::MoveToTransformClip rise;
  rise.destination = top;
  rise.easeOut = true;
  world::TriggerLocalizedAudioTrackClip cheer;
  cheer.tracks = {first ? "race/first_place" : "race/good_race"};
  Timeline timeline;
  timeline.AddTrack(prize).Add(0, 2.5f, rise);
  timeline.AddTrack().Add(0.2f, 1, cheer);
  // Shown by the timeline itself, at its start, so the prize stays hidden until its clip plays.
  // The Ref is captured by value, as this function has returned by then.
  timeline.AddSignal(0, [prize = Ref(prize)] { prize->SetActive(true); });
  auto& director = stage.AddChild("Director").Add<TimelineDirector>();
  director.SetTimeline(std::move(timeline));
  return director;
}

std::shared_ptr<RacingBotsConfigurationAsset> Roster() {
  using enum BotType;
  auto roster = std::make_shared<RacingBotsConfigurationAsset>();
  // The first number picks the colour in kBotPaints. The shortest trace follows from the longest:
  // a look of 20 gives a minimum of 20 * 0.8 = 16.
  const auto bot = [](int paint, float speed, float turn, float look) {
    return RacingBotsConfigurationAsset::BotConfiguration{.bot = BotHoverBike(kBotPaints[paint]),
                                                          .botParameters = {.maxSpeed = speed,
                                                                            .turnSpeed = turn,
                                                                            .maxTurn = 1,
                                                                            .maxTraceDistance = look,
                                                                            .minTraceDistance = look * 0.8f}};
  };
  roster->botGroups = {{.type = Easy, .bots = {bot(0, 0.62f, 0.45f, 16), bot(3, 0.6f, 0.45f, 16)}},
                       {.type = SemiMedium, .bots = {bot(1, 0.7f, 0.5f, 18)}},
                       {.type = Medium, .bots = {bot(2, 0.78f, 0.55f, 20), bot(1, 0.76f, 0.55f, 20)}},
                       {.type = Hard, .bots = {bot(3, 0.88f, 0.62f, 22)}}};
  return roster;
}

std::shared_ptr<RaceScoreConfiguration> ScoreTable() {
  auto table = std::make_shared<RaceScoreConfiguration>();
  table->entries = {{1, 300}, {2, 200}, {3, 120}, {4, 80}, {5, 50}};
  return table;
}

}  // namespace

// The order matters: the course comes first, since the line, gates, props and map are placed by
// it, and the online set-up searches it for the line and the start places. The online branch
// returns early, so what follows it is for offline races alone.
RaceLevel::RaceLevel(SceneObject& root, const TrackPlan& plan)
    : LevelBuilder(root, {.sky = plan.sky,
                          .startPosition = {0, kDeckHeight, -4},
                          .framing = Framing::UpperBody,
                          .ui = {.score = true, .race = true, .cameraPicture = CameraPicturePlace::TopMiddle}}) {
  Environment& air = Atmosphere();
  air.fogStartDistance = 60;
  air.fogEndDistance = 320;
  SetView("HoverCamera", {{0, 3.2f, -7}, {0, 1.2f, 6}, 60});
  SetView("HoverCameraFast", {{0, 2.8f, -8.5f}, {0, 1.1f, 8}, 70});
  Player().AddTag<player::IsLocalPlayerTag>();

  SceneObject& track = World().AddChild("Track", {0, kDeckHeight, 0});
  course_ = AddHoverCourse(track, {.palette = plan.palette, .width = plan.width, .rails = true, .respawnOnFall = false},
                           plan.loop);
  AddStartLine(*course_, plan.width);
  AddCheckpoints(*course_, plan.width, plan.palette.crystal);
  AddGrid(*course_);

  AddGround(World(), plan.palette, {900, 900});
  ScatterProps(World(), plan.palette,
               {.props = {Prop::Rock, Prop::Tree, Prop::SpireTree, Prop::Crystals, Prop::Grass},
                .count = 140,
                .center = {0, 0, 0},
                .size = {420, 0, 420},
                .keepClear = [course = course_](Vector3 place) {
                  // Tests the start and middle of each piece; as the loop closes, the last piece's
                  // end is the first one's start. A prop 12 to the side of such a point is
                  // refused, one 20 from all of them is kept. Height is dropped, so the raised
                  // deck does not add to the distance.
                  for (std::size_t i = 0; i < course->course.size(); ++i) {
                    for (const float t : {0.0f, 0.5f}) {
                      if ((PointOnCourse(*course, static_cast<float>(i) + t) - place).WithY(0).Length() < 16)
                        return true;
                    }
                  }
                  return false;
                }});
  AddMountainRing(World(), plan.palette, {}, 290);

  racers_ = World().AddChild("Racers");
  AddMusic({kRaceMusic}, kRaceFinale);
  AddMiniMap(*this, *course_);
  if (plan.online) {
    AddOnlineRace(plan);
    return;
  }
  SceneObject& bike = racers_->AddChild("PlayerBike", PointOnCourse(*course_, 0.2f, {0, 0.5f, 0}));
  BuildHoverBike(bike, kPlayerPaint);
  bike.Add<world::MiniMapObject>().type = world::MiniMapObject::MiniMapObjectType::Player;
  bike_ = bike.Get<player::HoverbikeController>();

  const Ref gatherer = AddGatherer<games::MetricsGathererGlidero>();
  gatherer->hoverBikeController = bike_;
  // Both must hold: a rider who bends on a straight is not corrected, nor is one who turns
  // upright.
  auto& upright = Play().CorrectWhen(
      [gatherer] { return gatherer->IsTurning && gatherer->CurrentMetrics().TorsoBendingMetric.IsExcessiveBent(); },
      GuidelineType::GlidingFeedbackExcessiveBending, "race/steer_with_arms");
  upright.titleTextKey = "race_keep_upright";
  upright.timeToShow = 1.5f;

  // Queued here, ahead of the steps that Race adds, so the race is set up before they run. Kept in
  // setup_ for the step that watches the race.
  setup_ = Play().Then<SetupRaceConfiguration>();
  setup_->configuration = {.botsConfiguration = Roster(),
                           .bots = plan.bots,
                           .score = ScoreTable(),
                           .racersContainer = racers_,
                           .course = course_,
                           .raceLaps = plan.laps};
}

// Leaves bike_ empty: the online bikes come from templates later, so code that runs for both kinds
// of race must check it first.
void RaceLevel::AddOnlineRace(const TrackPlan& plan) {
  const Ref gatherer = AddGatherer<games::MetricsGathererGlidero>();
  SceneObject& network = World().AddChild("Network");
  network_ = network.Add<OnlineRaceManager>();
  network_->racersContainer = racers_;
  network_->localPlayer = Player();
  network_->startLine = course_->Object().FindInChildren<world::RaceStartLine>(Inactive::Include);
  network_->raceLaps = plan.laps;
  network_->checkpointCount = static_cast<int>(course_->course.size());
  network_->racersPrefabs.assign(std::begin(kOnlineBikeTemplates), std::end(kOnlineBikeTemplates));
  network_->objectTemplates = {kOnlineRoomTemplate};
  // Turns each start place of the grid into a spawn place, six in all, by adding to the same
  // object. AddGrid must have run, or the list stays empty.
  for (const auto& place : course_->Object().FindAllInChildren<world::RaceStartPosition>(Inactive::Include)) {
    network_->spawnLocations.push_back(place->Object().Add<SpawnLocation>());
  }
}

void RaceLevel::Brief(const LevelGoal& goal) {
  // Every checkpoint passed is progress: the points come only at the finish.
  LevelGoal race = goal;
  // Laps weigh 100 each: 0 laps and gate 7 give 7, 1 lap and gate 3 give 103. A new lap is sure to
  // raise the value only while a course has fewer than 100 gates. A player without the tag counts
  // as 0.
  race.progress = [hero = Ref(Player())] {
    const auto* laps = hero->GetTag<player::RaceLapsData>();
    return laps ? laps->laps * 100 + laps->checkpoint : 0;
  };
  StateGoal(race);
  // Online there is no bike yet to mount.
  if (bike_) Intro().Then<MountPlayerOnDrivable>().drivable = bike_;
}

void RaceLevel::Race() {
  // This branch ends the method, as bike_ and setup_, which the rest uses, are empty online.
  if (network_) {
    Image& banner = AddShape(*Hud().topHudCanvasGroup, "Matchmaking", kGlass, {1000, 120}, 60);
    Float(banner, Alignment::Top, {0, -150}, false);
    auto& monitor = Play().Then<OnlineRaceMonitor>();
    monitor.manager = network_;
    // On one line: the text is the relay's, in every language.
    Text& label = AddFigure(banner, "", kHudText.Sized(52));
    monitor.matchmakingLabel = label;
    monitor.matchmakingBanner = banner.Object();
    // The clips of the bike that the relay brings for this player.
    auto& clip = Outro().Then<PlayEndRaceTimeLine>();
    clip.player = Player();
    clip.pauseOxygen = false;
    network_->endRaceClip = clip;
    return;
  }
  // Null unless AddGuideDrone ran before.
  if (drone_) {
    auto& follow = Play().Then<SetPlayerFollowerState>();
    follow.follower = drone_;
    follow.state = SetPlayerFollowerState::State::Follow;
    // At the rider's right shoulder, a little ahead, looking down the road.
    world::PlayerFollowerFollowState& flight = *follow.followState;
    flight.target = Player().Object();
    flight.offset = {1.5f, 1.5f, 0.6f};
    flight.lookOffset = {0, 1.2f, 8};
    flight.speed = 40;
    flight.maxDistance = 2.5f;
  }
  // After the set-up, so that the bots it brings go at the same speed.
  Play().Then<HoverbikeSpeedFromPrefModifier>().racersContainer = racers_;
  Play().Then<MonitorRaceTrackRequirement>().raceConfiguration = setup_;
  auto& clip = Outro().Then<PlayEndRaceTimeLine>();
  clip.player = Player();
  clip.firstPlaceTimeline = EndClip(bike_->Object(), true);
  clip.otherPlaceTimeline = EndClip(bike_->Object(), false);
  clip.pauseOxygen = false;
}

void RaceLevel::AddGuideDrone() {
  // Needs the player's bike, whose heading the drone takes, so it is for offline races.
  SceneObject& drone = World().AddChild("GuideDrone", PointOnCourse(*course_, 0.35f, {3.6f, 1.2f, 0}));
  drone.SetRotation(bike_->Object().Rotation());
  SceneObject& body = drone.AddChild("Body");
  // On the body, so swaying and bobbing do not disturb the position the follower gives to the
  // drone.
  body.Add<IdleMotion>(IdleMotion::Settings{.spin = 0, .sway = 6, .bob = 0.12f, .period = 1.6f});
  const MeshPtr shell = SharedMesh("race/drone/shell", [] {
    MeshBuilder pod = shapes::Sphere(0.32f, 14).Paint(Color::White());
    pod.Add(shapes::Torus(0.34f, 0.05f, 20, 6).Paint(kPlayerPaint));
    return pod.Build();
  });
  const MeshPtr eye = SharedMesh("race/drone/eye", [] {
    return shapes::Disc(0.13f, 0, 16)
        .Rotate({0, 0, 0})
        .Move({0, 0.05f, 0.31f})
        .Paint(Color::Hex(0x4BE39A))
        .Glow(1)
        .Build();
  });
  const MeshPtr wings = SharedMesh("race/drone/wings", [] {
    MeshBuilder wing;
    for (const float side : {-1.0f, 1.0f}) {
      wing.Add(shapes::Box({0.5f, 0.04f, 0.18f}).Move({side * 0.55f, 0.05f, 0}).Paint(kPlayerPaint));
      wing.Add(shapes::Cylinder(0.14f, 0.03f, 12).Move({side * 0.8f, 0.09f, 0}).Paint(Color::Hex(0x9FE8FF)).Glow(0.5f));
    }
    return wing.Build();
  });
  AddMeshChild(body, "Shell", shell);
  // Folded: the eye shut. Unfolded: wings out and the eye lit.
  SceneObject& awake = body.AddChild("Awake");
  AddMeshChild(awake, "Eye", eye);
  AddMeshChild(awake, "Wings", wings);
  awake.SetActive(false);

  auto& follower = drone.Add<world::PlayerFollowerBehaviour>();
  auto& fold = drone.Add<FeedbackPlayer>();
  // Folding hides the eye and wings with a small shrink; unfolding shows them with a larger swell.
  // The follower gets them as its changes to form 1 and form 2.
  fold.Add(ActivateFeedback(awake, false)).Add(PunchScaleFeedback(body, {-0.2f, -0.2f, -0.2f}));
  auto& unfold = drone.Add<FeedbackPlayer>();
  unfold.Add(ActivateFeedback(awake)).Add(PunchScaleFeedback(body, {0.35f, 0.35f, 0.35f}));
  follower.switchToForm1Feedback = fold;
  follower.switchToForm2Feedback = unfold;
  drone_ = follower;

  // Unfolds the drone in the intro; a step that Race adds later switches the same follower to
  // Follow.
  auto& wake = Intro().Then<SetPlayerFollowerState>();
  wake.follower = drone_;
  wake.state = SetPlayerFollowerState::State::IdleForm2;
}

void RegisterOnlineRaceTemplates() {
  for (std::size_t i = 0; i < std::size(kOnlineBikeTemplates); ++i) {
    // i is copied, as the builder can run long after the loop has ended.
    Templates::Register(kOnlineBikeTemplates[i], [i](SceneObject& root) {
      // Hull and helmet take neighbouring colours so that they differ: bike 0 has the player's
      // paint and helmet colour 0, bike 1 has hull colour 0 and helmet colour 1. There may be no
      // more templates than the four bot paints, as the helmet uses index i.
      BuildHoverBike(root, i == 0 ? kPlayerPaint : kBotPaints[i - 1]);
      root.Add<PrepareRemotePlayerComponent>();
      AddGhostRider(root, kBotPaints[i]);
      EndClip(root, true);
      EndClip(root, false);
    });
  }
  Templates::Register(kOnlineRoomTemplate, [](SceneObject& root) { root.Add<RoomCoordinator>(); });
}

}  // namespace orvessa::content
