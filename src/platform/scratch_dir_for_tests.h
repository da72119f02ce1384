/*
 * Scope guards for tests: each constructor changes something outside the test, and its destructor
 * puts it back or deletes it. Guards of the same kind may nest, since each remembers the state it
 * found, provided they end in reverse order. They cannot be copied, as a copy would undo the
 * change twice.
 */
#pragma once
// A temporary host directory for the platform layer's own tests, removed with
// everything in it at the end of the test. Tests also restore the working
// directory and the variables they change.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace kt::testing_platform {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ktool_platform_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Resolves symbolic links in the temporary path, so it matches what the system reports as the
    // working directory there.
    path_ = std::filesystem::canonical(pattern).string();
  }
  ~ScratchDir() {
    // With an error code remove_all does not throw for file system errors, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  void write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = std::filesystem::path(path_) / relative;
    // Lets `relative` name a file in subdirectories that do not exist yet.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string; use exists() to tell the two apart.
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void makeDir(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(path_) / relative);
  }
  bool exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(path_) / relative);
  }

 private:
  std::string path_;
};

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    // Copied before apply(), since setenv may invalidate the pointer. An unset variable leaves
    // previous_ empty and is unset again at the end, unlike one set to "".
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    apply(value);
  }
  ~ScopedVariable() { apply(previous_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  std::string name_;
  std::optional<std::string> previous_;
};

// Changes the working directory for one scope.
class ScopedWorkingDirectory {
 public:
  // The old directory is saved first; if the change throws, nothing has moved.
  explicit ScopedWorkingDirectory(const std::string& directory) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~ScopedWorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace kt::testing_platform
