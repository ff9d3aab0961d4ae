// The game in a pseudo-terminal of 80x25, side by side with the floor
// program (the least a curses program can do to show the same): wake-ups,
// CPU and bytes while the title and the deck sit idle, and the time from a
// key to the first byte of its answer.
#include <pty.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// As a terminal sends the arrows once curses has switched it to its keypad
// mode.
constexpr const char* kUp = "\033OA";
constexpr const char* kDown = "\033OB";
constexpr const char* kLeft = "\033OD";
constexpr const char* kRight = "\033OC";

struct Program {
  pid_t pid = -1;
  int fd = -1;
};

Program Spawn(const std::vector<std::string>& argv, const std::string& dir) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  Program program;
  program.pid = forkpty(&program.fd, nullptr, nullptr, &size);
  if (program.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (program.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return program;
}

void Stop(Program& program) {
  kill(program.pid, SIGTERM);
  waitpid(program.pid, nullptr, 0);
  close(program.fd);
}

// Waits up to `seconds` for output; reads all there is. Bytes read, or -1
// when the program has gone.
long ReadFor(int fd, double seconds) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  timeval tv{static_cast<time_t>(seconds), static_cast<suseconds_t>((seconds - static_cast<long>(seconds)) * 1e6)};
  if (select(fd + 1, &set, nullptr, nullptr, &tv) <= 0) return 0;
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  return n > 0 ? n : -1;
}

// Reads what comes for `seconds`.
long Drain(int fd, double seconds) {
  long bytes = 0;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    const long n = ReadFor(fd, 0.02);
    if (n < 0) break;
    bytes += n;
  }
  return bytes;
}

// Reads until the output has been quiet for `quiet` seconds (at most `limit`).
void Settle(int fd, double quiet, double limit = 5.0) {
  const auto end = Clock::now() + std::chrono::duration<double>(limit);
  while (Clock::now() < end) {
    if (ReadFor(fd, quiet) <= 0) return;
  }
}

struct Counters {
  long wakeups = 0;
  double cpu = 0;
};

Counters Read(pid_t pid) {
  Counters counters;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) counters.wakeups = std::atol(line.c_str() + 24);
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  counters.cpu = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return counters;
}

struct Idle {
  double wakeups;   // per second
  double cpu;       // per cent of a core
  double bytes;     // per second
};

Idle MeasureIdle(const Program& program, double seconds) {
  const Counters before = Read(program.pid);
  const auto t0 = Clock::now();
  const long bytes = Drain(program.fd, seconds);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const Counters after = Read(program.pid);
  return {static_cast<double>(after.wakeups - before.wakeups) / wall, 100.0 * (after.cpu - before.cpu) / wall,
          static_cast<double>(bytes) / wall};
}

// Milliseconds from each key to the first byte of the answer. With
// `animated`, a key is sent just after a frame, so the next frame cannot be
// taken for the answer.
std::vector<double> MeasureLatency(const Program& program, const char* keyA, const char* keyB, int samples,
                                   bool animated) {
  std::vector<double> out;
  for (int i = 0; i < samples; ++i) {
    if (animated) {
      ReadFor(program.fd, 0.1);  // a frame
      usleep(2000);
      while (ReadFor(program.fd, 0) > 0) {
      }
    } else {
      Settle(program.fd, 0.05);
    }
    const char* key = i % 2 == 0 ? keyA : keyB;
    const auto t0 = Clock::now();
    if (write(program.fd, key, std::char_traits<char>::length(key)) < 0) break;
    if (ReadFor(program.fd, 1.0) <= 0) continue;
    out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    Settle(program.fd, animated ? 0.005 : 0.03);
  }
  return out;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  std::vector<double> wakeups, cpu, bytes, latency;
  void Add(const Idle& idle) {
    wakeups.push_back(idle.wakeups);
    cpu.push_back(idle.cpu);
    bytes.push_back(idle.bytes);
  }
};

