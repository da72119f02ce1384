/*
 * Runs the Env from makePosixEnv against real files in a scratch directory and checks that paths,
 * drive letters and failures follow DOS rules on a POSIX host. The fixture starts each test with
 * no drive map; a test then sets the variables, working directory and files it needs before it
 * calls env. Actions go through env, and where the bytes or spelling on disk matter the result is
 * read back through dir or plain POSIX calls, so one wrong path lookup cannot hide another. The
 * last tests add a second opener of the same file to check how appends take turns. Several tests
 * keep two spellings of one name side by side, so the scratch directory must be on a
 * case-sensitive file system.
 */
#include "platform/posix_env.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

using testing_platform::ScopedVariable;
using testing_platform::ScopedWorkingDirectory;
using testing_platform::ScratchDir;

// Turns a failure into a number that can stand in a table: the code of the DosError thrown, or 0
// when the action returns normally. Other exception types are not caught here, so they reach the
// test framework and fail the test.
int dosCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DosError& error) {
    return error.code();
  }
  return 0;
}

// Reads from offset 0 without depending on earlier reads. The string is sized from length() and
// then cut to the count readAt returns, so a short read leaves no padding at its end.
std::string readAll(File& file) {
  std::string bytes(file.length(), '\0');
  bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

// Keeps the order of the entries, so comparing the result with a list also checks the order
// findFiles returns.
std::vector<std::string> namesOf(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// Members are built in this order and destroyed in reverse: the scratch directory exists and
// KBBS_DRIVES is cleared before env is made, and env goes first at the end. A drive map in the
// developer's own environment therefore cannot change a result.
class PosixEnvTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  ScopedVariable noDrives{"KBBS_DRIVES", std::nullopt};
  std::unique_ptr<Env> env = makePosixEnv();
  std::string at(const std::string& relative) { return dir / relative; }
};

TEST_F(PosixEnvTest, OpenModesCreateTruncateAndKeepAsDocumented) {
  dir.write("OLD.DAT", "old data");

  // Opening for reading must not leave an empty file behind, which the next line checks.
  EXPECT_EQ(dosCodeOf([&] { env->open(at("MISSING.DAT"), OpenMode::kRead); }), 53);
  EXPECT_FALSE(dir.exists("MISSING.DAT"));

  // kReadWrite keeps what is there: writing 3 bytes at offset 0 turns "old data" into "new data"
  // and leaves the other 5 alone.
  auto keep = env->open(at("OLD.DAT"), OpenMode::kReadWrite);
  EXPECT_EQ(readAll(*keep), "old data");
  keep->writeAt(0, "new", 3);
  keep->close();
  EXPECT_EQ(dir.read("OLD.DAT"), "new data");

  auto made = env->open(at("NEW.DAT"), OpenMode::kReadWrite);
  EXPECT_EQ(made->length(), 0u);
  made->close();
  EXPECT_TRUE(dir.exists("NEW.DAT"));

  // The same file again, now holding "new data": kCreate empties an existing file, where
  // kReadWrite kept it.
  auto emptied = env->open(at("OLD.DAT"), OpenMode::kCreate);
  EXPECT_EQ(emptied->length(), 0u);
  emptied->close();
  EXPECT_EQ(dir.read("OLD.DAT"), "");

  auto log = env->open(at("LOG.TXT"), OpenMode::kAppend);
  log->append(std::string_view("one\r\n"));
  log->writeAt(0, "two\r\n", 5);  // append mode: every write goes to the end
  log->close();
  // A second open in append mode must continue after the two lines already there, not start the
  // file anew.
  auto again = env->open(at("LOG.TXT"), OpenMode::kAppend);
  again->append(std::string_view("three\r\n"));
  again->close();
  EXPECT_EQ(dir.read("LOG.TXT"), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(PosixEnvTest, ReadsWritesAtOffsetsAndTruncates) {
  auto file = env->open(at("REC.DAT"), OpenMode::kCreate);
  // Writing past the end of an empty file fills the gap: bytes 0 to 3 become zeros, "ab" lands at
  // 4 and 5, and the length is 6.
  file->writeAt(4, "ab", 2);
  EXPECT_EQ(file->length(), 6u);
  file->append(std::string_view("cd"));
  char buffer[16];
  // After the append the file has 8 bytes, so a 16-byte read from offset 3 gets 8 - 3 = 5 of them:
  // the last zero of the gap, then "abcd".
  EXPECT_EQ(file->readAt(3, buffer, sizeof buffer), 5u);  // a read past the end returns less
  // The explicit length is needed because the expected bytes begin with a zero, which would end a
  // plain C string at once.
  EXPECT_EQ(std::string(buffer, 5), std::string("\0abcd", 5));
  EXPECT_EQ(file->readAt(100, buffer, 4), 0u);
  // Cutting to 5 keeps the four zeros and the "a" at offset 4.
  file->truncate(5);
  EXPECT_EQ(file->length(), 5u);
  file->close();
  EXPECT_EQ(dir.read("REC.DAT"), std::string("\0\0\0\0a", 5));
  EXPECT_EQ(env->fileLength(at("rec.dat")), 5u);
}

TEST_F(PosixEnvTest, FileOperationsFailWithDosNumbers) {
  dir.write("DATA.TXT", "x");
  dir.makeDir("SUB");
  auto reader = env->open(at("DATA.TXT"), OpenMode::kRead);
  EXPECT_EQ(dosCodeOf([&] { reader->writeAt(0, "y", 1); }), 54);
  reader->close();
  // A closed File must refuse even a read of no bytes; the null buffer is harmless only because
  // the call has to fail before using it.
  EXPECT_EQ(dosCodeOf([&] { reader->readAt(0, nullptr, 0); }), 52);

  struct Case {
    const char* what;
    std::function<void()> action;
    int code;
  };
  // The number depends on which part of the path fails: a missing last component gives 53, a
  // missing directory on the way gives 76, and a directory where a file is wanted gives 75. The
  // spellings "sub" and "Sub" show that an existing name is found in any case before it is
  // refused.
  const Case cases[] = {
      {"open in a missing directory", [&] { env->open(at("NODIR/A.TXT"), OpenMode::kCreate); }, 76},
      {"open a directory", [&] { env->open(at("SUB"), OpenMode::kRead); }, 75},
      {"create over a directory", [&] { env->open(at("sub"), OpenMode::kCreate); }, 75},
      {"length of a missing file", [&] { env->fileLength(at("NONE.TXT")); }, 53},
      {"stamp of a missing file", [&] { env->fileStamp(at("NONE.TXT")); }, 53},
      {"remove a missing file", [&] { env->remove(at("NONE.TXT")); }, 53},
      {"remove a directory", [&] { env->remove(at("SUB")); }, 75},
      {"rename a missing file", [&] { env->rename(at("NONE.TXT"), at("B.TXT")); }, 53},
      {"make an existing directory", [&] { env->makeDirectory(at("Sub")); }, 75},
      {"make a directory in a missing one", [&] { env->makeDirectory(at("NODIR/X")); }, 76},
      {"open on an unmapped drive", [&] { env->open("Q:\\A.TXT", OpenMode::kRead); }, 68},
  };
  // The text of the case is printed on failure, since the code alone does not tell which row
  // broke.
  for (const Case& c : cases) EXPECT_EQ(dosCodeOf(c.action), c.code) << c.what;
}

TEST_F(PosixEnvTest, MatchesEachComponentIgnoringCaseAndCreatesNamesAsSpelled) {
  dir.write("Bbs/USERS.BBS", "users");
  auto users = env->open(at("BBS/users.bbs"), OpenMode::kRead);
  EXPECT_EQ(readAll(*users), "users");
  users->close();

  // A backslash separates components here just as a slash does. The existing directory is found as
  // "Bbs", while the new name keeps the spelling it was given.
  auto created = env->open(at("bbs\\NewFile.Txt"), OpenMode::kCreate);
  created->close();
  EXPECT_TRUE(dir.exists("Bbs/NewFile.Txt"));
  EXPECT_EQ(env->hostPath(at("BBS/USERS.bbs")), at("Bbs/USERS.BBS"));
  // hostPath does not need the last component to exist: it corrects the directories it can match
  // and leaves the missing name as spelled.
  EXPECT_EQ(env->hostPath(at("bbs/Later.txt")), at("Bbs/Later.txt"));

  // An exact match wins over another spelling of the same name.
  dir.write("Bbs/users.bbs", "lower");
  EXPECT_EQ(env->hostPath(at("BBS/users.bbs")), at("Bbs/users.bbs"));
}

TEST_F(PosixEnvTest, ANewHiddenFileIsTheProgramsOwnAndMatchedOnlyAsSpelled) {
  // Its directories are still found in any spelling.
  dir.write("Bbs/.FILES.BBS.new", "another spelling");
  // The File is a temporary, destroyed at the end of this statement, so "own" must be in the file
  // by the time the next line reads it.
  env->open(at("BBS/.files.bbs.new"), OpenMode::kCreateNew)->append("own");
  EXPECT_EQ(dir.read("Bbs/.files.bbs.new"), "own");
  EXPECT_EQ(dir.read("Bbs/.FILES.BBS.new"), "another spelling");
  // The name now exists in exactly this spelling, so kCreateNew refuses it; the first call passed
  // although .FILES.BBS.new was already there.
  EXPECT_EQ(dosCodeOf([&] { env->open(at("bbs/.files.bbs.new"), OpenMode::kCreateNew); }), 58);
  // A DOS name is refused in any spelling.
  dir.write("Bbs/FILES.BBS", "list");
  EXPECT_EQ(dosCodeOf([&] { env->open(at("BBS/files.bbs"), OpenMode::kCreateNew); }), 58);
}

TEST_F(PosixEnvTest, MapsFilesForReadingAsTheyAre) {
  std::string bytes;
  // The pattern repeats every 251 bytes and 4096 is not a multiple of that, so a page mapped at
  // the wrong place would show different bytes. The extra 100 bytes make the last page a partial
  // one.
  for (int i = 0; i < 3 * 4096 + 100; ++i) bytes += static_cast<char>(i % 251);
  dir.write("Bbs/USERS.BBS", bytes);
  dir.write("Bbs/EMPTY.BBS", "");
  dir.makeDir("Bbs/SUB");

  auto users = env->mapForReading(at("BBS/users.bbs"));
  EXPECT_EQ(users->size(), bytes.size());
  EXPECT_TRUE(users->bytes() == bytes);
  // An empty file needs its own check because mmap refuses a length of zero; the mapping must
  // still succeed and give an empty view.
  auto empty = env->mapForReading(at("bbs/empty.bbs"));
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_TRUE(empty->bytes().empty());

  struct Case {
    const char* what;
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"a missing file", at("Bbs/NONE.BBS"), 53},
      {"a missing directory", at("NODIR/USERS.BBS"), 76},
      {"a directory", at("Bbs/SUB"), 75},
      {"a trailing separator", at("Bbs/USERS.BBS/"), 64},
      {"an unmapped drive", "Q:\\USERS.BBS", 68},
  };
  for (const Case& c : cases) EXPECT_EQ(dosCodeOf([&] { env->mapForReading(c.path); }), c.code) << c.what;
}

// The mapping outlives a change of the file's length made behind its back. Reads beyond the new
// end must give zeros instead of killing the process, and wasCut must then report the loss.
TEST_F(PosixEnvTest, AFileShortenedWhileMappedReadsAsZerosAndSaysSo) {
  const std::size_t size = 3 * 4096 + 100;
  const struct {
    const char* what;
    std::size_t cutTo;
    bool cut;
  } cases[] = {
      {"left whole", size, false},
      {"cut to nothing", 0, true},
      {"cut inside its last page", size - 50, true},
      {"cut after its first page", 4096 + 10, true},
  };
  for (const auto& c : cases) {
    // The file is written afresh for each case, and holds no zero bytes, so each zero counted
    // below comes from the cut.
    dir.write("USERS.BBS", std::string(size, 'u'));
    auto users = env->mapForReading(at("USERS.BBS"));
    ::truncate(at("USERS.BBS").c_str(), static_cast<off_t>(c.cutTo));
    std::size_t zeros = 0;
    // Each byte is touched before wasCut is asked, so the count covers the backed pages and the
    // lost ones alike. For the cut to 4106 of 12388 bytes it must come to 8282. The loop variable
    // hides the fixture's at() inside this loop.
    for (std::size_t at = 0; at < size; ++at) zeros += users->data()[at] == '\0';  // no bus error
    EXPECT_EQ(zeros, size - c.cutTo) << c.what;
    EXPECT_EQ(users->wasCut(), c.cut) << c.what;
  }
}

TEST_F(PosixEnvTest, AMappingKeepsItsFileThroughRenamesRemovalAndAppends) {
  dir.write("USERS.BBS", "old users");
  dir.write("KUSERS.BBS", "old extras");
  auto users = env->mapForReading(at("USERS.BBS"));
  auto extras = env->mapForReading(at("KUSERS.BBS"));

  // As a rewrite does: the old file becomes the backup, a new one takes its name.
  env->rename(at("USERS.BBS"), at("USERS.BAK"));
  dir.write("USERS.BBS", "new users, longer");
  // Removing the backup takes away the last name of the old file, yet the mapping still holds its
  // contents: it follows the file, not the path it was opened by.
  env->remove(at("USERS.BAK"));
  EXPECT_EQ(users->bytes(), "old users");

  auto more = env->open(at("KUSERS.BBS"), OpenMode::kAppend);
  more->append(std::string_view(" and more"));
  more->close();
  EXPECT_EQ(extras->bytes(), "old extras");  // the size is the one when mapped
}

TEST_F(PosixEnvTest, RenameRefusesAnExistingTargetAndRemoveDeletes) {
  dir.write("A.TXT", "a");
  dir.write("B.TXT", "b");
  // POSIX rename would silently replace B.TXT; here a target that exists in any spelling is
  // refused and both files stay as they were.
  EXPECT_EQ(dosCodeOf([&] { env->rename(at("a.txt"), at("b.txt")); }), 58);
  EXPECT_EQ(dir.read("B.TXT"), "b");

  env->rename(at("a.txt"), at("C.BAK"));
  EXPECT_FALSE(dir.exists("A.TXT"));
  EXPECT_EQ(dir.read("C.BAK"), "a");

  // The target matches an existing file in another case, but that file is the source itself, so
  // this must pass the check for existing targets and change only the spelling.
  env->rename(at("C.BAK"), at("c.bak"));  // the same file under another spelling
  EXPECT_EQ(dir.read("c.bak"), "a");
  EXPECT_FALSE(dir.exists("C.BAK"));

  env->remove(at("B.txt"));
  EXPECT_FALSE(dir.exists("B.TXT"));
}

TEST_F(PosixEnvTest, StampsAreSetExactlyAndReadWithTwoSecondResolution) {
  dir.write("F.TXT", "x");
  // The odd second is deliberate: 5 must reach the disk unchanged, while fileStamp rounds it down
  // to 4.
  env->setFileStamp(at("f.txt"), DateTime{1993, 1, 2, 3, 4, 5});
  struct stat info;
  // Asks the system directly, because fileStamp could not tell a stored 5 from a stored 4.
  ASSERT_EQ(::stat(at("F.TXT").c_str(), &info), 0);
  std::tm parts{};
  ::localtime_r(&info.st_mtime, &parts);
  EXPECT_EQ(parts.tm_sec, 5);
  EXPECT_EQ(env->fileStamp(at("F.TXT")), (DateTime{1993, 1, 2, 3, 4, 4}));

  // An even second comes back unchanged, here at the very end of a year.
  env->setFileStamp(at("F.TXT"), DateTime{2024, 12, 31, 23, 59, 58});
  EXPECT_EQ(env->fileStamp(at("F.TXT")), (DateTime{2024, 12, 31, 23, 59, 58}));
}

// Both files hold "a", so equal contents cannot pass for the same file. A missing file is not the
// same as anything, even itself.
TEST_F(PosixEnvTest, SameFileComparesTheFilesReached) {
  dir.write("A.TXT", "a");
  dir.write("B.TXT", "a");
  EXPECT_TRUE(env->sameFile(at("A.TXT"), at("a.txt")));
  // SUB does not exist in this test, so the ".." must cancel it in the text of the path; a plain
  // POSIX lookup would fail at SUB.
  EXPECT_TRUE(env->sameFile(at("A.TXT"), dir.path() + "/./SUB/../a.TXT"));
  EXPECT_FALSE(env->sameFile(at("A.TXT"), at("B.TXT")));
  EXPECT_FALSE(env->sameFile(at("A.TXT"), at("NONE.TXT")));
  EXPECT_FALSE(env->sameFile(at("NONE.TXT"), at("NONE.TXT")));
}

// Names come back in upper case and sorted, whatever their spelling on disk. A leading dot makes
// an entry hidden.
TEST_F(PosixEnvTest, FindFilesListsMatchesInDirectoryOrderWithAttributes) {
  dir.write("area/users.bbs", "12345");
  dir.write("area/Files.BBS", "");
  dir.write("area/readme", "");
  dir.write("area/.profile", "");
  dir.write("area/.hidden.bbs", "");
  dir.makeDir("area/Sub.bbs");
  std::string area = at("AREA");

  struct Case {
    const char* pattern;
    unsigned attributes;
    std::vector<std::string> names;
  };
  // Attributes add to the result and do not narrow it: kHidden or kDirectory brings in such
  // entries beside the normal files. "*.*" also matches names without an extension, such as
  // README, while "*" alone matches only those. A pattern that ends at the separator names nothing
  // and gives an empty list, not an error.
  const Case cases[] = {
      {"\\*.*", attr::kNormal, {"FILES.BBS", "README", "USERS.BBS"}},
      {"/*.BBS", attr::kNormal, {"FILES.BBS", "USERS.BBS"}},
      {"/*.BBS", attr::kHidden, {".HIDDEN.BBS", "FILES.BBS", "USERS.BBS"}},
      {"/*.BBS", attr::kDirectory, {"FILES.BBS", "SUB.BBS", "USERS.BBS"}},
      {"/*.*", attr::kHidden | attr::kDirectory | attr::kSystem,
       {".HIDDEN.BBS", ".PROFILE", "FILES.BBS", "README", "SUB.BBS", "USERS.BBS"}},
      {"/*", attr::kNormal, {"README"}},
      {"/USERS.BBS", attr::kNormal, {"USERS.BBS"}},
      {"/files.bbs", attr::kNormal, {"FILES.BBS"}},
      {"/*.XYZ", attr::kNormal, {}},
      {"/", attr::kNormal, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(namesOf(env->findFiles(area + c.pattern, c.attributes)), c.names) << c.pattern;
  }

  std::vector<DirEntry> users = env->findFiles(area + "/users.*", attr::kNormal);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].size, 5u);
  EXPECT_EQ(users[0].attributes & attr::kDirectory, 0u);
  EXPECT_EQ(users[0].stamp.second % 2, 0);
  std::vector<DirEntry> sub = env->findFiles(area + "/SUB.BBS", attr::kDirectory);
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_TRUE(sub[0].isDirectory());
}

TEST_F(PosixEnvTest, FindFilesSearchesTheCurrentDirectoryAndFailsForMissingPlaces) {
  dir.write("C/BBS/CONFIG.BBS", "");
  ScopedWorkingDirectory inBbs(at("C/BBS"));
  // No drive map is set yet, so a bare pattern must work from the host's working directory alone.
  EXPECT_EQ(namesOf(env->findFiles("*.BBS", attr::kNormal)), std::vector<std::string>{"CONFIG.BBS"});

  ScopedVariable drives("KBBS_DRIVES", "C=" + at("C") + ";D=" + at("NOT_THERE"));
  // "C:" without a backslash means the current directory on that drive, here C/BBS, and the next
  // pattern starts at the root of the drive holding the current directory.
  EXPECT_EQ(namesOf(env->findFiles("C:*.BBS", attr::kNormal)), std::vector<std::string>{"CONFIG.BBS"});
  EXPECT_EQ(namesOf(env->findFiles("\\bbs\\CONFIG.*", attr::kNormal)), std::vector<std::string>{"CONFIG.BBS"});

  struct Case {
    const char* pattern;
    int code;
  };
  // A file used as a directory fails like a missing one, with 76. An unmapped drive gives 68, and
  // a mapped drive whose directory is absent gives 71.
  const Case cases[] = {
      {"C:\\NODIR\\*.*", 76}, {"NODIR\\*.*", 76}, {"CONFIG.BBS\\*.*", 76}, {"Q:\\*.*", 68}, {"D:\\*.*", 71},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dosCodeOf([&] { env->findFiles(c.pattern, attr::kNormal); }), c.code) << c.pattern;
  }
}

