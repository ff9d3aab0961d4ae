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
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Hands the descriptor on to whoever closes it now.
  void Release() { fd_ = -1; }

 private:
  int fd_;
};

// The whole of an open regular file of at most kMaxSaveFileSize bytes, read
// from its start. Anything else (a directory, a pipe, a device, too large)
// gives nothing.
std::optional<std::string> ReadWhole(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > kMaxSaveFileSize) return std::nullopt;

  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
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

std::optional<std::string> ReadSmallFile(const std::string& path) {
  // Non-blocking, so a pipe in the file's place cannot hang the game.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.ok()) return std::nullopt;
  return ReadWhole(file.get());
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

// Where a save lands: a directory, held open, and the file's name in it.
struct SavePlace {
  FileDescriptor directory;
  std::string name;
};

// As many links as the system itself follows before it calls it a loop.
constexpr int kMostLinksFollowed = 40;

std::optional<std::string> ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    if (target.size() >= (std::size_t{1} << 16)) return std::nullopt;
    target.resize(target.size() * 2);
  }
}

// SaveGame.dat, or the file its symbolic links lead to when it is one (that
// file need not exist yet): the save replaces that file and the links stay,
// as writing through them would.
std::optional<SavePlace> FindSavePlace() {
  std::string path(kSaveFileName);
  for (int followed = 0;; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    if (followed == kMostLinksFollowed) return std::nullopt;
    const std::optional<std::string> target = ReadLink(path);
    if (!target || target->empty()) return std::nullopt;
    // A relative link is read from the directory the link is in.
    const std::size_t slash = path.rfind('/');
    path = target->front() == '/' || slash == std::string::npos ? *target : path.substr(0, slash + 1) + *target;
  }
  const std::size_t slash = path.rfind('/');
  std::string directory = slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  FileDescriptor opened(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.ok()) return std::nullopt;
  return SavePlace{std::move(opened), std::move(name)};
}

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

// What a save's temporary looks like: our user's regular file, no other link.
bool LooksLikeOurTemp(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

// Someone else holds the lock; any other failure means the filesystem cannot
// lock at all.
bool HeldElsewhere(int error) { return error == EWOULDBLOCK || error == EAGAIN; }

// A save holds a lock on its temporary file until the file is renamed; one
// nobody holds was left by a run killed while saving. Only what is plainly
// such a file goes: our name, our user's, a regular file with no other link.
// Where locks fail, nothing tells a live save's file from a dead one's, so
// nothing goes.
void RemoveAbandonedTempFiles(int directory) {
  FileDescriptor listed(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* entries = listed.ok() ? ::fdopendir(listed.get()) : nullptr;
  if (entries == nullptr) return;
  listed.Release();
  while (const dirent* entry = ::readdir(entries)) {
    const char* name = entry->d_name;
    struct stat named {};
    if (!IsTempFileName(name) || ::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !LooksLikeOurTemp(named)) {
      continue;
    }
    // Where a lock is a record lock, an exclusive one needs the file open
    // for writing; flock itself takes it on a file open for reading.
    constexpr int kLooking = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    FileDescriptor file(::openat(directory, name, O_RDWR | kLooking));
    if (!file.ok() && errno == EACCES) file = FileDescriptor(::openat(directory, name, O_RDONLY | kLooking));
    struct stat opened {};
    if (!file.ok() || ::fstat(file.get(), &opened) != 0 || !SameFile(opened, named) || !LooksLikeOurTemp(opened) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    // Under the lock the name must still be this file: its save may have
    // renamed it away meanwhile.
    if (::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened)) {
      ::unlinkat(directory, name, 0);
    }
  }
  ::closedir(entries);
}

// A temporary file beside the save, and the descriptor that holds its lock
// and writes it. No other descriptor of the file is opened before the
// rename: where locks are record locks, closing one would drop the lock.
struct TempFile {
  std::string name;
  FileDescriptor file;
};

// A new, empty temporary file beside the save, locked and still under its
// name. Another game's clean-up may take a file in the moment before it is
// locked; a fresh name is then tried. Where the filesystem cannot lock, the
// file goes on unlocked: no clean-up can take it there either.
std::optional<TempFile> CreateLockedTempFile(int directory) {
  constexpr int kAttempts = 32;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = FreshTempName();
    // As readable as any file written here once it is the save.
    FileDescriptor file(::openat(directory, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.ok()) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    // Taken: whoever holds it removes it.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && HeldElsewhere(errno)) continue;
    struct stat opened {};
    struct stat named {};
    if (::fstat(file.get(), &opened) != 0 || ::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(opened, named)) {
      continue;
    }
    return TempFile{std::move(name), std::move(file)};
  }
  return std::nullopt;
}

// The new save takes the old one's place as the player set it up: its
// permissions, and its owner and group where this user may give them.
bool TakeOverModeAndOwner(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    // Only the group, if the owner is not ours to give; else they stay ours.
    const bool given =
        ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    (void)given;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes the text to a new temporary file beside the save and makes sure it
// reached the disk whole, with the old save's mode and owner if there is
// one. Its name is fresh each time, so nothing left in the way by an earlier
// save (or put there) can stop this one. Gives the file, or nothing with no
// file left behind.
std::optional<TempFile> WriteTempFile(int directory, std::string_view text, const std::optional<struct stat>& old) {
  std::optional<TempFile> temp = CreateLockedTempFile(directory);
  if (!temp) return std::nullopt;
  const int fd = temp->file.get();
  bool written = (!old || TakeOverModeAndOwner(fd, *old)) && WriteAll(fd, text) && ::fsync(fd) == 0;
  if (written) {
    const std::optional<std::string> back = ReadWhole(fd);
    written = back && *back == text;
  }
  if (!written) {
    ::unlinkat(directory, temp->name.c_str(), 0);
    return std::nullopt;
  }
  return temp;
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
  const std::optional<SavePlace> place = FindSavePlace();
  if (!place) return false;
  const int directory = place->directory.get();
  const char* name = place->name.c_str();
  // A save we may not write to is not replaced behind the player's back.
  if (::faccessat(directory, name, F_OK, 0) == 0 && ::faccessat(directory, name, W_OK, 0) != 0) return false;
  std::optional<struct stat> old;
  if (struct stat info {}; ::fstatat(directory, name, &info, 0) == 0 && S_ISREG(info.st_mode)) old = info;
  IgnoreFileSizeSignal noSignal;
  RemoveAbandonedTempFiles(directory);
  // The temporary's lock is held until it closes, after the rename.
  const std::optional<TempFile> temp = WriteTempFile(directory, SaveGameText(), old);
  if (!temp) return false;
  if (::renameat(directory, temp->name.c_str(), directory, name) != 0) {
    ::unlinkat(directory, temp->name.c_str(), 0);
    return false;
  }
  // So that the rename itself survives a power cut.
  ::fsync(directory);
  return true;
}

bool LoadGame() {
  std::optional<std::string> text = ReadSmallFile(SavePath());
  return text && LoadGameText(*text);
}
