#pragma once
// Whole-file reads and writes for the persistent data folder. Writes are atomic: a reader
// (or a crash) sees either the old content or the new, never a half-written file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// Nullopt when the file is missing or cannot be read.
std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

// Temp file in the same folder, fsync, rename over path. False leaves any old file untouched.
bool WriteText(const std::string& path, std::string_view text);
bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes);
// The same, for secrets: the file is readable and writable by its owner only (0600), from the
// moment its temp file exists.
bool WriteTextPrivate(const std::string& path, std::string_view text);

// True when the folder exists afterwards (already existing counts).
bool CreateDirectories(const std::string& path);
bool Exists(const std::string& path);
// Leaves an empty file at path, truncating one that was there.
bool CreateEmptyFile(const std::string& path);
// True when nothing is left at path (a missing file counts); false on error.
bool RemoveFile(const std::string& path);

// Removes, anywhere under folder, the temp files of writes above that never reached their
// rename because their process died. Only names this layer gives its temp files are touched,
// and only those of processes no longer running. False when folder cannot be listed.
bool RemoveStaleTempFiles(const std::string& folder, int* pRemoved = nullptr);

}  // namespace device
