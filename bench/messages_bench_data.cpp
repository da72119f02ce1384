// Builds a BBS with a large message base for timing the message commands:
//   messages_bench_data ROOT [MESSAGES]
// ROOT/BBS/ gets CONFIG.BBS, KCONFIG.BBS (message base ROOT/BBS/MSGBASE),
// ENGLISH.LNG and LANGUAGE.CTL; ROOT/BBS/MSGBASE/ the five message files;
// ROOT/TMP/ the temporary directory; ROOT/post.txt a text to post. Message and
// block numbers are 16-bit: the base holds at most 65,000 messages, in 65,000
// blocks or fewer, so that a few hundred more can still be posted.
//
// Of every 100 messages: 2 come from "Twit Spammer", 2 carry a MSGID of 1:666/13,
// 35 have subjects that begin with "Re: ", 5 are deleted already.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/config_builders.h"
#include "support/host_files.h"
#include "support/seeded_random.h"
#include "support/message_builders.h"

namespace {

using namespace kt::fixture;

// The data of every run is the same.
class Random : public SeededRandom {
 public:
  Random() : SeededRandom(12345) {}
};

const char* const kFirstNames[] = {"John", "Mary", "Peter", "Linda", "James", "Susan", "Robert", "Karen",
                                   "Michael", "Nancy", "David", "Betty", "Richard", "Helen", "Joseph", "Sandra"};
const char* const kLastNames[] = {"Smith", "Jones", "Miller", "Davis", "Wilson", "Moore", "Taylor", "Anderson",
                                  "Thomas", "Jackson", "White", "Harris", "Martin", "Clark", "Lewis", "Walker"};
const char* const kTopics[] = {"Modem settings", "Best offline reader", "Door games", "Upload ratio",
                               "New file areas", "Echomail rules", "Local meeting", "Hard disk prices",
                               "QWK packets", "ANSI art contest", "Sysop chat", "Nodelist update"};

std::string hex8(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

std::string messageText(Random& random, int blocks) {
  // One block holds 255 bytes; the MSGID line takes up to 30 of them.
  std::size_t length = blocks == 1 ? 80 + random.below(140) : 300 + random.below(150);
  std::string text;
  while (text.size() < length) text += "This is a line of message text for the benchmark base.\r";
  text.resize(length);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ROOT [MESSAGES]\n", argv[0]);
    return 2;
  }
  std::string root = argv[1];
  long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 60000;
  if (count < 0 || count > 65000) {
    std::fprintf(stderr, "MESSAGES must lie within 0..65000\n");
    return 2;
  }

  std::string bbsDir = root + "/BBS/";
  for (const char* dir : {"TEXT/", "MSGBASE/", "COMMON/"}) makeHostDirs(bbsDir + dir);
  makeHostDirs(root + "/TMP/");

  // ROOT is drive C, as the BBS's own machine sees it (the benchmark script
  // maps it with KBBS_DRIVES): the configuration holds DOS paths.
  ConfigBbsBuilder config;
  config.textPath = "C:\\BBS\\TEXT";
  config.sysopName = "Harold Finch";
  config.systemName = "Benchmark BBS";
  KConfigBuilder kconfig;
  kconfig.msgBasePath = "C:\\BBS\\MSGBASE";
  kconfig.commonPath = "C:\\BBS\\COMMON";
  LanguageFileBuilder language;
  writeHostFile(bbsDir + "CONFIG.BBS", config.bytes());
  writeHostFile(bbsDir + "KCONFIG.BBS", kconfig.bytes());
  writeHostFile(bbsDir + "ENGLISH.LNG", language.bytes());
  writeHostFile(bbsDir + "LANGUAGE.CTL", "ENGLISH\r\n");
  writeHostFile(root + "/post.txt", "Nightly maintenance done.\r\nThe message base was cleaned.\r\n");

  // Two-block messages only while the blocks stay within 65,000 in all.
  long spareBlocks = 65000 - count;
  Random random;
  MessageBaseBuilder base;
  for (long i = 0; i < count; ++i) {
    MessageSpec m;
    std::uint32_t roll = random.below(100);
    m.board = 1 + static_cast<int>(random.below(40));
    m.fromName = std::string(kFirstNames[random.below(16)]) + " " + kLastNames[random.below(16)];
    if (roll < 2) m.fromName = "Twit Spammer";
    m.toName = random.below(4) == 0 ? std::string(kFirstNames[random.below(16)]) + " " + kLastNames[random.below(16)]
                                    : "All";
    m.subject = kTopics[random.below(12)];
    if (random.below(100) < 35) m.subject = (random.below(5) == 0 ? "RE: " : "Re: ") + m.subject;
    m.zone = 2;
    m.net = static_cast<std::int16_t>(280 + random.below(20));
    m.node = static_cast<std::int16_t>(1 + random.below(500));
    m.msgId = std::to_string(m.zone) + ":" + std::to_string(m.net) + "/" + std::to_string(m.node) + " " + hex8(random.next());
    if (roll >= 2 && roll < 4) m.msgId = "1:666/13 " + hex8(random.next());
    m.deleted = random.below(100) < 5;
    int blocks = spareBlocks > 0 && random.below(10) == 0 ? 2 : 1;
    if (blocks == 2) --spareBlocks;
    m.text = messageText(random, blocks);
    base.add(m);
  }
  base.writeTo(bbsDir + "MSGBASE/");
  std::printf("%ld messages, %zu blocks in %s\n", count, base.textBytes().size() / 256, (bbsDir + "MSGBASE").c_str());
  return 0;
}