// The pipe and the link to nothing must be left out by both calls, while the link to a real file
// counts as a file.
TEST_F(PosixEnvTest, EntryNamesAreTheNamesFindFilesGivesForEveryEntry) {
  dir.write("C/FILES/Game.zip", "");
  dir.write("C/FILES/.hidden", "");
  dir.write("C/FILES/SUB/INSIDE.TXT", "");
  ::mkfifo(at("C/FILES/PIPE").c_str(), 0600);
  ::symlink(at("C/FILES/Game.zip").c_str(), at("C/FILES/LINK.ZIP").c_str());
  ::symlink(at("C/FILES/GONE").c_str(), at("C/FILES/BROKEN.ZIP").c_str());
  ScopedVariable drives("KBBS_DRIVES", "C=" + at("C") + ";D=" + at("NOT_THERE"));
  std::vector<std::string> names = env->entryNames("c:\\files");
  // Only entryNames is sorted here, as its order is not part of what is checked; findFiles already
  // returns its names sorted.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, namesOf(env->findFiles("C:\\FILES\\*.*", attr::kHidden | attr::kSystem | attr::kDirectory)));
  EXPECT_EQ(names, (std::vector<std::string>{".HIDDEN", "GAME.ZIP", "LINK.ZIP", "SUB"}));
  // The expected code is taken from findFiles rather than written out, so the two calls are held
  // to failing alike for the same place.
  for (const char* missing : {"C:\\NODIR", "C:\\FILES\\GAME.ZIP", "Q:\\", "D:\\"})
    EXPECT_EQ(dosCodeOf([&] { env->entryNames(missing); }),
              dosCodeOf([&] { env->findFiles(std::string(missing) + "\\*.*", attr::kNormal); }))
        << missing;
}

