// The demo BBS's system files: the callers log with local, mail and modem
// calls, the FrontDoor mailer's directory with its history and last caller,
// stored netmail, the BBS's system log with log-ons, log-offs and lost
// carriers behind an old check marker, the lost-carrier message template, and
// the nightly lines that keep them.
#include <string>
#include <vector>

#include "bbsfiles/stored_message_files.h"
#include "common/format.h"
#include "demo_bbs.h"
#include "demo_dates.h"
#include "support/caller_builders.h"
#include "support/host_files.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

// Several calls must agree with writeSystemLog: Joss Carter 18:02 to 18:30, Lionel Fusco 23:50 to
// 00:05 and John Reese 00:40 to 01:05, with the same baud rates. Two calls run past midnight, so
// their end is smaller than their start and the date is that of the start; 23:50 to 00:05 is 15
// minutes. Baud 0 marks the local calls that HIDELOCAL is there for.
void writeCallersLog(const DemoBbs& bbs, const DateTime& today) {
  const std::string yesterday = dateDaysAgo(today, 1), todayText = dateDaysAgo(today, 0);
  // The qualifier is needed: a plain call would find only the function of the same name in this
  // unnamed namespace, which hides the one from fixture.
  fixture::writeCallersLog(
      bbs.hostBbsDir,
      {// Calls of the last century still stand at the top of the log.
       CallerRecordBuilder("Arthur Claypool").city("Boston").line(1).baud(2400).call("12-30-99", "22:10", "22:41"),
       CallerRecordBuilder("Harold Finch").city("New York").line(1).baud(0).call("12-31-99", "23:50", "00:10"),
       CallerRecordBuilder("Joss Carter").city("Queens").line(2).baud(14400).call(yesterday, "18:02", "18:30"),
       CallerRecordBuilder("Harold Finch").city("New York").line(1).baud(0).call(yesterday, "20:00", "20:15"),
       CallerRecordBuilder("Fido Mailer 2:280/17 (Mail)").city("Utrecht").line(2).baud(9600).call(yesterday, "03:10",
                                                                                                   "03:12"),
       CallerRecordBuilder("Lionel Fusco").city("Brooklyn").line(3).baud(28800).call(yesterday, "23:50", "00:05"),
       CallerRecordBuilder("John Reese").city("New York").line(2).extraByte(3).baud(33600).call(todayText, "00:40",
                                                                                                "01:05")});
}

// Low byte first: 280 is 0x0118 and becomes 18 01. The braces build a string of exactly two
// characters, so s16(0) gives two zero bytes and not an empty string. Bits above the sixteenth are
// dropped.
std::string s16(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }
// A length byte, the text, then spaces up to the fixed width: "Utrecht" in 38 characters is the
// byte 7, 7 letters and 31 spaces, 39 bytes in all. The text must not be longer than the width, or
// the subtraction wraps round and the string constructor throws.
std::string pstring(const std::string& text, std::size_t characters) {
  return std::string(1, static_cast<char>(text.size())) + text + std::string(characters - text.size(), ' ');
}

// One record of FrontDoor's inbound history, field by field.
std::string historyRecord(const DateTime& when, const std::string& name, const std::string& city, int minutes) {
  // A record is always 102 bytes, with no separator, so a field of another width would shift all
  // that follows. The time is that of the end of the call: Joss Carter's record says 18:30 and 28
  // minutes, for the call that the callers log starts at 18:02.
  return s16(when.year) + s16(when.month) + s16(when.day) + s16(when.hour) + s16(when.minute) + s16(0) + s16(2) +
         s16(280) + s16(17) + s16(0) + pstring(name, 30) + pstring(city, 38) + s16(minutes) + std::string(8, '\0') +
         s16(0);
}

void writeMailerDirectory(const DemoBbs& bbs, const DateTime& today) {
  // This is C:\FD to the BBS, the path that main exports as FD; the two must stay the same.
  const std::string fd = bbs.hostRoot + "/FD/";
  makeHostDirs(fd + "INBOUND");
  writeHostFile(fd + "inbound.his", historyRecord(daysBefore(today, 2, 3, 5), "Fido Mailer 2:280/17", "Utrecht", 2) +
                                        historyRecord(daysBefore(today, 1, 18, 30), "Joss Carter (BBS)", "Queens", 28));
  // The mailer's last caller: a mail call, which FDCALLERS would log.
  const DateTime call = daysBefore(today, 0, 2, 15);
  // Seconds since the start of 1970, which fit 32 signed bits until January 2038.
  const std::int32_t seconds = static_cast<std::int32_t>(secondsBetween(DateTime{1970, 1, 1, 0, 0, 0}, call));
  writeHostFile(fd + "lastcall.fd", std::string(mailerLastCall("Bear Valley 2:280/9", "Amersfoort", seconds).bytes()));
}

