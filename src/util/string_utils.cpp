#include "util/string_utils.h"

#include <algorithm>

#include "platform/core/strings.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::util {
namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string StringUtils::SanitizedAsID(std::string_view text) {
  std::string id = ReplaceAll(Trim(text), " ", "_");
  std::erase_if(id, [](char c) { return !IsLetterOrDigit(c) && c != '_' && c != '-'; });
  return id;
}

std::string StringUtils::GenerateShortId() {
  // Not the game's seeded source: two runs with one seed must not make the same identifiers.
  std::string id = EncodeBase64(crypto::RandomBytes(16));
  std::erase_if(id, [](char c) { return !IsLetterOrDigit(c); });
  return id;
}

std::string StringOpeations::ReverseWord(std::string_view word) {
  std::u32string codePoints = DecodeUtf8(word);
  std::ranges::reverse(codePoints);
  return EncodeUtf8(codePoints);
}

}  // namespace orvessa::util
