#pragma once

#include <filesystem>

#include "platform/cloud/value.h"

namespace orvessa::cloud {

/// A bounded file of records, one line of JSON each. When it is full it replaces "<file>.1" and starts afresh.
class Journal {
 public:
  explicit Journal(std::filesystem::path file, std::uintmax_t maxBytes = 1 << 20)
      : file_(std::move(file)), maxBytes_(maxBytes) {}

  /// Never throws: reporting must not break what it reports on. False when the record could not be written.
  bool Append(const Map& record) const;
  /// Oldest first, without the lines that a kill cut short.
  std::vector<Map> Read() const;

 private:
  std::filesystem::path Previous() const { return file_.string() + ".1"; }

  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
};

}  // namespace orvessa::cloud
