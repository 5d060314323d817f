#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace orvessa {
class Text;
class Image;
}  // namespace orvessa

namespace orvessa::devlink {

class WebSocketClientController;

/// Tells on the link's screen whether the companion is connected, and what it has sent.
class CompanionStatusView : public Component {
 public:
  Ref<WebSocketClientController> client;
  Ref<Text> title;
  Ref<Text> detail;
  Ref<Image> light;  ///< Good while connected.

 private:
  void OnLateFrame() override;
};

}  // namespace orvessa::devlink
