/*
 * Fills a label from a text resource, trying the one for the app's language before the plain one.
 * The text goes into the label whole, or line by line into copies of it, each made from the label
 * before.
 */
#include "screens/widgets/tmp_text_file_loader.h"

#include "catalog/localization/localization_manager.h"
#include "platform/core/strings.h"
#include "platform/scene/assets.h"

namespace orvessa::screens {

void TMPTextFileLoader::OnCreate() {
  if (loadOnAwake) LoadText(filePath);
}

std::string TMPTextFileLoader::NormalizeLineBreaks(std::string_view input, std::string_view newline) {
  // Pairs go first: were a lone "\r" replaced before them, "a\r\nb" would come out with two
  // breaks.
  return ReplaceAll(ReplaceAll(ReplaceAll(input, "\r\n", "\n"), "\r", "\n"), "\n", newline);
}

void TMPTextFileLoader::LoadText(std::string path) {
  if (path.empty()) return;
  filePath = std::move(path);
  Guarded("TMPTextFileLoader", [this] {
    auto text = LoadTextResource(filePath + "-" + catalog::LocalizationManager::GetApplicationLanguageCode());
    if (!text) text = LoadTextResource(filePath);
    if (!text) return Log::Error("File not found {}", filePath);
    if (!duplicateTMPForParagraphs) return textTMP->SetText(*text);
    ShowParagraphs(Trim(*text));
  });
}

void TMPTextFileLoader::ShowParagraphs(std::string_view text) {
  constexpr std::string_view kHeadingMark = "# ";
  loadOnAwake = false;  // The copies may carry this component too.
  Text* label = &*textTMP;
  for (const std::string& paragraph : Split(NormalizeLineBreaks(text), '\n')) {
    // Cloned before this line's text and heading style are set, so bold, size and colour don't
    // pass on to the lines after a heading.
    Text& next = label->Object().Clone(label->Object().Parent()).Get<Text>();
    next.SetText("");
    if (paragraph.starts_with(kHeadingMark)) {
      label->SetText(paragraph.substr(kHeadingMark.size()));
      label->bold = true;
      label->fontSize = headingSize;
      label->color = headingColor;
    } else {
      label->SetText(paragraph);
    }
    label = &next;
  }
}

}  // namespace orvessa::screens
