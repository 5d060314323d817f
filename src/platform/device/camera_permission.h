#pragma once

#include <functional>
#include <memory>

namespace orvessa {

enum class PermissionAnswer { Granted, Denied, DeniedForGood };

/// The system's leave to use the camera. This base class is a desktop, where none is needed.
class CameraPermission {
 public:
  virtual ~CameraPermission() = default;

  static CameraPermission& Current();
  /// Before the first scene loads.
  static void Install(std::shared_ptr<CameraPermission> system);

  virtual bool HasCameraPermission() const { return true; }
  /// Android, where a refused question may be put again, so that the app first explains why it asks.
  virtual bool IsAndroid() const { return false; }
  /// Puts the system's question. The answer comes on the main thread, perhaps at once.
  virtual void RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer);
};

}  // namespace orvessa
