#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphics/text.h"

/// Reads the screen as a person would: for scripts and tests.
namespace orvessa {

/// The text in logical order, without tags and with each stretch of white space as one blank.
std::string ReadableText(const Text& text);

/// What can be read now, in drawing order: not faded out, scaled flat, scrolled away or under an opaque shape.
std::vector<std::string> VisibleTexts();

}  // namespace orvessa