// A file request that the mailer has not sent yet, as FREQ writes one.
void writeNetmail(const DemoBbs& bbs, const DateTime& today) {
  StoredMessageHeader header;
  header.setFromName("KTool v0.44 ");
  header.setToName("Sysop");
  // In a file request the subject names the wanted file.
  header.setSubject("NODEDIFF.A51");
  // Nineteen characters with the two spaces, which leaves one byte for the closing zero in the
  // 20-byte date field of a stored message.
  header.setDateTime(formatDate(daysBefore(today, 1, 22, 0, 14), "dd mmm yy  hh:mm:ss"));
  header.setDestinationNode(17);
  header.setDestinationNet(280);
  header.setDestinationZone(2);
  header.setOriginNode(5);
  header.setOriginNet(280);
  header.setOriginZone(2);
  // Local (0x0100) plus file request (0x0800). The sent bit, 0x0008, is clear, so the request
  // still counts as waiting.
  header.setAttribute(0x0900);
  // The byte \x01 opens a control line. The escape ends there only because P is not a hex digit.
  writeHostFile(bbs.hostBbsDir + "NETMAIL/1.MSG", std::string(header.bytes()) + "\x01PID: KTool v0.44 \r\r");
}

void writeSystemLog(const DemoBbs& bbs, const DateTime& today) {
  const auto at = [&](int daysAgo, const char* time) {
    return formatDate(daysBefore(today, daysAgo), "dd-mmm-yy") + " " + time + "  ";
  };
  std::vector<std::string> lines = {
      at(60, "21:00") + "Samantha Groves online at 14400 baud",
      at(60, "21:20") + "Samantha Groves offline, Carrier lost",
      at(45, "04:10") + "KBBS Utilities Lost Carrier Check",
      at(3, "19:00") + "Joss Carter online at 14400 baud",
      at(3, "19:25") + "Joss Carter offline, normal log-off",
      at(2, "22:05") + "Jason Greenfield online at 2400 baud",
      at(2, "22:07") + "Jason Greenfield downloaded BLUEWAVE.ZIP",
      at(2, "22:31") + "Jason Greenfield offline, Carrier lost",
      at(1, "18:02") + "Joss Carter online at 14400 baud",
      at(1, "18:30") + "Joss Carter offline, normal log-off",
      at(1, "23:50") + "Lionel Fusco online at 28800 baud",
      at(0, "00:05") + "Lionel Fusco offline, Carrier lost",
      at(0, "00:40") + "John Reese online at 33600 baud",
      at(0, "01:05") + "John Reese offline, normal log-off",
  };
  std::string log;
  for (const std::string& line : lines) log += line + "\r\n";
  writeHostFile(bbs.hostRoot + "/LOGS/SYSTEM.LOG", log);
}

}  // namespace

void addDemoSystemFiles(DemoBbs& bbs) {
  // The clock is read once and handed on, so that a run across midnight cannot give the logs
  // different days.
  const DateTime today = env().now();
  writeCallersLog(bbs, today);
  writeMailerDirectory(bbs, today);
  writeNetmail(bbs, today);
  makeHostDirs(bbs.hostRoot + "/LOGS");
  writeSystemLog(bbs, today);
  // The spaces after the two control codes matter: without the first, \x04 and the a of "at" would
  // be read as the single character 0x4A.
  writeHostFile(bbs.hostProgramDir + "CARRIER.TXT",
                crlfLines({"Your call of \x04 at \x14 ended with a lost carrier.",
                           "Please log off with G next time: your time and downloads are then counted right.",
                           "", "Thanks for calling " + bbs.systemName + "!"}));
  // TRIMLOG comes last, so the lost-carrier check and report run on the log before it is cut. The
  // report's CARRIER.TXT goes to the TEMP directory and leaves the template of the same name
  // alone.
  bbs.nightlyScript.insert(
      bbs.nightlyScript.end(),
      {"; System files: tell the callers who lost their carrier, give local calls a baud rate, hand the last",
       "; call to the mailer, report the lost carriers and keep a month of the system log.",
       "LOSTCARRIER C:\\LOGS\\SYSTEM.LOG C:\\KTOOL\\CARRIER.TXT 1", "HIDELOCAL 2400", "CALLERS",
       "CARRIERREPORT 10 > C:\\BBS\\TEMP\\CARRIER.TXT", "TRIMLOG C:\\LOGS\\SYSTEM.LOG 30"});
}

}  // namespace kt::demo
