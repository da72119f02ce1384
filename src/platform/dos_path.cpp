/*
 * Turns DOS paths into places on the host and back, using a map from drive letters to host
 * directories that DriveMap::parse builds. resolveDosPath chooses a drive and root from how the
 * path begins, then applies its components; locateHostDirectory goes the other way, from a host
 * directory to its drive, and serves both resolveDosPath and dosCurrentDirectory. All of this
 * works on text alone, so a resolved path need not exist and keeps the letter case it was given.
 * The wildcard matching at the end is independent of the drives.
 */
#include "platform/dos_path.h"

#include <cctype>

#include "platform/dos_error.h"

namespace kt {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

bool hasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Applies the components of `text` to `components`: "." stays, ".." goes up
// but never above the root, empty components (doubled separators) vanish.
void applyComponents(std::string_view text, std::vector<std::string>& components) {
  std::size_t pos = 0;
  // The "<=" lets the loop run once more at the end of the text, where the part is empty and
  // ignored. "A\..\B" leaves just B: A is added, removed by "..", then B is added.
  while (pos <= text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    std::string_view part = text.substr(pos, end - pos);
    if (part == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!part.empty() && part != ".") {
      components.emplace_back(part);
    }
    pos = end + 1;
  }
}

// Where a host directory lies: inside the mapped drive with the longest root
// that holds it, else on the host file system.
struct HostLocation {
  char drive = 0;
  std::string root = "/";
  std::vector<std::string> components;
};

// A match has to end at a component boundary: the root /bbs holds /bbs and /bbs/files but not
// /bbs2. This relies on roots without a trailing slash, as DriveMap::parse leaves them.
bool rootHolds(const std::string& root, const std::string& hostDir) {
  if (root == "/") return !hostDir.empty() && hostDir.front() == '/';
  if (hostDir.compare(0, root.size(), root) != 0) return false;
  return hostDir.size() == root.size() || hostDir[root.size()] == '/';
}

// With C=/dos and D=/dos/games, the directory /dos/games/x lies on D with the single component x.
// When no root holds the directory, drive stays 0 and the components count from "/".
HostLocation locateHostDirectory(const std::string& hostDir, const DriveMap& drives) {
  HostLocation location;
  std::size_t bestLength = 0;
  for (const auto& [letter, root] : drives.roots) {
    if (root.empty() || !rootHolds(root, hostDir)) continue;
    if (location.drive != 0 && root.size() <= bestLength) continue;
    location.drive = letter;
    location.root = root;
    bestLength = root.size();
  }
  std::string_view below(hostDir);
  if (location.drive != 0) {
    below.remove_prefix(location.root == "/" ? 0 : location.root.size());
  }
  applyComponents(below, location.components);
  return location;
}

// The last dot divides: "A.B.C" gives "A.B" and "C". Without a dot the extension is empty.
void splitNameAndExtension(std::string_view name, std::string_view& base, std::string_view& extension) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    base = name;
    extension = {};
  } else {
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
}

// One part (name or extension) of a DOS pattern against the same part of a
// name. Both are thought padded with blanks to equal length: "?" matches any
// character or the padding, "*" everything from its position on.
bool matchesPart(std::string_view pattern, std::string_view part) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    // The name's part has ended, so the pattern now meets padding: "AB?" matches "AB".
    if (i >= part.size()) {
      if (p == '?' || p == ' ') continue;
      return false;
    }
    if (p == '?') continue;
    if (upperAscii(p) != upperAscii(part[i])) return false;
  }
  // Characters left over in the name are a mismatch: "AB?" does not match "ABCD".
  return part.size() <= pattern.size();
}

}  // namespace

// Reads entries such as "C=/srv/bbs; D=/srv/files". An entry without "=", without a single letter
// before it or without a directory is skipped silently.
DriveMap DriveMap::parse(std::string_view text) {
  DriveMap map;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string entry = trimmed(text.substr(pos, end - pos));
    std::size_t equals = entry.find('=');
    if (equals != std::string::npos) {
      std::string letter = trimmed(std::string_view(entry).substr(0, equals));
      std::string directory = trimmed(std::string_view(entry).substr(equals + 1));
      while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
      if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0])) && !directory.empty()) {
        // Stored in upper case, as the lookups expect; a later entry for the same letter replaces
        // the earlier one.
        map.roots[upperAscii(letter[0])] = directory;
      }
    }
    pos = end + 1;
  }
  return map;
}

