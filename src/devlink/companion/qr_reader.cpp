/*
 * Two components read QR codes from a camera. QrReader shows the full picture and, once a code is
 * accepted as pairing settings, loads the next scene; QrCodeReader shows and decodes a centred
 * crop and passes each text to its listeners. Both turn the shown image through Orient, starting
 * from the rotation it had at setup, and both log a failed read and go on with a later frame.
 */
#include "devlink/companion/qr_reader.h"

#include "devlink/companion/app_settings.h"
#include "devlink/companion/camera_source.h"
#include "devlink/companion/qr_code.h"
#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::devlink {
namespace {

// Both readers compare with <=, so a side of 16 is skipped and one of 17 is read.
constexpr int kSmallestPicture = 16;

/// Turns the shown picture upright when the camera's rotation changes, and mirrors it when the camera does.
void Orient(const CameraSource& camera, SceneObject& shown, Quaternion base, int& deviceRotation, int& screenRotation) {
  // A desktop's screen and camera do not turn; both read 0.
  constexpr int kScreen = 0, kDevice = 0;
  // The readers start both values at -1, so the first picture sets the rotation; afterwards 0
  // equals 0 and it is left alone.
  if (kScreen != screenRotation && kDevice != deviceRotation) {
    screenRotation = kScreen;
    deviceRotation = kDevice;
    // Built from the base rotation rather than the current one, so the angle cannot add up over
    // calls.
    shown.SetLocalRotation(base * Quaternion::AngleAxis(static_cast<float>(camera.VideoRotationAngle()), {0, 0, -1}));
  }
  if (camera.VideoVerticallyMirrored()) shown.SetLocalScale({1, -1, 1});
}

// While the size stays the same the pixels are replaced in the existing texture, which the sprite
// already shows. Another size needs a new texture and a new sprite for it.
void Show(Image& image, std::shared_ptr<ImageTexture>& texture, const Bitmap& picture) {
  if (!texture || texture->Width() != picture.Width() || texture->Height() != picture.Height()) {
    texture = std::make_shared<ImageTexture>(picture);
    image.sprite = Sprite::FromTexture(texture);
  } else {
    texture->EditPixels() = picture;
  }
}

}  // namespace

void QrReader::OnFirstFrame() {
  camera_ = OpenCamera(false);
  if (!camera_) Log::Warn("QrReader: This device has no camera to read a code with.");
  if (cameraImage) baseRotation_ = cameraImage->Object().LocalRotation();
}

void QrReader::OnFrame() {
  if (!camera_ || !camera_->IsPlaying()) return;
  camera_->Update();
  const Bitmap& picture = camera_->Picture();
  if (picture.Width() <= kSmallestPicture || picture.Height() <= kSmallestPicture) return;
  try {
    if (cameraImage) {
      Orient(*camera_, cameraImage->Object(), baseRotation_, deviceRotation_, screenRotation_);
      Show(*cameraImage, picture_, picture);
    }
    const auto text = DecodeQr(picture);
    // A code that is not accepted as pairing settings changes no scene, and scanning goes on with
    // the next frame.
    if (text && AppSettings::ApplyPairingCode(*text)) {
      Log::Info("QrReader: Paired with {}", AppSettings::GetServerUrl());
      SceneLoader::Load(sceneName);
    }
  } catch (const std::exception& error) {
    Log::Warn("Error reading QR code. {}", error.what());
  }
}

// Until this answers true, OnFrame calls it again each frame, so an image that has no size yet is
// simply measured later. Sizes lose their fraction: a width of 300.7 gives a crop 300 pixels wide.
bool QrCodeReader::Setup() {
  if (!cameraImage) return false;
  const auto rect = cameraImage->Object().Find<RectTransform>();
  requestedWidth_ = rect ? static_cast<int>(rect->Width()) : 0;
  requestedHeight_ = rect ? static_cast<int>(rect->Height()) : 0;
  if (requestedWidth_ <= 0 || requestedHeight_ <= 0) return false;
  cropped_ = std::make_shared<ImageTexture>(Bitmap(requestedWidth_, requestedHeight_));
  cameraImage->sprite = Sprite::FromTexture(cropped_);
  camera_ = OpenCamera(false);
  if (!camera_) {
    Log::Error("QrCodeReader: No back camera films at least {}x{}.", requestedWidth_, requestedHeight_);
    return false;
  }
  baseRotation_ = cameraImage->Object().LocalRotation();
  return initialized_ = true;
}

void QrCodeReader::OnFrame() {
  if (!initialized_ && !Setup()) return;
  // Without a new picture there is nothing to do, so one picture is not decoded and reported
  // twice.
  if (!camera_->Update()) return;
  const Bitmap& picture = camera_->Picture();
  const int width = picture.Width(), height = picture.Height();
  // A picture smaller than the crop is skipped: there is nothing to crop it from.
  if (width <= kSmallestPicture || height <= kSmallestPicture || width < requestedWidth_ || height < requestedHeight_) {
    return;
  }
  Orient(*camera_, cameraImage->Object(), baseRotation_, deviceRotation_, screenRotation_);
  // Rows s to s + height from the top, left-aligned; bitmaps count rows from the bottom.
  const int start = (height - requestedHeight_) / 2;
  Bitmap& crop = cropped_->EditPixels();
  const auto source = picture.Bytes();
  const auto target = crop.Bytes();
  for (int row = 0; row < requestedHeight_; ++row) {
    const int fromTop = start + row;
    // Four bytes per pixel, with both row numbers flipped. For a picture 480 high and a crop of
    // 300, start is 90: crop row 0 from the top is read from bitmap row 480 - 1 - 90 = 389 and
    // written to row 299.
    const auto from = source.subspan(static_cast<std::size_t>(height - 1 - fromTop) * width * 4,
                                     static_cast<std::size_t>(requestedWidth_) * 4);
    std::ranges::copy(from,
                      target.begin() + static_cast<std::ptrdiff_t>(requestedHeight_ - 1 - row) * requestedWidth_ * 4);
  }
  try {
    // Decodes the crop that the image shows, so a code outside it is not reported. Listeners run
    // inside this try, so their exceptions are logged here as well.
    if (const auto text = DecodeQr(crop)) onQrCodeResult.Notify(*text);
  } catch (const std::exception& error) {
    Log::Warn("Error reading QR code. {}", error.what());
  }
}

}  // namespace orvessa::devlink
