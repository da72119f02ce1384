/*
 * Runs appendTextLines on real files in a scratch directory and compares the whole file
 * afterwards, so a lost, doubled or misplaced byte shows. The environment is a fault injector
 * around the real one, which lets a test make a chosen write or close fail and then look at what
 * takeBack left. The last test needs no faults: it appends from two threads at once.
 */
#include "common/text_append.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>

#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

// useFake takes a reference to fake, so it must be declared after it; members are destroyed in
// reverse order, which ends the scope before the object it refers to.
struct TextAppendTest : testing::Test {
  testing_platform::ScratchDir dir;
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
};

TEST_F(TextAppendTest, NewLinesStartOnALineOfTheirOwn) {
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"ended list", "A.ZIP x\r\n", "A.ZIP x\r\nB.ZIP y\r\n"},
      {"open last line", "A.ZIP x", "A.ZIP x\r\nB.ZIP y\r\n"},
      {"end of file byte", "A.ZIP x\r\n\x1a", "A.ZIP x\r\nB.ZIP y\r\n"},
      {"open line and end of file byte", "A.ZIP x\x1a", "A.ZIP x\r\nB.ZIP y\r\n"},
      {"lone CR", "A.ZIP x\r", "A.ZIP x\r\nB.ZIP y\r\n"},
      {"lone LF", "A.ZIP x\n", "A.ZIP x\nB.ZIP y\r\n"},
      {"empty file", "", "B.ZIP y\r\n"},
      {"only an end of file byte", "\x1a", "B.ZIP y\r\n"},
  };
  // Each case rewrites the same file. With "A.ZIP x" and byte 26 the two-byte tail is "x" and the
  // marker; once the marker is cut off, "x" is left and calls for CR LF. With byte 26 alone the
  // length falls to 0, so nothing goes in front.
  for (const auto& c : cases) {
    dir.write("FILES.BBS", c.before);
    appendTextLines(dir / "FILES.BBS", "B.ZIP y\r\n");
    EXPECT_EQ(dir.read("FILES.BBS"), c.after) << c.what;
  }
}

TEST_F(TextAppendTest, AMissingFileIsCreated) {
  appendTextLines(dir / "FILES.BBS", "B.ZIP y\r\n");
  EXPECT_EQ(dir.read("FILES.BBS"), "B.ZIP y\r\n");
}

TEST_F(TextAppendTest, AFailedAppendPutsBackTheOldBytes) {
  for (const std::string before : {"A.ZIP x\r\n", "A.ZIP x\x1a", "A.ZIP x"}) {
    // A failing close comes after the new bytes were written, so takeBack has to cut off the whole
    // of them, not just a part.
    for (unsigned kind : {fault_op::kWrite, fault_op::kClose}) {
      dir.write("FILES.BBS", before);
      fake.reset();
      fake.failAt(kind, 1);
      EXPECT_THROW(appendTextLines(dir / "FILES.BBS", "B.ZIP y\r\n"), DosError);
      EXPECT_EQ(dir.read("FILES.BBS"), before) << kind;
    }
    dir.write("FILES.BBS", before);
    fake.reset();
    // Room for three bytes stops the append part-way, and takeBack must recognise a mere beginning
    // of the new bytes.
    fake.diskFullAfter(3);
    EXPECT_THROW(appendTextLines(dir / "FILES.BBS", "B.ZIP y\r\n"), DosError);
    // A disk with no byte left cannot take the dropped end marker back; the text stays the same.
    EXPECT_EQ(dir.read("FILES.BBS"), before.back() == '\x1a' ? before.substr(0, before.size() - 1) : before)
        << "disk full";
  }
}

TEST_F(TextAppendTest, ANodeAppendingAtTheSameTimeLosesNothing) {
  dir.write("SYSTEM.LOG", "first\r\n");
  constexpr int kLines = 2000;
  std::thread node([&] {
    for (int i = 0; i < kLines; ++i) {
      // Straight through the system, as another program would (the Env is not shared between threads).
      const std::string line = "node " + std::to_string(i) + "\r\n";
      // Opened without O_CREAT, so the file has to exist before the thread starts. O_APPEND places
      // each write at the end as it is at that moment.
      const int fd = ::open((dir / "SYSTEM.LOG").c_str(), O_WRONLY | O_APPEND);
      ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      ::close(fd);
    }
  });
  for (int i = 0; i < kLines; ++i) appendTextLines(dir / "SYSTEM.LOG", "ktool " + std::to_string(i) + "\r\n");
  node.join();
  std::multiset<std::string> lines;
  const std::string text = dir.read("SYSTEM.LOG");
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a line without its end";
    lines.insert(text.substr(at, end - at));
    at = end + 2;
  }
  // The multiset keeps duplicates, so the total of 4001 (the first line and 2000 from each writer)
  // also catches a line written twice.
  EXPECT_EQ(lines.size(), 1u + 2 * kLines);
  for (int i = 0; i < kLines; ++i) {
    EXPECT_EQ(lines.count("node " + std::to_string(i)), 1u);
    EXPECT_EQ(lines.count("ktool " + std::to_string(i)), 1u);
  }
}

}  // namespace
}  // namespace kt
