#pragma once

#include <array>
#include <vector>

#include "simulator/capture.h"

/// What can be read off a skeleton. Angles are radians and lengths metres; the caller sees to it that the joints exist.
namespace orvessa::simulator {

/// Whether enough of the person is in the picture to be found.
bool IsInView(const Lens& lens, const Skeleton& person);
/// The labels of those who are.
std::vector<int> PeopleInView(const Capture& capture);

/// 0 for a straight arm.
float ElbowFlexion(const Skeleton& person, Side side);
/// The upper arm in the trunk's frontal plane, from the trunk's downward axis: 0 for a hanging arm, whether it swings
/// forward or back; a quarter turn held out sideways; 0..pi.
float ShoulderAbduction(const Skeleton& person, Side side);
/// The side bend: the trunk in the body's frontal plane (the vertical and the level line of the hips), from the
/// vertical; positive toward the person's left, negative toward their right, and nothing of a forward bend.
float TorsoBending(const Skeleton& person);
/// Of the line from the right twin to `left` about the vertical, positive when the person turns to their left.
float LineRotation(const Skeleton& person, Joint left);

/// The bend of a finger at its base knuckle or its middle knuckle; 0 when straight.
float FingerBend(const Skeleton& person, Side side, Digit finger, Knuckle knuckle);
/// 0 for an open hand, 1 for a fist.
float Clenching(const Skeleton& person, Side side);
/// Between a joint of the thumb and one of a finger.
float ThumbGap(const Skeleton& person, Side side, Knuckle onThumb, Digit finger, Knuckle onFinger);
/// The five tips in the hand's own axes and in lengths of its palm, so alike for any hand of one shape.
std::array<Vector3, 5> HandShape(const Skeleton& person, Side side);

}  // namespace orvessa::simulator
