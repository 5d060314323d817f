/*
 * Asks for the camera permission, opens the SDK's camera session once it is granted, and shows the
 * session's texture on a UI image. OnFrame drives this by polling: it retries the start, then
 * looks for a texture, then keeps the image's size, stretch and turn up to date. The flags
 * requested and shutDown are set but not cleared here, which limits a provider to one session.
 */
#include "engine/camera/tavrin_camera_frame_provider.h"

#include <algorithm>

#include "engine/sdk/tavrin_sdk.h"
#include "platform/device/camera_permission.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::engine {
namespace {

SdkCamera& SdkSession() { return InstalledSdk()->Camera(); }

// A side of 640 or 1280 decides the whole size, and the other side is replaced. With sideLength
// 1280 as the height and an aspect of 0.46, the request of 588x1280 becomes 720x1280. Other sizes
// pass unchanged.
Vector2Int SnapToStandardSize(int width, int height) {
  if (width == 640) return {640, 480};
  if (height == 640) return {480, 640};
  if (width == 1280) return {1280, 720};
  if (height == 1280) return {720, 1280};
  return {width, height};
}

void CoverParentWithSquare(const Image& image) {
  RectTransform& rect = RectOf(image);
  const RectTransform* parent = rect.ParentRect();
  if (!parent) return;
  const float side = std::max(parent->Width(), parent->Height());
  // This runs from OnFrame too, so the rect is written only when the parent's larger side has
  // changed. A parent of 1080x1920 gives a square of 1920, which keeps its outline under a quarter
  // turn.
  if (rect.Size() != Vector2{side, side}) rect.Pin(Alignment::Center).SetSizeDelta({side, side});
}

}  // namespace

int TavrinCameraFrameProvider::CameraRequestedWidth() const {
  return isHeight ? static_cast<int>(live_->aspect * static_cast<float>(sideLength)) : sideLength;
}

int TavrinCameraFrameProvider::CameraRequestedHeight() const {
  return isHeight ? sideLength : static_cast<int>(static_cast<float>(sideLength) / live_->aspect);
}

void TavrinCameraFrameProvider::SetImage(Ref<orvessa::Image> target) {
  image = target;
  if (!image) return;
  CoverParentWithSquare(*image);
  // Without a texture the sprite stays as it is; TakeTexture calls SetImage again once there is
  // one.
  if (CameraTexture()) image->sprite = Sprite::FromTexture(CameraTexture());
}

void TavrinCameraFrameProvider::OnCreate() {
  CameraPermission& permission = CameraPermission::Current();
  // The answer can be ignored because OnFrame keeps checking the permission through
  // StartCameraIfPermitted.
  if (!permission.HasCameraPermission()) permission.RequestCameraPermission([](PermissionAnswer) {});
}

void TavrinCameraFrameProvider::OnFirstFrame() {
  Log::Info("TavrinCameraFrameProvider: Start");
  SetImage(image);
  if (!screenCamera) screenCamera = Camera::Main();
  if (!screenCamera) screenCamera = Scene::Find<Camera>();
  // An aspect of 0 is not taken over, since CameraRequestedHeight divides by it. The default of 1
  // then stays and asks for a square.
  if (screenCamera && screenCamera->Aspect() > 0) live_->aspect = screenCamera->Aspect();
  StartCameraIfPermitted();
}

void TavrinCameraFrameProvider::StartCameraIfPermitted() {
  if (live_->requested || live_->shutDown || !CameraPermission::Current().HasCameraPermission()) return;
  live_->requested = true;
  const Vector2Int size = SnapToStandardSize(CameraRequestedWidth(), CameraRequestedHeight());
  SdkSession().SetupCameraSession(useFrontFacingCamera, size.x, size.y);
}

void TavrinCameraFrameProvider::OnFrame() {
  StartCameraIfPermitted();
  if (!live_->requested || live_->shutDown) return;
  if (!CameraTexture()) TakeTexture();
  if (!CameraTexture() || !image || !image->Object().IsActive()) return;

  CoverParentWithSquare(*image);
  const float stretch =
      static_cast<float>(CameraTextureWidth()) / static_cast<float>(std::max(1, CameraTextureHeight()));
  const auto degrees = static_cast<float>(SdkSession().GetCameraOrientation());
  image->Object().SetLocalScale({stretch, 1, 1}).SetLocalEulerAngles({0, 0, degrees});
}

void TavrinCameraFrameProvider::TakeTexture() {
  live_->texture = SdkSession().GetOutputTexture();
  // Until the session has a texture, OnFrame tries again on the next frame. The size is read only
  // after that.
  if (!CameraTexture()) return;
  live_->textureSize = {SdkSession().GetCameraWidth(), SdkSession().GetCameraHeight()};
  SetImage(image);
  Log::Info("TavrinCameraFrameProvider: Requested camera resolution: {}x{}", CameraRequestedWidth(),
            CameraRequestedHeight());
  Log::Info("TavrinCameraFrameProvider: Actual camera resolution: {}x{}", CameraTextureWidth(), CameraTextureHeight());
}

void TavrinCameraFrameProvider::OnApplicationPause(bool paused) {
  // StopCamera clears the texture, so a destroyed session is neither paused nor resumed.
  if (!CameraTexture()) return;
  if (paused) {
    SdkSession().PauseCameraSession();
  } else {
    SdkSession().ResumeCameraSession();
  }
}

void TavrinCameraFrameProvider::StopCamera() {
  // StopCamera and a later OnDestroy destroy the session once, because the exchange returns true
  // from the second call on.
  if (!live_->requested || std::exchange(live_->shutDown, true)) return;
  live_->texture = nullptr;
  SdkSession().DestroyCameraSession();
}

}  // namespace orvessa::engine
