/*
 * Loads the pose lab, opens its exhibits by card number and checks that the scene answers to the
 * simulated patient. Moves go through the simulator and the engine, so what is compared are the
 * positions, scales and texts that result in the scene. Limits are kept loose where a movement is
 * tracked. Pictures are kept along the way if a folder for them is set.
 */
#include "content/labs/pose/pose_lab.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/controls/input_field.h"
#include "pose/behaviours/joints_3d_visualizer.h"
#include "support/screenshots.h"
#include "support/simulator_test.h"
#include "support/touch.h"
#include "util/level_selection/level_selection_controller.h"

namespace orvessa::content {
namespace {

class PoseLab : public test::SimulatorTest {
 protected:
  PoseLab() {
    // The scene is loaded by name, so it must be registered before that.
    RegisterPoseLab();
    SceneLoader::Load("PoseLab");
    Step(3);
  }

  static void OpenExhibit(int index) {
    // Cards are counted in the order in which the scene search returns them, starting at 0; at
    // fails the test for a number without a card.
    test::Tap(*Scene::FindAll<util::LevelCard>().at(index));
    RunFor(1);
  }
  static Vector3 PlaceOf(std::string_view object) { return Scene::FindObject(object)->Position(); }
  static bool Shows(std::string_view text) {
    return std::ranges::any_of(Scene::FindAll<Text>(),
                               [&](const Ref<Text>& label) { return label->GetText() == text; });
  }
  void KeepPicture(const char* name) {
    if (test::ScreenshotFolder()) test::KeepScreenshot(screen.Capture(), name);
  }

  OffscreenScreen screen;
};

TEST_F(PoseLab, ThePuppetMirrorsThePatientAndRaisesAreCounted) {
  KeepPicture("pose-lab");
  OpenExhibit(0);
  EXPECT_LT(PlaceOf("LeftHand").y, PlaceOf("LeftArm").y - 0.4f);
  for (int raise = 0; raise < 2; ++raise) {
    // Going back to rest in between is what makes the second lift a new raise, so the counter must
    // end at 2.
    Move("rest", 1.5);
    Move("hands-up", 1.5);
    EXPECT_GT(PlaceOf("LeftHand").y, PlaceOf("LeftArm").y + 0.3f);
  }
  EXPECT_TRUE(Shows("2"));

  const auto& mouth = Scene::FindObject("Mouth")->Get<MeshRenderer>();
  EXPECT_LT(mouth.BlendShapeWeight(0), 25);
  Move("spread-arms+lean-left+smile", 2);
  EXPECT_GT(mouth.BlendShapeWeight(0), 75);
  // The patient's left is at smaller x on the puppet, so leaning left moves the head below the
  // spine's x and the spread left hand below the arm's.
  EXPECT_LT(PlaceOf("Head").x, PlaceOf("Spine").x - 0.05f);
  EXPECT_LT(PlaceOf("LeftHand").x, PlaceOf("LeftArm").x - 0.3f);
  KeepPicture("pose-lab-puppet");
}

TEST_F(PoseLab, ExhibitsFollowOneAnother) {
  OpenExhibit(1);
  Move("hands-up", 1.5);
  KeepPicture("pose-lab-stick-figure");
  const auto figure = Scene::Find<pose::Joints3dVisualizer>();
  test::Tap(*figure->ButtonText);
  EXPECT_TRUE(Shows("SHOW POSE"));

  test::TapAt(test::ScreenCenterOf(*Scene::FindObject("Back")));
  Step();
  // The handle turns false once its object is gone, which shows that going back took the whole
  // exhibit down before the next one is opened.
  EXPECT_FALSE(figure);
  OpenExhibit(2);
  Move("spread-arms", 0.5);
  EXPECT_GT(PlaceOf("Light").y, 1.4f) << "the head's";
  EXPECT_NEAR(Camera::Main()->lens.fieldOfView, 48.46, 0.01) << "across the device camera's 720 pixels";
  EXPECT_GT(Camera::Main()->Object().Up().y, 0.99f);
  KeepPicture("pose-lab-lights");
}

TEST_F(PoseLab, TheConstellationSwellsWhenTheHandsMeet) {
  OpenExhibit(3);
  // The exact 1 before the hands meet proves that the swelling comes from the movement and was not
  // there from the start.
  EXPECT_EQ(Scene::FindObject("Star")->LocalScale().x, 1);
  Move("cross-arms", 2);
  EXPECT_GT(Scene::FindObject("Star")->LocalScale().x, 1.5f);
  KeepPicture("pose-lab-constellation");
}

TEST_F(PoseLab, TheWidgetsAnswer) {
  OpenExhibit(4);
  const auto press = [] {
    test::TapAt(test::ScreenCenterOf(*Scene::FindObject("pose_lab_press")));
    RunFor(0.3);
  };
  press();
  EXPECT_FALSE(Shows("Short press")) << "the button waits for a year of birth";
  // The same press is repeated after the year is filled in, so the different outcome is due to the
  // field alone.
  Scene::Find<InputField>()->SetText("2015");
  press();
  EXPECT_TRUE(Shows("Short press") && Shows("25.0%"));
  KeepPicture("pose-lab-widgets");
}

}  // namespace
}  // namespace orvessa::content
