#pragma once
// Small file helpers shared by the engine's stores.

#include <string>

namespace lumera::files {

// Reads a whole file; false when it cannot be opened.
bool Read(const std::string& path, std::string& out);
// Writes a temporary file beside the target, flushes it and renames it over the target, so a
// reader sees either the old file or the new one, never a part.
bool WriteAtomically(const std::string& path, const std::string& data, std::string& error);

}  // namespace lumera::files
