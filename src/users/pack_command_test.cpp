/*
 * Runs packCommand on small user bases and compares the resulting files with a base built directly
 * from the users that should remain. The members are chosen by index from one list, so that input
 * and expected output come from the same records. Further tests cover the disk space limit, broken
 * links, missing files and a file that shrinks during the run. In those the old files must be as
 * they were when the command ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/path_text.h"
#include "support/host_files.h"
#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using namespace fixture;  // the user-base builders and the test BBS

// One user's records for three of the files, held together so that a test can pick users without
// separating what belongs to them.
struct Member {
  UserRecordBuilder user;
  ExtraUserRecordBuilder extra;
  LastReadRecordBuilder lastRead;
};

// Users 1 and 4 are deleted and must go. User 2 is deleted but protected, so a pack of the whole
// list leaves 0, 2 and 3. User 3 carries odd byte values at fixed offsets, which show whether
// records are copied unchanged.
std::vector<Member> members() {
  return {
      {UserRecordBuilder("Ann Lee").security(10), ExtraUserRecordBuilder().alias("Annie").comment("first"),
       LastReadRecordBuilder().board(1, 5)},
      {UserRecordBuilder("Bob Gone").deleted(), ExtraUserRecordBuilder().alias("Bobby"),
       LastReadRecordBuilder().board(2, 7)},
      {UserRecordBuilder("Cy Kept").deleted().noKill(), ExtraUserRecordBuilder().comment("protected"),
       LastReadRecordBuilder().board(3, 9)},
      {UserRecordBuilder("Di Young").security(20).byte(124, 0xAA).byte(157, 0xBB),
       ExtraUserRecordBuilder().byte(300, 0x77), LastReadRecordBuilder().board(200, -1)},
      {UserRecordBuilder("Ed Gone").deleted(), ExtraUserRecordBuilder(), LastReadRecordBuilder()},
  };
}

// Builds a base of the chosen members in the given order. It serves for the input as well as for
// the expected result.
UserBaseBuilder baseOf(const std::vector<Member>& all, std::initializer_list<int> chosen) {
  UserBaseBuilder base;
  for (int i : chosen) base.add(all[static_cast<std::size_t>(i)].user, all[static_cast<std::size_t>(i)].extra,
                                all[static_cast<std::size_t>(i)].lastRead);
  return base;
}

// A count that is not negative has a blank before it, so packed(2) ends the line with "Removed:
// 2".
std::string packed(std::int64_t removed) {
  return headingText("Packing User Base") + "Number Of Users Removed:" + (removed < 0 ? "" : " ") +
         std::to_string(removed) + "\r\n\r\n";
}

TEST(PackCommand, RemovesDeletedUsersAndRelinksTheRest) {
  UserTestBbs test;
  UserBaseBuilder base = baseOf(members(), {0, 1, 2, 3, 4});
  // The extra records lie in another order than their users, and one more belongs to nobody. After
  // the pack they must follow the order of the users, with the stray record gone.
  base.extraOrder({4, 2, 0, 3, 1}).orphanExtra(ExtraUserRecordBuilder().name("Nobody"));
  base.truncate(UserFile::kNameIndex, 0);  // a stale index is rebuilt
  test.write(base);
  packCommand("");
  EXPECT_EQ(test.screen.text(), packed(2));
  test.expectBase(baseOf(members(), {0, 2, 3}));
  test.expectNoBackups();
}

TEST(PackCommand, WithoutDeletedUsersRewritesTheSameFilesAndAFreshIndex) {
  UserTestBbs test;
  UserBaseBuilder base = baseOf(members(), {0, 2, 3});
  // Bytes after the end of the index must vanish, which shows that the index is written anew and
  // not copied.
  base.appendBytes(UserFile::kNameIndex, "garbage");
  test.write(base);
  // A backup from an earlier run must not stop the command, and it is gone afterwards.
  fixture::writeHostFile(test.bbs.path("USERS.BAK"), "an old backup");
  packCommand("");
  EXPECT_EQ(test.screen.text(), packed(0));
  test.expectBase(baseOf(members(), {0, 2, 3}));
  test.expectNoBackups();
}

TEST(PackCommand, GivesMissingLastReadRecordsZeroBytes) {
  std::vector<Member> all = members();
  // A last-read record has 400 bytes, so two users need 800. The lengths leave none, one, or one
  // and a half of the two records in the file.
  const struct {
    const char* name;
    bool omit;
    std::size_t length;
  } cases[] = {{"missing", true, 0}, {"one record", false, 400}, {"one and a half", false, 600}};
  for (const auto& c : cases) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(all, {0, 3});
    if (c.omit) base.omit(UserFile::kLastRead);
    else base.truncate(UserFile::kLastRead, c.length);
    test.write(base);
    packCommand("");

    std::string expectedLastRead = *baseOf(all, {0, 3}).bytes(UserFile::kLastRead);
    // What the file held stays and the rest is filled with zeros. With 600 bytes the second record
    // keeps its first 200 and gets 200 zero bytes.
    std::string kept = expectedLastRead.substr(0, std::min<std::size_t>(c.length, 800));
    kept.resize(800, '\0');
    EXPECT_EQ(*test.read("LASTREAD.BBS"), kept) << c.name;
    EXPECT_EQ(*test.read("USERS.BBS"), *baseOf(all, {0, 3}).bytes(UserFile::kUsers)) << c.name;
    test.expectNoBackups();
  }
}

TEST(PackCommand, NeedsMoreFreeSpaceThanTheUserBaseTakes) {
  UserBaseBuilder base = baseOf(members(), {0, 1});
  // The bytes each user takes in the four files, times two users: 2 * 1251 = 2502.
  const std::int64_t needed = 2 * (158 + 684 + 400 + 9);
  const struct {
    std::uint64_t free;
    bool packs;
    const char* shown;
  } cases[] = {
      {static_cast<std::uint64_t>(needed), false, " 2502"},
      {static_cast<std::uint64_t>(needed) + 1, true, ""},
      {(1ull << 32) + 10, true, ""},  // more than 4 GiB free: a 32-bit count would see 10 bytes
      {(1ull << 31) + 10, true, ""},  // a signed 32-bit count would see a negative number
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    test.write(base);
    test.fake.fixedDiskSpace = DiskSpace{c.free, c.free * 2};
    std::string before = test.snapshot();
    packCommand("");
    if (c.packs) {
      EXPECT_EQ(test.screen.text(), packed(1)) << c.free;
    } else {
      // A refusal ends after its three lines, without the empty line that closes a finished pack.
      EXPECT_EQ(test.screen.text(), headingText("Packing User Base") + "Insufficient disk space.\r\n" +
                                        "Space available:" + c.shown + "\r\nSpace required: 2502\r\n");
      EXPECT_EQ(test.snapshot(), before);
    }
  }
}

// A drive that gives no space information (not ready).
class NoSpaceInformationEnv : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  // No value reaches the command as -1, which is less than any need and is also the number shown.
  std::optional<DiskSpace> diskSpace(const std::string&) override { return std::nullopt; }
};

TEST(PackCommand, ADriveWithoutSpaceInformationRefuses) {
  UserTestBbs test;
  test.write(baseOf(members(), {0}));
  const std::string before = test.snapshot();
  // Put in place only after the base was written and its snapshot taken, so just the command runs
  // with it.
  NoSpaceInformationEnv noSpace(realEnv());
  ScopedEnv use(noSpace);
  packCommand("");
  std::size_t needed = 0;
  // The need is summed from the real files, so this test does not depend on record sizes.
  for (const char* name : {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"}) needed += test.read(name)->size();
  EXPECT_EQ(test.screen.text(), headingText("Packing User Base") +
                                    "Insufficient disk space.\r\nSpace available:-1\r\nSpace required: " +
                                    std::to_string(needed) + "\r\n");
  EXPECT_EQ(test.snapshot(), before);
}

TEST(PackCommand, ABrokenLinkStopsBeforeAnyFileIsTouched) {
  // With three extra records the valid indexes are 0 to 2. The values tried are one below, one
  // above, and the largest a 16-bit link can hold.
  for (std::int16_t index : {std::int16_t{-1}, std::int16_t{3}, std::int16_t{32767}}) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(members(), {0, 1, 3});
    base.pointExtraAt(2, index);
    test.write(base);
    fixture::writeHostFile(test.bbs.path("USERS.BAK"), "an old backup");
    std::string before = test.snapshot();
    try {
      packCommand("");
      FAIL() << "no error for " << index;
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 63);
      EXPECT_EQ(error.module(), "USERS");
    }
    EXPECT_EQ(test.snapshot(), before) << index;
    // Only the heading was written, so the error came before any message about the result.
    EXPECT_EQ(test.screen.text(), headingText("Packing User Base"));

    // RECOVER mends the link; PACK then works.
    recoverCommand("");
    // Drops the heading of the failed run and whatever RECOVER wrote, so that the next comparison
    // sees the second PACK alone.
    test.screen.clear();
    packCommand("");
    EXPECT_EQ(test.screen.text(), packed(1));
    test.expectNoBackups();
  }
}

// The users and the extra users are required, unlike the last-read file, which may be missing.
// Error 53 is the file-not-found code.
TEST(PackCommand, AMissingMainFileStopsBeforeAnyFileIsTouched) {
  for (UserFile missing : {UserFile::kUsers, UserFile::kExtras}) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(members(), {0, 1});
    base.omit(missing);
    test.write(base);
    // With the main file gone, its backup may hold the only copy of the data. The command must
    // therefore stop before it clears old backups.
    fixture::writeHostFile(test.bbs.path("USERS.BAK"), "the only copy");
    fixture::writeHostFile(test.bbs.path("KUSERS.BAK"), "the only copy");
    std::string before = test.snapshot();
    try {
      packCommand("");
      FAIL() << "no error";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 53);
      EXPECT_EQ(error.module(), "USERS");
    }
    EXPECT_EQ(test.snapshot(), before);
  }
}

TEST(PackCommand, AFileMissingBesideItsBackupIsNamedWithWhatToDoBeforeTheTrap) {
  // A missing last-read file or index is normally no obstacle, but a backup beside it may be its
  // only copy. The command then names both files and stops. The message follows the spelling of
  // the backup on disk, so "nameidx.bak" gives "nameidx.bbs".
  const struct {
    const char* command;
    std::function<void()> run;
    const char* missing;
    const char* backup;
    const char* line;
  } cases[] = {
      {"PACK", [] { packCommand(""); }, "LASTREAD.BBS", "LASTREAD.BAK",
       "LASTREAD.BBS is missing but LASTREAD.BAK exists: restore or delete LASTREAD.BAK, then run PACK again.\r\n"},
      {"PACK", [] { packCommand(""); }, "NAMEIDX.BBS", "nameidx.bak",
       "nameidx.bbs is missing but nameidx.bak exists: restore or delete nameidx.bak, then run PACK again.\r\n"},
      {"SORT", [] { sortCommand("F"); }, "NAMEIDX.BBS", "NAMEIDX.BAK",
       "NAMEIDX.BBS is missing but NAMEIDX.BAK exists: restore or delete NAMEIDX.BAK, then run SORT again.\r\n"},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    test.write(baseOf(members(), {0, 1, 3}));
    // Removed after the base was written, because writing it creates all four files.
    std::filesystem::remove(*test.hostPathOf(c.missing));
    writeHostFile(test.bbs.path(c.backup), "the only copy");
    const std::string before = test.snapshot();
    try {
      c.run();
      FAIL() << c.command << " ran";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), dos_error::kFileNotFound);
    }
    // Only the end is compared, since the heading before it differs between PACK and SORT.
    EXPECT_TRUE(test.screen.text().ends_with(c.line)) << test.screen.text();
    EXPECT_EQ(test.snapshot(), before) << c.command;
  }
}

// A file called USERS.NEW belongs to someone else, so the rewrite must neither use that name for
// its own output nor delete the file.
TEST(PackCommand, LeavesANewFileThatIsNotItsOwnAlone) {
  UserTestBbs test;
  test.write(baseOf(members(), {0, 1, 3}));
  writeHostFile(test.bbs.path("USERS.NEW"), "the sysop's own");
  packCommand("");
  EXPECT_EQ(test.screen.text(), packed(1));
  EXPECT_EQ(test.read("USERS.NEW"), "the sysop's own");
}

// Another program cuts USERS.BBS short just after PACK has mapped it.
class CutWhileMappedEnv : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  std::unique_ptr<MappedFile> mapForReading(const std::string& path) override {
    // The mapping comes first, so it still has the old length while the file behind it is already
    // empty. On POSIX systems, touching such a page raises a signal and not a normal read error,
    // which the command has to survive.
    auto mapping = FaultInjectingEnv::mapForReading(path);
    if (fileNameOf(hostPath(path)) == "USERS.BBS") std::filesystem::resize_file(hostPath(path), 0);
    return mapping;
  }
};

TEST(PackCommand, AUserFileCutShortWhileItIsReadEndsThroughTheTrapWithTheOldFilesInPlace) {
  UserTestBbs test;
  UserBaseBuilder base;
  // Sixty users of 158 bytes make 9480 bytes, more than two pages of 4096, and every second user
  // is deleted.
  for (int i = 0; i < 60; ++i)  // several pages of users
    base.add(UserRecordBuilder("User " + std::to_string(i)).deleted(i % 2 == 0), ExtraUserRecordBuilder(),
             LastReadRecordBuilder());
  test.write(base);
  CutWhileMappedEnv cutting(realEnv());
  // This environment takes the place of the test's own one, so the fixed disk space has to be
  // carried over for the space check.
  cutting.fixedDiskSpace = test.fake.fixedDiskSpace;
  ScopedEnv use(cutting);
  try {
    packCommand("");
    FAIL() << "packed";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kInputPastEnd);
  }
  EXPECT_EQ(test.read("USERS.BBS"), "");  // as the other program left it
  // The other three files must still equal the bytes first written, because the error comes before
  // any of them is replaced.
  for (UserFile file : {UserFile::kExtras, UserFile::kLastRead, UserFile::kNameIndex})
    EXPECT_EQ(test.read(userFileName(file)), base.bytes(file)) << userFileName(file);
  // An aborted run must not leave hidden files, whose names start with a dot, next to the user
  // base.
  for (const auto& entry : std::filesystem::directory_iterator(test.bbs.bbsDir()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

}  // namespace
}  // namespace kt
