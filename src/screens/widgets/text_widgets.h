#pragma once

#include <string>

#include "catalog/localization/localization_manager.h"
#include "platform/device/device.h"
#include "platform/ui/events/handlers.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Localizes the text beside it by the key for this platform.
class TMPTextPerPlatform final : public Component {
 public:
  std::string androidLocalizedKey;

 private:
  void OnEnable() override { catalog::LocalizationManager::LocalizeTMP(Object().Get<Text>(), androidLocalizedKey); }
};

/// Opens the address of a tapped `<link>` in the text beside it.
class TMPLinkClickHandler final : public Component, public IPointerHandler {
 public:
  void OnPointerClick(const UiPointerEvent& event) override {
    Text& text = Object().Get<Text>();
    const int link = text.FindLinkAt(event.position);
    Log::Info("event{}", link);
    if (link >= 0) Device::OpenUrl(text.LinkId(link));
  }
};

class IconTextComponent final : public Component {
 public:
  Ref<Text> textTMP;
  Ref<Image> image;

  void SetText(std::string_view text) { textTMP->SetText(text); }
};

}  // namespace orvessa::screens
