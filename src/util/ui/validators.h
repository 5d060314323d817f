#pragma once

#include "platform/core/date_time.h"
#include "platform/ui/controls/input_field.h"

namespace orvessa::util {

/// Judges the text of the input field on its object after every change: any text is valid, none is not.
class TMPValidator : public Component {
 public:
  bool IsValid() const { return isValid_; }
  /// Judges the present text, as after a silent change.
  void UpdateValidity();
  void Reset();

 protected:
  /// At the end of the creation.
  virtual void OnAwake() {}
  virtual bool Validate(const std::string& text) { return !text.empty(); }
  InputField& Field() const { return *field_; }

 private:
  void OnCreate() override;

  Ref<InputField> field_;
  bool isValid_ = true;
};

/// Accepts a year of birth. Any character may be typed; only the whole text is judged.
class TMPDateFormatValidator : public TMPValidator {
 public:
  int MinYearOfBirth = 1900;
  /// This year.
  static int MaxYearOfBirth();

  /// The first of January of that year; that of the year 1 while the text is invalid.
  DateTime ParsedDate() const;

 protected:
  void OnAwake() override;
  bool Validate(const std::string& text) override;

 private:
  int year_ = 1;
};

}  // namespace orvessa::util
