#pragma once
// Plain host-file access for fixtures and the demo generator: they build BBS
// files on the host disk directly, independent of the program under test.
#include <string>
#include <string_view>

namespace kt::fixture {

void writeHostFile(const std::string& path, std::string_view bytes);
void appendHostFile(const std::string& path, std::string_view bytes);
std::string readHostFile(const std::string& path);
bool hostFileExists(const std::string& path);
void makeHostDirs(const std::string& path);
// A new empty directory under the system's temporary directory.
std::string makeTempDir(const std::string& prefix);
void removeHostTree(const std::string& path);

// The host file of a DOS path on drive C: ("C:\\FILES\\A.ZIP") when drive C is
// mapped to `driveRoot` (written as the test spells it).
std::string hostPathOnDrive(const std::string& driveRoot, std::string dosPath);
// Writes a file at a DOS path of that drive, making its directories.
void writeOnDrive(const std::string& driveRoot, const std::string& dosPath, std::string_view bytes);

// Lines joined with CR LF, each line ended.
std::string crlfLines(std::initializer_list<std::string_view> lines);

}  // namespace kt::fixture
