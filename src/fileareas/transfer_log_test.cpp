/*
 * Feeds sample log lines to the entry readers, and short logs to entriesSinceMarker, and compares
 * the names that come back.
 */
#include "fileareas/transfer_log.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// Keeps an entry with an empty name ("<>") apart from a line that is no entry ("none").
std::string shown(const std::optional<std::string>& entry) { return entry ? "<" + *entry + ">" : "none"; }

TEST(TransferLog, EntriesOfEachLog) {
  // In the Bimodem lines, 12 characters and 30 blanks put the path at position 43. A FrontDoor
  // name ends at the first ";" after the pattern, so one standing only before "Sent" does not
  // help. The case of the pattern matters for Portal, where "portal sent-" is not found, but not
  // for FrontDoor, which accepts "rcvd".
  const struct {
    TransferLog log;
    std::string line;
    const char* sent;
    const char* received;
  } cases[] = {
      {TransferLog::kBimodem, "21-12-93 0 S" + std::string(30, ' ') + "c:\\files\\a.zip", "<C:\\FILES\\A.ZIP>", "none"},
      {TransferLog::kBimodem, "21-12-93 0 r" + std::string(30, ' ') + "C:\\IN\\B.ZIP", "none", "<C:\\IN\\B.ZIP>"},
      {TransferLog::kBimodem, "21-12-93 0 S", "<>", "none"},
      {TransferLog::kBimodem, "short", "none", "none"},
      {TransferLog::kFrontDoor, "+ 03:10 XMIT  Sent C:\\FILES\\A.ZIP; 10 cps", "<C:\\FILES\\A.ZIP>", "none"},
      {TransferLog::kFrontDoor, "+ 03:10 XMIT  rcvd c:\\in\\b.zip; 10 cps; more", "none", "<C:\\IN\\B.ZIP>"},
      {TransferLog::kFrontDoor, "+ 03:10 XMIT  Sent C:\\FILES\\A.ZIP", "none", "none"},
      {TransferLog::kFrontDoor, "; Sent C:\\FILES\\A.ZIP", "none", "none"},
      {TransferLog::kFrontDoor, "Sent A.ZIP; Rcvd B.ZIP;", "<A.ZIP>", "<B.ZIP>"},
      {TransferLog::kDBridge, "12/21 03:10 -S: readme.txt, 100 cps", "<README.TXT>", "none"},
      {TransferLog::kDBridge, "12/21 03:10 -R: NEW.ZIP, 10 cps", "none", "<NEW.ZIP>"},
      {TransferLog::kDBridge, "12/21 03:10 -S: README, 100 cps", "none", "none"},  // no "."
      {TransferLog::kPortal, "21 Dec PORTAL Sent-Z C:\\Files\\a.zip", "<C:\\Files\\a.zip>", "none"},
      {TransferLog::kPortal, "21 Dec PORTAL Received-C:\\IN\\B.ZIP", "none", "<C:\\IN\\B.ZIP>"},
      {TransferLog::kPortal, "21 Dec portal sent-Z C:\\A.ZIP", "none", "none"},
      {TransferLog::kKestrel, "12/21 Download-: C:\\Files\\a.zip", "<C:\\Files\\a.zip>", "none"},
      {TransferLog::kKestrel, "12/21 Upload-xyC:\\IN\\B.ZIP", "none", "<C:\\IN\\B.ZIP>"},
      {TransferLog::kKestrel, "12/21 Download-", "<>", "none"},
  };
  // Each line goes to both readers, so a sent line taken for a received one fails too.
  for (const auto& c : cases) {
    EXPECT_EQ(shown(sentEntry(c.log, c.line)), c.sent) << c.line;
    EXPECT_EQ(shown(receivedEntry(c.log, c.line)), c.received) << c.line;
  }
}

TEST(TransferLog, CountingStartsAfterTheLastMarkerLine) {
  // The word is matched with its case, so "fdcount" is no marker. The last real one is "y
  // FdCount", which leaves A.ZIP and B.ZIP uncounted.
  const std::vector<std::string> lines = {"Sent A.ZIP;", "x FdCount", "Sent B.ZIP;", "fdcount is not the word",
                                          "y FdCount", "Sent C.ZIP;", "Rcvd D.ZIP;"};
  TransferEntries entries = entriesSinceMarker(TransferLog::kFrontDoor, lines);
  EXPECT_EQ(entries.sent, std::vector<std::string>{"C.ZIP"});
  EXPECT_EQ(entries.received, std::vector<std::string>{"D.ZIP"});
  // Without a marker, counting starts at the first line.
  EXPECT_EQ(entriesSinceMarker(TransferLog::kFrontDoor, {"Sent A.ZIP;", "Sent B.ZIP;"}).sent,
            (std::vector<std::string>{"A.ZIP", "B.ZIP"}));
}

}  // namespace
}  // namespace kt
