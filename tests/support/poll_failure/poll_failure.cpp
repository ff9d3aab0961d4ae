// Preloaded into the game by a terminal session: once the file named by
// SKORVATH_FAIL_POLL appears, holding "errno count", the next `count` waits
// for input fail with that errno (a count below 0: every wait from then on).
// The file is removed when read, so a session can arm it again.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

int g_error = 0;
long g_left = 0;

void ArmFromFile() {
  const char* path = std::getenv("SKORVATH_FAIL_POLL");
  if (path == nullptr || ::access(path, F_OK) != 0) return;
  if (std::FILE* file = std::fopen(path, "r")) {
    if (std::fscanf(file, "%d %ld", &g_error, &g_left) != 2) g_left = 0;
    std::fclose(file);
  }
  ::unlink(path);
}

}  // namespace

extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  using Ppoll = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
  static const Ppoll real = reinterpret_cast<Ppoll>(::dlsym(RTLD_NEXT, "ppoll"));
  if (g_left == 0) ArmFromFile();
  if (g_left != 0) {
    if (g_left > 0) --g_left;
    errno = g_error;
    return -1;
  }
  return real(fds, count, timeout, mask);
}
