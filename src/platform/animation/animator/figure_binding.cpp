/*
 * Mixes the clips that the layers play into one difference from rest per joint, then writes rest
 * and difference combined to the scene objects. Within a frame, a clip fills `sample_`, which goes
 * into the joints' `sampled`, by weight into `mixed`, and after the layer into `below`, on which
 * the next layer builds. Animated numbers travel beside the joints in `numbers_` and go out last.
 * A rest pose is read when a name is first bound, so binding has to come before writing.
 */
#include "platform/animation/animator/figure_binding.h"

#include <algorithm>

#include "platform/core/log.h"

namespace orvessa {

void FigureBinding::Apply(SceneObject& root, std::span<const AnimatorLayer> layers,
                          const AnimatorParameters& parameters) {
  if (!std::exchange(bound_, true)) {
    // Sampling at time 0 serves only to bind the joints, so that their rest poses are read before
    // the first write.
    for (const AnimatorLayer& layer : layers) {
      for (const auto& state : layer.Definition().states) Sample(root, state.clip, {0, parameters});
    }
  }
  numbers_.Clear();
  for (Joint& joint : joints_) joint.below = {};
  for (const AnimatorLayer& layer : layers) MixLayer(root, layer, parameters);

  for (const Joint& joint : joints_) Write(joint, joint.below);
  for (const FigurePose::Value& number : numbers_.Values()) {
    if (const Ref<SceneObject> object = Bind(root, number.joint).object) number.setter(*object, number.value);
  }
}

void FigureBinding::Release() {
  for (const Joint& joint : joints_) Write(joint, {});
  joints_.clear();
  bound_ = false;
}

FigureBinding::Joint& FigureBinding::Bind(SceneObject& root, const std::string& name) {
  // A name without an object is kept too, so the search and the warning are not repeated until
  // `Release`. The returned reference holds only until the next call, which may grow the list.
  if (const auto found = std::ranges::find(joints_, name, &Joint::name); found != joints_.end()) return *found;
  Joint& joint = joints_.emplace_back(Joint{name, name.empty() ? Ref(root) : root.FindDescendant(name)});
  if (joint.object) {
    joint.rest = {joint.object->LocalRotation(), joint.object->LocalPosition(), joint.object->LocalScale()};
  } else {
    Log::Warn("Animator: {} has no joint \"{}\"", root.Path(), name);
  }
  return joint;
}

void FigureBinding::Sample(SceneObject& root, const AnimationClip& clip, const ClipTime& time) {
  sample_.Clear();
  clip.Sample(time, sample_);
  // A joint that this clip leaves alone keeps what the lower layers gave it. A channel that the
  // clip drives replaces that value instead of adding to it.
  for (Joint& joint : joints_) joint.sampled = joint.below;
  for (const FigurePose::Joint& posed : sample_.Joints()) {
    Joint& joint = Bind(root, posed.name);
    if (posed.rotates) joint.sampled.rotation = Quaternion::Euler(posed.rotation);
    if (posed.moves) joint.sampled.position = posed.offset;
    if (posed.scales) joint.sampled.scale = posed.scale;
    // The flags stay set until `Release`, so an arm turned by one state goes back to rest in a
    // state that leaves it alone.
    joint.rotates |= posed.rotates;
    joint.moves |= posed.moves;
    joint.scales |= posed.scales;
  }
}

void FigureBinding::MixLayer(SceneObject& root, const AnimatorLayer& layer, const AnimatorParameters& parameters) {
  float total = 0;
  for (const AnimatorLayer::Playing& playing : layer.Mix()) {
    if (playing.weight <= 0) continue;
    total += playing.weight;
    // A running average: weights 0.2, 0.3 and 0.5 give shares 1, 0.6 and 0.5, which leave the
    // states with 0.2, 0.3 and 0.5 of the result. The first share is 1 and so overwrites whatever
    // `mixed` held before.
    const float share = playing.weight / total;
    Sample(root, playing.state->clip, {playing.Progress(), parameters});
    numbers_.BlendValues(sample_, share);
    for (Joint& joint : joints_) {
      const Transform &from = joint.mixed, &to = joint.sampled;
      joint.mixed = share >= 1 ? to
                               : Transform{Slerp(from.rotation, to.rotation, share),
                                           Lerp(from.position, to.position, share), Lerp(from.scale, to.scale, share)};
    }
  }
  for (Joint& joint : joints_) joint.below = joint.mixed;
}

void FigureBinding::Write(const Joint& joint, const Transform& difference) {
  SceneObject* object = joint.object.Get();
  if (!object) return;
  // A pose that stands still must not wake whatever watches the transform.
  const Quaternion rotation = joint.rest.rotation * difference.rotation;
  const Vector3 position = joint.rest.position + difference.position;
  const Vector3 scale = Scale(joint.rest.scale, difference.scale);
  if (joint.rotates && rotation != object->LocalRotation()) object->SetLocalRotation(rotation);
  if (joint.moves && position != object->LocalPosition()) object->SetLocalPosition(position);
  if (joint.scales && scale != object->LocalScale()) object->SetLocalScale(scale);
}

}  // namespace orvessa