std::string ResolvedPath::hostPath() const {
  std::string result = hostRoot;
  for (const std::string& component : components) {
    // A root of "/" already ends in a slash, so "/" and "a" give "/a" and not "//a".
    if (result.empty() || result.back() != '/') result += '/';
    result += component;
  }
  return result;
}

// Four forms are told apart: a drive letter, a leading "/" (a host path), a leading "\" (the root
// of the current drive) and a relative path. Throws DosError for an empty path, an unmapped drive,
// or a leading "\" when neither the current directory nor bbsDrive gives a drive.
ResolvedPath resolveDosPath(std::string_view path, const DriveMap& drives, const std::string& hostCwd,
                            char bbsDrive) {
  if (path.empty()) throw DosError(dos_error::kBadFileName, "empty path");
  HostLocation cwd = locateHostDirectory(hostCwd, drives);
  ResolvedPath result;
  // Noted here because the components do not keep a separator at the end.
  result.trailingSeparator = isSeparator(path.back());
  std::string_view rest = path;

  if (hasDriveLetter(rest)) {
    char letter = upperAscii(rest[0]);
    auto found = drives.roots.find(letter);
    if (found == drives.roots.end()) {
      throw DosError(dos_error::kDeviceUnavailable, std::string("drive not mapped: ") + std::string(path));
    }
    // What is left may be empty, as for "C:" alone. Without a separator and with the current
    // directory on another drive, the path starts at the root of the named drive.
    rest.remove_prefix(2);
    result.drive = letter;
    result.hostRoot = found->second;
    // "C:NAME" is relative to the current directory when that lies on C.
    if ((rest.empty() || !isSeparator(rest.front())) && cwd.drive == letter) {
      result.components = cwd.components;
    }
  } else if (rest.front() == '/') {
    result.hostRoot = "/";
  } else if (rest.front() == '\\') {
    // When the current directory lies on no mapped drive, the BBS's drive takes the place of the
    // current one.
    if (cwd.drive != 0) {
      result.drive = cwd.drive;
      result.hostRoot = cwd.root;
    } else if (auto bbs = drives.roots.find(upperAscii(bbsDrive)); bbsDrive != 0 && bbs != drives.roots.end()) {
      result.drive = bbs->first;
      result.hostRoot = bbs->second;
    } else {
      throw DosError(dos_error::kPathNotFound, "no current drive for " + std::string(path));
    }
  } else {
    // Off all drives, cwd has drive 0 and root "/", so the result is a plain host path.
    result.drive = cwd.drive;
    result.hostRoot = cwd.root;
    result.components = cwd.components;
  }
  // Components never go below empty, so "C:\..\X" ends up as X in the root of C.
  applyComponents(rest, result.components);
  return result;
}

// Gives 0 for an unmapped letter, where resolveDosPath throws.
char mappedDriveOf(std::string_view path, const DriveMap& drives) {
  if (!hasDriveLetter(path)) return 0;
  char letter = upperAscii(path[0]);
  return drives.roots.count(letter) != 0 ? letter : 0;
}

// With C=/srv/bbs, /srv/bbs/files/new becomes C:\FILES\NEW and the root itself C:\. A directory on
// no drive is returned as the host path it is.
std::string dosCurrentDirectory(const std::string& hostCwd, const DriveMap& drives) {
  HostLocation location = locateHostDirectory(hostCwd, drives);
  if (location.drive == 0) return hostCwd;
  std::string result{location.drive, ':', '\\'};
  for (std::size_t i = 0; i < location.components.size(); ++i) {
    if (i > 0) result += '\\';
    for (char c : location.components[i]) result += upperAscii(c);
  }
  return result;
}

// Name and extension are compared apart, so "*.*" also matches README, while "*" does not match
// README.TXT because its empty extension pattern leaves TXT over.
bool matchesDosPattern(std::string_view pattern, std::string_view name) {
  std::string_view patternBase, patternExtension, nameBase, nameExtension;
  splitNameAndExtension(pattern, patternBase, patternExtension);
  splitNameAndExtension(name, nameBase, nameExtension);
  return matchesPart(patternBase, nameBase) && matchesPart(patternExtension, nameExtension);
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace kt
