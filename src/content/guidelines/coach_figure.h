#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_builder.h"

/// The coach who demonstrates the movements. The figure faces -z and is the player's mirror image, so the joints named
/// "Right" are at +x. It is built hanging straight; coach_poses.h poses it.
namespace orvessa::content {

/// A hand's measures in metres. Its fingers point along -y, its palm faces +x and its thumb is at +z (for the right).
struct CoachHand {
  static constexpr const char* kFingers[] = {"Index", "Middle", "Ring", "Little"};
  static constexpr Vector3 kKnuckles[] = {
      {0, -0.092f, 0.032f}, {0, -0.096f, 0.0105f}, {0, -0.092f, -0.011f}, {0, -0.084f, -0.032f}};
  static constexpr float kFingerSizes[] = {0.96f, 1.04f, 0.97f, 0.8f};
  static constexpr float kFingerBones[] = {0.04f, 0.026f, 0.02f};
  static constexpr Vector3 kThumbRoot{0.008f, -0.026f, 0.028f};
  static constexpr float kThumbBones[] = {0.054f, 0.04f};
};

/// 1.6 m tall, standing on the parent's origin.
void AddCoach(SceneObject& parent);
/// The right hand alone, on its cuff, with the wrist at the parent's origin.
void AddCoachHand(SceneObject& parent);
/// Puts a coloured cap on the right hand's "Thumb", or on one of its kFingers.
void MarkFingertip(SceneObject& hand, std::string_view finger);

/// A shape in the coach's look, which stays bright and clear of fog in any level's light and casts no shadow. Its mesh
/// is built once under `meshName` and shared by all who ask for that name.
SceneObject& AddCoachPart(SceneObject& parent, std::string name, Vector3 at, std::string_view meshName,
                          const std::function<MeshBuilder()>& build);

}  // namespace orvessa::content
