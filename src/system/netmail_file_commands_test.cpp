/*
 * Runs the file attach and file request commands against a test BBS and compares the screen and
 * the stored netmail files byte for byte. The expected files come from headerBytes and
 * messageBytes, which share no code with the commands, so a layout error cannot cancel itself out.
 * The commands take the lowest free number, and so each loop that creates a message per case
 * removes it again to keep number 1 free. The later tests change the environment underneath: a
 * listing that lags behind the directory, a netmail directory that is not there, and operations
 * that fail one after the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/scoped_current_directory.h"
#include "support/system_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;

// The stored message spelled out byte by byte, apart from the code.
std::string field(const std::string& text, std::size_t width) { return text + '\0' + std::string(width - text.size() - 1, ' '); }
// Low byte first, as the stored header holds its words: 633 is 0x0279 and becomes 0x79, 0x02.
std::string u16(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

// The header of a message from this system (2:280/1 unless another zone is given).
std::string headerBytes(const std::string& subject, int zone, int net, int node, int attribute, int originZone = 2) {
  // The four text fields take 164 bytes and the thirteen words 26, which makes 190. Each text has
  // to be shorter than its field: field() takes the text and its NUL off an unsigned width, which
  // would wrap around.
  return field("KTool v0.44 ", 36) + field("Sysop", 36) + field(subject, 72) + field("21 Dec 93  16:05:09", 20) + u16(0) +
         u16(node) + u16(1) + u16(0) + u16(280) + u16(net) + u16(zone) + u16(originZone) + u16(0) + u16(0) + u16(0) +
         u16(attribute) + u16(0);
}

// An empty intl and a false immediate leave their control lines out, so a case within the zone
// gives just subject, address and attribute.
struct Expected {
  std::string subject;
  int zone, net, node, attribute;
  bool immediate = false;
  std::string intl;  // the routing line's addresses, for a message to another zone
};

// The order of the control lines is part of what is compared: INTL, FLAGS, PID, then a CR alone.
std::string messageBytes(const Expected& m) {
  std::string bytes = headerBytes(m.subject, m.zone, m.net, m.node, m.attribute);
  if (!m.intl.empty()) bytes += "\x01" "INTL " + m.intl + "\r";
  // The literal is split because F is a hex digit: in one piece, \x01F would be read as a single
  // character and the F of FLAGS lost.
  if (m.immediate) bytes += "\x01" "FLAGS IMM\r";
  return bytes + "\x01PID: KTool v0.44 \r\r";
}

// Each test starts with no messages in the netmail directory, a CONFIG.BBS that names this
// directory and a NEWS.ZIP to attach.
class NetmailFileTest : public ::testing::Test {
 protected:
  NetmailFileTest() {
    bbs_.bbs.configBbs.netmailDir = "C:\\NETMAIL";
    writeConfig();
    fixture::makeHostDirs(bbs_.host("C:\\NETMAIL") + "/");
    bbs_.writeOnC("C:\\FILES\\NEWS.ZIP", "zip");
  }
  // A changed field of configBbs has to be written out here before a command runs, or the file
  // still holds the old value.
  void writeConfig() { fixture::writeHostFile(bbs_.toolDir() + "CONFIG.BBS", bbs_.bbs.configBbs.bytes()); }
  std::string netmail(const std::string& name) const { return fixture::readHostFile(bbs_.host("C:\\NETMAIL\\" + name)); }
  // The name is joined to the host directory as given, so its upper or lower case is kept.
  void putNetmail(const std::string& name, const std::string& bytes) const {
    fixture::writeHostFile(bbs_.host("C:\\NETMAIL") + "/" + name, bytes);
  }
  // directory_iterator promises no order, so the names are sorted before a test compares them.
  std::vector<std::string> netmailDirectory() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host("C:\\NETMAIL")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string attachHeading() { return SystemTestBbs::heading("Matrix File Attach"); }
  static std::string requestHeading() { return SystemTestBbs::heading("Matrix File Request"); }

  SystemTestBbs bbs_;
};

// 1 and 3 are taken, while 02.msg does not count as 2 because of its leading zero, so the new
// message becomes 2. Attribute 0x0113 is the attach base 0x0110 with 0x0001 for P and 0x0002 for
// C.
TEST_F(NetmailFileTest, AttachTakesTheLowestFreeNumberAndWritesTheWholeMessage) {
  putNetmail("1.msg", "one");
  putNetmail("3.msg", "three");
  putNetmail("02.msg", "not number 2");
  fileAttachCommand("PC 3:633/100 C:\\FILES\\NEWS.ZIP");
  EXPECT_EQ(bbs_.screen.text(), attachHeading() + "Creating file attach C:\\NETMAIL\\2.MSG\r\n\r\n");
  EXPECT_EQ(netmail("2.msg"), messageBytes({"C:\\FILES\\NEWS.ZIP", 3, 633, 100, 0x0113, false, "3:633/100 2:280/1"}));
  EXPECT_EQ(netmail("1.msg"), "one");
  EXPECT_EQ(netmail("3.msg"), "three");
}

TEST_F(NetmailFileTest, RequestsCarryTheLettersAttributesAndTheNamesUnchanged) {
  const struct {
    const char* arguments;
    Expected message;
  } cases[] = {
      {"X 3:633/100 FILES", {"FILES", 3, 633, 100, 0x0900, false, "3:633/100 2:280/1"}},
      {"C 633/100 NEWS.ZIP_README.TXT", {"NEWS.ZIP README.TXT", 0, 633, 100, 0x0902}},
      {"IDHKPC 100 FILES", {"FILES", 0, 0, 100, 0x0F83, true}},
      {"I 2:280/5 _FILES", {" FILES", 2, 280, 5, 0x0900, true}},
  };
  for (const auto& c : cases) {
    bbs_.screen.clear();
    fileRequestCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), requestHeading() + "Creating file request C:\\NETMAIL\\1.MSG\r\n\r\n") << c.arguments;
    EXPECT_EQ(netmail("1.msg"), messageBytes(c.message)) << c.arguments;
    // Without this the next case would be written to 2.msg, and the check would read the message
    // of the case before.
    std::filesystem::remove(bbs_.host("C:\\NETMAIL\\1.msg"));
  }
}

// This system is 2:280/1. A message to another zone names both addresses in
// its first line, the line mailers route it by; one within the zone, or with
// no zone given, is left as it always was.
TEST_F(NetmailFileTest, AMessageToAnotherZoneBeginsWithTheRoutingLine) {
  const struct {
    const char* arguments;
    std::string bytes;
  } cases[] = {
      {"X 3:633/100 FILES", headerBytes("FILES", 3, 633, 100, 0x0900) + "\x01" "INTL 3:633/100 2:280/1\r\x01PID: KTool v0.44 \r\r"},
      {"IC 1:102/100 FILES", headerBytes("FILES", 1, 102, 100, 0x0902) +
                                 "\x01" "INTL 1:102/100 2:280/1\r\x01" "FLAGS IMM\r\x01PID: KTool v0.44 \r\r"},
      {"I 2:280/5 FILES", headerBytes("FILES", 2, 280, 5, 0x0900) + "\x01" "FLAGS IMM\r\x01PID: KTool v0.44 \r\r"},
      {"X 633/100 FILES", headerBytes("FILES", 0, 633, 100, 0x0900) + "\x01PID: KTool v0.44 \r\r"},
  };
  for (const auto& c : cases) {
    fileRequestCommand(c.arguments);
    EXPECT_EQ(netmail("1.msg"), c.bytes) << c.arguments;
    std::filesystem::remove(bbs_.host("C:\\NETMAIL\\1.msg"));
  }
  // Seen from zone 3, zone 1 is still another zone and the INTL line gives 3:280/1 as the origin,
  // while 3:633/100 now lies within the zone and goes without the line.
  bbs_.bbs.configBbs.zone = 3;
  writeConfig();
  fileAttachCommand("X 1:102/100 C:\\FILES\\NEWS.ZIP");
  EXPECT_EQ(netmail("1.msg"), headerBytes("C:\\FILES\\NEWS.ZIP", 1, 102, 100, 0x0110, 3) +
                                  "\x01" "INTL 1:102/100 3:280/1\r\x01PID: KTool v0.44 \r\r");
  std::filesystem::remove(bbs_.host("C:\\NETMAIL\\1.msg"));
  fileAttachCommand("X 3:633/100 C:\\FILES\\NEWS.ZIP");
  EXPECT_EQ(netmail("1.msg"), headerBytes("C:\\FILES\\NEWS.ZIP", 3, 633, 100, 0x0110, 3) + "\x01PID: KTool v0.44 \r\r");
}

// MY_FILE.ZIP exists with its underscore and keeps it; OUR_FILE.ZIP does not, so the name with a
// blank is used. When neither form exists, the screen shows the one with blanks and no message is
// made.
TEST_F(NetmailFileTest, AttachFindsTheFileAsTypedFirstThenWithBlanks) {
  bbs_.writeOnC("C:\\FILES\\MY_FILE.ZIP", "zip");
  bbs_.writeOnC("C:\\FILES\\OUR FILE.ZIP", "zip");
  const struct {
    const char* word;
    const char* subject;
  } cases[] = {
      {"C:\\FILES\\MY_FILE.ZIP", "C:\\FILES\\MY_FILE.ZIP"},
      {"C:\\FILES\\OUR_FILE.ZIP", "C:\\FILES\\OUR FILE.ZIP"},
  };
  for (const auto& c : cases) {
    fileAttachCommand(std::string("X 2:280/5 ") + c.word);
    EXPECT_EQ(netmail("1.msg"), messageBytes({c.subject, 2, 280, 5, 0x0110})) << c.word;
    std::filesystem::remove(bbs_.host("C:\\NETMAIL\\1.msg"));
  }
  bbs_.screen.clear();
  fileAttachCommand("X 2:280/5 C:\\FILES\\NO_SUCH.ZIP");
  EXPECT_EQ(bbs_.screen.text(), attachHeading() + "Can't find C:\\FILES\\NO SUCH.ZIP\r\n\r\n");
  EXPECT_TRUE(netmailDirectory().empty());
}

// The path is completed but not tidied: ..\NEWS.ZIP typed in C:\FILES\SUB keeps its two dots. A
// leading backslash takes just the drive from the current directory, C: without a backslash takes
// the whole of it, and in the root no second backslash is added.
TEST_F(NetmailFileTest, AttachOfANameWithoutFullPathNamesTheCurrentDirectoryAsTheMailerSeesIt) {
  bbs_.writeOnC("C:\\ROOT.ZIP", "zip");
  bbs_.writeOnC("C:\\FILES\\SUB\\IN.ZIP", "zip");
  const struct {
    const char* directory;
    const char* word;
    const char* subject;
  } cases[] = {
      {"C:\\FILES", "NEWS.ZIP", "C:\\FILES\\NEWS.ZIP"},
      {"C:\\FILES", "news.zip", "C:\\FILES\\news.zip"},  // as typed in the menu: the name is not the mailer's to change
      {"C:\\", "ROOT.ZIP", "C:\\ROOT.ZIP"},
      // The mailer runs in a directory of its own: a relative path would name another file there.
      {"C:\\FILES", "SUB\\IN.ZIP", "C:\\FILES\\SUB\\IN.ZIP"},
      {"C:\\FILES\\SUB", "..\\NEWS.ZIP", "C:\\FILES\\SUB\\..\\NEWS.ZIP"},
      {"C:\\FILES", "\\ROOT.ZIP", "C:\\ROOT.ZIP"},
      {"C:\\FILES", "C:NEWS.ZIP", "C:\\FILES\\NEWS.ZIP"},
      {"C:\\FILES\\SUB", "C:\\FILES\\NEWS.ZIP", "C:\\FILES\\NEWS.ZIP"},
  };
  for (const auto& c : cases) {
    const fixture::ScopedCurrentDirectory current(bbs_.host(c.directory));
    fileAttachCommand(std::string("X 2:280/5 ") + c.word);
    EXPECT_EQ(netmail("1.msg"), messageBytes({c.subject, 2, 280, 5, 0x0110})) << c.word;
    std::filesystem::remove(bbs_.host("C:\\NETMAIL\\1.msg"));
  }
}

TEST_F(NetmailFileTest, ASubjectThatDoesNotFitWithItsNulIsRefused) {
  // 71 characters and their NUL fill the 72 bytes of the subject field exactly.
  const std::string fits(71, 'A');
  fileRequestCommand("X 2:280/5 " + fits);
  EXPECT_EQ(netmail("1.msg"), messageBytes({fits, 2, 280, 5, 0x0900}));
  std::filesystem::remove(bbs_.host("C:\\NETMAIL\\1.msg"));

  const std::string directory = "C:\\" + std::string(50, 'D');
  bbs_.writeOnC(directory + "\\" + std::string(21, 'F'), "x");
  for (const std::string& arguments :
       {"X 2:280/5 " + std::string(72, 'A'), "X 2:280/5 " + directory + "\\" + std::string(21, 'F')}) {
    bbs_.screen.clear();
    const bool attach = arguments.size() > 90;
    attach ? fileAttachCommand(arguments) : fileRequestCommand(arguments);
    EXPECT_EQ(bbs_.screen.text(), (attach ? attachHeading() : requestHeading()) + "Can't create MSG file\r\n\r\n");
    // A refusal must not leave even an empty file, which would hold a number.
    EXPECT_TRUE(netmailDirectory().empty()) << arguments;
  }
}

TEST_F(NetmailFileTest, IncompleteWordsOrABadAddressShowTheHelpAndCreateNothing) {
  const std::string help = SystemTestBbs::helpText("fatt") + SystemTestBbs::helpText("nattr");
  // Missing words and unusable addresses end alike: 70000 does not fit the 16 bits of the header's
  // node word, and 1.5 carries a point number.
  for (const char* arguments : {"", "PC", "PC 3:633/100", "PC 3:633/70000 C:\\FILES\\NEWS.ZIP", "PC 2:280/1.5 C:\\FILES\\NEWS.ZIP"}) {
    bbs_.screen.clear();
    fileAttachCommand(arguments);
    EXPECT_EQ(bbs_.screen.text(), attachHeading() + help) << arguments;
  }
  bbs_.screen.clear();
  fileRequestCommand("X");
  EXPECT_EQ(bbs_.screen.text(), requestHeading() + SystemTestBbs::helpText("freq") + SystemTestBbs::helpText("nattr"));
  EXPECT_TRUE(netmailDirectory().empty());
}

// The mailer writes 1.MSG after the directory was listed: it is kept, and the
// next number is taken.
class ListingWithoutFirstMessage : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  // Every listing hides the name, the second one too, so the refusal of 1.msg stays unexplained.
  // createNextMessageFile bears one such refusal and goes on to 2.
  std::vector<std::string> entryNames(const std::string& directory) override {
    std::vector<std::string> names = FaultInjectingEnv::entryNames(directory);
    std::erase(names, "1.MSG");
    return names;
  }
};

TEST_F(NetmailFileTest, AMessageWrittenMeanwhileUnderTheFreeNumberIsNeverOverwritten) {
  putNetmail("1.MSG", "the mailer's");
  ListingWithoutFirstMessage racing(realEnv());
  // The expected header holds a fixed date, so the replacing environment needs the same clock as
  // the fixture's.
  racing.fixedNow = bbs_.fake.fixedNow;
  const ScopedEnv use(racing);
  fileRequestCommand("X 3:633/100 FILES");
  EXPECT_EQ(bbs_.screen.text(), requestHeading() + "Creating file request C:\\NETMAIL\\2.MSG\r\n\r\n");
  EXPECT_EQ(netmail("1.MSG"), "the mailer's");
  EXPECT_EQ(netmail("2.msg"), messageBytes({"FILES", 3, 633, 100, 0x0900, false, "3:633/100 2:280/1"}));
}

TEST_F(NetmailFileTest, ANetmailDirectoryThatIsBlankOrMissingEndsThroughTheErrorTrap) {
  for (const char* directory : {"", "C:\\NOMAIL"}) {
    bbs_.bbs.configBbs.netmailDir = directory;
    writeConfig();
    // Returning normally is a failure too, which ADD_FAILURE reports; both directories must end in
    // the same error code.
    try {
      fileRequestCommand("X 3:633/100 FILES");
      ADD_FAILURE() << directory;
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 76) << directory;
    }
  }
}

TEST_F(NetmailFileTest, AFailureAtAnyStepLeavesNoMessageOrAWholeOne) {
  putNetmail("1.msg", "one");
  const std::string whole = messageBytes({"C:\\FILES\\NEWS.ZIP", 3, 633, 100, 0x0113, false, "3:633/100 2:280/1"});
  // Round n lets the nth changing operation fail, and the first run that gets through ends the
  // loop. The test therefore needs no count of the steps inside the command.
  for (int n = 1;; ++n) {
    bbs_.fake.failAt(fault_op::kMutating, n);
    bool failed = false;
    try {
      fileAttachCommand("PC 3:633/100 C:\\FILES\\NEWS.ZIP");
    } catch (const DosError&) {
      failed = true;
    }
    // Disarmed before the checks, so that a failure still pending cannot strike later.
    bbs_.fake.reset();
    EXPECT_EQ(netmail("1.msg"), "one") << n;
    if (!failed) {
      EXPECT_EQ(netmail("2.msg"), whole);
      break;
    }
    // A leftover 2.msg would also take its number, and the next round would write 3.msg.
    EXPECT_EQ(netmailDirectory(), std::vector<std::string>{"1.msg"}) << n;
  }
}

}  // namespace
}  // namespace kt
