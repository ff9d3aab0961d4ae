#include "campaign/save_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <locale>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "campaign/campaign.h"
#include "campaign/game_globals.h"
#include "research/buildables.h"
#include "research/techs.h"
#include "savefile/save_stream.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

// Day 5500 ends the campaign before anyone can save, so a later day is not
// a game of ours.
constexpr std::int64_t kLastSavedDay = 5499;

const std::string& SavePath() {
  static const std::string path(kSaveFileName);
  return path;
}

const std::string& TempPath() {
  static const std::string path(kSaveTempFileName);
  return path;
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now and reports whether the close went through.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The whole of a regular file of at most kMaxSaveFileSize bytes. Anything
// else (missing, a directory, a pipe, a device, too large) gives nothing.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  // Non-blocking, so a pipe in the file's place cannot hang the game.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.ok()) return std::nullopt;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > kMaxSaveFileSize) return std::nullopt;

  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    // The file may have grown since it was measured.
    if (text.size() + static_cast<std::size_t>(got) > kMaxSaveFileSize) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Writes the text to the temporary file and makes sure it reached the disk
// whole.
bool WriteTempFile(std::string_view text) {
  // A leftover from an interrupted save (or a link someone put there) goes
  // first; the exclusive create then refuses whatever could not be removed.
  ::unlink(TempPath().c_str());
  FileDescriptor file(::open(TempPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!file.ok()) return false;
  bool written = WriteAll(file.get(), text) && ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (written) {
    std::optional<std::string> back = ReadSmallFile(TempPath());
    written = back && *back == text;
  }
  if (!written) ::unlink(TempPath().c_str());
  return written;
}

// So that the rename itself survives a power cut.
void SyncWorkingDirectory() {
  FileDescriptor directory(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.ok()) ::fsync(directory.get());
}

}  // namespace

void SaveGlobals(std::ostream& out) {
  const GameGlobals& globals = GetGlobals();
  out << "GLOBALS\n"
      << (globals.isFemale ? 1 : 0) << ' ' << globals.day << ' ' << globals.freighterCountdown << ' '
      << globals.credits << ' ' << (globals.gameOver ? 1 : 0) << ' ' << (globals.captiveEventDone ? 1 : 0) << '\n';
  SaveMothership(out, GetMothership());
  out << '\n';
  SaveMap(out, GetWorldMap());
  out << '\n';
  SaveAllTechs(out, GetAllTechs());
  out << '\n';
  SaveBuildables(out, GetBuildables());
  out << "GLOBALS_END\n";
}

void LoadGlobals(SaveReader& in) {
  // Each section commits as soon as it is read whole, so a damaged later
  // section must put the earlier ones back, and the generator the artifacts
  // drew from.
  const GameState before = CaptureGameState();
  try {
    in.Word();
    GameGlobals read = GetGlobals();
    read.isFemale = in.Bool();
    read.day = static_cast<std::int32_t>(in.Int(1, kLastSavedDay));
    read.freighterCountdown = static_cast<std::int32_t>(in.Int());
    read.credits = in.UInt32();
    read.gameOver = in.Bool();
    read.captiveEventDone = in.Bool();
    LoadMothership(in, GetMothership());
    LoadMap(in, GetWorldMap());
    LoadAllTechs(in, GetAllTechs());
    LoadBuildables(in, GetBuildables());
    in.Word();
    GetGlobals() = read;
    // The news of the game just left means nothing in the loaded one.
    GetMessageList().Clear();
  } catch (const SaveFormatError&) {
    RestoreGameState(before);
    throw;
  } catch (const std::bad_alloc&) {
    RestoreGameState(before);
    throw SaveFormatError("saved game too large to load");
  }
}

std::string SaveGameText() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  SaveGlobals(out);
  return out.str();
}

bool LoadGameText(std::string_view text) {
  SaveReader in(text);
  try {
    LoadGlobals(in);
  } catch (const SaveFormatError&) {
    return false;
  }
  return true;
}

bool SaveGame() {
  // A save we may not write to is not replaced behind the player's back.
  if (::access(SavePath().c_str(), F_OK) == 0 && ::access(SavePath().c_str(), W_OK) != 0) return false;
  if (!WriteTempFile(SaveGameText())) return false;
  if (::rename(TempPath().c_str(), SavePath().c_str()) != 0) {
    ::unlink(TempPath().c_str());
    return false;
  }
  SyncWorkingDirectory();
  return true;
}

bool LoadGame() {
  std::optional<std::string> text = ReadSmallFile(SavePath());
  return text && LoadGameText(*text);
}
