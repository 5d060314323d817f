/*
 * Builds the animator controllers for the body, the wings and the hoverboard in code. Small
 * helpers return poses for arms and legs, clips key, swing or compute on top of them, and
 * AddBodyStates joins the clips into a state machine. The order of its mode list is the priority
 * among states, so moving an entry changes behaviour. Named parameters drive the result, and some
 * clips also read them while playing.
 */
#include "content/player/astronaut_animations.h"

#include "player/ground/ground_animations.h"

// Angles about x swing a hanging limb backward and tip an upright part forward; about z they lift a right limb outward.
namespace orvessa::content::astronaut {
namespace {

namespace Ground = player::Animations;
using Clip = AnimationClip;

FigurePose Arms(Vector3 shoulder, Vector3 elbow) {
  return FigurePose().RotateBoth("RightArm", shoulder).RotateBoth("RightForeArm", elbow);
}

FigurePose Legs(Vector3 hip, float knee) {
  return FigurePose().RotateBoth("RightLeg", hip).RotateBoth("RightShin", {knee, 0, 0});
}

FigurePose Relaxed() { return Arms({4, 0, 20}, {-24, 0, 0}).Add(Legs({-5, 6, 5}, 10)); }

FigurePose Crouch() {
  return Legs({-62, 10, 8}, 92)
      .Add(Arms({-20, 0, 58}, {-25, 0, 0}))
      .Move("Hips", {0, -0.2f, 0})
      .Rotate("Torso", {20, 0, 0})
      .Rotate("Head", {-14, 0, 0});
}

FigurePose Hooray() { return Arms({-12, 0, 122}, {0, 0, 26}).Rotate("Head", {-12, 0, 0}); }

FigurePose Tuck() { return Legs({-85, 0, 6}, 110).Add(Arms({-45, 0, 12}, {-60, 0, 0})).Rotate("Head", {14, 0, 0}); }

/// The gentle rise and fall of standing on hover boots.
Clip Floating(Clip clip, float cycles = 1) {
  // The antenna sways 0.3 of a cycle out of step with the bob, so the two don't move as one piece.
  return clip.Bob("Figure", {0, 0.035f, 0}, 0, cycles).Swing("Antenna", {9, 0, 0}, 0.3f, cycles);
}

Clip Idle() {
  return Floating(Clip::Loop(2.6f).Over(Relaxed()))
      .Swing("RightArm", {0, 0, 5}, 0.6f)
      .Swing("LeftArm", {0, 0, -5}, 0.6f)
      .Swing("Head", {2.5f, 0, 2}, 0.2f)
      .Swing("RightLeg", {5, 0, 0}, 0.1f)
      .Swing("LeftLeg", {-5, 0, 0}, 0.2f)
      .Compute([](FigurePose& pose, const ClipTime& time) {
        const float turn = time.parameters.Get(Ground::TurnDirection);
        pose.Rotate("Figure", {0, 0, -9 * turn}).Rotate("Head", {0, 28 * turn, 0});
      });
}

/// Long skating strides, or the sideways stance of the hover-board.
Clip Hover() {
  const FigurePose stride = FigurePose()
                                .Rotate("RightLeg", {-42, 0, 4})
                                .Rotate("RightShin", {34, 0, 0})
                                .Rotate("LeftLeg", {24, 0, -12})
                                .Rotate("LeftShin", {32, 0, 0})
                                .Rotate("RightArm", {42, 0, 30})
                                .Rotate("LeftArm", {-38, 0, -24})
                                .Rotate("RightForeArm", {-25, 0, 0})
                                .Rotate("LeftForeArm", {-60, 0, 0})
                                .Rotate("Torso", {0, 9, 0})
                                .Rotate("Head", {0, -7, 0})
                                .Move("Hips", {0.03f, 0, 0});
  // The loop runs back into key 0 after the mirrored stride at 0.5. Two bobs per loop give one
  // rise per stride.
  const Clip skate = Clip::Loop(1).Key(0, stride).Key(0.5f, stride.Mirrored()).Bob("Figure", {0, 0.03f, 0}, 0, 2);
  // The hips turn 62 degrees sideways on the board and the head turns 50 back, leaving the gaze 12
  // degrees off the line of travel.
  const FigurePose stance =
      Legs({-24, 0, 20}, 40).Add(Arms({0, 0, 68}, {-20, 0, 0})).Rotate("Hips", {0, -62, 0}).Rotate("Head", {0, 50, 0});
  // Equal signs make one arm rise while the other sinks, as in balancing; the opposite signs in
  // Idle lift both together.
  const Clip surf = Clip::Loop(1).Over(stance).Swing("RightArm", {0, 0, 7}).Swing("LeftArm", {0, 0, 7});
  return Clip::Mix(1.1f, Ground::AnimationMode, {{0, skate}, {1, surf}, {2, surf.Mirrored()}})
      .Swing("Antenna", {8, 0, 0}, 0, 2)
      .Compute([](FigurePose& pose, const ClipTime& time) {
        const float thrust = time.parameters.Get(Ground::ThrustDirection);
        const float turn = time.parameters.Get(Ground::TurnDirection);
        pose.Rotate("Figure", {13 * thrust, 0, -18 * turn}).Rotate("Head", {-11 * thrust, 20 * turn, 0});
        pose.Rotate("Antenna", {-20 * thrust, 0, 0});
      });
}

/// The hands are placed by the climbing rig; the knee opposite the high hand steps up.
Clip Climb() {
  // Written for a stroke of 1, right hand high: the left hip goes from -48 to -78 and the right
  // from -48 to -18. A stroke of -1 subtracts the same angles and raises the right knee, and 0
  // leaves both legs in the base pose.
  const FigurePose step = FigurePose()
                              .Rotate("LeftLeg", {-30, 0, -10})
                              .Rotate("LeftShin", {26, 0, 0})
                              .Rotate("RightLeg", {30, 0, -10})
                              .Rotate("RightShin", {-30, 0, 0})
                              .Rotate("Hips", {0, 0, 7})
                              .Rotate("Head", {0, 12, -4});
  return Clip::Loop(2)
      .Over(Legs({-48, 28, 14}, 62).Add(Arms({-70, 0, 30}, {-50, 0, 0})).Rotate("Head", {-16, 0, 0}))
      .Swing("Antenna", {0, 0, 8})
      .Compute(
          [step](FigurePose& pose, const ClipTime& time) { pose.Add(step, time.parameters.Get(Acting::ClimbStroke)); });
}

Clip Glide() {
  const FigurePose dive =
      Arms({10, 0, 34}, {}).Add(Legs({4, 0, 3}, 8)).Rotate("Figure", {82, 0, 0}).Rotate("Head", {-48, 0, 0});
  const FigurePose soar =
      Arms({0, 0, 88}, {0, 0, 6}).Add(Legs({8, 0, 10}, 26)).Rotate("Figure", {58, 0, 0}).Rotate("Head", {-42, 0, 0});
  return Clip::Mix(1.4f, Ground::GlidePower, {{0, Clip::Still(dive)}, {0.7f, Clip::Still(soar)}})
      .Swing("RightShin", {12, 0, 0})
      .Swing("LeftShin", {-12, 0, 0})
      .Swing("Antenna", {10, 0, 0}, 0, 5)
      .Compute([](FigurePose& pose, const ClipTime& time) {
        // With the figure tipped this far forward, a turn of the hips about y reads as a roll
        // along the line of flight.
        pose.Rotate("Hips", {0, -32 * time.parameters.Get(Acting::Bank), 0});
        // Two beats per cycle, as in WingsController, whose clip also lasts 1.4 s. Change length
        // or beats in both, or the arms leave the wings' rhythm.
        pose.RotateBoth("RightArm", {0, -28 * time.parameters.Get(Acting::Flap) * time.Wave(2), 0});
      });
}

Clip Fall() {
  return Clip::Loop(0.55f)
      .Over(Arms({0, 0, 108}, {0, 0, 22}).Add(Legs({-22, 0, 14}, 42)).Rotate("Head", {14, 0, 0}))
      .Swing("RightArm", {0, 24, 14})
      .Swing("LeftArm", {0, 24, 14})
      .Swing("RightLeg", {26, 0, 0})
      .Swing("LeftLeg", {-26, 0, 0})
      .Swing("Antenna", {0, 0, 16});
}

Clip Shake() {
  return Clip::Loop(0.36f)
      .Over(Arms({-25, 0, 62}, {-20, 0, 62}).Add(Legs({-20, 8, 12}, 36)).Move("Hips", {0, -0.04f, 0}))
      .Swing("Hips", {0, 22, 5})
      .Swing("Head", {0, -16, -9})
      .Swing("RightArm", {0, 0, 18})
      .Swing("LeftArm", {0, 0, 18})
      .Swing("Antenna", {0, 0, 28}, 0.25f)
      .Bob("Figure", {0.04f, 0, 0});
}

Clip Trapped() {
  // Two swings of the figure, about z and about x a quarter cycle apart, make it reel in a circle
  // rather than rock along one line.
  return Clip::Loop(1.2f)
      .Over(Arms({0, 0, 80}, {-20, 0, 0}).Add(Legs({-16, 0, 16}, 30)))
      .Swing("Figure", {0, 0, 12})
      .Swing("Figure", {10, 0, 0}, 0.25f)
      .Swing("RightArm", {0, 0, 25}, 0, 2)
      .Swing("LeftArm", {0, 0, 25}, 0, 2);
}

Clip ExpandHands() {
  // Both poses hold the arms 82 degrees forward; from -8 to 88 about y they open from nearly
  // parallel to wide apart as the value goes from 0 to 1.
  return Floating(Clip::Mix(2.6f, Ground::HandsExpansionValue,
                            {{0, Clip::Still(Arms({-82, -8, 0}, {}))}, {1, Clip::Still(Arms({-82, 88, 0}, {}))}}));
}

Clip JumpForJoy(Clip clip) {
  const FigurePose top = Hooray().Add(Legs({-12, 0, 22}, 48)).Move("Figure", {0, 0.5f, 0});
  // Slowing on the way up and speeding up on the way down imitates gravity. The last key at 0.92
  // must stay inside the shortest clip passed in, 1.1 s; the looping one of 1.15 s uses the rest
  // to return to Relaxed.
  return clip.Key(0, Relaxed())
      .Key(0.22f, Crouch())
      .Key(0.58f, top, Ease::OutQuad)
      .Key(0.92f, Hooray(), Ease::InQuad)
      .Swing("Antenna", {22, 0, 0}, 0, 2);
}

Clip Slump() {
  return Floating(Clip::Loop(3)
                      .Over(Arms({-14, 0, 8}, {-6, 0, 0})
                                .Add(Legs({-12, -8, 2}, 20))
                                .Rotate("Torso", {14, 0, 0})
                                .Rotate("Head", {20, 0, 0})
                                .Rotate("Antenna", {50, 0, 0}))
                      .Swing("Head", {0, 12, 0}));
}

/// Goes from standing into `pose`, holds it, and stands again.
Clip Gesture(float seconds, const FigurePose& pose, float leadIn = 0.35f) {
  // Needs seconds to exceed leadIn plus 0.35, or the hold would end before it starts. Landing,
  // with 0.65 and 0.15, holds its crouch from 0.15 to 0.3.
  return Clip::Once(seconds).Key(0, Relaxed()).Hold(leadIn, seconds - 0.35f, pose).Key(seconds, Relaxed());
}

Clip Wave() {
  const FigurePose hello =
      Relaxed().Rotate("RightArm", {-14, 0, 92}).Rotate("RightForeArm", {24, 0, 36}).Rotate("Head", {0, 0, 9});
  return Floating(Gesture(2.2f, hello)).Swing("RightForeArm", {0, 0, 24}, 0, 5);
}

Clip LookAround() {
  const FigurePose right = Relaxed().Rotate("Head", {-10, 58, 0}).Rotate("Torso", {0, 22, 0});
  return Floating(
      Clip::Once(3).Key(0, Relaxed()).Hold(0.5f, 1.1f, right).Hold(1.8f, 2.4f, right.Mirrored()).Key(3, Relaxed()));
}

Clip Stretch() {
  return Floating(Gesture(2.6f, Hooray().Rotate("Torso", {-8, 0, 0}), 0.6f)).Swing("Torso", {0, 0, 12});
}

Clip Spin(float seconds, const FigurePose& pose, Vector3 turn) {
  // The angle grows over the whole clip, with half of it reached at half time. A full circle ends
  // facing as it began, so the fade to Idle shows no jump; a smaller turn would.
  return Gesture(seconds, pose, 0.2f).Compute([turn](FigurePose& out, const ClipTime& time) {
    out.Rotate("Figure", turn * SmoothStep(0, 1, time.progress));
  });
}

Clip Twirl(float seconds) { return Spin(seconds, Arms({0, 0, 85}, {}).Rotate("LeftShin", {70, 0, 0}), {0, 360, 0}); }

Clip Recoil() {
  const FigurePose thrown = Arms({-62, 0, 46}, {-30, 0, 0})
                                .Add(Legs({-46, 0, 12}, 28))
                                .Rotate("Figure", {-30, 0, 0})
                                .Move("Figure", {0, 0.14f, -0.28f})
                                .Rotate("Head", {16, 0, 0});
  return Gesture(0.75f, thrown, 0.1f).Swing("Head", {0, 0, 12}, 0, 3).Swing("Antenna", {35, 0, 0}, 0, 4);
}

Clip HotFeet() {
  return Gesture(1.3f, Hooray().Add(Legs({-50, 0, 14}, 70)), 0.1f)
      .Swing("RightLeg", {32, 0, 0}, 0, 6)
      .Swing("LeftLeg", {-32, 0, 0}, 0, 6);
}

/// A state that lasts while its flag is set.
struct Mode {
  const char* state;
  const char* flag;
  Clip clip;
};

void AddBodyStates(AnimatorController& body) {
  // Earlier ones win.
  const Mode modes[] = {
      {"Climb", Ground::IsClimbing, Climb()},
      {"Glide", Ground::IsGliding, Glide()},
      {"Fall", Acting::IsFalling, Fall()},
      {"Defeated", Acting::IsDefeated, Slump()},
      {"Celebrate", Acting::IsCelebrating, JumpForJoy(Clip::Loop(1.15f))},
      {"Shake", Acting::IsShaking, Shake()},
      {"Trapped", Ground::IsTrapped, Trapped()},
      {"ExpandHands", Ground::IsHandsExpanding, ExpandHands()},
      {"Hover", Ground::IsMovingForward, Hover()},
  };
  // Adds a state with its exits to the given modes. They go in by priority, so with two flags set
  // the earlier mode is taken.
  const auto addState = [&](const char* name, Clip clip, std::span<const Mode> yieldsTo) -> auto& {
    auto& state = body.AddState(name, std::move(clip));
    for (const Mode& mode : yieldsTo) state.To(mode.state, {When::True(mode.flag)}, 0.25f);
    return state;
  };
  const std::span<const Mode> all(modes), onlyClimbing = all.first(1);

  addState("Idle", Idle(), all);
  for (size_t i = 0; i < all.size(); ++i) {
    // A mode yields just to those before it: Fall, at index 2, breaks off for Climb and Glide. A
    // later mode is reached through Idle, so a glide that ends in a fall passes Idle first.
    auto& state = addState(all[i].state, all[i].clip, all.first(i));
    state.To("Idle", {When::False(all[i].flag)}, 0.3f);
    // Tricks are entered from moving or falling. A trick's name serves both as its parameter and
    // as its state, which is added further down.
    if (state.name != "Hover" && state.name != "Fall") continue;
    for (const char* trick : {Ground::Somersault, Ground::AirSpin}) state.To(trick, {When::True(trick)}, 0.1f);
  }

  const std::pair<const char*, Clip> fidgets[] = {
      {Ground::IdleAction1, Wave()}, {Ground::IdleAction2, LookAround()}, {Ground::IdleAction4, Stretch()}};
  for (const auto& [name, clip] : fidgets) {
    // Any of the modes interrupts a fidget, and so does losing CanIdleAction; left alone it plays
    // out into Idle.
    addState(name, clip, all).To("Idle", {When::False(Ground::CanIdleAction)}).Then("Idle");
  }

  const std::pair<const char*, Clip> oneShots[] = {
      {Ground::Landing, Gesture(0.65f, Crouch(), 0.15f)},
      {Ground::HitByBomb, Recoil()},
      {Ground::TouchLava, HotFeet()},
      {Ground::Somersault, Spin(0.8f, Tuck(), {360, 0, 0})},
      {Ground::AirSpin, Twirl(0.8f)},
      {Ground::IdleAction3, Twirl(1.6f)},
      {"Wave", Wave()},
      {"Cheer", JumpForJoy(Clip::Once(1.1f))},
  };
  // Here Climb alone interrupts. A landing or a recoil plays to its end even if another mode's
  // flag is set, and Idle then picks that mode up.
  for (const auto& [name, clip] : oneShots) addState(name, clip, onlyClimbing).Then("Idle");
}

}  // namespace

AnimatorControllerRef BodyController() {
  auto body = std::make_shared<AnimatorController>();
  AddBodyStates(*body);
  // States added from here on belong to a second layer. Its Carry pose names just the arms, so the
  // legs and head go on with the first layer.
  body->AddLayer();
  body->AddState("HandsFree").To("Carry", {When::True(Acting::IsCarrying)});
  body->AddState("Carry", Clip::Still(Arms({-10, 0, 126}, {0, 0, 42})))
      .To("HandsFree", {When::False(Acting::IsCarrying)});
  return body;
}

AnimatorController WingsController() {
  // Shut, they are two small fins on the backpack.
  constexpr Vector3 kShrunk{0.3f, 0.3f, 0.7f};
  const FigurePose shut = FigurePose()
                              .RotateBoth("RightWing", {0, 24, 22})
                              .RotateBoth("RightWingTip", {0, 0, -70})
                              .Scale("RightWing", kShrunk)
                              .Scale("LeftWing", kShrunk);
  const Clip open = Clip::Loop(1.4f).Compute([](FigurePose& pose, const ClipTime& time) {
    const float beat = 3 + 27 * time.parameters.Get(Acting::Flap);
    pose.RotateBoth("RightWing", {0, 10 + beat * time.Wave(2), 12});
    // The offset of -0.15 lets the tips follow behind the wings, so they bend with the stroke.
    pose.RotateBoth("RightWingTip", {0, beat * time.Wave(2, -0.15f), -10});
  });
  return AnimatorController::Switch(Ground::IsWingsOpen, Clip::Still(shut), open, 0.3f);
}

AnimatorController HoverboardController() {
  // Zero scale hides the deck while the flag is off, so a fade to the open state grows it from
  // nothing.
  return AnimatorController::Switch(Ground::IsHoverboardOpen, Clip::Still(FigurePose().Scale("Deck", {})),
                                    Clip::Loop(1.1f).Swing("Deck", {2, 0, 0}));
}

}  // namespace orvessa::content::astronaut
