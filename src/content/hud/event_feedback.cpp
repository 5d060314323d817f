/*
 * Fills two tables indexed by the integer value of a game event, one of sounds and one of messages
 * with icons, and builds the log that shows the messages. Both tables are sized to the event count
 * before they are written, and events without an entry keep a default one. `EventSounds` hands its
 * table to the caller, while `AddEventLog` gives the message table to the log together with
 * `BuildEventMessage`, the function that shapes a single message.
 */
#include "content/hud/art/game_sprites.h"
#include "content/hud/hud_templates.h"
#include "level/ui/feedback/game_events_logs.h"

namespace orvessa::content {
namespace {

using Event = player::AvailableEvent;

// Fields not named here, such as the delay, the chance and `disabledOnFocus`, keep the defaults of
// the struct.
level::SoundQueForEvent Effect(const char* key, float volume = 0.8f) { return {.clipPaths = {key}, .volume = volume}; }

/// Focus levels keep the voice for their own feedback.
level::SoundQueForEvent Line(std::vector<std::string> names, float delay = 0, float chance = 1) {
  // `names` is a copy, so a list such as `praise` can be passed several times without collecting
  // prefixes: "great" becomes "events/great" each time.
  for (std::string& name : names) name.insert(0, "events/");
  return {.disabledOnFocus = true,
          .clipPaths = std::move(names),
          .volume = 1,
          .localize = true,
          .delay = delay,
          .chance = chance};
}

level::EventLogConfiguration EventMessages() {
  level::EventLogConfiguration messages;
  // `set` writes by index without a check, so the full size must be there first.
  messages.gamePlayEvents.resize(player::kAvailableEventCount);
  // Some events share a text: `ShieldModeActivated` and `ShieldMode` both use "hud_log_shield",
  // and the rest and auto landing pairs do likewise. A changed translation shows in both.
  const auto set = [&](Event event, const char* key, const char* icon) {
    using enum level::GamePlayEvent::EventType;
    // The type follows from the order of the enumerators: `UseLeftHand` and whatever comes after
    // it announce the start of a level, and those before it belong to play. Moving an enumerator
    // across that border changes its type.
    messages.gamePlayEvents[static_cast<int>(event)] = {key, Sprite::Icon(icon),
                                                        event >= Event::UseLeftHand ? StartLevel : GamePlay};
  };
  set(Event::LowOxygenEvent, "hud_log_low_oxygen", "alert");
  set(Event::OxygenTankDropEvent, "hud_log_oxygen_tank", "weather-windy");
  set(Event::ShieldModeActivated, "hud_log_shield", "shield");
  set(Event::ClimbingRestHit, "hud_log_rest", "sleep");
  set(Event::AutoLanding, "hud_log_auto_landing", "airplane-landing");
  set(Event::UseLeftHand, "hud_log_left_hand", "arrow-left-bold");
  set(Event::UseRightHand, "hud_log_right_hand", "arrow-right-bold");
  set(Event::ShieldMode, "hud_log_shield", "shield");
  set(Event::AutoLandingMode, "hud_log_auto_landing", "airplane-landing");
  set(Event::ShowSequences, "hud_log_sequence", "eye");
  set(Event::SpeedLow, "hud_log_speed_low", "speedometer");
  set(Event::SpeedMid, "hud_log_speed_mid", "speedometer");
  set(Event::SpeedFast, "hud_log_speed_fast", "speedometer");
  set(Event::ClimbingRestMode, "hud_log_rest", "sleep");
  set(Event::TouchMode, "hud_log_touch", "hand-pointing-right");
  return messages;
}

// Turns an empty object into one message, with its text and icon left blank. The item keeps hold
// of the layout group, image and label that it will need to fill them.
void BuildEventMessage(SceneObject& root) {
  MakeHudPill(root, false);
  FixSize(root, 0, level::EventLogItem::Height);
  Float(root, Alignment::BottomLeft, {}, false);
  // `MakeHudPill` has set a minimum height of 128, which must not hold up a row meant to be
  // `EventLogItem::Height` high.
  LayoutOf(root).minHeight.reset();
  auto& item = root.Add<level::EventLogItem>();
  item.layoutGroup = root.Get<HorizontalLayoutGroup>();
  // Replaces the left padding of 26 from `MakeHudPill`; the other sides stay as they are.
  item.layoutGroup->padding.left = 48;
  item.iconImage = AddIcon(root, "", kGold, 56);
  Float(*item.iconImage, Alignment::Left, {20, 0}, false);
  item.textUI = AddLabel(root, "", kHudText.Sized(46));

  // Starts clear, matching the first pose of the switch below.
  root.Add<CanvasGroup>().alpha = 0;
  const auto faded = [](float alpha) { return AnimationClip::Still(FigurePose().Set("", SetJointAlpha, alpha)); };
  // Both poses are still, so the fade comes from the change between them when "In" is switched.
  // The empty joint name means the message itself, icon and text included.
  item.animator = root.Add<Animator>().SetController(AnimatorController::Switch("In", faded(0), faded(1), 0.4f));
}

}  // namespace

level::EventsSoundConfiguration EventSounds() {
  level::EventsSoundConfiguration table;
  table.soundQues.resize(player::kAvailableEventCount);
  // Gives a reference into the table, which stays good because the table is not resized again.
  const auto sound = [&table](Event event) -> level::SoundQueForEvent& {
    return table.soundQues[static_cast<int>(event)];
  };
  // Shared by three events, which differ in delay and chance.
  const std::vector<std::string> praise{"well_done", "great", "keep_going"};

  // The number after the names is the delay and the next one the chance, which is 1 when left out.
  sound(Event::WrongLandingSpotEvent) = Line({"wrong_island"}, 0.5f);
  sound(Event::CorrectLandingSpotEvent) = Line(praise, 0.4f, 0.5f);
  sound(Event::PlayerStartShakingEvent) = Line({"shake"});
  sound(Event::LowOxygenEvent) = Line({"low_oxygen"});
  // Has to follow the assignment above, which replaces the whole entry and would wipe the field.
  // The same goes for the other two uses of `disablingEvent`.
  sound(Event::LowOxygenEvent).disablingEvent = Event::IgnoreLowOxygen;
  sound(Event::OxygenTankDropEvent) = Line({"oxygen_tank"}, 1);
  sound(Event::OxygenTankDropEvent).disablingEvent = Event::IgnoreOxygenTankDropEvent;
  sound(Event::CollectedOxygenDropEvent) = Effect("game/refill");
  sound(Event::PlayerCollectedStarEvent) = Effect("game/collect_big");
  sound(Event::PlayerHitAsteroidEvent) = Line({"watch_out"}, 0.6f, 0.3f);
  // The three minerals step up: the plain clip at 0.6, the same clip at 0.8, then the bigger clip.
  sound(Event::CollectedMineral1Event) = Effect("game/collect", 0.6f);
  sound(Event::CollectedMineral2Event) = Effect("game/collect");
  sound(Event::CollectedMineral3Event) = Effect("game/collect_big");
  sound(Event::PlayerHitClimbBombEvent) = Line({"watch_out"}, 0.6f, 0.5f);
  sound(Event::PlayerFailedLevelEvent) = Effect("game/fail");
  sound(Event::PlayerCorrectPositionUnpack) = Line(praise, 0.4f);
  // The event named here has a line of its own below, with a delay of 0.8 against 0.4 for this
  // praise.
  sound(Event::PlayerCorrectPositionUnpack).disablingEvent = Event::PlayerHasMoreFlowersToCollect;
  sound(Event::PlayerWrongPositionUnpackAttempt) = Line({"wrong_place"}, 0.3f);
  sound(Event::PlayerPickedUpFlower) = Line({"carry_flower"}, 0.5f, 0.6f);
  sound(Event::PlayerHasMoreFlowersToCollect) = Line({"more_flowers"}, 0.8f);
  sound(Event::PlayerHitByLavaEvent) = Line({"lava"}, 0.5f, 0.5f);
  sound(Event::CollectedShape) = Effect("game/correct");
  sound(Event::PlayerDestroyedEnemyEvent) = Line(praise, 0.4f, 0.25f);
  sound(Event::PlayerFellIntoWaterEvent) = Line({"water"}, 0.5f, 0.5f);
  // Switching on in play gives a sound effect, whereas `ShieldMode` below gives a spoken line.
  // `AutoLanding` and `AutoLandingMode` are split in the same way.
  sound(Event::ShieldModeActivated) = Effect("game/power_up", 0.5f);
  sound(Event::ClimbingRestHit) = Line({"rest"}, 0.3f, 0.5f);
  sound(Event::AutoLanding) = Effect("game/whoosh", 0.5f);
  sound(Event::UseLeftHand) = Line({"left_hand"});
  sound(Event::UseRightHand) = Line({"right_hand"});
  sound(Event::ShieldMode) = Line({"shield"});
  sound(Event::AutoLandingMode) = Line({"auto_landing"});
  sound(Event::ShowSequences) = Line({"sequence"});
  sound(Event::SpeedLow) = Line({"speed_low"});
  sound(Event::SpeedMid) = Line({"speed_mid"});
  sound(Event::SpeedFast) = Line({"speed_fast"});
  sound(Event::ClimbingRestMode) = Line({"rest_mode"});
  sound(Event::TouchMode) = Line({"touch"});
  return table;
}

// The log is a component of the new corner object, so the returned reference must not outlive that
// object.
player::IEventFeedback& AddEventLog(SceneObject& hud) {
  SceneObject& corner = AddUiChild(hud, "Event log");
  RectOf(corner).Pin(Alignment::BottomLeft, {Theme::kGap, 100});
  auto& log = corner.Add<level::GameEventsLogs>();
  // A function takes the place of a prefab: it is stored here, not called, and builds on the
  // object it is given.
  log.prefab = BuildEventMessage;
  log.container = corner;
  log.configuration = EventMessages();
  return log;
}

}  // namespace orvessa::content
