// Drives the full-screen front end over a pseudo-terminal of 80 x 25 and
// times it: each key is sent once the screen has settled after the one
// before, and timed from its sending to the last byte of the redrawn screen.
// Then it waits with no key and counts what the running clock sends.
//
// Usage: menu_keys_driver KTOOL KEYS [PATTERN [START]]
//   KEYS     how many keys to send (the pattern over and over)
//   PATTERN  the keys, separated by commas: Down, Up, Enter, Esc, PgDn, PgUp,
//            Home, End, Tab, F1-F10, or a character; NAME*N is the key N times
//            (default "Down,Down,Up,Up")
//   START    keys sent first, untimed, each once the screen has settled (to
//            reach a menu or the report viewer)
// ktool runs with the environment given to the driver (KBBS and the rest).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::map<std::string, std::string> kKeyBytes = {
    // As a terminal in keypad-transmit mode (which curses sets) sends them.
    {"Down", "\x1BOB"},  {"Up", "\x1BOA"},    {"Right", "\x1BOC"}, {"Left", "\x1BOD"},   {"Enter", "\r"},
    {"Esc", "\x1B"},     {"Tab", "\t"},       {"PgDn", "\x1B[6~"}, {"PgUp", "\x1B[5~"},  {"Home", "\x1BOH"},
    {"End", "\x1BOF"},  {"F1", "\x1BOP"},    {"F2", "\x1BOQ"},    {"F3", "\x1BOR"},     {"F4", "\x1BOS"},
    {"F5", "\x1B[15~"},  {"F6", "\x1B[17~"},  {"F7", "\x1B[18~"},  {"F8", "\x1B[19~"},   {"F9", "\x1B[20~"},
    {"F10", "\x1B[21~"}, {"AltQ", "\x1Bq"},
};

int master = -1;

// Reads what comes until nothing more has come for `quietMs`; the time of the
// last byte, or nothing when no byte came within `firstMs`.
struct Burst {
  bool any = false;
  Clock::time_point last;
  std::size_t bytes = 0;
};
Burst readBurst(int firstMs, int quietMs) {
  Burst burst;
  char buffer[65536];
  int wait = firstMs;
  while (true) {
    pollfd in{master, POLLIN, 0};
    if (::poll(&in, 1, wait) <= 0) return burst;
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) return burst;
    burst.any = true;
    burst.last = Clock::now();
    burst.bytes += static_cast<std::size_t>(got);
    wait = quietMs;
  }
}

void send(const std::string& bytes) {
  if (::write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror("write");
}

std::vector<std::string> patternKeys(const std::string& pattern) {
  std::vector<std::string> keys;
  std::stringstream in(pattern);
  for (std::string name; std::getline(in, name, ',');) {
    int times = 1;
    if (const std::size_t star = name.find('*'); star != std::string::npos && star > 0) {
      times = std::atoi(name.c_str() + star + 1);
      name.erase(star);
    }
    std::string bytes;
    auto found = kKeyBytes.find(name);
    if (found != kKeyBytes.end()) bytes = found->second;
    else if (name.size() == 1) bytes = name;
    else {
      std::fprintf(stderr, "unknown key %s\n", name.c_str());
      std::exit(2);
    }
    for (int i = 0; i < times; ++i) keys.push_back(bytes);
  }
  return keys;
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: menu_keys_driver KTOOL KEYS [PATTERN [START]]\n");
    return 2;
  }
  const std::string ktool = argv[1];
  const int count = std::atoi(argv[2]);
  std::string pattern = "Down,Down,Up,Up";
  if (argc > 3) pattern = argv[3];
  const std::string startKeys = argc > 4 ? argv[4] : "";
  const std::vector<std::string> keys = patternKeys(pattern);

  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (child == 0) {
    if (std::getenv("TERM") == nullptr) ::setenv("TERM", "xterm-256color", 1);
    ::execl(ktool.c_str(), ktool.c_str(), static_cast<char*>(nullptr));
    std::perror("exec ktool");
    ::_exit(127);
  }

  // The banner, then the first screen.
  if (!readBurst(5000, 300).any) {
    std::fprintf(stderr, "ktool showed nothing\n");
    return 1;
  }
  if (!startKeys.empty()) {
    for (const std::string& key : patternKeys(startKeys)) {
      send(key);
      readBurst(5000, 300);
    }
  }
  std::vector<double> times;
  std::size_t bytes = 0;
  int silent = 0;
  for (int i = 0; i < count; ++i) {
    const Clock::time_point sent = Clock::now();
    send(keys[static_cast<std::size_t>(i) % keys.size()]);
    const Burst burst = readBurst(2000, 3);
    if (!burst.any) {
      ++silent;
      continue;
    }
    times.push_back(milliseconds(burst.last - sent));
    bytes += burst.bytes;
  }

  // No key for a while: only the clock's seconds change.
  int ticks = 0;
  std::size_t clockBytes = 0;
  const Clock::time_point idleEnd = Clock::now() + std::chrono::milliseconds(3500);
  while (Clock::now() < idleEnd) {
    const Burst burst = readBurst(static_cast<int>(milliseconds(idleEnd - Clock::now())) + 1, 20);
    if (!burst.any) break;
    ++ticks;
    clockBytes += burst.bytes;
  }

  send(kKeyBytes.at("AltQ"));
  readBurst(2000, 200);
  int status = 0;
  ::kill(child, SIGTERM);  // only if Alt+Q did not end it
  ::waitpid(child, &status, 0);

  {
    std::sort(times.begin(), times.end());
    auto at = [&](double share) { return times.empty() ? 0.0 : times[std::min(times.size() - 1, std::size_t(share * times.size()))]; };
    double sum = 0;
    for (double t : times) sum += t;
    std::printf("keys sent                 %d (pattern %s%s%s), %d without any redraw\n", count, pattern.c_str(),
                startKeys.empty() ? "" : ", after ", startKeys.c_str(), silent);
    std::printf("key to redrawn screen     mean %.3f ms, median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                times.empty() ? 0.0 : sum / times.size(), at(0.5), at(0.99), times.empty() ? 0.0 : times.back());
    std::printf("bytes sent per key        %.1f\n", times.empty() ? 0.0 : double(bytes) / times.size());
    std::printf("clock while idle          %d redraws, %.1f bytes each\n", ticks, ticks ? double(clockBytes) / ticks : 0.0);
  }
  return 0;
}
