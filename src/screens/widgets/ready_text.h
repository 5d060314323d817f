#pragma once

#include "catalog/localization/localized_tmp_extension.h"

namespace orvessa::screens {

/// Shows a ready text for good: a key that the label had before does not come back when it is next enabled.
inline void ShowReadyText(Text& label, std::string_view text) {
  label.Object().GetOrAdd<catalog::LocalizedTMPExtension>().localizationKey.clear();
  catalog::LocalizedTMPExtension::LocalizeTMPWithValue(label, text);
}

}  // namespace orvessa::screens
