#pragma once

#include <optional>
#include <string>

#include "platform/ui/graphics/text.h"

namespace orvessa::catalog {

/// Keeps the text beside it in the app's language, and converts whatever is set on that text for right-to-left display
/// before the frame is drawn. `Text::GetText` stays in logical order.
class LocalizedTMPExtension final : public Component {
 public:
  static constexpr int kExecutionOrder = 1800;

  std::string localizationKey;                ///< Empty for a ready text.
  bool shouldSupportStaticRTLValues = false;  ///< Converts Hebrew and Arabic whatever the app's language.
  bool changeAlignment = false;
  Alignment overrideAlignment = Alignment::Center;  ///< In a right-to-left language, when `changeAlignment` is set.

  /// Shows the key's text, now and after every change of language. Both do nothing for an empty reference.
  static void LocalizeTMP(Ref<Text> text, std::string_view key);
  /// Shows a ready text. A key set earlier brings its own text back at the next enabling or change of language.
  static void LocalizeTMPWithValue(Ref<Text> text, std::string_view value);

  const std::string& GetLocalizedKey() const { return localizationKey; }
  void LoadLocalizedText();
  void SetLocalizedValue(std::string_view value);

 private:
  void OnCreate() override { MaybeSetup(); }
  void OnEnable() override;
  void OnLateFrame() override { Convert(); }

  void MaybeSetup();
  void Convert();

  Ref<Text> text_;
  Alignment originalAlignment_ = Alignment::Left;
  std::string originalValue_;  ///< The display text last written or accepted.
};

/// Converts a text that is always right-to-left, once.
class StaticTMP final : public Component {
  void OnFirstFrame() override;
};

}  // namespace orvessa::catalog
