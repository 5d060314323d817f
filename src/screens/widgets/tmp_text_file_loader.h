#pragma once

#include <string>

#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Fills a label from a text resource. A resource "name-he" or "name-ar" is taken in place of "name" in that language.
class TMPTextFileLoader : public Component {
 public:
  std::string filePath;
  Ref<Text> textTMP;
  bool loadOnAwake = false;
  /// Gives each line a copy of the label, and leaves one empty copy at the end. A line behind "# " is a heading.
  bool duplicateTMPForParagraphs = false;
  float headingSize = 48;
  Color headingColor = Color::Black();

  /// A missing resource is logged and leaves the label as it is.
  void LoadText(std::string path);
  static std::string NormalizeLineBreaks(std::string_view input, std::string_view newline = "\n");

 private:
  void OnCreate() override;
  void ShowParagraphs(std::string_view text);
};

}  // namespace orvessa::screens
