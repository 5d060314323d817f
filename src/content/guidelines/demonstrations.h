#pragma once

#include "content/guidelines/coach_poses.h"
#include "platform/animation/animator/animation_clip.h"

/// The coach's loops, one for each movement that the motion inputs (content/input/) recognise.
namespace orvessa::content::coach {

AnimationClip ReachForward();
AnimationClip ReachAcross();
AnimationClip ClimbUp();
/// Both hands up over the head, and down again.
AnimationClip RaiseHands();
AnimationClip ClimbRight();
AnimationClip Wave();
AnimationClip Shake();
AnimationClip Shrug();

/// With the right foot: 1 steps ahead, -1 behind.
AnimationClip Step(float direction);
AnimationClip StepTogether();
/// To both sides in turn, holding `stance` otherwise.
AnimationClip Lean(Stance stance = {});
AnimationClip LeanHandsOnHips();

AnimationClip SpreadArms();
AnimationClip Flap();
AnimationClip Bank();
AnimationClip LowerArms();
AnimationClip DipArms();
AnimationClip StraightenUp();
AnimationClip StretchArms();

/// Both move the joint "Handlebar" along.
AnimationClip Drive();
AnimationClip Steer();

/// These are for the hand alone.
AnimationClip Repeat(const FigurePose& gesture);
/// Carries the gesture from the left to the right, by moving the joint "Reach".
AnimationClip Connect(const FigurePose& gesture);

}  // namespace orvessa::content::coach
