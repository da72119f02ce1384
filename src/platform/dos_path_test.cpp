#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include "platform/dos_error.h"

namespace kt {
namespace {

TEST(DriveMapParse, ReadsLetterDirectoryPairs) {
  DriveMap map = DriveMap::parse(" c=/srv/bbs/c ; D=/mnt/cdrom/;;bad;XY=/x;E=;F = / ");
  std::map<char, std::string> expected = {{'C', "/srv/bbs/c"}, {'D', "/mnt/cdrom"}, {'F', "/"}};
  EXPECT_EQ(map.roots, expected);
  EXPECT_TRUE(DriveMap::parse("").roots.empty());
}

DriveMap testDrives() { return DriveMap::parse("C=/srv/c;D=/mnt/d;E=/srv/c/e"); }

TEST(ResolveDosPath, ResolvesEveryFormOfPath) {
  struct Case {
    const char* path;
    const char* cwd;
    char bbsDrive;  // the drive KBBS names (0: a host path, or no mapped drive)
    const char* hostPath;
    char drive;
    bool trailing;
  };
  const Case cases[] = {
      // Drive letters through the map, both separators, case kept.
      {"C:\\BBS\\USERS.BBS", "/home/sysop", 0, "/srv/c/BBS/USERS.BBS", 'C', false},
      {"c:/bbs/Users.bbs", "/home/sysop", 0, "/srv/c/bbs/Users.bbs", 'C', false},
      {"C:\\", "/home/sysop", 0, "/srv/c", 'C', true},
      {"C:\\BBS\\.\\..\\LOGS\\", "/home/sysop", 0, "/srv/c/LOGS", 'C', true},
      {"C:\\BBS\\\\FILES", "/home/sysop", 0, "/srv/c/BBS/FILES", 'C', false},
      // Never above the root of a drive.
      {"C:\\..\\..\\X", "/home/sysop", 0, "/srv/c/X", 'C', false},
      {"..\\..\\..\\X", "/srv/c/BBS", 0, "/srv/c/X", 'C', false},
      // Host paths, wherever the current directory and the BBS are.
      {"/srv/bbs/users.bbs", "/srv/c/BBS", 0, "/srv/bbs/users.bbs", 0, false},
      {"/../etc/./x", "/home/sysop", 0, "/etc/x", 0, false},
      {"/", "/home/sysop", 0, "/", 0, true},
      {"/", "/home/sysop", 'D', "/", 0, true},
      // Relative to the current directory, on a drive or on the host.
      {"USERS.BBS", "/srv/c/BBS", 0, "/srv/c/BBS/USERS.BBS", 'C', false},
      {"USERS.BBS", "/home/sysop", 0, "/home/sysop/USERS.BBS", 0, false},
      {"USERS.BBS", "/home/sysop", 'D', "/home/sysop/USERS.BBS", 0, false},
      {"..\\..\\..\\X", "/home/sysop", 0, "/X", 0, false},
      {".", "/srv/c/BBS", 0, "/srv/c/BBS", 'C', false},
      // A leading backslash: the root of the drive that holds the current
      // directory, else of the BBS directory's drive.
      {"\\LOGS", "/srv/c/BBS", 0, "/srv/c/LOGS", 'C', false},
      {"\\LOGS", "/srv/c/BBS", 'D', "/srv/c/LOGS", 'C', false},
      {"\\LOGS", "/home/sysop", 'D', "/mnt/d/LOGS", 'D', false},
      {"\\LOGS", "/", 'd', "/mnt/d/LOGS", 'D', false},
      {"\\", "/home/sysop", 'D', "/mnt/d", 'D', true},
      {"\\..\\..\\ETC", "/home/sysop", 'D', "/mnt/d/ETC", 'D', false},
      // "C:NAME": the current directory when it is on C, else C's root.
      {"C:FOO", "/srv/c/BBS", 0, "/srv/c/BBS/FOO", 'C', false},
      {"C:FOO", "/mnt/d/X", 0, "/srv/c/FOO", 'C', false},
      {"C:FOO", "/home/sysop", 'D', "/srv/c/FOO", 'C', false},
      {"D:", "/mnt/d/X", 0, "/mnt/d/X", 'D', false},
      {"D:..", "/mnt/d/X", 0, "/mnt/d", 'D', false},
      // The innermost drive that holds the current directory.
      {"F.TXT", "/srv/c/e/sub", 0, "/srv/c/e/sub/F.TXT", 'E', false},
      {"..\\..", "/srv/c/e/sub", 0, "/srv/c/e", 'E', false},
      {"\\X", "/srv/c/e/sub", 'C', "/srv/c/e/X", 'E', false},
      // A directory that only begins like a drive's root is not on it.
      {"A", "/srv/cc", 0, "/srv/cc/A", 0, false},
  };
  DriveMap drives = testDrives();
  for (const Case& c : cases) {
    ResolvedPath resolved = resolveDosPath(c.path, drives, c.cwd, c.bbsDrive);
    EXPECT_EQ(resolved.hostPath(), c.hostPath) << c.path << " in " << c.cwd;
    EXPECT_EQ(resolved.drive, c.drive) << c.path << " in " << c.cwd;
    EXPECT_EQ(resolved.trailingSeparator, c.trailing) << c.path << " in " << c.cwd;
  }
}

TEST(ResolveDosPath, KeepsRootAndComponentsApart) {
  ResolvedPath resolved = resolveDosPath("C:\\Bbs\\users.BBS", testDrives(), "/", 0);
  EXPECT_EQ(resolved.hostRoot, "/srv/c");
  EXPECT_EQ(resolved.components, (std::vector<std::string>{"Bbs", "users.BBS"}));
}

TEST(ResolveDosPath, RefusesUnmappedDrivesEmptyPathsAndRootsOfNoDrive) {
  struct Case {
    const char* path;
    const char* cwd;
    char bbsDrive;
    int code;
  };
  const Case cases[] = {
      {"X:\\FOO", "/srv/c", 0, 68},
      {"x:foo", "/srv/c", 0, 68},
      {"B:", "/srv/c", 0, 68},
      {"", "/srv/c", 0, 64},
      // A leading backslash outside the map, with the BBS on no mapped drive:
      // never the host's root.
      {"\\LOGS", "/home/sysop", 0, 76},
      {"\\", "/", 0, 76},
      {"\\..\\ETC\\PASSWD", "/home/sysop", 0, 76},
      {"\\LOGS", "/home/sysop", 'X', 76},
  };
  for (const Case& c : cases) {
    try {
      resolveDosPath(c.path, testDrives(), c.cwd, c.bbsDrive);
      ADD_FAILURE() << c.path << " resolved";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), c.code) << c.path;
    }
  }
}

