/*
 * Runs real /bin/sh children through the FedProgram service and checks feeding, early stopping and
 * exit statuses. The scripts set the timing: one waits for a file before reading, one exits
 * without reading, one copies its input out. Files a child wrote are compared after finish(),
 * which closes the input and waits for the child.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fed_program.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

using testing_platform::ScratchDir;

// Everything of `bytes`, waiting as long as it takes.
void feedAll(FedProgram& program, std::string_view bytes) {
  while (!bytes.empty() && !program.stoppedReading()) bytes.remove_prefix(program.feed(bytes, 1000));
}

TEST(FedProgram, TakesNoMoreThanOnePageAheadOfAReaderThatWaitsAndThenEverythingInOrder) {
  ScratchDir dir;
  // The reader starts reading only once the file "go" is there.
  std::unique_ptr<FedProgram> program = realService<ProgramFeeds>().start(
      {"/bin/sh", "-c", "while [ ! -e \"$1/go\" ]; do sleep 0.01; done; cat > \"$1/got\"; exit 3", "sh", dir.path()});
  ASSERT_TRUE(program);
  std::string bytes;
  // 228,890 bytes in all, far more than the pipe holds, and numbered so that a lost or swapped
  // piece shows.
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  const std::size_t taken = program->feed(bytes, 0);
  EXPECT_EQ(taken, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) << "one page";
  EXPECT_EQ(program->feed(std::string_view(bytes).substr(taken), 0), 0u) << "the pipe is full";
  EXPECT_EQ(program->feed(std::string_view(bytes).substr(taken), 20), 0u) << "and stays full";
  dir.write("go", "");
  feedAll(*program, std::string_view(bytes).substr(taken));
  EXPECT_FALSE(program->stoppedReading());
  EXPECT_EQ(program->finish(), 3);
  EXPECT_EQ(dir.read("got"), bytes);
}

TEST(FedProgram, AReaderThatEndsEarlyStopsTheFeedingAndThisProgramGoesOn) {
  std::unique_ptr<FedProgram> program = realService<ProgramFeeds>().start({"/bin/sh", "-c", "exit 4"});
  ASSERT_TRUE(program);
  // A mebibyte cannot fit in the pipe, so a write must meet the closed reading end; feed() then
  // drops the input and the loop ends.
  feedAll(*program, std::string(1 << 20, 'x'));
  EXPECT_TRUE(program->stoppedReading());
  EXPECT_EQ(program->feed("more", 0), 0u);
  EXPECT_EQ(program->finish(), 4);
  // The child was already waited for, so this returns the status kept from the first call.
  EXPECT_EQ(program->finish(), 4);
}

TEST(FedProgram, ItsOutputGoesToStandardErrorAndAProgramThatCannotStartGivesNothing) {
  ScratchDir dir;
  EXPECT_FALSE(realService<ProgramFeeds>().start({"ktool-no-such-program"}));
  EXPECT_FALSE(realService<ProgramFeeds>().start({}));
  // Standard error of this test run goes to a file for the moment.
  const int savedStderr = ::dup(STDERR_FILENO);
  // The open below does not create the file, so it has to exist first.
  dir.write("stderr", "");
  const int file = ::open((dir / "stderr").c_str(), O_WRONLY);
  ::dup2(file, STDERR_FILENO);
  {
    // cat ends when finish() closes the input, so the note comes after the printed line.
    std::unique_ptr<FedProgram> program = realService<ProgramFeeds>().start({"/bin/sh", "-c", "cat; echo note >&2"});
    ASSERT_TRUE(program);
    feedAll(*program, "printed\n");
    EXPECT_EQ(program->finish(), 0);
  }
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);
  ::close(file);
  EXPECT_EQ(dir.read("stderr"), "printed\nnote\n");
}

}  // namespace
}  // namespace kt
