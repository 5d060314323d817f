#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvessa::main {

/// One line of a script: words between blanks. Quotes keep blanks in a word, with \" and \\ inside them.
/// A "#" that stands alone or starts the line begins a comment.
class ScriptStep {
 public:
  /// Throws FormatError for a quote that is never closed.
  explicit ScriptStep(std::string_view line);

  bool IsEmpty() const { return words_.empty(); }
  const std::string& Name() const { return words_.at(0); }
  int ArgumentCount() const { return static_cast<int>(words_.size()) - 1; }

  /// Arguments count from 0. One that is missing, or is no number, throws FormatError.
  const std::string& Text(int index) const;
  double Number(int index) const;
  double NumberOr(int index, double fallback) const { return index < ArgumentCount() ? Number(index) : fallback; }

 private:
  std::vector<std::string> words_;
};

}  // namespace orvessa::main
