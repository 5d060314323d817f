/*
 * Shows two level layouts, a grid and a side-scrolling course, each once as a preview and once as
 * generated. Each pair runs through the same loop body with the same kit and columns, so what
 * differs between the two comes from the creator and not from the input. DrawPreview turns the
 * shapes that a creator reports into meshes, and a single camera above takes in all four.
 */
#include "content/labs/layout/layout_lab.h"

#include "content/games/grid_puzzle/grid_puzzle_level.h"
#include "content/games/grid_puzzle/ice_kit.h"
#include "content/games/side_jump/side_jump_level.h"
#include "platform/render/camera.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_loader.h"
#include "world/builders/grid/grid_level_creator.h"
#include "world/builders/side_scroller/side_scroller_course_creator.h"

namespace orvessa::content {
namespace {

using world::LayoutPreviewShape;

/// Draws a layout's preview under `parent`, in its frame.
void DrawPreview(SceneObject& parent, const std::vector<LayoutPreviewShape>& shapes) {
  SceneObject& preview = parent.AddChild("Layout preview");
  for (const LayoutPreviewShape& shape : shapes) {
    const bool box = shape.kind == LayoutPreviewShape::Kind::Box;
    // A shape that is not a box becomes a sphere whose diameter is size.x, so a size.x of 0.8
    // gives a radius of 0.4 and the other two sizes are ignored.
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
    // The first pass makes the preview at z 0, the second the generated grid at z 50.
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
  // On the left, a crystal ridge's course, which runs along z and stacks its ledges up: its preview nearer the grid.
  const SideJumpPlan ridge{.ground = "==*=_=b==t=_=*=F", .above = "  -*-    -*-    "};
  for (const bool generated : {false, true}) {
    SceneObject& course =
        root.AddChild(generated ? "Generated course" : "Previewed course", {generated ? -34.0f : -17.0f, 0, 5});
    auto& creator = course.Add<world::SideScrollerCourseCreator>();
    creator.configuration = SideJumpKit();
    creator.cellSize = {5, 2.5f};
    // Both strings of the plan have 16 characters, and spaces count as places: the first mark in
    // `above` is at index 2, as is the first star in `ground`. Keep the trailing spaces when
    // editing.
    creator.columns = SideJumpColumns(ridge);
    if (generated) {
      creator.GenerateCourse();
    } else {
      DrawPreview(course, creator.LayoutPreview());
    }
  }
  SceneObject& eye = root.AddChild("Camera", {-6, 105, 5});
  // Pitched 72 degrees down from a height of 105, the view meets the ground about 34 further on,
  // near z 39, between the two grids.
  eye.SetEulerAngles({72, 0, 0});
  eye.Add<Camera>();
}

}  // namespace

void RegisterLayoutLab() { SceneLoader::Register("Scenes/LayoutLab", BuildLayoutLab); }

}  // namespace orvessa::content
