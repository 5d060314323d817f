#include "content/labs/layout/layout_lab.h"

#include "content/games/grid_puzzle/grid_puzzle_level.h"
#include "content/games/grid_puzzle/ice_kit.h"
#include "platform/render/camera.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_loader.h"
#include "world/builders/grid/grid_level_creator.h"

namespace orvessa::content {
namespace {

using world::LayoutPreviewShape;

/// Draws a layout's preview under `parent`, in its frame.
void DrawPreview(SceneObject& parent, const std::vector<LayoutPreviewShape>& shapes) {
  SceneObject& preview = parent.AddChild("Layout preview");
  for (const LayoutPreviewShape& shape : shapes) {
    const bool box = shape.kind == LayoutPreviewShape::Kind::Box;
    MeshBuilder mesh = box ? shapes::Box(shape.size) : shapes::Sphere(shape.size.x / 2, 12);
    AddMeshChild(preview, box ? "Platform" : "Decoration", mesh.Paint(shape.color).Build(), shape.centre,
                 materials::Glass());
  }
}

void BuildLayoutLab(SceneObject& root) {
  AddSkyAndSun(root, Sky::Day());
  // The crystal floes.
  const std::vector<std::string> rows = {"S.o*o", "o.x.o", "*oko*", "x.o.x", "o*o*o",
                                         "k.x.o", "*ooo*", "..o..", "..F.."};

  // Nearer, the layout's preview; beyond it, what the same layout generates.
  for (const bool generated : {false, true}) {
    SceneObject& grid =
        root.AddChild(generated ? "Generated grid" : "Previewed grid", {0, 0, generated ? 50.0f : 0.0f});
    auto& creator = grid.Add<world::GridLevelCreator>();
    creator.configuration = IceKit();
    creator.columns = GridColumns(rows);
    if (generated) {
      creator.GenerateCourse();
    } else {
      DrawPreview(grid, creator.LayoutPreview());
    }
  }
  SceneObject& eye = root.AddChild("Camera", {10, 88, 45});
  eye.SetEulerAngles({90, 0, 0});
  eye.Add<Camera>();
}

}  // namespace

void RegisterLayoutLab() { SceneLoader::Register("Scenes/LayoutLab", BuildLayoutLab); }

}  // namespace orvessa::content
