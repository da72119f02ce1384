/*
 * Runs a DOS program in DOSBox as a child process and turns its report file into a DosNodeReport.
 * The constructor lays out a temporary work directory, assembles the program, writes the
 * configuration, notes the size of the list and only then forks. From there `dosbox_` carries the
 * state: positive while there is a child to reap, -1 once it has been reaped, and running(),
 * finish() and the destructor all go by it. The report is read only after DOSBox has ended.
 */
#include "support/dos_node.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "support/host_files.h"
#include "support/process_runner.h"

namespace kt::fixture {

namespace {

constexpr const char* kSearchPath = "/usr/local/bin:/usr/bin:/bin";
constexpr int kLongestRunMilliseconds = 60000;

// Gives the full path of the first executable match, or "" when no directory has one. The last
// directory has no colon after it, so `end` becomes the path's length and the next `start` lies
// one past it, which ends the loop.
std::string installedProgram(const std::string& name) {
  const std::string path = kSearchPath;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string candidate = path.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// A missing file gives -1, not 0, so a list that is created empty also counts as a change of size.
long long sizeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Drive C: on the area, D: on the program's directory, which is the
// current one, so that the report lands there.
std::string configuration(const std::string& directory, const std::string& programDir, const std::string& listName,
                          int count) {
  // [autoexec] has to stay the last section: the lines appended below are its commands. The
  // closing "exit" ends DOSBox, which is what finish() waits for.
  std::string text =
      "[cpu]\ncycles=max\n"
      "[mixer]\nnosound=true\n"
      "[speaker]\npcspeaker=false\ntandy=off\n"
      "[midi]\nmpu401=none\nmididevice=none\n"
      "[autoexec]\n";
  text += "mount c \"" + directory + "\"\n";
  text += "mount d \"" + programDir + "\"\n";
  text += "d:\n";
  text += "APPENDLN " + std::to_string(count) + " C:\\" + listName + "\n";
  return text + "exit\n";
}

// The report starts with a six-digit count, and six more digits follow " error " if the program
// stopped early: "000120 error 000005" gives written = 120 and "DOS error 5".
DosNodeReport parsedReport(const std::string& text) {
  DosNodeReport report;
  if (text.size() < 6) {
    report.error = "the DOS program wrote no report";
    return report;
  }
  report.written = std::stoi(text.substr(0, 6));
  const std::size_t error = text.find(" error ");
  if (error != std::string::npos) report.error = "DOS error " + std::to_string(std::stoi(text.substr(error + 7, 6)));
  return report;
}

}  // namespace

std::string dosNodeToolsMissing() {
  std::string missing;
  for (const char* program : {"nasm", "dosbox"})
    if (installedProgram(program).empty()) missing += std::string(missing.empty() ? "" : " and ") + program;
  return missing.empty() ? "" : missing + " not installed (sh scripts/ensure-packages.sh installs them)";
}

std::string DosNode::line(int number) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%06d.ZIP  Uploaded by a DOS node", 'A' + number % 26, number);
  return text;
}

DosNode::DosNode(const std::string& source, const std::string& directory, const std::string& listName, int count)
    : workDir_(makeTempDir("ktool-dosnode")), listPath_(directory + "/" + listName) {
  const std::string programDir = workDir_ + "/PROGRAM";
  makeHostDirs(programDir);
  makeHostDirs(workDir_ + "/home");
  const ProcessResult assembled =
      runProcess(installedProgram("nasm"), {"-f", "bin", "-o", programDir + "/APPENDLN.COM", source}, {});
  if (assembled.exitStatus != 0) throw std::runtime_error("nasm failed: " + assembled.output + assembled.errors);
  const std::string conf = workDir_ + "/dosbox.conf";
  writeHostFile(conf, configuration(directory, programDir, listName, count));
  // Taken before the fork, so that even the node's first line shows as growth in
  // waitUntilAppending().
  listSizeAtStart_ = sizeOf(listPath_);

  const std::string dosbox = installedProgram("dosbox");
  const std::string log = workDir_ + "/dosbox.log";
  std::vector<std::string> environment = {"HOME=" + workDir_ + "/home", "SDL_VIDEODRIVER=dummy",
                                          "SDL_AUDIODRIVER=dummy", std::string("PATH=") + kSearchPath};
  // These pointers lead into the strings of `environment`, as those of `argv` do into `arguments`;
  // neither vector may change before execve.
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = {dosbox, "-conf", conf, "-noconsole"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  dosbox_ = ::fork();
  if (dosbox_ < 0) throw std::runtime_error("fork failed");
  if (dosbox_ == 0) {
    ::setsid();
    const int devNull = ::open("/dev/null", O_RDONLY);
    const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(devNull, 0);
    ::dup2(logFile, 1);
    ::dup2(logFile, 2);
    // _exit ends the child without running the exit handlers or flushing the stdio buffers copied
    // from the test process.
    if (::chdir(workDir_.c_str()) != 0) ::_exit(126);
    ::execve(dosbox.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
}

DosNode::~DosNode() {
  // The guard matters: kill with -1 would signal every process the user may signal. The child is
  // reaped before its work directory is removed.
  if (dosbox_ > 0) {
    ::kill(dosbox_, SIGKILL);
    ::waitpid(dosbox_, nullptr, 0);
  }
  removeHostTree(workDir_);
}

bool DosNode::running() {
  if (dosbox_ <= 0) return false;
  // With WNOHANG, 0 means the child still runs. Any other result is final, and the -1 set below
  // keeps later calls from waiting on a pid that is gone.
  if (::waitpid(dosbox_, nullptr, WNOHANG) == 0) return true;
  dosbox_ = -1;
  return false;
}

bool DosNode::waitUntilAppending() {
  // The size is looked at before the process, so a node that has already written and ended still
  // gives true.
  while (sizeOf(listPath_) == listSizeAtStart_) {
    if (!running()) return false;
    ::usleep(1000);
  }
  return true;
}

DosNodeReport DosNode::finish() {
  // Time is counted in sleeps of 10 ms, so the limit is reached after 6000 polls.
  for (int waited = 0; running(); waited += 10) {
    if (waited >= kLongestRunMilliseconds) {
      ::kill(dosbox_, SIGKILL);
      ::waitpid(dosbox_, nullptr, 0);
      // Already reaped here, so the destructor must not signal this pid again.
      dosbox_ = -1;
      return {.error = "DOSBox did not finish within a minute"};
    }
    ::usleep(10000);
  }
  const std::string reportPath = workDir_ + "/PROGRAM/APPENDLN.END";
  if (!hostFileExists(reportPath))
    return {.error = "the DOS program wrote no report; DOSBox said: " + readHostFile(workDir_ + "/dosbox.log")};
  return parsedReport(readHostFile(reportPath));
}

}  // namespace kt::fixture
