/*
 * Creates the child object that judges whether the player is framed well enough for a game, and
 * fills in its preset, guideline card and distances from one `Framing` value. `AddFraming` passes
 * a builder to `Instantiate`; the builder adds the judge, lets `Configure` choose the values and
 * then adds the frame-rate check. The reference that comes back is to the judge on that new child.
 */
#include "content/guidelines/framing_setups.h"

#include "input/framing/pose_fps_validator.h"
#include "platform/scene/templates.h"

namespace orvessa::content {
namespace {

using input::CameraGuidelineType;
using input::FramingPreset;
using input::PosePresenceAggregator;

// The margins leave room for the game's movements: a full lean, raised hands, a step toward the camera.
void FrameUpperBody(PosePresenceAggregator& judge) {
  judge.preset = FramingPreset::UpperBody;
  judge.cardGuidelineType = CameraGuidelineType::UpperBodyWithHips;
  judge.shouldersSide = {0.08f, 0.04f};
  judge.shouldersTopBottom = {0.12f, 0.04f};
  judge.hipsSide = {0.08f, 0.04f};
  judge.hipsTopBottom = {0.02f, 0.03f};
}

void Configure(PosePresenceAggregator& judge, Framing framing) {
  switch (framing) {
    case Framing::UpperBody:
      return FrameUpperBody(judge);
    case Framing::ArmsWide:
      // The shared upper-body values come first and the differences after them. `FrameUpperBody`
      // also writes the preset, the card and `shouldersSide`, so calling it last would undo this
      // case.
      FrameUpperBody(judge);
      judge.preset = FramingPreset::UpperBodyArmsStretchedWide;
      judge.cardGuidelineType = CameraGuidelineType::ShouldersArmsStretchedWide;
      judge.shouldersSide = {0.16f, 0.05f};
      return;
    case Framing::WholeBody:
      FrameUpperBody(judge);
      judge.preset = FramingPreset::FullBody;
      judge.cardGuidelineType = CameraGuidelineType::FullBody;
      judge.anklesSide = {0.04f, 0.03f};
      judge.anklesTopBottom = {0.005f, 0.03f};
      return;
    case Framing::Hand:
      judge.preset = FramingPreset::HandFromConfiguration;
      judge.cardGuidelineType = CameraGuidelineType::Hand;
      judge.handSide = judge.handTopBottom = {0.01f, 0.03f};
      return;
    // Sets no distances, so `handSide` and `handTopBottom` keep the judge's own defaults, unlike
    // in the `Hand` case.
    case Framing::HandSeen:
      judge.preset = FramingPreset::HandPresenceFromConfiguration;
      judge.cardGuidelineType = CameraGuidelineType::Hand;
      return;
  }
}

}  // namespace

PosePresenceAggregator& AddFraming(SceneObject& levelRoot, Framing framing) {
  // The judge reads its distances when it is created, so they are set before its object comes alive.
  return Instantiate(
             [framing](SceneObject& root) {
               auto& judge = root.Add<PosePresenceAggregator>();
               judge.chanceOfGenericVoiceOver = 0;
               Configure(judge, framing);
               root.Add<input::PoseFPSValidator>();
             },
             {.parent = &levelRoot, .name = "Framing"})
      .Get<PosePresenceAggregator>();
}

}  // namespace orvessa::content
