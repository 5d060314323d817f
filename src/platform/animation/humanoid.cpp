/*
 * Fills and reads the table from human bones to scene objects, using the enum value as the index.
 */
#include "platform/animation/humanoid.h"

#include "platform/core/enum_names.h"
#include "platform/core/errors.h"

namespace orvessa {

Ref<SceneObject> Humanoid::BoneTransform(HumanoidBone bone) const {
  const int index = static_cast<int>(bone);
  if (index < 0 || index >= kHumanoidBoneCount) return {};
  return bones[index];
}

void Humanoid::SetBone(HumanoidBone bone, SceneObject& object) { At(bones, static_cast<int>(bone)) = object; }

void Humanoid::BindByName(SceneObject& root) {
  for (int index = 0; index < kHumanoidBoneCount; ++index) {
    // The enum names double as object names, so renaming a bone changes what is found. A bone
    // without a match keeps its earlier object.
    const std::string name = EnumName(static_cast<HumanoidBone>(index));
    if (root.name == name) {
      bones[index] = root;
    } else if (Ref<SceneObject> found = root.FindDescendant(name)) {
      bones[index] = found;
    }
  }
}

}  // namespace orvessa
