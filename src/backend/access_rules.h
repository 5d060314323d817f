#pragma once

// What a signed-in caller may do. Whatever is not allowed here is refused. Paths are well formed by now.

#include "backend/store/store.h"

namespace orvessa::backend {

std::string UserDocumentPath(std::string_view accountId);
/// A therapist's patient, whom the backend alone creates.
std::string PatientDocumentPath(std::string_view therapistId, std::string_view patientId);
std::string UserFileFolder(std::string_view accountId);

/// `path` names a document or a whole collection.
bool MayRead(std::string_view caller, std::string_view path);

/// Whether the caller may write to the document at all. Asked first, so that a refusal tells nothing of what exists.
bool MayWrite(std::string_view caller, std::string_view path, Store& store);
/// Whether a document that the caller may write to may go from `before` to `after`.
bool MayChange(std::string_view path, const std::optional<cloud::Map>& before, const std::optional<cloud::Map>& after);

bool MayDownload(std::string_view caller, std::string_view path);
bool MayUpload(std::string_view caller, std::string_view path);

}  // namespace orvessa::backend
