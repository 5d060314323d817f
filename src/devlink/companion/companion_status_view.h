#pragma once

#include <string_view>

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

  /// The text that explains a connection's failure to the user; `atStart` when the address itself could not be used.
  /// The failure's own words, for a developer, go to the log.
  static std::string_view ErrorKey(std::string_view error, bool atStart);

 private:
  void OnLateFrame() override;
};

}  // namespace orvessa::devlink
