#pragma once
// For tests only. A DOS node appending to a file while a command runs: a
// thread that opens the file, writes one line at its end and closes it, again
// and again at full speed, straight through the system (the Env is not shared
// between threads), taking no lock, as a node does.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kt::fixture {

class AppendingNode {
 public:
  // `lineOf(n)` is the n-th line written (CR LF included); `beforeLine(n)`,
  // when given, runs before it (an upload puts its file in place first).
  AppendingNode(std::string hostPath, std::function<std::string(int)> lineOf,
                std::function<void(int)> beforeLine = {})
      : path_(std::move(hostPath)), lineOf_(std::move(lineOf)), beforeLine_(std::move(beforeLine)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        if (beforeLine_) beforeLine_(written_);
        const std::string line = lineOf_(written_);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND);
        if (fd < 0) continue;
        const bool whole = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(fd);
        if (whole) ++written_;
      }
    });
  }
  ~AppendingNode() { stop(); }
  AppendingNode(const AppendingNode&) = delete;
  AppendingNode& operator=(const AppendingNode&) = delete;

  int written() const { return written_; }
  // Stops the node; the number of lines it wrote.
  int stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return written_;
  }

 private:
  std::string path_;
  std::function<std::string(int)> lineOf_;
  std::function<void(int)> beforeLine_;
  std::atomic<bool> stop_{false};
  std::atomic<int> written_{0};
  std::thread thread_;
};

// The CR LF lines of `bytes` in sorted order, for comparing a file's lines
// whatever order a node's lines and a command's landed in; a line cut short
// or joined to another shows.
inline std::string linesSorted(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    lines.push_back(bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 2));
    bytes.remove_prefix(lines.back().size());
  }
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  for (std::string_view line : lines) sorted += line;
  return sorted;
}

}  // namespace kt::fixture
