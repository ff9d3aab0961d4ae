#include "campaign/save_game.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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
    if (fd_ < 0) return false;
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

// Sixteen hex digits for a temporary's name, from the system's entropy: the
// game's own generator must not move.
std::string FreshTempName() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    static std::uint64_t counter = 0;
    bits = (static_cast<std::uint64_t>(::getpid()) << 40) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (++counter * 0x9E3779B97F4A7C15u);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name(kSaveTempPrefix);
  for (std::size_t i = 0; i < kSaveTempDigits; ++i) name += kHex[(bits >> (4 * i)) & 0xF];
  return name;
}

bool IsTempFileName(std::string_view name) {
  if (name.size() != kSaveTempPrefix.size() + kSaveTempDigits || !name.starts_with(kSaveTempPrefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kSaveTempPrefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A save holds a lock on its temporary file until the file is renamed; one
// nobody holds was left by a run killed while saving. Only what is plainly
// such a file goes: our name, our user's, a regular file with no other link.
void RemoveAbandonedTempFiles() {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!IsTempFileName(entry->d_name)) continue;
    FileDescriptor file(::open(entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!file.ok() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1) {
      continue;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Under the lock the name must still be this file: its save may have
    // renamed it away meanwhile.
    struct stat named {};
    if (::lstat(entry->d_name, &named) == 0 && SameFile(named, info)) ::unlink(entry->d_name);
  }
  ::closedir(directory);
}

// A temporary file written whole, and the lock that keeps another run from
// taking it for abandoned.
struct TempFile {
  std::string path;
  FileDescriptor lock;
};

// A new, empty temporary file beside the save, locked and still under its
// name. Another game's clean-up may take a file in the moment before it is
// locked; a fresh name is then tried.
std::optional<TempFile> CreateLockedTempFile() {
  constexpr int kAttempts = 32;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = FreshTempName();
    // As readable as any file written here once it is the save.
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.ok()) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    struct stat opened {};
    struct stat named {};
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(file.get(), &opened) != 0 ||
        ::lstat(path.c_str(), &named) != 0 || !SameFile(opened, named)) {
      // Taken: whoever holds it removes it, or a later save's clean-up does.
      continue;
    }
    return TempFile{std::move(path), std::move(file)};
  }
  return std::nullopt;
}

// Writes the text to a new temporary file beside the save and makes sure it
// reached the disk whole. Its name is fresh each time, so nothing left in the
// way by an earlier save (or put there) can stop this one. Gives the file,
// or nothing with no file left behind.
std::optional<TempFile> WriteTempFile(std::string_view text) {
  std::optional<TempFile> temp = CreateLockedTempFile();
  if (!temp) return std::nullopt;
  // Written through a second descriptor, whose close is checked; the lock
  // stays with the first until the rename.
  FileDescriptor file(::fcntl(temp->lock.get(), F_DUPFD_CLOEXEC, 0));
  bool written = file.ok() && WriteAll(file.get(), text) && ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (written) {
    std::optional<std::string> back = ReadSmallFile(temp->path);
    written = back && *back == text;
  }
  if (!written) {
    ::unlink(temp->path.c_str());
    return std::nullopt;
  }
  return temp;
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
