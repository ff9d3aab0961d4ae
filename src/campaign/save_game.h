#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "savefile/save_file.h"

class SaveReader;

// The one saved game, in the working directory.
inline constexpr std::string_view kSaveFileName = "SaveGame.dat";
// A save's temporary file beside it: this prefix and kSaveTempDigits
// lowercase hex digits, a name no player would pick for a copy of their own.
inline constexpr std::string_view kSaveTempPrefix = ".SaveGame.dat.saving-";
// What the player is told when the saved game cannot be loaded.
inline constexpr std::string_view kLoadFailedText = "Game Failed to Load! Ensure SaveGame.dat exists";
// A faithful save stays far below this; anything larger is not ours.
inline constexpr std::size_t kMaxSaveFileSize = 32u << 20;

// Writes the whole campaign to the save file (see ReplaceSaveFile). The
// previous save is replaced only once the new one is on disk whole; false
// (and the old file intact) when it could not be written, or when what is in
// its place is no save.
bool SaveGame();
// Reads the save file over the running campaign. False when the file is
// missing, unreadable or damaged; the running game is then left exactly as
// it was, the random generator included.
bool LoadGame();

// The whole file as text, as SaveGame writes it.
std::string SaveGameText();
// Loads a save file's text; false (and nothing changed) when it is damaged.
bool LoadGameText(std::string_view text);

// The GLOBALS section: the six globals, then the mothership, the map, the
// research table and the buildables.
void SaveGlobals(std::ostream& out);
// Throws SaveFormatError on a damaged file, with every record put back as it
// was. After a good load the log of the abandoned game is cleared.
void LoadGlobals(SaveReader& in);
