#pragma once
// Pure text rules that turn a BBS path into a host location and match DOS
// wildcard patterns. No file-system access here: the real environment applies
// the case-insensitive component matching on top of these results.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// KBBS_DRIVES: "C=/srv/bbs/c;D=/mnt/cdrom". Letters are kept upper case.
struct DriveMap {
  std::map<char, std::string> roots;  // letter -> host directory (no trailing "/")
  static DriveMap parse(std::string_view text);
};

// A path resolved down to a host root and normalised components (". " and
// ".." applied, never above the root). The components keep the caller's case.
struct ResolvedPath {
  char drive = 0;                       // 0 for a host path
  std::string hostRoot;                 // "/" or the mapped drive's directory
  std::vector<std::string> components;  // below hostRoot
  bool trailingSeparator = false;       // the text ended in "\" or "/"
  std::string hostPath() const;         // hostRoot joined with the components
};

// Resolves `path` against the host current directory `hostCwd` (absolute).
// A leading "\" is the root of the current drive: the mapped drive that holds
// `hostCwd`, else `bbsDrive` (the drive of the BBS directory, 0 for none).
// Throws DosError: 68 for a drive that is not mapped, 64 for an empty path,
// 76 for a leading "\" when neither names a mapped drive (a DOS path never
// reaches the host's root).
ResolvedPath resolveDosPath(std::string_view path, const DriveMap& drives,
                            const std::string& hostCwd, char bbsDrive);

// The drive letter (upper case) that `path` begins with when that drive is
// mapped; 0 otherwise.
char mappedDriveOf(std::string_view path, const DriveMap& drives);

// The current directory in BBS terms: "C:\SUB" when it lies inside a mapped
// drive, otherwise the host path.
std::string dosCurrentDirectory(const std::string& hostCwd, const DriveMap& drives);

// DOS wildcard match of one directory entry name against a pattern (no
// directory part): 8.3 name and extension parts, "?" matches any one character
// or the padding, "*" the rest of its part, case ignored.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

// True when the text holds "*" or "?".
bool hasWildcards(std::string_view text);

}  // namespace kt
