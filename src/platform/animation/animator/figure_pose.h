#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

namespace orvessa {

class SceneObject;

/// How some joints of a figure differ from its rest pose, the pose in which the figure was built. A joint is the first
/// object of that name below the animator; "" is the animator's own object.
///
///     const auto reach = FigurePose().Rotate("LeftArm", {-160, 0, 0}).Move("Hips", {0, 0.1f, 0});
class FigurePose {
 public:
  /// Writes an animated number (an alpha, a glow) to a joint's components.
  using Setter = void (*)(SceneObject& joint, float value);

  struct Joint {
    std::string name;
    Vector3 rotation;  ///< Euler degrees about the joint's own axes; may go past a full turn.
    Vector3 offset;    ///< In the parent's space.
    Vector3 scale{1, 1, 1};
    bool rotates = false, moves = false, scales = false;  ///< What the pose drives; the rest is left to other code.
  };
  struct Value {
    std::string joint;
    Setter setter;
    float value;
  };

  /// Each adds to what the pose already does to the joint.
  FigurePose& Rotate(std::string_view joint, Vector3 eulerDegrees);
  FigurePose& Move(std::string_view joint, Vector3 offset);
  FigurePose& Scale(std::string_view joint, Vector3 factor);
  /// Rotates a "Left" or "Right" joint, and its twin on the other side as its mirror image.
  FigurePose& RotateBoth(std::string_view joint, Vector3 eulerDegrees);
  /// Sets an absolute number.
  FigurePose& Set(std::string_view joint, Setter setter, float value);
  /// Adds `weight` of another pose. Its numbers are blended toward by the same weight.
  FigurePose& Add(const FigurePose& other, float weight = 1);
  /// Like `Add`, for the numbers alone. One that this pose lacks is taken as it is.
  void BlendValues(const FigurePose& other, float weight);

  /// The pose seen in a mirror across x, with "Left" and "Right" swapped in the names.
  FigurePose Mirrored() const;
  /// The pose `t` of the way from `from` to `to`; a joint that one of them leaves out is at rest there.
  static FigurePose Blend(const FigurePose& from, const FigurePose& to, float t);

  const std::vector<Joint>& Joints() const { return joints_; }
  const std::vector<Value>& Values() const { return values_; }
  /// Empties the pose and keeps its memory.
  void Clear();

 private:
  friend class AnimationClip;
  void AddBlend(const FigurePose& from, const FigurePose& to, float t);
  void AddJoints(const FigurePose& other, float weight);
  Joint& Entry(std::string_view name);

  std::vector<Joint> joints_;
  std::vector<Value> values_;
};

}  // namespace orvessa
