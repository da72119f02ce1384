/*
 * Drives a program inside a private tmux server and reads its screen back as text. The constructor
 * writes a config file, starts the server through runDetached and asks for its process id; the
 * later requests go through tmux(), which reaches the same server by socket name. Screen waits
 * poll captured rows, while the exit status travels through a file that the pane's shell writes.
 * The destructor ends the server before it removes both files.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/process_runner.h"

namespace kt::fixture {

namespace {

constexpr const char* kTmux = "/usr/bin/tmux";
constexpr const char* kTarget = "ktool-test";

template <typename Condition>
bool waitUntil(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last check, since the condition may have become true during the final sleep.
  return condition();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // For "ab  " the last non-blank is at 1, so erasing starts at 2. A row of blanks gives npos,
    // and npos + 1 wraps to 0, which empties the line.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// Runs tmux with nothing on its standard streams and waits for the client:
// the server it starts keeps whatever the client had open, so a pipe to it
// would never reach its end.
int runDetached(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
  std::vector<std::string> envText;
  for (const auto& [name, value] : environment) envText.push_back(name + "=" + value);
  std::vector<char*> argv{const_cast<char*>(kTmux)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Both pointer arrays are built before the fork, so the child allocates nothing. They point into
  // envText and `arguments`, which must stay unchanged until execve.
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::setsid();
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, 0);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    ::execve(kTmux, argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A client ended by a signal counts as 128 and a failed execve as 127, so neither passes for
  // success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so the quoting is closed, \' added and
  // the quoting reopened: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool TmuxSession::available() { return ::access(kTmux, X_OK) == 0; }

TmuxSession::TmuxSession(const std::string& command, const std::map<std::string, std::string>& environment,
                         int width, int height) {
  // The process id separates concurrent test processes, the counter the sessions within one:
  // process 4711 gets ktool-test-4711-0, then ktool-test-4711-1.
  static std::atomic<int> sessions{0};
  socket_ = "ktool-test-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++);
  char pattern[] = "/tmp/ktool-tmux-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::close(fd);
  configFile_ = pattern;
  statusFile_ = configFile_ + ".status";
  // The temporary stream is closed at the end of this statement, so the settings are on disk
  // before tmux reads them.
  std::ofstream(configFile_) << "set -g remain-on-exit on\n"
                                "set -g status off\n"
                                "set -g default-terminal tmux-256color\n"
                                "set -g default-shell /bin/sh\n"
                                "set -g history-limit 0\n";
  // The server starts with the client's environment, and the pane gets it.
  clientEnvironment_ = environment;
  clientEnvironment_["TERM"] = "xterm";
  // TMUX would mark the client as running inside another tmux session.
  clientEnvironment_.erase("TMUX");
  // The parentheses run the command in a subshell: `exit 3` ends only that, and the outer shell
  // still writes "3" and a newline to the status file.
  const std::vector<std::string> start = {"-L", socket_, "-f", configFile_, "new-session", "-d", "-s", kTarget,
                                          "-x", std::to_string(width), "-y", std::to_string(height),
                                          "(" + command + "); echo $? > " + shellQuoted(statusFile_)};
  if (runDetached(start, clientEnvironment_) != 0) throw std::runtime_error("tmux could not start a session");
  const std::string pid = tmux({"display-message", "-p", "-t", kTarget, "#{pid}"});
  serverPid_ = std::atoi(pid.c_str());
}

TmuxSession::~TmuxSession() {
  int status = 0;
  // Passing a status pointer keeps a non-zero exit from throwing out of the destructor.
  tmux({"kill-server"}, &status);
  // Signal 0 only probes whether the process exists. The test for a positive id matters because
  // kill with 0 would signal the caller's whole process group.
  if (serverPid_ > 0 && ::kill(serverPid_, 0) == 0) ::kill(serverPid_, SIGTERM);
  ::unlink(configFile_.c_str());
  ::unlink(statusFile_.c_str());
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments, int* status) {
  std::vector<std::string> all = {"-L", socket_, "-f", configFile_};
  all.insert(all.end(), arguments.begin(), arguments.end());
  ProcessResult result = runProcess(kTmux, all, clientEnvironment_);
  if (status != nullptr) *status = result.exitStatus;
  else if (result.exitStatus != 0)
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + result.errors);
  return result.output;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", kTarget};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

// With -l, "Enter" is typed as five letters rather than pressed as a key.
void TmuxSession::type(const std::string& text) { tmux({"send-keys", "-t", kTarget, "-l", text}); }

void TmuxSession::resize(int width, int height) {
  tmux({"resize-window", "-t", kTarget, "-x", std::to_string(width), "-y", std::to_string(height)});
}

void TmuxSession::setWindowOption(const std::string& name, const std::string& value) {
  tmux({"set-window-option", "-t", kTarget, name, value});
}

void TmuxSession::hangUp() { tmux({"kill-pane", "-t", kTarget}); }

std::vector<std::string> TmuxSession::screen(bool escapes) {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", kTarget};
  if (escapes) arguments.push_back("-e");
  return linesOf(tmux(arguments));
}

std::string TmuxSession::row(int number) {
  const std::vector<std::string> rows = screen();
  // Row 1 is rows[0]; a number outside the screen gives an empty string, which waitForRow cannot
  // tell from a blank row.
  return number >= 1 && number <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(number - 1)]
                                                                 : std::string();
}

std::string TmuxSession::screenText() {
  std::string text;
  for (const std::string& line : screen()) text += line + "\n";
  return text;
}

bool TmuxSession::waitForText(const std::string& text, bool escapes) {
  return waitUntil([&] {
    // Rows are searched one at a time, so text that wraps onto the next row is not found.
    for (const std::string& line : screen(escapes))
      if (line.find(text) != std::string::npos) return true;
    return false;
  });
}

bool TmuxSession::waitForRow(int number, const std::string& text) {
  return waitUntil([&] { return row(number) == text; });
}

int TmuxSession::waitForExit() {
  std::string status;
  const bool ended = waitUntil([&] {
    std::ifstream in(statusFile_);
    status.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // echo ends its output with a newline, so an empty or half-written file is read again. A
    // missing file also reads as empty.
    return !status.empty() && status.back() == '\n';
  });
  return ended ? std::atoi(status.c_str()) : -1;
}

}  // namespace kt::fixture