// Places for which other calls throw, such as an unmapped drive or a file used as a directory,
// must come back as a plain false, and so must the empty path.
TEST_F(PosixEnvTest, DirectoryExistsNeverThrows) {
  dir.write("Bbs/FILE.TXT", "");
  ScopedVariable drives("KBBS_DRIVES", "C=" + dir.path());
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {at("Bbs"), true},
      {at("BBS/"), true},
      {dir.path(), true},
      {"C:\\BBS\\", true},
      {"c:\\bbs", true},
      {"C:\\", true},
      {"C:", true},
      {"C:\\BBS\\FILE.TXT", false},
      {"C:\\BBS\\FILE.TXT\\", false},
      {"C:\\NODIR\\", false},
      {"Q:\\", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(env->directoryExists(c.path), c.exists) << c.path;
}

TEST_F(PosixEnvTest, DrivesFollowTheVariableAndNameTheCurrentDirectory) {
  dir.write("c/Bbs/USERS.BBS", "on c");
  dir.write("d/USERS.BBS", "on d");
  ScopedVariable drives("KBBS_DRIVES", "C=" + at("c"));
  auto users = env->open("C:\\BBS\\USERS.BBS", OpenMode::kRead);
  EXPECT_EQ(readAll(*users), "on c");
  users->close();

  ::setenv("KBBS_DRIVES", ("C=" + at("d")).c_str(), 1);
  // The same env object must see the changed variable: C: now leads to another directory, so the
  // map cannot be read once and kept.
  users = env->open("C:\\users.bbs", OpenMode::kRead);
  EXPECT_EQ(readAll(*users), "on d");
  users->close();

  ::setenv("KBBS_DRIVES", ("C=" + at("c")).c_str(), 1);
  {
    ScopedWorkingDirectory inBbs(at("c/Bbs"));
    // Inside a mapped drive the current directory is given as a DOS path in upper case; outside
    // the map, as at D below, it is the host path unchanged.
    EXPECT_EQ(env->currentDirectory(), "C:\\BBS");
    EXPECT_EQ(env->hostPath("USERS.BBS"), at("c/Bbs/USERS.BBS"));
    EXPECT_EQ(env->hostPath("\\NEW.TXT"), at("c/NEW.TXT"));
  }
  {
    ScopedWorkingDirectory inD(at("d"));
    EXPECT_EQ(env->currentDirectory(), at("d"));
  }
}

// With the working directory on no mapped drive, a leading backslash has no drive of its own and
// takes the one named in KBBS. Without a usable KBBS the path is refused rather than read as the
// host's root.
TEST_F(PosixEnvTest, ALeadingBackslashOutsideTheMapIsTheBbsDrivesRootOrNothing) {
  dir.write("c/Bbs/USERS.BBS", "on c");
  dir.write("d/KEEP.TXT", "keep");
  ScopedVariable drives("KBBS_DRIVES", "C=" + at("c"));
  ScopedWorkingDirectory outside(at("d"));
  {
    ScopedVariable bbs("KBBS", "c:\\bbs");
    EXPECT_EQ(env->hostPath("\\NEW.TXT"), at("c/NEW.TXT"));
    EXPECT_TRUE(env->directoryExists("\\"));
    EXPECT_EQ(env->hostPath("KEEP.TXT"), at("d/KEEP.TXT"));  // relative paths stay on the host
  }
  // None of these gives a drive: a host path does not count even though it lies inside C's
  // directory, X is not in the map, and the last is unset.
  for (std::optional<std::string> kbbs : {std::optional<std::string>(at("c/Bbs")), std::optional<std::string>("X:\\BBS"),
                                          std::optional<std::string>()}) {
    ScopedVariable bbs("KBBS", kbbs);
    EXPECT_EQ(dosCodeOf([&] { env->hostPath("\\"); }), 76) << kbbs.value_or("(none)");
    EXPECT_FALSE(env->directoryExists("\\")) << kbbs.value_or("(none)");
    EXPECT_EQ(dosCodeOf([&] { env->open("\\NEW.TXT", OpenMode::kCreate); }), 76);
    EXPECT_EQ(dosCodeOf([&] { env->findFiles("\\*.*", attr::kNormal); }), 76);
    EXPECT_EQ(env->hostPath("/"), "/");  // host paths keep working
  }
}

TEST_F(PosixEnvTest, DriveMapFaultsAreNamed) {
  dir.makeDir("c");
  ScopedVariable drives("KBBS_DRIVES", "C=" + at("c") + ";D=" + at("NOT_THERE"));
  ScopedWorkingDirectory outside(dir.path());
  const struct {
    std::optional<std::string> kbbs;
    const char* path;
    // The exact message expected, or nullopt when the map is not to blame. A missing directory on
    // a sound drive and a plain host path both give nullopt, and a drive letter is reported in
    // upper case even if typed in lower.
    std::optional<std::string> fault;
  } cases[] = {
      {"C:\\BBS", "X:\\BBS", "drive X: is not in KBBS_DRIVES"},
      {"C:\\BBS", "x:", "drive X: is not in KBBS_DRIVES"},
      {"C:\\BBS", "D:\\BBS", "drive D: is mapped to " + at("NOT_THERE") + ", which does not exist"},
      {"C:\\BBS", "C:\\NOT\\HERE", std::nullopt},  // the drive is sound: not the map's fault
      {"C:\\BBS", "\\BBS", std::nullopt},
      {at("c"), "\\BBS",
       std::string("a path beginning with \\ needs the current directory, or KBBS, on a drive of KBBS_DRIVES")},
      {std::nullopt, "/no/such/dir", std::nullopt},
      {std::nullopt, "RELATIVE", std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedVariable bbs("KBBS", c.kbbs);
    EXPECT_EQ(env->driveMapFault(c.path), c.fault) << c.path;
  }
}

TEST_F(PosixEnvTest, MissingDriveDirectoriesAndWorkingDirectoriesFailCleanly) {
  dir.write("KEEP.TXT", "keep");
  dir.makeDir("gone");
  ScopedVariable drives("KBBS_DRIVES", "D=" + at("NOT_THERE"));
  EXPECT_EQ(dosCodeOf([&] { env->open("D:\\USERS.BBS", OpenMode::kRead); }), 71);
  // Creating must fail as reading does: a drive's missing directory is never made on the way.
  EXPECT_EQ(dosCodeOf([&] { env->open("D:\\USERS.BBS", OpenMode::kCreate); }), 71);
  EXPECT_FALSE(env->directoryExists("D:\\"));

  ScopedWorkingDirectory inGone(at("gone"));
  std::filesystem::remove(at("gone"));
  // With the working directory deleted, an absolute path still works, but anything that depends on
  // the working directory gives 76.
  EXPECT_EQ(env->fileLength(at("KEEP.TXT")), 4u);
  EXPECT_EQ(dosCodeOf([&] { env->fileLength("KEEP.TXT"); }), 76);
  EXPECT_EQ(dosCodeOf([&] { env->currentDirectory(); }), 76);
}

TEST_F(PosixEnvTest, MakeDirectoryUsesTheSpelledName) {
  dir.makeDir("Base");
  env->makeDirectory(at("BASE/NewDir"));
  EXPECT_TRUE(dir.exists("Base/NewDir"));
  EXPECT_TRUE(env->directoryExists(at("base/newdir/")));
}

TEST_F(PosixEnvTest, DiskSpaceOfDrivesAndPaths) {
  dir.makeDir("c");
  ScopedVariable drives("KBBS_DRIVES", "C=" + at("c") + ";D=" + at("NOT_THERE"));
  // The path itself need not exist: space is still reported for a missing directory or file as
  // long as its drive or some parent is there. An unmapped drive, or one whose directory is
  // absent, gives no value instead of throwing.
  for (const std::string& path : {std::string("C:"), std::string("C:\\"), std::string("C:\\NO\\SUCH\\DIR"),
                                  dir.path(), at("missing/file.txt")}) {
    std::optional<DiskSpace> space = env->diskSpace(path);
    ASSERT_TRUE(space.has_value()) << path;
    EXPECT_GT(space->totalBytes, 0u) << path;
    EXPECT_LE(space->freeBytes, space->totalBytes) << path;
  }
  EXPECT_FALSE(env->diskSpace("Q:").has_value());
  EXPECT_FALSE(env->diskSpace("D:\\").has_value());
}

TEST_F(PosixEnvTest, ProgramDirEndsInASeparatorOfItsOwnStyle) {
  struct Case {
    const char* home;
    const char* expected;
  };
  // One separator is added only if missing, and it follows the style of the path: a backslash for
  // a drive path, a slash for a host path.
  const Case cases[] = {
      {"/opt/ktool", "/opt/ktool/"},
      {"/opt/ktool/", "/opt/ktool/"},
      {"C:\\KTOOL", "C:\\KTOOL\\"},
      {"C:\\KTOOL\\", "C:\\KTOOL\\"},
  };
  for (const Case& c : cases) {
    ScopedVariable home("KTOOL_HOME", c.home);
    EXPECT_EQ(env->programDir(), c.expected);
  }
  ScopedVariable noHome("KTOOL_HOME", std::nullopt);
  std::string own = env->programDir();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.front(), '/');
  EXPECT_EQ(own.back(), '/');
}

TEST_F(PosixEnvTest, ProcessValues) {
  ScopedVariable set("KTOOL_TEST_VALUE", "C:\\BBS");
  ScopedVariable unset("KTOOL_TEST_UNSET", std::nullopt);
  EXPECT_EQ(env->environmentVariable("KTOOL_TEST_VALUE"), std::optional<std::string>("C:\\BBS"));
  EXPECT_EQ(env->environmentVariable("KTOOL_TEST_UNSET"), std::nullopt);
  EXPECT_GT(env->freeMemory(), 0u);
  DateTime now = env->now();
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}

// A DOS node's append, in a process of its own: open, seek the end, write, close.
pid_t dosNodeAppends(const std::string& path, const char* line) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ::lseek(fd, 0, SEEK_END);
    const ssize_t put = ::write(fd, line, std::strlen(line));
    ::close(fd);
    // _Exit ends the child without running exit handlers or destructors, so it cannot delete the
    // parent's scratch directory or report test results of its own.
    std::_Exit(put > 0 ? 0 : 1);
  }
  return child;
}

