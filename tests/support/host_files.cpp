/*
 * Reads, writes and removes files on the host disk, in binary so that CR LF and zero bytes stay
 * unchanged. Failed opens, reads and writes that are noticed here end in a runtime_error. The
 * drive functions turn a DOS path into a host path and then use the plain ones.
 */
#include "support/host_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kt::fixture {

namespace fs = std::filesystem;

void writeHostFile(const std::string& path, std::string_view bytes) {
  fs::path p(path);
  // A bare file name has no parent, and there is then no directory to create.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void appendHostFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot append to " + path);
}

std::string readHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool hostFileExists(const std::string& path) { return fs::exists(path); }

void makeHostDirs(const std::string& path) { fs::create_directories(path); }

std::string makeTempDir(const std::string& prefix) {
  // mkdtemp replaces the six X in place, so `pattern` holds the real name afterwards.
  std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void removeHostTree(const std::string& path) {
  // With an error code remove_all reports failure there rather than throwing a filesystem error.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

std::string crlfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

std::string hostPathOnDrive(const std::string& driveRoot, std::string dosPath) {
  for (char& c : dosPath)
    if (c == '\\') c = '/';
  // Drops the first two characters whatever the drive letter: with root /tmp/t/C, C:\FILES\A.ZIP
  // becomes /tmp/t/C/FILES/A.ZIP.
  return driveRoot + dosPath.substr(2);
}

void writeOnDrive(const std::string& driveRoot, const std::string& dosPath, std::string_view bytes) {
  // For C:\A.ZIP the part before the last backslash is "C:", which gives the drive root itself.
  makeHostDirs(hostPathOnDrive(driveRoot, dosPath.substr(0, dosPath.rfind('\\'))) + "/");
  writeHostFile(hostPathOnDrive(driveRoot, dosPath), bytes);
}

}  // namespace kt::fixture
