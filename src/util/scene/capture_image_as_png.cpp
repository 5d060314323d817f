/*
 * Renders one picture through a temporary copy of the camera and writes it as a PNG. The first
 * frame sets up the copy and a hook on the overlay pass; the hook then reads the texture, saves it
 * and clears up.
 */
#include "util/scene/capture_image_as_png.h"

#include "platform/render/render_hooks.h"
#include "platform/render/render_texture.h"

namespace orvessa::util {

void CaptureImageAsPNG::OnFirstFrame() {
  if (!cameraToCapture) return Log::Error("Camera to capture is not set.");

  const auto picture = std::make_shared<RenderTexture>(width, height);
  const Ref twin = cameraToCapture->Object().AddChild("Capture").Add<Camera>();
  twin->targetTexture = picture;
  twin->lens = cameraToCapture->lens;
  twin->cullingMask = cameraToCapture->cullingMask;
  twin->postProcessing = cameraToCapture->postProcessing;
  // A sky would fill the background that is meant to stay transparent.
  twin->showsSky = cameraToCapture->showsSky && !transparentBackground;
  twin->background = transparentBackground ? Color{0, 0, 0, 0} : bgColor;

  afterDrawing_ = RenderHooks::Get().overlay.Add([this, twin, picture](const OverlayPass& pass) {
    // Moved into a local, the subscription ends with this call, so one picture is taken.
    const Subscription once = std::move(afterDrawing_);
    twin->Object().Destroy();
    picture->ReadPixels(pass.gl).SavePng(savePath);
    Log::Info("Image saved to {}", savePath.string());
  });
}

}  // namespace orvessa::util
