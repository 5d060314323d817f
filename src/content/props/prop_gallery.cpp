/*
 * Registers a scene that sets groups of props far apart along x, each with a camera of its own.
 * When the scene is built, every exhibit is placed under the root and appends its view to the
 * camera list of the shared controller. GalleryKeys reads that list each frame to step through the
 * views, so the controller has to be on the same object as the keys.
 */
#include "content/props/prop_gallery.h"

#include "content/props/climbing_kit.h"
#include "content/props/delivery.h"
#include "content/props/effects.h"
#include "content/props/hover_course_kit.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "content/props/scenery.h"
#include "platform/device/input.h"
#include "platform/render/camera.h"
#include "platform/render/lighting/environment.h"
#include "platform/scene/scene_loader.h"
#include "world/builders/authored_objects.h"
#include "world/objects/effects.h"
#include "world/objects/landing/gliding_game_collectable_target.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::content {

namespace {

using input::CollectableType;
using world::PlaceUnder;

/// Far enough that no exhibit sees another.
constexpr float kSpacing = 2000;

/// Steps through the views with A and D; Space sets off the effects in front of the first.
class GalleryKeys : public Component {
 private:
  void OnFrame() override {
    auto& views = Object().Get<world::VirtualCamerasController>();
    const int count = static_cast<int>(views.cameras.size());
    // Adding the count keeps the sum from going negative before the remainder is taken: with four
    // views, A on view 0 gives (0 + 4 - 1) % 4 = 3, and D on view 3 gives 0. The list must not be
    // empty.
    view_ = (view_ + count + Input::WentDown(Key::D) - Input::WentDown(Key::A)) % count;
    // Runs every frame, pressed key or not, which also selects the first view at the start.
    // Cameras are chosen by name, so exhibits need distinct names.
    views.SetCamera(views.cameras[view_].name, world::VirtualCamerasController::BlendType::Cut);
    if (!Input::WentDown(Key::Space)) return;
    float x = -6;
    for (const Template& effect :
         {SparkleBurst(Color::Hex(0x30B8FF)), Explosion(), Confetti(), Splash(Color::Hex(0xFF6A20)), SmokePuff()}) {
      // The exchange uses the current x and then advances it, which spreads the five effects from
      // -6 to 6. These positions lie near the origin, where the first exhibit stands.
      world::SpawnEffect(effect, {std::exchange(x, x + 3), 2, 3});
    }
  }

