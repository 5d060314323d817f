/*
 * Captures a full-screen camera feed in both orientations and checks by colour that the patient's
 * shirt appears on the side where they stand.
 */
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "support/simulator_test.h"

namespace orvessa::simulator {
namespace {

using CameraPictureTest = test::SimulatorTest;

TEST_F(CameraPictureTest, AFullScreenFeedShowsThePatientWhereTheResultsPutThem) {
  Instantiate([](SceneObject& root) {
    root.Add<Canvas>();
    auto& provider = root.Add<engine::TavrinCameraFrameProvider>();
    provider.useFrontFacingCamera = true;
    provider.image = AddUiChild(root, "Feed").Add<Image>();
  });
  OffscreenScreen screen;
  for (Orientation orientation : {Orientation::Portrait, Orientation::LandscapeLeft}) {
    Device::SetOrientation(orientation);
    // The patient changes sides with the orientation, so each picture tests a different half.
    const float side = orientation == Orientation::Portrait ? 1 : -1;
    Patient().Hold(Posture{.sideways = 0.7f * side});
    RunFor(0.2);
    const Bitmap picture = screen.Capture();
    // The shift follows the picture's longer side, whichever way it is held: for 1920 pixels it is
    // 0.25 * 0.625 * 1920 = 300.
    const int offset = RoundToInt(side * 0.25f * 0.625f * float(std::max(picture.Width(), picture.Height())));
    const auto isShirt = [&](int x) { return picture.Pixel(x, picture.Height() / 2 - 5).r < 0.5f; };
    EXPECT_TRUE(isShirt(picture.Width() / 2 + offset));
    EXPECT_FALSE(isShirt(picture.Width() / 2 - offset));
  }
}

}  // namespace
}  // namespace orvessa::simulator
