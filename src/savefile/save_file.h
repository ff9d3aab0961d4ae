#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The saved game on disk: read whole, and replaced only whole.

// A save's temporary file is named with the prefix its caller gives and this
// many lowercase hex digits.
inline constexpr std::size_t kSaveTempDigits = 16;

// Replaces the regular file `name` in the working directory with `text`, or
// creates it where there is none. The text goes to a new temporary beside
// the file, reaches the disk whole, and is renamed over it, so the old file
// stays whole until then; the new one keeps its permissions, and its owner
// and group where this user may give them. A symbolic link is followed as
// the kernel follows it under fs.protected_symlinks, and the file it leads
// to is replaced, so the link stays. Anything at the end that is not a
// regular file (a pipe, a device, a socket, a directory) is left alone.
// A temporary left by a save killed half-way is cleared. False, with
// nothing changed, when the file could not be replaced.
bool ReplaceSaveFile(std::string_view name, std::string_view tempPrefix, std::string_view text);

// The whole of the regular file at `path`, if it holds at most `maxSize`
// bytes; nothing for anything else. A pipe in its place cannot hang it.
std::optional<std::string> ReadSaveFile(const std::string& path, std::size_t maxSize);
