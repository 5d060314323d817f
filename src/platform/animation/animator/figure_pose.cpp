/*
 * Builds poses as differences from rest and combines them by weight. Joints are matched by name
 * through `Entry`, and their rotations, offsets and scales add up. Numbers are matched by joint
 * and setter and are absolute, so they are replaced or blended instead of added.
 */
#include "platform/animation/animator/figure_pose.h"

#include <algorithm>

namespace orvessa {
namespace {

std::string OtherSide(std::string_view joint) {
  std::string name(joint);
  // Only the first match is swapped, and "Left" is looked for before "Right". A name with neither,
  // such as "Hips", comes back unchanged.
  if (const auto at = name.find("Left"); at != std::string::npos) return name.replace(at, 4, "Right");
  if (const auto at = name.find("Right"); at != std::string::npos) return name.replace(at, 5, "Left");
  return name;
}

// A mirror across x keeps turns about x and reverses the other two: {-160, 20, 10} becomes {-160,
// -20, -10}.
Vector3 MirroredRotation(Vector3 euler) { return {euler.x, -euler.y, -euler.z}; }

}  // namespace

FigurePose& FigurePose::Rotate(std::string_view joint, Vector3 eulerDegrees) {
  Joint& entry = Entry(joint);
  entry.rotation += eulerDegrees;
  entry.rotates = true;
  return *this;
}

FigurePose& FigurePose::Move(std::string_view joint, Vector3 offset) {
  Joint& entry = Entry(joint);
  entry.offset += offset;
  entry.moves = true;
  return *this;
}

FigurePose& FigurePose::Scale(std::string_view joint, Vector3 factor) {
  Joint& entry = Entry(joint);
  // Only the part beyond 1 is added, so scaling by 1.5 twice gives 2, not 2.25.
  entry.scale += factor - Vector3{1, 1, 1};
  entry.scales = true;
  return *this;
}

FigurePose& FigurePose::RotateBoth(std::string_view joint, Vector3 eulerDegrees) {
  // The name must contain a side. With "Hips" both turns would land on one joint, doubling x and
  // cancelling y and z.
  return Rotate(joint, eulerDegrees).Rotate(OtherSide(joint), MirroredRotation(eulerDegrees));
}

FigurePose& FigurePose::Set(std::string_view joint, Setter setter, float value) {
  std::erase_if(values_, [&](const Value& old) { return old.setter == setter && old.joint == joint; });
  values_.push_back({std::string(joint), setter, value});
  return *this;
}

FigurePose& FigurePose::Add(const FigurePose& other, float weight) {
  AddJoints(other, weight);
  BlendValues(other, weight);
  return *this;
}

FigurePose FigurePose::Mirrored() const {
  FigurePose mirrored = *this;
  for (Joint& joint : mirrored.joints_) {
    joint.name = OtherSide(joint.name);
    joint.rotation = MirroredRotation(joint.rotation);
    joint.offset.x = -joint.offset.x;
  }
  for (Value& value : mirrored.values_) value.joint = OtherSide(value.joint);
  return mirrored;
}

FigurePose FigurePose::Blend(const FigurePose& from, const FigurePose& to, float t) {
  FigurePose blend;
  blend.AddBlend(from, to, t);
  return blend;
}

void FigurePose::Clear() {
  joints_.clear();
  values_.clear();
}

void FigurePose::AddBlend(const FigurePose& from, const FigurePose& to, float t) {
  // Angles are blended as plain numbers, so halfway from 0 to 360 degrees is 180: a full spin
  // stays a spin.
  AddJoints(from, 1 - t);
  AddJoints(to, t);
  // Weight 1 first takes over the numbers of `from`; those of `to` then pull them along. From 0.2
  // to 1 at `t` 0.25 gives 0.4.
  BlendValues(from, 1);
  BlendValues(to, t);
}

void FigurePose::AddJoints(const FigurePose& other, float weight) {
  for (const Joint& joint : other.joints_) {
    Joint& entry = Entry(joint.name);
    entry.rotation += joint.rotation * weight;
    entry.offset += joint.offset * weight;
    entry.scale += (joint.scale - Vector3{1, 1, 1}) * weight;
    // The flags ignore the weight: even at weight 0 the joint counts as driven, and is held at
    // rest.
    entry.rotates |= joint.rotates;
    entry.moves |= joint.moves;
    entry.scales |= joint.scales;
  }
}

void FigurePose::BlendValues(const FigurePose& other, float weight) {
  for (const Value& value : other.values_) {
    const auto own = std::ranges::find_if(
        values_, [&](const Value& entry) { return entry.setter == value.setter && entry.joint == value.joint; });
    if (own == values_.end()) {
      values_.push_back(value);
    } else {
      own->value += (value.value - own->value) * weight;
    }
  }
}

// The reference holds only until the next new name, which may move the list. A new entry starts at
// rest and drives nothing.
FigurePose::Joint& FigurePose::Entry(std::string_view name) {
  const auto found = std::ranges::find(joints_, name, &Joint::name);
  return found != joints_.end() ? *found : joints_.emplace_back(Joint{.name = std::string(name)});
}

}  // namespace orvessa
