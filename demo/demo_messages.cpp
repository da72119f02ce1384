// The demo's message base: a few hundred messages on six boards, some from a
// twit and from a node that floods the echo, many replies with "Re:" subjects,
// some deleted already; the boards file that names the boards and the board
// of the new-file announcements; the twit filter
// file and the maintenance notice of the nightly script.
#include <string>
#include <vector>

#include "demo_bbs.h"
#include "support/host_files.h"
#include "support/message_builders.h"
#include "support/system_table_builders.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

struct Board {
  int number;
  const char* name;
  bool echo;  // echomail from other systems: not local, with origin and MSGID
};
const Board kBoards[] = {
    {1, "General Chat", false},   {2, "Sysop Announcements", false}, {3, "Modems & Hardware", false},
    {4, "Programming", false},    {5, "DOS_BBS Echo", true},         {10, "Private Mail", false},
};

const char* const kCast[] = {"John Reese", "Sameen Shaw", "Lionel Fusco", "Joss Carter", "Root Groves",
                             "Grace Hendricks", "Leon Tao", "Zoe Morgan"};
const char* const kTopics[] = {"Welcome aboard", "Best terminal program", "14400 or 28800?", "QBasic question",
                               "File area wishes", "Door game night", "Hard disk crash", "Offline readers",
                               "Turbo Pascal units", "Nodelist problems", "Meeting on Friday", "Yell hours"};
const char* const kTwit = "Spam King";
const char* const kFloodNode = "1:666/13";

// BOARDS.BBS: the boards of the message base, and the board that new-file
// announcements go to (empty until the first one).
std::string boardsFile() {
  BoardsBuilder boards;
  for (const Board& board : kBoards) boards.names[board.number] = board.name;
  boards.names[6] = "New Files";
  return boards.bytes();
}

std::string underscored(std::string text) {
  for (char& c : text)
    if (c == ' ') c = '_';
  return text;
}

std::string twoDigits(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

// A message text with CR line ends, as the BBS stores them.
std::string bodyFor(const std::string& topic, int lines) {
  std::string text = "Hello all,\r";
  for (int i = 0; i < lines; ++i) text += "Some thoughts on " + topic + ", part " + std::to_string(i + 1) + ".\r";
  return text + "\rRegards\r";
}

}  // namespace

void addDemoMessages(DemoBbs& bbs) {
  makeHostDirs(bbs.hostMsgBaseDir);
  MessageBaseBuilder base;
  unsigned seed = 7;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };

  for (int i = 0; i < 320; ++i) {
    const Board& board = kBoards[next(6)];
    const std::string topic = kTopics[next(12)];
    MessageSpec m;
    m.board = board.number;
    m.fromName = next(9) == 0 ? bbs.sysopName : kCast[next(8)];
    m.toName = board.number == 10 ? kCast[next(8)] : "All";
    m.isPrivate = board.number == 10;
    m.subject = topic;
    if (next(100) < 40) m.subject = (next(4) == 0 ? "RE: " : "Re: ") + topic;
    if (next(100) < 8) m.subject = "Re: Re: " + topic;
    m.text = bodyFor(topic, 1 + static_cast<int>(next(12)));
    m.postDate = twoDigits(1 + i / 30) + "-" + twoDigits(1 + next(28)) + "-93";
    m.postTime = twoDigits(8 + static_cast<int>(next(14))) + ":" + twoDigits(static_cast<int>(next(60)));
    m.receivedCount = static_cast<std::uint16_t>(next(20));
    m.attributes = board.echo ? 0 : 0x40;
    if (board.echo) {
      m.zone = 2;
      m.net = static_cast<std::int16_t>(280 + next(5));
      m.node = static_cast<std::int16_t>(1 + next(40));
      if (next(100) < 6) {  // the node that floods the echo
        m.zone = 1;
        m.net = 666;
        m.node = 13;
      }
      m.msgId = std::to_string(m.zone) + ":" + std::to_string(m.net) + "/" + std::to_string(m.node) + " " +
                std::to_string(10000000 + i * 7919);
    }
    if (i % 23 == 5) {  // the twit, on any board
      m.fromName = kTwit;
      m.subject = "MAKE MONEY FAST";
      m.text = "Send $5 to the address below and get rich!\r";
    }
    m.deleted = next(100) < 6;
    base.add(m);
  }
  base.writeTo(bbs.hostMsgBaseDir);
  writeHostFile(bbs.hostBbsDir + "BOARDS.BBS", boardsFile());

  writeHostFile(bbs.hostBbsDir + "TWITS.TXT",
                crlfLines({"; Messages the nightly TWIT removes", std::string("/F") + kTwit,
                           std::string("/O") + kFloodNode, "/SMAKE MONEY FAST"}));
  writeHostFile(bbs.hostBbsDir + "MAINT.TXT",
                crlfLines({"Nightly maintenance done.", "",
                           "The message base was cleaned and the user base checked.", "See you online!"}));

  bbs.nightlyScript.push_back("; Message base: remove the twits' messages, strip \"Re:\" from subjects, tell the callers.");
  bbs.nightlyScript.push_back("TWIT @" + bbs.dosBbsDir + "TWITS.TXT");
  bbs.nightlyScript.push_back("CLEANMSG");
  bbs.nightlyScript.push_back("POST 2 " + bbs.dosBbsDir + "MAINT.TXT All " + underscored(bbs.sysopName) +
                              " Maintenance_done");
}

}  // namespace kt::demo
