/*
 * Forks and execs a program, while the parent blocks on a close-on-exec pipe until the child
 * either becomes that program or sends back an errno.
 */
#include "platform/posix_child_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kt {

StartedChild startChild(const std::vector<std::string>& arguments, const std::function<int()>& prepare) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int startReport[2];
  if (::pipe2(startReport, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    int failure = prepare();
    if (failure == 0) {
      ::execvp(argv[0], argv.data());
      failure = errno;
    }
    ssize_t ignored = ::write(startReport[1], &failure, sizeof failure);
    (void)ignored;
    ::_exit(127);
  }
  ::close(startReport[1]);
  if (child < 0) {
    ::close(startReport[0]);
    return {};
  }
  int failure = 0;
  ssize_t got;
  do {
    got = ::read(startReport[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  ::close(startReport[0]);
  // A successful exec closes the pipe, so got is 0 and started is true; a failed one sends an int,
  // so got is positive and started is false.
  return {child, got <= 0};
}

}  // namespace kt
