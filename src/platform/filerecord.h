// A folder's record of the files a program wrote into it, kept in the
// folder: by it a later run tells its own files, still as it wrote them,
// from any a user put there or changed. A line a file: the digest of the
// bytes written, in 16 hex digits, a blank and the file's name within the
// folder ("/" between folders).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kegl::platform {

using FileRecord = std::map<std::string, std::uint64_t>;  // name -> digest

// FNV-1a over 64 bits: no safeguard against a forger, only a check that a
// file is as it was written.
std::uint64_t fileDigest(std::string_view bytes);

// Whether the record holds `name` with these bytes' digest.
bool asWritten(const FileRecord& record, const std::string& name, std::string_view bytes);

// The record in a file; empty when there is no such file. A line that is
// no line of a record is passed over.
FileRecord readFileRecord(const std::string& path);
std::string fileRecordText(const FileRecord& record);

}  // namespace kegl::platform
