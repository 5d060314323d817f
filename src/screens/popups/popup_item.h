#pragma once

#include <string>

namespace orvessa::screens {

/// One choice of a picker.
struct PopupItem {
  std::string id;
  std::string value;      ///< The text shown.
  std::string infoTitle;  ///< Localization keys. With both of them, the row gets an info button.
  std::string infoText;
};

}  // namespace orvessa::screens
