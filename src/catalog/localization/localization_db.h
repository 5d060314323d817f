#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/localization/language.h"

namespace orvessa::catalog {

/// The table of every text, by language code and key. A key without "_" is a ready text and resolves to itself.
class LocalizationDB {
 public:
  /// The built-in table: all of data/localization/*.csv, in the order of their names.
  static constexpr std::string_view kResourceName = "localization_db";

  struct Resolved {
    bool found = false;
    std::string text;
  };

  /// The process's table, with the built-in texts loaded.
  static LocalizationDB& GetLocalizationDB();
  /// Sets one text, making the column when it is new. An empty key does nothing.
  static void InjectEntry(std::string_view languageCode, std::string_view key, std::string_view text);
  /// The files that make up the built-in table.
  static std::vector<std::filesystem::path> BuiltInFiles();

  LocalizationDB();

  /// Adds a CSV table (`key,en,he,ar`); later texts win. Failures are logged, never thrown.
  void Load(const std::string& path, bool printOverwriteWarnings, bool fromResources);
  void LoadFromFile(const std::filesystem::path& path, bool printOverwriteWarnings);

  /// The language's text, else the English one, else "Key '...' is missing".
  Resolved DoParseKey(std::string_view key, Language language, bool logError) const;
  std::string ParseKey(std::string_view key, Language language, bool logError = true) const;
  std::optional<std::string> TryParseKey(std::string_view key, Language language) const;
  bool ContainsKey(std::string_view key, Language language) const;

 private:
  using Column = std::map<std::string, std::string, std::less<>>;

  void AddRows(const std::vector<std::vector<std::string>>& rows, bool printOverwriteWarnings);
  /// Null for a missing or empty text.
  const std::string* Find(std::string_view key, Language language) const;

  std::map<std::string, Column, std::less<>> columns_;
};

}  // namespace orvessa::catalog
