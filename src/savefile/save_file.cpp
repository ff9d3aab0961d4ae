#include "savefile/save_file.h"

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
#include <deque>
#include <utility>

namespace {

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

// The whole of an open regular file of at most maxSize bytes, read from its
// start. Anything else (a directory, a pipe, a device, too large) gives
// nothing.
std::optional<std::string> ReadWhole(int fd, std::size_t maxSize) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxSize) return std::nullopt;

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
    if (text.size() + static_cast<std::size_t>(got) > maxSize) return std::nullopt;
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

// Where a save lands: a directory, held open, and the file's name in it.
struct SavePlace {
  FileDescriptor directory;
  std::string name;
};

// As many links as the system itself follows before it calls it a loop.
constexpr int kMostLinksFollowed = 40;

std::optional<std::string> ReadLinkAt(int directory, const std::string& name) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t got = ::readlinkat(directory, name.c_str(), target.data(), target.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    if (target.size() >= (std::size_t{1} << 16)) return std::nullopt;
    target.resize(target.size() * 2);
  }
}

// The kernel's rule for a path's last link where fs.protected_symlinks is
// set, kept whatever the system's setting and for every link on the way: in
// a sticky folder anyone may write, such as /tmp, only a link of this user's
// or of the folder's owner is followed, so no one else can plant one that
// leads a save over the player's files.
bool MayFollow(int directory, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat folder {};
  if (::fstat(directory, &folder) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  return (folder.st_mode & kShared) != kShared || folder.st_uid == link.st_uid;
}

// The parts of a path between its slashes; a path ending in a slash ends in
// an empty part, which names no file.
void PushPathFront(std::deque<std::string>& parts, std::string_view path) {
  std::deque<std::string> ahead;
  for (;;) {
    const std::size_t slash = path.find('/');
    ahead.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  parts.insert(parts.begin(), ahead.begin(), ahead.end());
}

constexpr int kPathOnly = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The file `name` leads to, found a folder and a link at a time as the
// kernel would find it, each link held to MayFollow: `name` itself, or the
// file its links lead to (that file need not exist yet). The save replaces
// that file and the links stay, as writing through them would.
std::optional<SavePlace> FindSavePlace(std::string_view name) {
  FileDescriptor folder(::open(".", kPathOnly));
  std::deque<std::string> parts;
  PushPathFront(parts, name);
  int followed = 0;
  while (folder.ok() && !parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    if (part.empty() || part == ".") {
      // "a//b" and "a/./b" name a/b; a path ending so names a folder.
      if (last) return std::nullopt;
      continue;
    }
    if (part == "..") {
      if (last) return std::nullopt;
      folder = FileDescriptor(::openat(folder.get(), "..", kPathOnly));
      continue;
    }
    struct stat info {};
    if (::fstatat(folder.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !last) return std::nullopt;
      info.st_mode = 0;  // not there yet: the save creates it
    }
    if (S_ISLNK(info.st_mode)) {
      if (++followed > kMostLinksFollowed || !MayFollow(folder.get(), info)) return std::nullopt;
      const std::optional<std::string> target = ReadLinkAt(folder.get(), part);
      if (!target || target->empty()) return std::nullopt;
      // A relative link is read from the folder the link is in.
      if (target->front() == '/') folder = FileDescriptor(::open("/", kPathOnly));
      PushPathFront(parts, *target);
      continue;
    }
    if (last) {
      // Read as well as searched: the clean-up lists it.
      FileDescriptor readable(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (!readable.ok()) return std::nullopt;
      return SavePlace{std::move(readable), part};
    }
    folder = FileDescriptor(::openat(folder.get(), part.c_str(), kPathOnly));
  }
  return std::nullopt;
}

// Sixteen hex digits for a temporary's name, from the system's entropy: the
// game's own generator must not move.
std::string FreshTempName(std::string_view prefix) {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    static std::uint64_t counter = 0;
    bits = (static_cast<std::uint64_t>(::getpid()) << 40) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (++counter * 0x9E3779B97F4A7C15u);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name(prefix);
  for (std::size_t i = 0; i < kSaveTempDigits; ++i) name += kHex[(bits >> (4 * i)) & 0xF];
  return name;
}

bool IsTempFileName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kSaveTempDigits || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What a save's temporary looks like: a regular file with no other link,
// this user's, or given to the owner of the save it was to replace (a save
// killed between giving it and the rename left it so).
bool LooksLikeOurTemp(const struct stat& info, const std::optional<struct stat>& old) {
  const bool ours = info.st_uid == ::geteuid() || (old && info.st_uid == old->st_uid);
  return S_ISREG(info.st_mode) && ours && info.st_nlink == 1;
}

// Someone else holds the lock; any other failure means the filesystem cannot
// lock at all.
bool HeldElsewhere(int error) { return error == EWOULDBLOCK || error == EAGAIN; }

// A save holds a lock on its temporary file until the file is renamed; one
// nobody holds was left by a run killed while saving. Only what is plainly
// such a file goes: our name, a regular file with no other link, ours or
// the old save's owner's. Where locks fail, nothing tells a live save's file
// from a dead one's, so nothing goes.
void RemoveAbandonedTempFiles(int directory, std::string_view prefix, const std::optional<struct stat>& old) {
  FileDescriptor listed(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* entries = listed.ok() ? ::fdopendir(listed.get()) : nullptr;
  if (entries == nullptr) return;
  listed.Release();
  while (const dirent* entry = ::readdir(entries)) {
    const char* name = entry->d_name;
    struct stat named {};
    if (!IsTempFileName(name, prefix) || ::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !LooksLikeOurTemp(named, old)) {
      continue;
    }
    // Where a lock is a record lock, an exclusive one needs the file open
    // for writing; flock itself takes it on a file open for reading.
    constexpr int kLooking = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    FileDescriptor file(::openat(directory, name, O_RDWR | kLooking));
    if (!file.ok() && errno == EACCES) file = FileDescriptor(::openat(directory, name, O_RDONLY | kLooking));
    struct stat opened {};
    if (!file.ok() || ::fstat(file.get(), &opened) != 0 || !SameFile(opened, named) ||
        !LooksLikeOurTemp(opened, old) || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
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
// name, with `mode` less the umask. Another game's clean-up may take a file
// in the moment before it is locked; a fresh name is then tried. Where the
// filesystem cannot lock, the file goes on unlocked: no clean-up can take it
// there either.
std::optional<TempFile> CreateLockedTempFile(int directory, std::string_view prefix, mode_t mode) {
  constexpr int kAttempts = 32;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = FreshTempName(prefix);
    FileDescriptor file(::openat(directory, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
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
// reached the disk whole. Only then does it take the old save's mode and
// owner, if there is one: until then it is this user's own, so a clean-up
// can take it should the game be killed, and private where the old save is,
// so no one reads it meanwhile. Its name is fresh each time, so nothing left
// in the way by an earlier save (or put there) can stop this one. Gives the
// file, or nothing with no file left behind.
std::optional<TempFile> WriteTempFile(int directory, std::string_view prefix, std::string_view text,
                                      const std::optional<struct stat>& old) {
  // As readable as any file written here once it is the save, where none is
  // there yet.
  std::optional<TempFile> temp = CreateLockedTempFile(directory, prefix, old ? 0600 : 0666);
  if (!temp) return std::nullopt;
  const int fd = temp->file.get();
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (written) {
    const std::optional<std::string> back = ReadWhole(fd, text.size());
    written = back && *back == text && (!old || TakeOverModeAndOwner(fd, *old));
  }
  if (!written) {
    ::unlinkat(directory, temp->name.c_str(), 0);
    return std::nullopt;
  }
  return temp;
}

}  // namespace

bool ReplaceSaveFile(std::string_view name, std::string_view tempPrefix, std::string_view text) {
  const std::optional<SavePlace> place = FindSavePlace(name);
  if (!place) return false;
  const int directory = place->directory.get();
  const char* file = place->name.c_str();
  std::optional<struct stat> old;
  if (struct stat info {}; ::fstatat(directory, file, &info, AT_SYMLINK_NOFOLLOW) == 0) {
    // Only a save is replaced: a pipe, a device or a folder in its place is
    // the player's, and a save we may not write to is not replaced behind
    // the player's back.
    if (!S_ISREG(info.st_mode) || ::faccessat(directory, file, W_OK, 0) != 0) return false;
    old = info;
  } else if (errno != ENOENT) {
    return false;
  }
  IgnoreFileSizeSignal noSignal;
  RemoveAbandonedTempFiles(directory, tempPrefix, old);
  // The temporary's lock is held until it closes, after the rename.
  const std::optional<TempFile> temp = WriteTempFile(directory, tempPrefix, text, old);
  if (!temp) return false;
  if (::renameat(directory, temp->name.c_str(), directory, file) != 0) {
    ::unlinkat(directory, temp->name.c_str(), 0);
    return false;
  }
  // So that the rename itself survives a power cut.
  ::fsync(directory);
  return true;
}

std::optional<std::string> ReadSaveFile(std::string_view path, std::size_t maxSize) {
  // Non-blocking, so a pipe in the file's place cannot hang the game.
  FileDescriptor file(::open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.ok()) return std::nullopt;
  return ReadWhole(file.get(), maxSize);
}
