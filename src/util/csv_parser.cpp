/*
 * Turns table files into rows of UTF-8 cells. `ParseFile` reads a file whole, `Decode` brings its
 * bytes to UTF-8, and `LoadFromString` splits the text in a single pass. The three file loaders
 * share that path: `LoadFromPath` looks for the file first, while the other two let a failed read
 * surface as an exception or a failed task.
 */
#include "util/csv_parser.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/strings.h"

namespace orvessa::util {
namespace {

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  const auto unit = [&](size_t at) -> char32_t {
    const char32_t first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? first << 8 | second : second << 8 | first;
  };
  std::u32string text;
  // The bound needs a full pair of bytes, so an odd last byte is dropped.
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    char32_t code = unit(at);
    // A high surrogate followed by a low one forms a single code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10 | 0x200) = 0x1F600.
    if ((code & 0xFC00) == 0xD800 && at + 3 < bytes.size() && (unit(at + 2) & 0xFC00) == 0xDC00) {
      at += 2;
      code = 0x10000 + ((code & 0x3FF) << 10 | (unit(at) & 0x3FF));
    }
    const bool unpaired = code >= 0xD800 && code <= 0xDFFF;
    text += unpaired ? U'\uFFFD' : code;
  }
  return EncodeUtf8(text);
}

std::string Decode(std::string_view bytes, TextEncoding encoding) {
  // The marks are tested before the requested encoding and cut off, as they would otherwise become
  // part of the first cell.
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
  if (encoding == TextEncoding::Utf8) return std::string(bytes);
  if (encoding == TextEncoding::Utf16) return FromUtf16(bytes, false);
  // A Latin-1 byte equals its code point, so widening is enough: 0xE9 becomes U+00E9. The bytes
  // must be unsigned for this.
  const ByteView latin1 = AsBytes(bytes);
  return EncodeUtf8(std::u32string(latin1.begin(), latin1.end()));
}

Sheet ParseFile(const std::filesystem::path& path, Delimiter delimiter, TextEncoding encoding) {
  const auto bytes = ReadFile(path);
  if (!bytes) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), path.string());
  return CSVParser::LoadFromString(Decode(*bytes, encoding),
                                   delimiter == Delimiter::Auto ? Delimiter::Comma : delimiter);
}

}  // namespace

char ToChar(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Auto:
      throw std::invalid_argument("Could not return char of Delimiter.Auto.");
    case Delimiter::Comma:
      return ',';
    case Delimiter::Tab:
      return '\t';
  }
  throw std::out_of_range(fmt::format("delimiter: {} is out of range.", static_cast<int>(delimiter)));
}

Sheet CSVParser::LoadFromString(std::string_view data, Delimiter delimiter) {
  if (delimiter == Delimiter::Auto) throw std::invalid_argument("Delimiter estimation from string is not supported.");
  const char separator = ToChar(delimiter);

  Sheet sheet;
  std::vector<std::string> row;
  std::string cell;
  const auto endCell = [&] { row.push_back(std::exchange(cell, {})); };
  const auto endRow = [&] {
    endCell();
    sheet.push_back(std::exchange(row, {}));
  };

  bool inQuotes = false;
  for (size_t i = 0; i < data.size(); ++i) {
    const char current = data[i];
    // The zero stands for the end of the text, so a quote in last place toggles the quoting
    // instead of pairing up.
    const char next = i + 1 < data.size() ? data[i + 1] : '\0';
    if (current == separator && !inQuotes) {
      endCell();
    } else if (current == '\r' || current == '\n') {
      // CR LF counts as one line end; a lone CR or LF ends a row too.
      if (current == '\r' && next == '\n') ++i;
      if (inQuotes) {
        cell += "\r\n";
      } else {
        endRow();
      }
    } else if (current != '"') {
      // Separators inside quotes arrive here as plain text, so `"a,b"` gives the one cell `a,b`.
      cell += current;
    } else if (next == '"') {
      cell += '"';
      ++i;
    } else {
      inQuotes = !inQuotes;
    }
  }
  // Ends a last row that has no line end: for `a,b` the row holds `a` and the cell `b`. After a
  // final line end the row is empty, and no extra one is added.
  if (!row.empty()) endRow();
  return sheet;
}

Sheet CSVParser::LoadFromPath(const std::filesystem::path& path, Delimiter delimiter, TextEncoding encoding) {
  // A directory is no regular file, so it gives an empty sheet as well.
  return std::filesystem::is_regular_file(path) ? ParseFile(path, delimiter, encoding) : Sheet{};
}

Task<Sheet> CSVParser::LoadFromPathAsync(std::filesystem::path path, Delimiter delimiter, TextEncoding encoding) {
  // The arguments are captured by value because the work may outlast this call.
  return RunOnPool([=] { return ParseFile(path, delimiter, encoding); });
}

Sheet CSVParser::LoadFromResources(std::string_view path, Delimiter delimiter) {
  return ParseFile(ResourceFolder() / path, delimiter, TextEncoding::Utf8);
}

}  // namespace orvessa::util
