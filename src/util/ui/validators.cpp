/*
 * Keeps a validity flag in step with an input field. Creation finds the field, subscribes to its
 * changes and judges the text it already holds before OnAwake runs, so an override of Validate
 * must not rely on what OnAwake sets up.
 */
#include "util/ui/validators.h"

#include "platform/core/number_text.h"

namespace orvessa::util {

void TMPValidator::OnCreate() {
  field_ = Object().Get<InputField>();
  Keep(field_->onValueChanged.Add([this](const std::string& text) { isValid_ = Validate(text); }));
  Reset();
  OnAwake();
}

void TMPValidator::UpdateValidity() {
  if (field_) isValid_ = Validate(field_->GetText());
}

void TMPValidator::Reset() {
  isValid_ = true;
  UpdateValidity();
}

int TMPDateFormatValidator::MaxYearOfBirth() { return Time::LocalNow().Calendar().year; }

// `year_` keeps the last accepted year: after "1990" is cut to "19" it is still 1990, hence the
// check of IsValid.
DateTime TMPDateFormatValidator::ParsedDate() const { return DateTime::FromUtc({.year = IsValid() ? year_ : 1}); }

void TMPDateFormatValidator::OnAwake() {
  Field().characterFilter = [](char32_t typed) { return typed; };
}

bool TMPDateFormatValidator::Validate(const std::string&) {
  const auto year = ParseInt(Field().GetText());
  if (!year || *year < MinYearOfBirth || *year > MaxYearOfBirth()) return false;
  year_ = *year;
  return true;
}

}  // namespace orvessa::util