TEST(MappedDriveOf, NamesAMappedDriveLetterOnly) {
  struct Case {
    const char* path;
    char drive;
  };
  const Case cases[] = {{"C:\\BBS", 'C'}, {"d:", 'D'}, {"e:bbs", 'E'}, {"X:\\BBS", 0},
                        {"/srv/c/bbs", 0}, {"\\BBS", 0}, {"BBS", 0},   {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(mappedDriveOf(c.path, testDrives()), c.drive) << c.path;
}

TEST(DosCurrentDirectory, NamesTheDriveWhenTheDirectoryIsOnOne) {
  struct Case {
    const char* cwd;
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/c", "C:\\"},
      {"/srv/c/bbs/Logs", "C:\\BBS\\LOGS"},
      {"/srv/c/e/x", "E:\\X"},
      {"/home/sysop", "/home/sysop"},
      {"/srv/cc", "/srv/cc"},
  };
  for (const Case& c : cases) EXPECT_EQ(dosCurrentDirectory(c.cwd, testDrives()), c.expected) << c.cwd;
}

TEST(MatchesDosPattern, FollowsDosWildcardRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "USERS.BBS", true},
      {"*.*", "README", true},
      {"*", "README", true},
      {"*", "USERS.BBS", false},  // no "." in the pattern: names without extension only
      {"*.BBS", "users.bbs", true},
      {"*.bbs", "USERS.BAK", false},
      {"FILES.BBS", "files.BBS", true},
      {"FILES.BBS", "FILES.BB", false},
      {"FILES", "FILES.BBS", false},
      {"DORINFO?.DEF", "DORINFO1.DEF", true},
      {"DORINFO?.DEF", "DORINFO.DEF", true},  // "?" matches the padding
      {"DORINFO?.DEF", "DORINFO12.DEF", false},
      {"U*.B?S", "users.bbs", true},
      {"U*S.BBS", "UXYZ.BBS", true},  // "*" takes the rest of its part
      {"???", "AB", true},
      {"???", "ABCD", false},
      {"*.?", "A", true},
      {"*.?", "A.B", true},
      {"*.?", "A.BC", false},
      {"A?B", "AB", false},
      {"FOO.", "FOO", true},
      {"FOO.", "FOO.TXT", false},
      {"*.LNG", "ENGLISH.LNG", true},
      {"*.LNG", "english.lngx", false},
      // Longer than 8.3: whole name and extension as they stand.
      {"*.TXT", "archive.tar.txt", true},
      {"ARCHIVE.TAR.GZ", "archive.tar.gz", true},
      {"LONGFILENAME.TXT", "LONGFILENAME.TXT", true},
      {"LONGFILE.TXT", "LONGFILENAME.TXT", false},
      {"*.*", ".hidden", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(HasWildcards, SeesStarsAndQuestionMarks) {
  EXPECT_TRUE(hasWildcards("*.BBS"));
  EXPECT_TRUE(hasWildcards("C:\\DORINFO?.DEF"));
  EXPECT_FALSE(hasWildcards("C:\\BBS\\USERS.BBS"));
  EXPECT_FALSE(hasWildcards(""));
}

}  // namespace
}  // namespace kt
