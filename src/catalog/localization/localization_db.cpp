/*
 * Fills the table of texts from CSV files and looks keys up in it. Load picks the source and
 * passes its rows to AddRows, which stores each cell under the language code in its column's
 * header. All lookups go through DoParseKey, which asks Find for the wanted language and then for
 * English. Errors while loading end in the log, so a lookup has to cope with a table that is only
 * partly filled.
 */
#include "catalog/localization/localization_db.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/strings.h"
#include "util/csv_parser.h"

namespace orvessa::catalog {

LocalizationDB& LocalizationDB::GetLocalizationDB() { return ProcessState<LocalizationDB>(); }

void LocalizationDB::InjectEntry(std::string_view languageCode, std::string_view key, std::string_view text) {
  // Replaces an existing text without a log entry. Injecting an empty text makes Find treat the
  // key as missing in that language.
  if (!key.empty()) GetLocalizationDB().columns_[std::string(languageCode)][std::string(key)] = text;
}

std::vector<std::filesystem::path> LocalizationDB::BuiltInFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ResourceFolder() / "localization"))
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  // A directory is listed in no particular order. Sorting decides which file is read last, and so
  // whose text wins for a key that occurs twice.
  std::ranges::sort(files);
  return files;
}

LocalizationDB::LocalizationDB() { Load(std::string(kResourceName), true, true); }

void LocalizationDB::Load(const std::string& path, bool printOverwriteWarnings, bool fromResources) {
  // One try block spans all files: an exception ends the whole load, but rows added before it stay
  // in the table.
  try {
    if (!fromResources) {
      AddRows(util::CSVParser::LoadFromPath(path), printOverwriteWarnings);
    } else if (path == kResourceName) {
      for (const auto& file : BuiltInFiles()) AddRows(util::CSVParser::LoadFromPath(file), printOverwriteWarnings);
    } else {
      AddRows(util::CSVParser::LoadFromResources(path), printOverwriteWarnings);
    }
    Log::Info("Strings parsed successfully");
  } catch (const std::exception& error) {
    Log::Error(" Failed to parse file:{} with error:{}", path, error.what());
  }
}

void LocalizationDB::LoadFromFile(const std::filesystem::path& path, bool printOverwriteWarnings) {
  Load(path.string(), printOverwriteWarnings, false);
}

void LocalizationDB::AddRows(const util::Sheet& rows, bool printOverwriteWarnings) {
  // Thrown for Load to catch, so that an empty table is logged together with its path.
  if (rows.empty()) throw std::runtime_error("List is empty");
  const std::vector<std::string>& header = rows.front();
  for (size_t index = 1; index < rows.size(); ++index) {
    const std::vector<std::string>& row = rows[index];
    const std::string& key = row.at(0);
    if (key.empty()) {
      Log::Warn("Invalid localization db, key is empty");
      continue;
    }
    for (size_t cell = 1; cell < row.size(); ++cell) {
      // The header names the language of each cell, so a surplus cell has no column to go to. The
      // cells before it are already stored.
      if (cell >= header.size()) {
        Log::Error("Failed to add localization key {} for locale {} ${}th error: {}", key, "?", index,
                   "the row has more cells than the header");
        break;
      }
      // The second member is false when the key was already there, which is how duplicates are
      // noticed; the new text has replaced the old one by then.
      const bool isNew = columns_[header[cell]].insert_or_assign(key, row[cell]).second;
      if (!isNew && printOverwriteWarnings)
        Log::Error("Duplicate localization key {} for locale {} ${}", key, header[cell], index);
    }
  }
}

const std::string* LocalizationDB::Find(std::string_view key, Language language) const {
  const auto column = columns_.find(LanguageCode(language));
  if (column == columns_.end()) return nullptr;
  const auto entry = column->second.find(key);
  // An untranslated cell counts as missing, which lets DoParseKey fall back: with "Play" under en
  // and nothing under ar, Arabic gets "Play".
  return entry == column->second.end() || entry->second.empty() ? nullptr : &entry->second;
}

LocalizationDB::Resolved LocalizationDB::DoParseKey(std::string_view key, Language language, bool logError) const {
  // Such a key counts as found without a look at the table, so ContainsKey answers true for any
  // text without an underscore.
  if (!Contains(key, "_")) return {true, std::string(key)};
  for (Language column : {language, Language::English})
    if (const std::string* text = Find(key, column)) return {true, *text};
  if (logError) Log::Error("Failed to parse key '{}'", key);
  return {false, fmt::format("Key '{}' is missing", key)};
}

std::string LocalizationDB::ParseKey(std::string_view key, Language language, bool logError) const {
  return DoParseKey(key, language, logError).text;
}

std::optional<std::string> LocalizationDB::TryParseKey(std::string_view key, Language language) const {
  // Asks the found flag, because the text is filled with a readable message even when the key is
  // missing.
  Resolved resolved = DoParseKey(key, language, false);
  return resolved.found ? std::optional(std::move(resolved.text)) : std::nullopt;
}

bool LocalizationDB::ContainsKey(std::string_view key, Language language) const {
  return DoParseKey(key, language, false).found;
}

}  // namespace orvessa::catalog