  int view_ = 0;
};

void AddLandscape(SceneObject& root, const Palette& palette, float clearing) {
  AddGround(root, palette, {300, 300}, nullptr, 6);
  AddMountainRing(root, palette, {}, 140);
  // The props are taken in turn, so each of the eight entries gets 25 of the 200 places, and
  // Grass, listed twice, gets 50. Places within the clearing around the exhibit's origin are then
  // dropped.
  ScatterProps(root, palette,
               {.props = {Prop::Tree, Prop::Grass, Prop::SpireTree, Prop::Rock, Prop::Mushroom, Prop::Grass,
                          Prop::Crystals, Prop::GroundPatch},
                .count = 200,
                .center = {0, 0, 30},
                .size = {90, 0, 80},
                .keepClear = [clearing](Vector3 place) { return place.Length() < clearing; }});
  ScatterProps(root, palette,
               {.props = {Prop::Cloud, Prop::Cloud, Prop::FloatingIsland},
                .count = 15,
                .center = {0, 26, 80},
                .size = {180, 20, 50}});
}

void BuildPickUps(SceneObject& root) {
  AddLandscape(root, Palette::Meadow(), 7);
  float x = -3.75f;
  for (const Template& item : {Mineral(), Mineral(CollectableType::Mineral2), Mineral(CollectableType::Mineral3),
                               Star(), OxygenTank(), Bomb()}) {
    // Six items 1.5 m apart run from -3.75 to 3.75, so the row is centred in front of the camera.
    PlaceUnder(root, item, {std::exchange(x, x + 1.5f), 0.9f, -1.5f});
  }
  x = -4.5f;
  for (const CollectableType kind : kFlowerKinds) PlaceUnder(root, Flower(kind), {std::exchange(x, x + 3), 0, 3});
}

void BuildCourse(SceneObject& root) {
  using enum CoursePiece;
  AddLandscape(root, Palette::Canyon(), 36);
  const auto& course =
      AddHoverCourse(root, {.palette = Palette::Canyon()}, {Start, Up, Left2, Right, SmallStraight, End});
  course.Object().SetLocalPosition({0, 0.1f, 0}).Get<world::HoveringCourseCreator>().SetType(CollectableType::Flower3);
  // Quarter steps are exact in floating point, so this places 16 stars, the last at 4.75.
  for (float along = 1; along < 5; along += 0.25f) PlaceOnCourse(course, Star(), along, Vector3::Up());
  PlaceOnCourse(course, FinishGate(7), 2.5f);
  AddHoverCourse(root, {.palette = Palette::Candy(), .rails = true}, {Straight, Right})
      .Object()
      .SetLocalPosition({18, 1, 10});
  PlaceUnder(root, DeliveryPad(CollectableType::Flower1), {-9, 0, 5});
  PlaceUnder(root, DeliveryPad(CollectableType::Flower4), {9, 0, 5});
}

void BuildIslands(SceneObject& root) {
  using Target = world::GlidingGameCollectableTarget;
  const Palette palette = Palette::Volcano();
  PlaceUnder(root, Lava({320, 320}), {0, -14, 0});
  AddMountainRing(root, palette, {0, -14, 0}, 140);
  PlaceUnder(root, Updraft(), {-9, -8, 22});
  int i = 0;
  for (const auto shape : {Target::Shape::Plahpon, Target::Shape::Three, Target::Shape::Cross, Target::Shape::Ten,
                           Target::Shape::Triangle}) {
    // Islands alternate left and right while moving outwards and away: x is -4, 13, -22, 31, -40
    // and z is 4, 16, 28, 40, 52.
    auto& island =
        PlaceUnder(root, LandingIsland(palette), {(i % 2 ? 1 : -1) * (4 + 9.0f * i), -2, 4 + 12.0f * i}).Get<Target>();
    island.shape = shape;
    // The increment has to stay the last use of i, as the position above needs the old value. The
    // five islands get the colour values 0 to 4.
    island.color = static_cast<Target::Color>(i++);
  }
}

void BuildWall(SceneObject& root) {
  AddLandscape(root, Palette::Frost(), 12);
  AddClimbingWall(root, Palette::Canyon(), 2);
}

}  // namespace

void RegisterPropGallery() {
  SceneLoader::Register("Scenes/PropGallery", [](SceneObject& root) {
    Device::SetOrientation(Orientation::LandscapeLeft);
    AddSkyAndSun(root, Sky::Day());
    auto& views = root.Add<world::VirtualCamerasController>();
    views.cameraBrain = AddMainCamera(root).Object().Find<CameraBrain>();
    root.Add<GalleryKeys>();
    const auto exhibit = [&](std::string name, const Template& build, Vector3 eye) {
      // The number of cameras so far is the index of the exhibit, so they stand at x = 0, 2000,
      // 4000 and 6000. The camera must therefore be appended after the placing.
      SceneObject& place = PlaceUnder(root, build, {kSpacing * views.cameras.size(), 0, 0});
      views.cameras.push_back(
          {std::move(name), place.AddChild("View", eye).SetLocalEulerAngles({8, 0, 0}).Add<VirtualCamera>()});
    };
    exhibit("PickUps", BuildPickUps, {0, 2.6f, -6.5f});
    exhibit("Course", BuildCourse, {0, 7, -11});
    exhibit("Islands", BuildIslands, {0, 6, -12});
    exhibit("Wall", BuildWall, {2, 6.5f, -12});
  });
}

}  // namespace orvessa::content
