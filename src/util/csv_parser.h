#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/task.h"

namespace orvessa::util {

enum class Delimiter { Auto, Comma, Tab };

/// The separator. Throws `std::invalid_argument` for `Auto` and `std::out_of_range` for an unlisted value.
char ToChar(Delimiter delimiter);

/// How a file's bytes are read. A byte-order mark in the file wins.
enum class TextEncoding { Utf8, Utf16, Latin1 };

/// Rows of untrimmed UTF-8 cells; rows may differ in length.
using Sheet = std::vector<std::vector<std::string>>;

/// Reads the app's table dialect. A doubled quote is one quote everywhere (so `""` is no empty cell), a line break
/// inside quotes comes out as CR LF, and a last line of a single cell counts only when a line end follows it.
namespace CSVParser {

/// Throws `std::invalid_argument` for `Delimiter::Auto`.
Sheet LoadFromString(std::string_view data, Delimiter delimiter = Delimiter::Comma);
/// A file that does not exist gives an empty sheet. `Auto` means `Comma`, here and below.
Sheet LoadFromPath(const std::filesystem::path& path, Delimiter delimiter = Delimiter::Auto,
                   TextEncoding encoding = TextEncoding::Utf8);
/// Reads off the main thread; the task fails when the file cannot be read.
Task<Sheet> LoadFromPathAsync(std::filesystem::path path, Delimiter delimiter = Delimiter::Auto,
                              TextEncoding encoding = TextEncoding::Utf8);
/// Reads a UTF-8 table that ships with the app, by its path under `data/`. Throws when there is none.
Sheet LoadFromResources(std::string_view path, Delimiter delimiter = Delimiter::Auto);

}  // namespace CSVParser
}  // namespace orvessa::util
