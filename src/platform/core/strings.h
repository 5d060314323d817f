#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// All text is UTF-8, and nothing here depends on the locale.
namespace orvessa {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

/// Each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

std::string EncodeBase64(ByteView bytes);
/// None for anything but well-formed, padded Base64.
std::optional<Bytes> DecodeBase64(std::string_view text);
/// Lower-case digits.
std::string EncodeHex(ByteView bytes);

std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }
/// These three know the case of ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

}  // namespace orvessa
