/*
 * Checks pairing by QR code from the drawn picture to the stored address. QrCodeRenderer draws a
 * code, the test places it in a larger white picture, and either DecodeQr reads that directly or a
 * FileCamera shows it to a reader component in a scene. What a code says ends up in the static
 * AppSettings, from which the client's address is taken. The scene tests swap the picture file
 * while the reader runs, so the order of saving, stepping and checking matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devlink/companion/app_settings.h"
#include "devlink/companion/camera_source.h"
#include "devlink/companion/qr_code.h"
#include "devlink/companion/qr_code_renderer.h"
#include "devlink/companion/qr_reader.h"
#include "devlink/companion/web_socket_client_controller.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "support/fake_sdk.h"
#include "support/scene_test.h"

namespace orvessa::devlink {
namespace {

/// A camera's picture of the drawn code: white around it, as a screen shows it.
Bitmap FilmedCode(std::string_view content, int side = 300) {
  ImageTexture code(Bitmap(side, side));
  QrCodeRenderer::WriteTo(content, code);
  Bitmap frame(640, 480);
  // A reader needs a light margin to find the code, so the whole frame is painted before the code
  // is copied in.
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, {1, 1, 1, 1});
  }
  for (int y = 0; y < side; ++y) {
    // With the default side of 300 the code fills columns 100 to 399 and rows 90 to 389. A side
    // above 390 would run past the bottom of the 480 rows.
    for (int x = 0; x < side; ++x) frame.SetPixel(100 + x, 90 + y, code.Pixels().Pixel(x, y));
  }
  return frame;
}

class QrPictures : public test::SceneTest {};

TEST_F(QrPictures, AnImageShowsTheWholeCodeAndARawImageKeepsThePartItShows) {
  SceneObject& shown = Scene::Create("Shown").AddChild("Code");
  shown.Add<RectTransform>().SetSizeDelta({240, 180});
  Image& image = shown.Add<Image>();
  image.sprite.uv = {0, 0, 0.5f, 0.5f};
  QrCodeRenderer::WriteTo("wss://a:1/", QrCodeRenderer::RawImage{image});
  ASSERT_TRUE(image.sprite.texture);
  // The rect is 240 by 180, yet the texture is a full square of 240, so the code is not squeezed.
  EXPECT_EQ(image.sprite.texture->Width(), 240);
  EXPECT_EQ(image.sprite.texture->Height(), 240);
  EXPECT_EQ(image.sprite.uv, (Rect{0, 0, 0.5f, 0.5f})) << "a raw image keeps the part it shows";
  // The cast to a reference throws if the texture is of another kind, which fails the test.
  const auto& drawn = dynamic_cast<const ImageTexture&>(*image.sprite.texture);
  // 400 pixels leave a white margin of 80 on each side of the 240 drawn ones.
  Bitmap framed(400, 400);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x)
      framed.SetPixel(
          x, y, x >= 80 && x < 320 && y >= 80 && y < 320 ? drawn.Pixels().Pixel(x - 80, y - 80) : Color{1, 1, 1, 1});
  }
  EXPECT_EQ(DecodeQr(framed), "wss://a:1/");

  // Passing the image itself, without the RawImage wrapper, is what makes the renderer reset uv to
  // the whole texture.
  QrCodeRenderer::WriteTo("wss://b:2/", image);
  EXPECT_EQ(image.sprite.uv, (Rect{0, 0, 1, 1})) << "an image shows the whole code";
  EXPECT_EQ(image.sprite.texture->Width(), 240);
}

TEST(Qr, DrawnCodesReadBackAtAnySize) {
  // 64 characters is the length of a SHA-256 fingerprint in hex, so this is as long as a real
  // pairing address gets with one.
  const std::string text = "wss://192.168.1.20:8433/tavrin-engine/?fingerprint=" + std::string(64, 'a');
  for (const int side : {150, 300, 333}) EXPECT_EQ(DecodeQr(FilmedCode(text, side)), text) << side;
  // A picture without a code gives an empty answer, not an exception.
  EXPECT_EQ(DecodeQr(Bitmap(640, 480)), std::nullopt);
  // Lower-case text has to be stored as bytes, and the largest QR code holds 2953 of them.
  EXPECT_THROW(EncodeQr(std::string(5000, 'x')), std::runtime_error);
}

class Pairing : public test::SceneTest {
 protected:
  std::shared_ptr<test::FakeSdk> sdk = test::FakeSdk::Install();
};

TEST_F(Pairing, ACodeSetsOnlyAWssAddress) {
  EXPECT_EQ(AppSettings::WebSocketServerPort(), 8433);
  EXPECT_FALSE(AppSettings::HasValidSettings());
  // In turn: an upper-case scheme, another scheme, no host, port 0, and no address at all.
  for (const char* ignored : {"WSS://10.0.0.9:1/x", "https://10.0.0.9/", "wss://", "wss://h:0/", "hello"}) {
    EXPECT_FALSE(AppSettings::ApplyPairingCode(ignored)) << ignored;
  }
  EXPECT_EQ(AppSettings::WebSocketServerHost(), "");

  EXPECT_TRUE(AppSettings::ApplyPairingCode("wss://10.0.0.5/tavrin-engine"));
  // A code without a port gets 443, the default of wss, and not the 8433 the settings start with.
  // The missing slash at the end of the path is added.
  EXPECT_EQ(AppSettings::GetServerUrl(), "wss://10.0.0.5:443/tavrin-engine/");
  const std::string fingerprint(64, 'b');
  EXPECT_TRUE(AppSettings::ApplyPairingCode("wss://h:9/?fingerprint=" + fingerprint));
  EXPECT_EQ(AppSettings::ServerFingerprint(), fingerprint);
  AppSettings::SetWebSocketServerPort(-2);
  EXPECT_FALSE(AppSettings::HasValidSettings());
}

TEST_F(Pairing, ACodeOnCameraStartsTheClientAtItsAddress) {
  const auto file = dataFolder.Path() / "camera.png";
  FilmedCode("WSS://10.0.0.7:8443/tavrin-engine").SavePng(file);
  // The path is captured by value, so the factory does not depend on this function's local
  // variable.
  UseCamera([file](bool) { return std::make_unique<FileCamera>(file); });
  SceneLoader::Register("Connected", [](SceneObject& root) {
    auto& settings = root.Add<AppSettings>();
    // Given its address but never started: there is nothing at 10.0.0.5, and no test reaches beyond this machine.
    auto& client = root.AddChild("Client").Add<WebSocketClientController>();
    client.SetEnabled(false);
    settings.webSocketClientController = client;
  });
  SceneObject& scene = Scene::Create("Pairing");
  auto& reader = scene.Add<QrReader>();
  reader.sceneName = "Connected";
  reader.cameraImage = scene.AddChild("Camera").Add<Image>();

  // The reader must first have looked at the upper-case picture, or the check below would pass
  // without testing anything.
  Step(5);
  EXPECT_NE(SceneLoader::CurrentName(), "Connected") << "upper case is no pairing code";
  std::filesystem::remove(file);
  // The camera stays the same and only its file is replaced, so the reader has to pick up the new
  // picture from the same path.
  FilmedCode("wss://10.0.0.5:8443/tavrin-engine").SavePng(file);
  ASSERT_TRUE(RunUntil([] { return SceneLoader::CurrentName() == "Connected"; }, 5));
  EXPECT_EQ(AppSettings::GetServerUrl(), "wss://10.0.0.5:8443/tavrin-engine/");
  Step();
  const auto client = Scene::Find<WebSocketClientController>();
  ASSERT_TRUE(client);
  EXPECT_EQ(client->serverUrl, "wss://10.0.0.5:8443/tavrin-engine/");
  EXPECT_FALSE(client->Connected());
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty()) << "nothing was tried";
}

}  // namespace
}  // namespace orvessa::devlink

namespace orvessa::devlink {
namespace {

TEST_F(Pairing, TheCroppingReaderFollowsThePicturesSize) {
  const auto file = dataFolder.Path() / "camera.png";
  UseCamera([file](bool) { return std::make_unique<FileCamera>(file); });
  // The scene starts inactive, so the reader gets its image and its listener before it begins to
  // run.
  SceneObject& scene = Scene::Create("Reader", false);
  SceneObject& shown = AddUiChild(scene, "Crop");
  shown.Get<RectTransform>().SetSizeDelta({300, 200});
  auto& reader = scene.Add<QrCodeReader>();
  reader.cameraImage = shown.Add<Image>();
  std::vector<std::string> found;
  const Subscription listener = reader.onQrCodeResult.Add([&](const std::string& text) { found.push_back(text); });
  scene.SetActive(true);

  // A code in the middle rows is inside the crop; the picture's size then changes, and a too small one is skipped.
  ImageTexture code(Bitmap(180, 180));
  QrCodeRenderer::WriteTo("wss://h:1/", code);
  // The crop is 300 by 200: it fits into the first two pictures but not into 200 by 100.
  for (const auto [width, height] : {std::pair{640, 480}, {320, 240}, {200, 100}}) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, {1, 1, 1, 1});
    }
    const int side = std::min(180, height);
    for (int y = 0; y < side; ++y) {
      // Centred in height only: in 480 rows the code starts at (480 - 180) / 2 = 150, in 240 rows
      // at 30. The smallest picture takes just the first 100 rows and columns of the code.
      for (int x = 0; x < side; ++x) picture.SetPixel(10 + x, (height - side) / 2 + y, code.Pixels().Pixel(x, y));
    }
    std::filesystem::remove(file);
    picture.SavePng(file);
    // Emptied after the new picture is in place and before the steps, so the count belongs to this
    // size alone.
    found.clear();
    Step(3);
    EXPECT_EQ(found.size(), height >= 200 ? 1u : 0u) << width << "x" << height;
  }
  // The picture that was too small has left the last crop's texture in place.
  EXPECT_EQ(reader.cameraImage->sprite.texture->Width(), 300);
}

}  // namespace
}  // namespace orvessa::devlink
