/*
 * Exercises the lookup on real scratch directories: which spelling is found, and whether a cached
 * listing notices later changes.
 */
#include "platform/directory_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

using testing_platform::ScratchDir;

// Sets the modification time back one hour and leaves the access time alone, so that the next
// listing is old enough to be trusted for absent names.
void ageDirectory(const std::string& hostDir) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, hostDir.c_str(), times, 0), 0);
}

TEST(DirectoryNames, FindsNamesIgnoringCaseAndPrefersTheLowestSpelling) {
  ScratchDir dir;
  dir.write("USERS.BBS", "");
  dir.write("abc", "");
  dir.write("ABC", "");
  DirectoryNames names;
  EXPECT_EQ(names.find(dir.path(), "users.bbs"), std::optional<std::string>("USERS.BBS"));
  // "ABC" sorts before "abc" because 'A' is 65 and 'a' is 97.
  EXPECT_EQ(names.find(dir.path(), "Abc"), std::optional<std::string>("ABC"));
  EXPECT_EQ(names.find(dir.path(), "none"), std::nullopt);
  EXPECT_EQ(names.find(dir.path() + "/missing", "x"), std::nullopt);
}

TEST(DirectoryNames, SeesChangesMadeAfterALookup) {
  ScratchDir dir;
  dir.write("USERS.BBS", "");
  DirectoryNames names;
  ASSERT_EQ(names.find(dir.path(), "users.bbs"), std::optional<std::string>("USERS.BBS"));
  // The cached spelling no longer exists, which forces a new reading.
  std::filesystem::rename(dir / "USERS.BBS", dir / "Users.Bbs");
  EXPECT_EQ(names.find(dir.path(), "users.bbs"), std::optional<std::string>("Users.Bbs"));

  EXPECT_EQ(names.find(dir.path(), "new.txt"), std::nullopt);
  // The directory was changed moments before it was listed, so the cached absence is not relied
  // on.
  dir.write("NEW.TXT", "");
  EXPECT_EQ(names.find(dir.path(), "new.txt"), std::optional<std::string>("NEW.TXT"));

  // A listing of a directory unchanged for long is trusted for absent names
  // until the directory changes.
  ageDirectory(dir.path());
  EXPECT_EQ(names.find(dir.path(), "later.txt"), std::nullopt);
  // Creating the file renews the directory's time stamp, which ends the trust in the listing made
  // just above.
  dir.write("LATER.TXT", "");
  EXPECT_EQ(names.find(dir.path(), "later.txt"), std::optional<std::string>("LATER.TXT"));
}

}  // namespace
}  // namespace kt
