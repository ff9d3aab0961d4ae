// Runs the game in a pseudo-terminal of 80x25, leaves it idle on the title
// screen and reports its CPU share and the bytes it sends to the terminal.
#include <pty.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads what the game writes for `seconds`, returning the byte count.
long Drain(int fd, double seconds) {
  long bytes = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buffer[65536];
  while (std::chrono::steady_clock::now() < end) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{0, 20000};
    if (select(fd + 1, &set, nullptr, nullptr, &tv) > 0) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes += n;
    }
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int fd = -1;
  pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    chdir("/tmp");
    execl(SKORVATH_BINARY, SKORVATH_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  long startup = Drain(fd, 2.0);  // the first full paint
  double cpuBefore = CpuSeconds(pid);
  auto t0 = std::chrono::steady_clock::now();
  long idle = Drain(fd, seconds);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double cpu = CpuSeconds(pid) - cpuBefore;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);

  std::printf("first paint:            %ld bytes\n", startup);
  std::printf("idle title, %.1f s:     CPU %.2f%% of one core (goal: under 2%%)\n", wall, 100.0 * cpu / wall);
  std::printf("bytes to the terminal:  %.0f per second while idle\n", static_cast<double>(idle) / wall);
  return 0;
}
