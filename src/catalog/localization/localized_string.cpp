/*
 * Looks a text up in the map that the object itself carries; LocalizationManager supplies only the
 * language codes.
 */
#include "catalog/localization/localized_string.h"

#include "catalog/localization/localization_manager.h"

namespace orvessa::catalog {

std::string LocalizedString::Localized() const { return Localize(LocalizationManager::GetApplicationLanguageCode()); }

std::string LocalizedString::Localize(const std::string& languageCode,
                                      const std::optional<std::string>& defaultText) const {
  if (!translations) return defaultText.value_or("");
  // Only an absent code moves on to the defaults: an entry with an empty text counts as found and
  // is returned as it is.
  if (const auto own = translations->find(languageCode); own != translations->end()) return own->second;
  if (defaultText) return *defaultText;
  const auto english = translations->find(std::string(LocalizationManager::DefaultLanguageCode));
  return english != translations->end() ? english->second : "missing translation";
}

}  // namespace orvessa::catalog
