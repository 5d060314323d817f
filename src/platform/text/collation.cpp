/*
 * Orders texts through an ICU collator made once in the constructor. When ICU gives none, the
 * collator stays null, and both `SortKey` and `Less` fall back to byte order, so that the two
 * still agree.
 */
#include "platform/text/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/core/log.h"

namespace orvessa {

struct Collation::State {
  std::unique_ptr<icu::Collator> collator;
};

Collation::Collation(std::string_view language) : state_(std::make_unique<State>()) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(std::string(language).c_str());
  state_->collator.reset(icu::Collator::createInstance(locale, status));
  // A language that ICU does not know is no failure: it gives the root order with a mere warning
  // status.
  if (U_FAILURE(status) || !state_->collator) {
    Log::Warn("Collation: no order for \"{}\" ({}), so texts keep the order of their bytes", language,
              u_errorName(status));
    state_->collator.reset();
    return;
  }
  // "Room 9" before "Room 10".
  state_->collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
}

// Defaulted here, where `State` is complete, as `unique_ptr` needs to delete it.
Collation::~Collation() = default;
Collation::Collation(Collation&&) noexcept = default;
Collation& Collation::operator=(Collation&&) noexcept = default;

std::string Collation::SortKey(std::string_view text) const {
  if (!state_->collator) return std::string(text);
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
  std::string key(64, '\0');
  for (;;) {
    const int32_t length =
        state_->collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    // `getSortKey` returns the length it needs even when the buffer is too short: a key of 90
    // bytes does not fit the first 64, so the second pass gets 90 and leaves 89 without the zero.
    if (length <= static_cast<int32_t>(key.size())) {
      // The key ends with its terminating zero, which orders nothing.
      key.resize(length > 0 ? length - 1 : 0);
      return key;
    }
    key.resize(length);
  }
}

bool Collation::Less(std::string_view a, std::string_view b) const {
  if (!state_->collator) return a < b;
  UErrorCode status = U_ZERO_ERROR;
  const auto order =
      state_->collator->compareUTF8(icu::StringPiece(a.data(), a.size()), icu::StringPiece(b.data(), b.size()), status);
  return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
}

}  // namespace orvessa
