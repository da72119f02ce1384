/*
 * Gives each LOSTCARRIER test a BBS of its own and the exact bytes to hold the result against. A
 * test writes the log at kLog and, where user records matter, calls writeUsers; run then executes
 * the command and hands back the screen text. posted and expectMessages state what should stand on
 * the screen and in the message base, while log reads the log file back. The expected base comes
 * from the same builder that wrote the empty one.
 */
#pragma once
// For the tests of LOSTCARRIER: the system test BBS with the notice template
// C:\KTOOL\CARRIER.TXT, an empty message base, the log C:\LOGS\SYSTEM.LOG
// (written by each test) and the notices and marker spelled out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsfiles/message_files.h"
#include "support/message_base_invariants.h"
#include "support/message_builders.h"
#include "support/system_test_bbs.h"
#include "support/user_builders.h"
#include "system/system_commands.h"

namespace kt {

class LostCarrierTest : public ::testing::Test {
 protected:
  using SystemTestBbs = fixture::SystemTestBbs;
  using UserRecordBuilder = fixture::UserRecordBuilder;

  static inline const std::string kLog = "C:\\LOGS\\SYSTEM.LOG";
  static inline const std::string kTemplate = "C:\\KTOOL\\CARRIER.TXT";
  // Built from the two paths above, so it must stay below them: these members are initialized in
  // the order of their definitions. The last word is the board, the 7 that posted and notice
  // expect.
  static inline const std::string kArguments = kLog + " " + kTemplate + " 7";
  static inline const std::string kMarker = "21-Dec-93 16:05  KBBS Utilities Lost Carrier Check\r\n";
  // The bytes 0x04 and 0x14 hold the places of the date and the time; notice spells out the same
  // text with both filled in, so the two must change together.
  static inline const std::string kTemplateText =
      "Your call of \x04 at \x14 ended without a log-off.\r\nPlease log off with G.\r\n";
  // Two lost carriers behind the marker of an earlier check (and one in front).
  static inline const std::string kTwoLostCarriers = fixture::crlfLines({
      "19-Dec-93 09:00  Old Caller online at 2400 baud",
      "19-Dec-93 09:10  Old Caller offline, Carrier lost",
      "19-Dec-93 10:00  KBBS Utilities Lost Carrier Check",
      "20-Dec-93 10:00  Ann Lee online at 2400 baud",
      "20-Dec-93 10:20  Ann Lee offline, Carrier lost",
      "20-Dec-93 11:00  Bob Gray online at 14400 baud",
      "20-Dec-93 11:30  Bob Gray offline",
      "20-Dec-93 12:00  Cy Young online at 9600 baud",
      "20-Dec-93 12:15  Cy Young offline, Carrier lost",
  });

  static UserRecordBuilder withCount(const std::string& name, std::int16_t count) {
    return UserRecordBuilder(name).lostCarriers(count);
  }

  // Runs after bbs_ is constructed, so its directories can be written to here.
  LostCarrierTest() {
    bbs_.writeOnC(kTemplate, kTemplateText);
    fixture::MessageBaseBuilder().writeTo(bbs_.bbs.msgBaseDir());
  }
  // The records go into the file in the order of the vector.
  void writeUsers(const std::vector<UserRecordBuilder>& users) {
    std::vector<UserRecord> records;
    for (const auto& u : users) records.push_back(u.build());
    fixture::writeHostFile(usersPath(), fixture::recordFileBytes(records));
  }
  std::string usersPath() const { return bbs_.bbs.bbsDir() + "USERS.BBS"; }
  std::string log() const { return fixture::readHostFile(bbs_.host(kLog)); }
  std::string messageFile(const char* name) const { return fixture::readHostFile(bbs_.bbs.msgBaseDir() + name); }
  std::string run(const std::string& arguments = kArguments) {
    // Cleared first, so that a second run in one test returns its own output alone.
    bbs_.screen.clear();
    lostCarrierCommand(arguments);
    return bbs_.screen.text();
  }
  // The screen lines of one lost carrier and its post.
  std::string posted(const std::string& when, const std::string& caller) const {
    return when + " " + caller + "\r\n\r\n" + SystemTestBbs::heading("Post Message") + "Posting " +
           bbs_.bbs.tempDir() + "ktool.tmp to board 7\r\n\r\n\r\n";
  }
  // In kTwoLostCarriers the walk begins behind the third line, so the lost carriers found are Ann
  // Lee's of 20-Dec-93 10:20 and Cy Young's of 20-Dec-93 12:15. The date and time passed here are
  // those of the log-off line, whereas the post date and time are the moment of the check, as in
  // kMarker.
  static fixture::MessageSpec notice(const std::string& caller, const std::string& date, const std::string& time,
                                     const std::string& sysop = "Sysop") {
    return {.board = 7,
            .toName = caller.substr(0, 35),
            .fromName = sysop,
            .subject = "Carrier Lost",
            .text = "\x01PID: KTool v0.44 \rYour call of " + date + " at " + time +
                    " ended without a log-off.\r\nPlease log off with G.\r\n\r\n--- KTool v0.44 \r\n",
            .zone = 0,
            .net = 0,
            .node = 0,
            .attributes = 0x60,
            .isPrivate = true,
            .postDate = "12-21-93",
            .postTime = "16:05"};
  }
  // The files are compared byte for byte, so the messages must be given in the order they were
  // posted.
  void expectMessages(const std::vector<fixture::MessageSpec>& messages) const {
    fixture::MessageBaseBuilder base;
    base.lowest = 0;  // as the base started: posting leaves the lowest number
    for (const auto& m : messages) base.add(m);
    EXPECT_EQ(messageFile(fixture::kHostHeaderFile), base.headerBytes());
    EXPECT_EQ(messageFile(fixture::kHostTextFile), base.textBytes());
    EXPECT_EQ(messageFile(fixture::kHostAddresseeFile), base.addresseeBytes());
    EXPECT_EQ(messageFile(fixture::kHostIndexFile), base.indexBytes());
    EXPECT_EQ(messageFile(fixture::kHostInfoFile), base.infoBytes());
    // Checks the written base by itself as well, apart from the comparison with the builder's
    // bytes.
    EXPECT_EQ(fixture::messageBaseFaultText(bbs_.bbs.msgBaseDir()), "");
  }

  SystemTestBbs bbs_;
};

}  // namespace kt
