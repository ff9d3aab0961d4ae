// Preloaded into the game by a terminal session: once the file named by
// SKORVATH_FAULTS appears, the game's next wait or read of the keyboard
// reads it and removes it, so a session can give the next cue; a cue given
// before the game starts is read as its terminal starts. The file holds one
// of
//   "errno count"  the next `count` waits fail with that errno (a count
//                  below 0: every wait from then on);
//   "close"        that wait finds every descriptor it watches but the
//                  keyboard closed;
//   "read errno [count]"  the next `count` reads of the keyboard (without
//                  one: every read from then on) fail with that errno, or
//                  find the end of input where it is 0;
//   "bad_alloc"    the game's next allocation after it throws.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

struct screen;

namespace {

int g_error = 0;
long g_left = 0;
bool g_closeWatched = false;
bool g_failReads = false;
int g_readError = 0;
long g_readsLeft = -1;
// Set from the file by a wait, a read or the terminal's start, never checked
// against it by an allocation: an allocation costs no system call.
bool g_failNextNew = false;

void ArmFromFile() {
  const char* path = std::getenv("SKORVATH_FAULTS");
  if (path == nullptr || ::access(path, F_OK) != 0) return;
  if (std::FILE* file = std::fopen(path, "r")) {
    char cue[32] = {};
    if (std::fscanf(file, "%31s", cue) == 1) {
      if (std::strcmp(cue, "close") == 0) {
        g_closeWatched = true;
      } else if (std::strcmp(cue, "bad_alloc") == 0) {
        g_failNextNew = true;
      } else if (std::strcmp(cue, "read") == 0) {
        g_failReads = std::fscanf(file, "%d", &g_readError) == 1;
        if (std::fscanf(file, "%ld", &g_readsLeft) != 1) g_readsLeft = -1;
      } else if (std::sscanf(cue, "%d", &g_error) != 1 || std::fscanf(file, "%ld", &g_left) != 1) {
        g_left = 0;
      }
    }
    std::fclose(file);
  }
  ::unlink(path);
}

// With malloc, so that the deletes below free what was got here, sanitizer
// or not.
void* Allocate(std::size_t size) {
  if (g_failNextNew) {
    g_failNextNew = false;
    throw std::bad_alloc();
  }
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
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
  if (g_closeWatched) {
    g_closeWatched = false;
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].fd > STDIN_FILENO) ::close(fds[i].fd);
    }
  }
  return real(fds, count, timeout, mask);
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
  using Read = ssize_t (*)(int, void*, std::size_t);
  static const Read real = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
  if (fd == STDIN_FILENO) {
    if (!g_failReads) ArmFromFile();
    if (g_failReads) {
      if (g_readsLeft > 0 && --g_readsLeft == 0) g_failReads = false;
      if (g_readError == 0) return 0;
      errno = g_readError;
      return -1;
    }
  }
  return real(fd, buffer, size);
}

// Curses' own: the game's terminal starts here, before the game's first
// allocation of its own.
extern "C" screen* newterm(const char* type, std::FILE* out, std::FILE* in) {
  using Newterm = screen* (*)(const char*, std::FILE*, std::FILE*);
  static const Newterm real = reinterpret_cast<Newterm>(::dlsym(RTLD_NEXT, "newterm"));
  screen* started = real(type, out, in);
  ArmFromFile();
  return started;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
