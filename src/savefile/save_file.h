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
// and group where this user may give them. Symbolic links are followed, no
// more of them than the kernel follows, and the file they lead to is
// replaced, so the links stay. A link in a sticky folder anyone may write,
// as /tmp, is followed only if it is this user's or the folder's owner's,
// one to a folder on the way too. Anything at the end that is not a regular
// file (a pipe, a device, a socket, a directory) is left alone.
// A temporary left by a save killed half-way is cleared. False, with
// nothing changed, when the file could not be replaced.
bool ReplaceSaveFile(std::string_view name, std::string_view tempPrefix, std::string_view text);

// The whole of the regular file at `path`, if it holds at most `maxSize`
// bytes; nothing for anything else. A pipe in its place cannot hang it.
std::optional<std::string> ReadSaveFile(std::string_view path, std::size_t maxSize);
