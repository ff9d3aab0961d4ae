// Preloaded into a test program, stands in for a filesystem whose flock is
// not the local one. It is built once for each kind, SKORVATH_FLOCK_KIND:
//   failing  every flock fails with ENOLCK, as on a network home whose lock
//            service is down;
//   record   flock takes a whole-file record lock, as network filesystems
//            emulate it: an exclusive lock needs a descriptor open for
//            writing, and the process closing any descriptor of the file
//            drops the lock.
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <string_view>

namespace {

constexpr std::string_view kKind = SKORVATH_FLOCK_KIND;
static_assert(kKind == "failing" || kKind == "record");

int RecordLock(int fd, int operation) {
  struct flock lock {};
  lock.l_whence = SEEK_SET;  // from the start to the end, however long
  switch (operation & ~LOCK_NB) {
    case LOCK_EX: lock.l_type = F_WRLCK; break;
    case LOCK_SH: lock.l_type = F_RDLCK; break;
    case LOCK_UN: lock.l_type = F_UNLCK; break;
    default: errno = EINVAL; return -1;
  }
  if (::fcntl(fd, (operation & LOCK_NB) ? F_SETLK : F_SETLKW, &lock) == 0) return 0;
  if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
  return -1;
}

}  // namespace

extern "C" int flock(int fd, int operation) noexcept {
  if (kKind == "record") return RecordLock(fd, operation);
  errno = ENOLCK;
  return -1;
}
