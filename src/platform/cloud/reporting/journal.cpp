#include "platform/cloud/reporting/journal.h"

#include <fstream>

#include "platform/cloud/error.h"

namespace orvessa::cloud {

bool Journal::Append(const Map& record) const {
  const std::string line = ToJson(record) + '\n';
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  if (error) {
    std::filesystem::create_directories(file_.parent_path(), error);
  } else if (size + line.size() > maxBytes_) {
    std::filesystem::rename(file_, Previous(), error);
  }
  std::ofstream output(file_, std::ios::app | std::ios::binary);
  return static_cast<bool>(output << line << std::flush);
}

std::vector<Map> Journal::Read() const {
  std::vector<Map> records;
  for (const auto& file : {Previous(), file_}) {
    std::ifstream input(file, std::ios::binary);
    for (std::string line; std::getline(input, line);) {
      try {
        records.push_back(ParseJson(line).AsMap());
      } catch (const ConversionError&) {
        continue;
      }
    }
  }
  return records;
}

}  // namespace orvessa::cloud
