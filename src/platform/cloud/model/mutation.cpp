#include "platform/cloud/model/mutation.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/cloud/model/path.h"

namespace orvessa::cloud {
namespace {

constexpr std::ptrdiff_t kMaxDepth = 32;

bool IsDelete(const Value& value) { return value == Value(FieldValue::Delete); }

void ValidateValue(const Value& value, bool mayDelete, bool mayDeleteBelow, std::ptrdiff_t depth) {
  if (depth > kMaxDepth) throw Error(ErrorCode::InvalidArgument, "The document is nested too deeply");
  if (IsDelete(value) && !mayDelete) throw Error(ErrorCode::InvalidArgument, "A field cannot be deleted here");
  if (const auto* fields = value.TryGet<Map>()) {
    for (const auto& [name, field] : *fields) ValidateValue(field, mayDeleteBelow, mayDeleteBelow, depth + 1);
  } else if (const auto* items = value.TryGet<Array>()) {
    for (const Value& item : *items) ValidateValue(item, false, false, depth + 1);
  }
}

void Stamp(Value& value, const Value& now) {
  if (auto* fields = value.TryGet<Map>()) {
    for (auto& [name, field] : *fields) Stamp(field, now);
  } else if (auto* items = value.TryGet<Array>()) {
    for (Value& item : *items) Stamp(item, now);
  } else if (value == Value(FieldValue::ServerTimestamp)) {
    value = now;
  }
}

void MergeInto(Map& target, Map changes) {
  for (auto& [name, change] : changes) {
    if (IsDelete(change)) {
      target.erase(name);
    } else if (Map* nested = change.TryGet<Map>()) {
      Value& field = target[name];
      if (!field.TryGet<Map>()) field = Map{};
      MergeInto(*field.TryGet<Map>(), std::move(*nested));
    } else {
      target[name] = std::move(change);
    }
  }
}

/// At least as many bytes as `Encode` writes of the value, found without writing it: a byte of a text or a name takes
/// at most six ("\u001f"), anything that holds no other value at most 32 (a time: {"$time":-9223372036854775808}), and
/// a map may be wrapped ({"$map":...}).
std::size_t EncodedSizeBound(const Value& value);

std::size_t EncodedSizeBound(const Map& fields) {
  std::size_t size = 2 + 9;
  for (const auto& [name, field] : fields) size += 2 + 6 * name.size() + 2 + EncodedSizeBound(field);
  return size;
}

std::size_t EncodedSizeBound(const Value& value) {
  if (const auto* text = value.TryGet<std::string>()) return 2 + 6 * text->size();
  if (const auto* fields = value.TryGet<Map>()) return EncodedSizeBound(*fields);
  if (const auto* items = value.TryGet<Array>()) {
    std::size_t size = 2 + items->size();
    for (const Value& item : *items) size += EncodedSizeBound(item);
    return size;
  }
  return 32;
}

}  // namespace

void Mutation::Validate() const {
  static const std::vector<MutationKind> kKinds = EnumValues<MutationKind>();
  if (std::ranges::find(kKinds, kind) == kKinds.end()) {
    throw Error(ErrorCode::InvalidArgument, fmt::format("Unknown kind of change {}", static_cast<int>(kind)));
  }
  RequireDocumentPath(path);
  const bool isUpdate = kind == MutationKind::Update;
  for (const auto& [name, field] : fields) {
    if (isUpdate && fmt::format(".{}.", name).find("..") != std::string::npos) {
      throw Error(ErrorCode::InvalidArgument, fmt::format("\"{}\" is not the path of a field", name));
    }
    ValidateValue(field, kind != MutationKind::Set, kind == MutationKind::Merge,
                  isUpdate ? 1 + std::ranges::count(name, '.') : 1);
  }
}

void RequireDocumentSize(std::string_view path, const Map& fields) {
  // A document well within the limit, as nearly all are, need not be written to show it.
  if (EncodedSizeBound(fields) > kMaxDocumentBytes && Encode(fields).size() > kMaxDocumentBytes) {
    throw Error(ErrorCode::InvalidArgument, fmt::format("{} would be larger than the limit of {} KiB for a document",
                                                        path, kMaxDocumentBytes >> 10));
  }
}

namespace {

/// The document afterwards of a change of that kind with these fields.
std::optional<Map> Applied(MutationKind kind, Map changes, std::optional<Map> document, const Value& now) {
  for (auto& [name, change] : changes) Stamp(change, now);
  switch (kind) {
    case MutationKind::Set:
      return changes;
    case MutationKind::Merge:
      MergeInto(document ? *document : document.emplace(), std::move(changes));
      return document;
    case MutationKind::Update:
      if (!document) return std::nullopt;
      for (auto& [name, change] : changes) {
        if (IsDelete(change)) {
          EraseField(*document, name);
        } else {
          SetField(*document, name, std::move(change));
        }
      }
      return document;
    case MutationKind::Delete:
      return std::nullopt;
  }
  // Never a delete by default: a kind that this version does not know must change nothing.
  throw Error(ErrorCode::InvalidArgument, fmt::format("Unknown kind of change {}", static_cast<int>(kind)));
}

}  // namespace

std::optional<Map> Mutation::ApplyTo(std::optional<Map> document, const Value& now) const& {
  return Applied(kind, fields, std::move(document), now);
}

std::optional<Map> Mutation::ApplyTo(std::optional<Map> document, const Value& now) && {
  return Applied(kind, std::move(fields), std::move(document), now);
}

}  // namespace orvessa::cloud