// The opening of a new campaign, from the title to the deck.
void PlayToTheDeck(const Program& game) {
  for (const char* key : {"\r", "\r", "\r", "\r", " ", "x", "\r"}) {
    if (write(game.fd, key, 1) < 0) return;
    Settle(game.fd, 0.4);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  const int samples = 20;
  char pattern[] = "/tmp/skorvath-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string game = SKORVATH_BINARY;
  const std::string floor = FLOOR_BINARY;

  Figures gameTitle, floorTitle, gameDeck, floorDeck;
  for (int round = 0; round < rounds; ++round) {
    {
      Program p = Spawn({game}, dir);
      Settle(p.fd, 0.3);
      Drain(p.fd, 1.0);
      gameTitle.Add(MeasureIdle(p, seconds));
      auto lat = MeasureLatency(p, kDown, kUp, samples, true);
      gameTitle.latency.insert(gameTitle.latency.end(), lat.begin(), lat.end());
      Stop(p);
    }
    {
      Program p = Spawn({floor, "title"}, dir);
      Drain(p.fd, 1.0);
      floorTitle.Add(MeasureIdle(p, seconds));
      auto lat = MeasureLatency(p, kDown, kUp, samples, true);
      floorTitle.latency.insert(floorTitle.latency.end(), lat.begin(), lat.end());
      Stop(p);
    }
    {
      Program p = Spawn({game}, dir);
      Settle(p.fd, 0.3);
      PlayToTheDeck(p);
      Settle(p.fd, 0.5);
      gameDeck.Add(MeasureIdle(p, seconds));
      auto lat = MeasureLatency(p, kRight, kLeft, samples, false);
      gameDeck.latency.insert(gameDeck.latency.end(), lat.begin(), lat.end());
      Stop(p);
    }
    {
      Program p = Spawn({floor, "deck"}, dir);
      Settle(p.fd, 0.5);
      floorDeck.Add(MeasureIdle(p, seconds));
      auto lat = MeasureLatency(p, kRight, kLeft, samples, false);
      floorDeck.latency.insert(floorDeck.latency.end(), lat.begin(), lat.end());
      Stop(p);
    }
  }
  std::string cleanup = "rm -rf '" + dir + "'";
  if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir.c_str());

  std::printf("medians of %d rounds of %.1f s idle and %d keys each\n", rounds, seconds, samples);
  std::printf("%-28s %12s %12s\n", "", "game", "floor");
  auto row = [](const char* what, double game, double floor, const char* unit) {
    std::printf("%-28s %9.2f %-2s %9.2f %-2s\n", what, game, unit, floor, unit);
  };
  row("title wake-ups per second", Median(gameTitle.wakeups), Median(floorTitle.wakeups), "");
  row("title CPU", Median(gameTitle.cpu), Median(floorTitle.cpu), "%");
  row("title bytes per second", Median(gameTitle.bytes), Median(floorTitle.bytes), "");
  row("deck wake-ups per second", Median(gameDeck.wakeups), Median(floorDeck.wakeups), "");
  row("deck CPU", Median(gameDeck.cpu), Median(floorDeck.cpu), "%");
  row("deck bytes per second", Median(gameDeck.bytes), Median(floorDeck.bytes), "");
  row("title key to first byte", Median(gameTitle.latency), Median(floorTitle.latency), "ms");
  row("deck key to first byte", Median(gameDeck.latency), Median(floorDeck.latency), "ms");

  // The targets: the title within 1.1x of the floor's wake-ups, none on the
  // deck, and an answer within twice the floor's time.
  struct Target {
    const char* what;
    bool met;
  };
  const Target targets[] = {
      {"title wake-ups within 1.1x of the floor", Median(gameTitle.wakeups) <= 1.1 * Median(floorTitle.wakeups)},
      {"no wake-ups on the idle deck", Median(gameDeck.wakeups) < 0.5},
      {"title answer within 2x of the floor", Median(gameTitle.latency) <= 2 * Median(floorTitle.latency)},
      {"deck answer within 2x of the floor", Median(gameDeck.latency) <= 2 * Median(floorDeck.latency)},
  };
  bool all = true;
  for (const Target& target : targets) {
    std::printf("%-44s %s\n", target.what, target.met ? "met" : "NOT MET");
    all = all && target.met;
  }
  std::printf("%s\n", all ? "all targets met" : "some targets not met");
  return 0;
}
