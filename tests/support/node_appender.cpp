#include "support/node_appender.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace kt::fixture {

namespace {

bool toldToStop(int stopReader) {
  pollfd stop{stopReader, POLLIN, 0};
  return ::poll(&stop, 1, 0) > 0;  // the test closed its end (or ended)
}

void writeAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) at += static_cast<std::size_t>(n);
  }
}

std::string failure(const char* call, const std::string& path) {
  return std::string(call) + " " + path + ": " + std::strerror(errno);
}

// Appends one block; "" when it is written whole, else what went wrong.
// `inFlight` tells whether the file had been replaced when the node looked.
std::string appendBlock(const std::string& path, const std::string& block, bool& inFlight) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return failure("open", path);
  const ssize_t n = ::write(fd, block.data(), block.size());
  if (n != static_cast<ssize_t>(block.size())) {
    const std::string what = n < 0 ? failure("write", path) : "a short write to " + path;
    ::close(fd);
    return what;
  }
  struct stat written {
  }, named{};
  ::fstat(fd, &written);
  inFlight = ::stat(path.c_str(), &named) != 0 || named.st_dev != written.st_dev || named.st_ino != written.st_ino;
  if (::close(fd) != 0) return failure("close", path);
  return {};
}

// The node's life; its report goes to `reportWriter`: "started\n" after the
// first block, then "written N\n", "in-flight N\n" for each such block, and
// "error TEXT\n" when it stopped early.
[[noreturn]] void runNode(const NodeAppenderOptions& options, int stopReader, int reportWriter) {
  NodeAppendReport report;
  while (report.written < options.limit && !toldToStop(stopReader)) {
    const int number = report.written + 1;
    if (options.beforeBlock) options.beforeBlock(number);
    bool inFlight = false;
    report.error = appendBlock(options.path, options.block(number), inFlight);
    if (!report.error.empty()) break;
    report.written = number;
    if (inFlight) report.inFlight.insert(number);
    if (number == 1) writeAll(reportWriter, "started\n");
    if (options.pauseMicroseconds > 0) ::usleep(static_cast<useconds_t>(options.pauseMicroseconds));
  }
  std::string text = "written " + std::to_string(report.written) + "\n";
  for (int number : report.inFlight) text += "in-flight " + std::to_string(number) + "\n";
  if (!report.error.empty()) text += "error " + report.error + "\n";
  writeAll(reportWriter, text);
  std::_Exit(0);
}

std::string readToEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      return text;
  }
}

NodeAppendReport parsedReport(const std::string& text) {
  NodeAppendReport report;
  report.error = "the node ended without a report";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("written ", 0) == 0) {
      report.written = std::stoi(line.substr(8));
      report.error.clear();
    } else if (line.rfind("in-flight ", 0) == 0) {
      report.inFlight.insert(std::stoi(line.substr(10)));
    } else if (line.rfind("error ", 0) == 0) {
      report.error = line.substr(6);
    }
  }
  return report;
}

}  // namespace

NodeAppender::NodeAppender(NodeAppenderOptions options) {
  // Not inherited by the programs the test starts: a ktool run must not
  // hold the node's stop pipe open.
  int stopPipe[2], reportPipe[2];
  if (::pipe2(stopPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    // Nor by this node: another node's stop pipe stays the test's alone.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != stopPipe[0] && fd != reportPipe[1]) ::close(fd);
    runNode(options, stopPipe[0], reportPipe[1]);
  }
  ::close(stopPipe[0]);
  ::close(reportPipe[1]);
  stopWriter_ = stopPipe[1];
  reportReader_ = reportPipe[0];
  // "started", or the first line of the report of a node that could not
  // write its first block.
  for (char c = 0; c != '\n';) {
    const ssize_t n = ::read(reportReader_, &c, 1);
    if (n == 0 || (n < 0 && errno != EINTR)) break;
    if (n > 0) firstLine_ += c;
  }
  if (firstLine_ == "started\n") firstLine_.clear();
}

NodeAppender::~NodeAppender() {
  if (child_ > 0) stop();
}

NodeAppendReport NodeAppender::stop() {
  ::close(stopWriter_);
  stopWriter_ = -1;
  return waitUntilDone();
}

NodeAppendReport NodeAppender::waitUntilDone() {
  const std::string text = firstLine_ + readToEnd(reportReader_);
  ::close(reportReader_);
  ::waitpid(child_, nullptr, 0);
  child_ = -1;
  if (stopWriter_ >= 0) ::close(stopWriter_);
  stopWriter_ = -1;
  return parsedReport(text);
}

}  // namespace kt::fixture