// Returns the child's exit status, or -1 if a signal ended it, so neither a failed write nor a
// crash can pass for 0.
int waitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PosixEnvTest, ADosNodeOpeningTheFileWaitsForTheTurnOfAnAppend) {
  dir.write("SYSTEM.LOG", "first\r\n");
  auto file = env->open(at("SYSTEM.LOG"), OpenMode::kAppend);
  ASSERT_TRUE(file->takeTurn());
  const pid_t node = dosNodeAppends(at("SYSTEM.LOG"), "node\r\n");
  ::usleep(50'000);  // the node would have sought the end and written by now
  file->append(std::string_view("ktool\r\n"));
  // The turn must end before the wait below, since the node is held in its open until then and the
  // test would hang. The order of the lines in the file proves that it waited: "ktool" comes
  // before "node" although the node started first.
  file->endTurn();
  EXPECT_EQ(waitFor(node), 0);
  file->close();
  EXPECT_EQ(dir.read("SYSTEM.LOG"), "first\r\nktool\r\nnode\r\n");
}

TEST_F(PosixEnvTest, AFileHeldOpenElsewhereGivesNoTurnAndShowsItsWriter) {
  dir.write("SYSTEM.LOG", "first\r\n");
  const int node = ::open(at("SYSTEM.LOG").c_str(), O_WRONLY);
  auto reader = env->open(at("SYSTEM.LOG"), OpenMode::kRead);
  EXPECT_TRUE(reader->openForWritingElsewhere());
  auto file = env->open(at("SYSTEM.LOG"), OpenMode::kAppend);
  // takeTurn reports that the turn cannot be had by returning false; it neither waits for the
  // other opener nor throws.
  EXPECT_FALSE(file->takeTurn());
  file->close();
  ::close(node);
  // False only now that both writers are closed: the append handle would count as a writer too, so
  // it had to go before this check.
  EXPECT_FALSE(reader->openForWritingElsewhere());
}

}  // namespace
}  // namespace kt
