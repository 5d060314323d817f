/*
 * Puts localized or ready text on a Text and turns what it displays into right-to-left order.
 * Values enter through SetLocalizedValue, by key or directly, and are converted later by Convert,
 * which runs on enabling and on each late frame. Convert works from the display text alone, so
 * text that other code sets on the same object is converted as well.
 */
#include "catalog/localization/localized_tmp_extension.h"

#include "catalog/localization/hebrew_text_supporter.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/strings.h"
#include "platform/text/bidi.h"

namespace orvessa::catalog {

using TextMeshProHebrewTextSupporter::ContainsHebrew;
using TextMeshProHebrewTextSupporter::GetStraightText;

void LocalizedTMPExtension::LocalizeTMP(Ref<Text> text, std::string_view key) {
  if (!text) return;
  auto& extension = text->Object().GetOrAdd<LocalizedTMPExtension>();
  extension.localizationKey = key;
  extension.LoadLocalizedText();
}

void LocalizedTMPExtension::LocalizeTMPWithValue(Ref<Text> text, std::string_view value) {
  if (text) text->Object().GetOrAdd<LocalizedTMPExtension>().SetLocalizedValue(value);
}

void LocalizedTMPExtension::LoadLocalizedText() {
  // A blank key leaves the shown text alone, which lets a ready text outlast enabling and changes
  // of language.
  if (!IsBlank(localizationKey)) SetLocalizedValue(LocalizationManager::GetLocalizedStringForKey(localizationKey));
}

void LocalizedTMPExtension::SetLocalizedValue(std::string_view value) {
  MaybeSetup();
  if (!text_) return;
  if (changeAlignment) text_->alignment = LocalizationManager::IsRtlLanguage() ? overrideAlignment : originalAlignment_;
  text_->SetText(value);
}

void LocalizedTMPExtension::OnEnable() {
  KeepWhileEnabled(LocalizationManager::RegisterForLocaleChangeEvents([this](Language) { LoadLocalizedText(); }));
  LoadLocalizedText();
  Convert();
}

void LocalizedTMPExtension::MaybeSetup() {
  // Once the text is found, its alignment is not read again; a later read could take
  // overrideAlignment for the original.
  if (text_) return;
  text_ = Object().Find<Text>();
  if (text_) originalAlignment_ = text_->alignment;
}

void LocalizedTMPExtension::Convert() {
  // Equal means that there is no new text. Without this test, each frame would convert the already
  // converted text again.
  if (!text_ || text_->DisplayText() == originalValue_) return;
  originalValue_ = text_->DisplayText();
  const bool always = shouldSupportStaticRTLValues;
  // In an Arabic app, Hebrew text fails this test unless shouldSupportStaticRTLValues is set, and
  // goes on to the next one.
  if ((always || LocalizationManager::IsHebrew()) && ContainsHebrew(originalValue_)) {
    originalValue_ = GetStraightText(originalValue_);
    // A reversed link tag is no tag. The extra blank provokes a second pass, which turns it round again.
    text_->SetDisplayText(Contains(originalValue_, "knil<") ? originalValue_ + " " : originalValue_);
    text_->SetRightToLeft(true);
  } else if ((always || LocalizationManager::IsRtlLanguage()) && HasRightToLeftLetters(originalValue_)) {
    originalValue_ = ShapeRightToLeft(originalValue_);
    text_->SetDisplayText(originalValue_);
    text_->SetRightToLeft(true);
  } else {
    text_->SetRightToLeft(false);
  }
}

void StaticTMP::OnFirstFrame() {
  Text& text = Object().Get<Text>();
  text.SetRightToLeft(true);
  text.SetDisplayText(ContainsHebrew(text.GetText()) ? GetStraightText(text.GetText())
                                                     : ShapeRightToLeft(text.GetText()));
}

}  // namespace orvessa::catalog
