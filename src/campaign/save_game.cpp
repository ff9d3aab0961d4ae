#include "campaign/save_game.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <locale>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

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

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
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

// While it lives, a write past the file-size limit fails with EFBIG instead
// of killing the game with SIGXFSZ.
class IgnoreFileSizeSignal {
 public:
  IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    restore_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
  }
  ~IgnoreFileSizeSignal() {
    if (restore_) ::sigaction(SIGXFSZ, &previous_, nullptr);
  }
  IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
  IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

 private:
  struct sigaction previous_ {};
  bool restore_ = false;
};

// A temporary file of a save: the save's name, a dot and the six letters or
// digits mkstemp fills in.
constexpr std::string_view kTempSuffix = ".XXXXXX";

bool IsTempFileName(std::string_view name) {
  if (name.size() != kSaveFileName.size() + kTempSuffix.size() || !name.starts_with(kSaveFileName) ||
      name[kSaveFileName.size()] != '.') {
    return false;
  }
  for (char c : name.substr(kSaveFileName.size() + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A save holds a lock on its temporary file until the file is renamed or
// removed; one nobody holds was left by a run killed while saving.
void RemoveAbandonedTempFiles() {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!IsTempFileName(entry->d_name)) continue;
    FileDescriptor file(::open(entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!file.ok() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(entry->d_name);
  }
  ::closedir(directory);
}

// A temporary file written whole, and the lock that keeps another run from
// taking it for abandoned.
struct TempFile {
  std::string path;
  FileDescriptor lock;
};

// Writes the text to a new temporary file beside the save and makes sure it
// reached the disk whole. Its name is fresh each time, so nothing left in the
// way by an earlier save (or put there) can stop this one. Gives the file,
// or nothing with no file left behind.
std::optional<TempFile> WriteTempFile(std::string_view text) {
  std::string path = std::string(kSaveFileName) + std::string(kTempSuffix);
  FileDescriptor file(::mkostemp(path.data(), O_CLOEXEC));
  if (!file.ok()) return std::nullopt;
  // Held through a second descriptor, which outlives the checked close.
  FileDescriptor lock(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
  if (!lock.ok() || ::flock(lock.get(), LOCK_EX) != 0) {
    ::unlink(path.c_str());
    return std::nullopt;
  }
  // mkstemp makes the file private; a save is as readable as any file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(file.get(), 0644 & ~mask) == 0 && WriteAll(file.get(), text) && ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (written) {
    std::optional<std::string> back = ReadSmallFile(path);
    written = back && *back == text;
  }
  if (!written) {
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return TempFile{std::move(path), std::move(lock)};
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
    // The radio is out of reach once the campaign is over, so no save of
    // ours holds a finished one.
    if (read.gameOver) in.Fail("a campaign already over");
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
  IgnoreFileSizeSignal noSignal;
  RemoveAbandonedTempFiles();
  const std::optional<TempFile> temp = WriteTempFile(SaveGameText());
  if (!temp) return false;
  if (::rename(temp->path.c_str(), SavePath().c_str()) != 0) {
    ::unlink(temp->path.c_str());
    return false;
  }
  SyncWorkingDirectory();
  return true;
}

bool LoadGame() {
  std::optional<std::string> text = ReadSmallFile(SavePath());
  return text && LoadGameText(*text);
}
