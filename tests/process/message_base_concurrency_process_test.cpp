// Runs of ktool started together on one BBS take turns over the message base:
// every post is there, and the base is what the same commands run one after
// the other (in the order the posts landed) leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "process/ktool_process.h"
#include "support/host_files.h"
#include "support/message_base_invariants.h"
#include "support/message_builders.h"

namespace kt::fixture {
namespace {

constexpr std::size_t kHeader = 187;

// Some spam among many messages, so that a TWIT's scan takes a while.
MessageBaseBuilder busyBase() {
  MessageBaseBuilder base;
  for (int i = 0; i < 20000; ++i) base.add({.board = i % 7 + 1, .fromName = i % 50 == 0 ? "Spammer" : "Carol"});
  return base;
}

class Bbs {
 public:
  Bbs() {
    busyBase().writeTo(bbs_.msgBaseDir());
    environment_ = ktoolEnvironment(bbs_, bbs_.root());
  }
  std::vector<std::string> post(int k) const {
    const std::string file = bbs_.tempDir() + "POST" + std::to_string(k) + ".TXT";
    writeHostFile(file, "Posting number " + std::to_string(k) + ".\r\n");
    return {"POST", std::to_string(k % 5 + 1), file, "All", "Node_" + std::to_string(k), "Post_" + std::to_string(k)};
  }
  ProcessResult run(const std::vector<std::string>& arguments) const {
    return runKtool(arguments, environment_, bbs_.root());
  }
  // Runs them all at once; every run must end well.
  void runTogether(const std::vector<std::vector<std::string>>& commands) const {
    std::vector<ProcessResult> results(commands.size());
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < commands.size(); ++i)
      runs.emplace_back([&, i] { results[i] = run(commands[i]); });
    for (std::thread& t : runs) t.join();
    for (const ProcessResult& r : results) EXPECT_EQ(r.exitStatus, 0) << r.output << r.errors;
  }
  std::string file(const char* name) const { return readHostFile(bbs_.msgBaseDir() + name); }
  // The five files, the headers without the time and date they were posted at.
  std::string baseWithoutPostTimes() const {
    std::string headers = file(kHostHeaderFile);
    for (std::size_t at = 0; at + kHeader <= headers.size(); at += kHeader)
      std::fill(headers.begin() + static_cast<long>(at) + 27, headers.begin() + static_cast<long>(at) + 42, '\0');
    return file(kHostInfoFile) + "|" + file(kHostIndexFile) + "|" + headers + "|" + file(kHostTextFile) + "|" +
           file(kHostAddresseeFile);
  }
  // The posts' numbers in the order their headers stand, after the first `from` headers.
  std::vector<int> postOrder(std::size_t from) const {
    std::vector<int> order;
    const std::string headers = file(kHostHeaderFile);
    for (std::size_t at = from * kHeader; at + kHeader <= headers.size(); at += kHeader) {
      const std::string subject = headers.substr(at + 115, static_cast<unsigned char>(headers[at + 114]));
      order.push_back(subject.rfind("Post ", 0) == 0 ? std::stoi(subject.substr(5)) : -1);
    }
    return order;
  }
  std::string dir() const { return bbs_.msgBaseDir(); }

 private:
  TempBbs bbs_;
  std::map<std::string, std::string> environment_;
};

void expectPostsInSomeOrder(const Bbs& together, std::vector<int> order, int posts, bool withTwit) {
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all;
  for (int k = 0; k < posts; ++k) all.push_back(k);
  ASSERT_EQ(sorted, all) << "every post there once";
  Bbs serial;
  if (withTwit) serial.run({"TWIT", "/FSPAMMER"});
  for (int k : order) serial.run(serial.post(k));
  EXPECT_EQ(together.baseWithoutPostTimes(), serial.baseWithoutPostTimes());
}

TEST(MessageBaseConcurrency, EightPostsAtOnceAllLandWhole) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Bbs bbs;
    std::vector<std::vector<std::string>> commands;
    for (int k = 0; k < 8; ++k) commands.push_back(bbs.post(k));
    bbs.runTogether(commands);
    EXPECT_EQ(messageBaseFaultText(bbs.dir()), "");
    expectPostsInSomeOrder(bbs, bbs.postOrder(busyBase().size()), 8, false);
  }
}

TEST(MessageBaseConcurrency, ATwitAndFourPostsAtOnceTakeTurns) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Bbs bbs;
    std::vector<std::vector<std::string>> commands = {{"TWIT", "/FSPAMMER"}};
    for (int k = 0; k < 4; ++k) commands.push_back(bbs.post(k));
    bbs.runTogether(commands);
    EXPECT_EQ(messageBaseFaultText(bbs.dir()), "");
    expectPostsInSomeOrder(bbs, bbs.postOrder(busyBase().size()), 4, true);
  }
}

}  // namespace
}  // namespace kt::fixture
