/*
 * Splits a script line into words and hands them out as text or finite numbers. The constructor
 * calls TakeWord again and again; each call cuts one word off the front and leaves the trimmed
 * rest, until nothing or a comment remains.
 */
#include "main/drive/script_step.h"

#include <fmt/core.h>

#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"

namespace orvessa::main {
namespace {

std::string TakeWord(std::string_view& line) {
  const bool quoted = line.starts_with('"');
  std::string word;
  size_t i = quoted ? 1 : 0;
  for (; i < line.size() && (quoted ? line[i] != '"' : line[i] != ' ' && line[i] != '\t'); ++i) {
    if (quoted && line[i] == '\\' && i + 1 < line.size()) ++i;
    word += line[i];
  }
  // Reaching the end means that no closing quote was met; otherwise i now stands just past it.
  if (quoted && i++ == line.size()) throw FormatError("A quote is never closed");
  line = Trim(line.substr(i));
  return word;
}

}  // namespace

ScriptStep::ScriptStep(std::string_view line) {
  line = Trim(line);
  // At the start of a line "#Brush" is a comment, while in "tap #Brush" it is an argument.
  if (line.starts_with('#')) return;
  while (!line.empty() && line != "#" && !line.starts_with("# ")) words_.push_back(TakeWord(line));
}

const std::string& ScriptStep::Text(int index) const {
  if (index >= ArgumentCount()) throw FormatError(fmt::format("\"{}\" lacks argument {}", Name(), index + 1));
  return words_[index + 1];
}

double ScriptStep::Number(int index) const {
  const auto number = ParseDouble(Text(index));
  if (!number || !std::isfinite(*number)) throw FormatError(fmt::format("\"{}\" is not a number", Text(index)));
  return *number;
}

}  // namespace orvessa::main
