/*
 * Digests a file's bytes and turns a name-to-digest map into text and back, so that what
 * fileRecordText gives, once saved, can be loaded by readFileRecord and queried through asWritten.
 */
#include "platform/filerecord.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace kegl::platform {

std::uint64_t fileDigest(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    // As unsigned char, a byte of 128 or more changes only the low eight bits in the XOR, with no
    // sign extension.
    for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool asWritten(const FileRecord& record, const std::string& name, std::string_view bytes) {
    const auto it = record.find(name);
    return it != record.end() && it->second == fileDigest(bytes);
}

FileRecord readFileRecord(const std::string& path) {
    FileRecord record;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // 16 digits, the blank and at least one character of name; the length test first keeps
        // line[16] in range.
        if (line.size() < 18 || line[16] != ' ') continue;
        char* end = nullptr;
        const std::string hex = line.substr(0, 16);
        const std::uint64_t digest = std::strtoull(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 16) continue;
        // A name listed twice keeps its last digest.
        record[line.substr(17)] = digest;
    }
    return record;
}

std::string fileRecordText(const FileRecord& record) {
    std::string text;
    for (const auto& [name, digest] : record) {
        char hex[17];
        // Zero padding keeps the blank at index 16, where readFileRecord expects it: 255 becomes
        // 00000000000000ff.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
        text += std::string(hex) + " " + name + "\n";
    }
    return text;
}

}  // namespace kegl::platform
