/*
 * Moves a mesh's vertices onto the face landmarks of incoming results. DoOnAwake finds the mesh
 * and fixes the expected vertex count, and OnPublicEvent passes the first face of a result to
 * OnFaceUpdate. Results without poses hide the mesh.
 */
#include "avatar/render/face_renderer.h"

#include "engine/messages/face_mesh_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "pose/containers/poses.h"

namespace orvessa::avatar {

std::vector<engine::MessageType> FaceRenderer::RequestedEvents() {
  return engine::TypesOf<engine::HolisticPose3DResult, engine::FaceMeshResult>();
}

void FaceRenderer::DoOnAwake() {
  mesh_ = Object().Find<MeshRenderer>();
  vertexCount_ = mesh_ && mesh_->mesh ? static_cast<int>(mesh_->mesh->Data().vertices.size()) : 0;
  vertices_.assign(vertexCount_, {});
}

void FaceRenderer::OnPublicEvent(const engine::PublicEvent& event) {
  if (const auto* holistic = event.As<engine::HolisticPose3DResult>()) {
    // Set by the first holistic result, even one without poses, and not reset here: from then on
    // face mesh results are ignored, so that two sources do not drive the same mesh.
    holisticPoseSeen_ = true;
    if (holistic->HasPoses()) {
      OnFaceUpdate((*holistic)[0].Face().get(), *holistic->Camera());
      if (mesh_) mesh_->SetEnabled(true);
    } else if (mesh_) {
      mesh_->SetEnabled(false);
    }
  } else if (const auto* faces = event.As<engine::FaceMeshResult>(); faces && !holisticPoseSeen_) {
    if (faces->HasPoses()) {
      OnFaceUpdate(faces->Faces().at(0).get(), *faces->Camera());
      if (mesh_) mesh_->SetEnabled(true);
    } else if (mesh_) {
      mesh_->SetEnabled(false);
    }
  }
}

void FaceRenderer::OnFaceUpdate(const pose::FacePose* face, const engine::DeviceCamera& camera) {
  if (!face || !mesh_ || !mesh_->mesh) return;
  auto pose = face->InCoordinates(coordinateSystem, camera);
  if (mirrorHorizontallyOnFrontCamera && camera.IsFrontCamera()) pose = pose->MirrorHorizontally();
  const engine::Landmarks& landmarks = pose->Landmarks();
  // The copy below indexes both sides by the count taken at awake, so a differing landmark count
  // must stop here; the mesh then keeps its last shape.
  if (landmarks.NumLandmarks() != vertexCount_) {
    Log::Warn(
        "Can not render mesh. Mesh vertex count does not match the count of the landmarks. Please check if the set "
        "mesh is supported.");
    return;
  }
  landmarks.UpdateWithTransformedPositions(0, vertices_);
  MeshData& data = mesh_->mesh->Edit();
  for (int i = 0; i < vertexCount_; ++i) data.vertices[i].position = vertices_[i];
  // Normals are recomputed from the moved triangles, which needs indices.
  if (!data.indices.empty()) data.SmoothNormals();
}

}  // namespace orvessa::avatar
