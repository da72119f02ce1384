#include "system/netmail_message_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/system_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kNetmail = "C:\\NETMAIL\\";

// Creates are refused as "already exists" (as for a path that names the
// directory itself) while the listing shows no such name.
class RefusingEveryName : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    if (mode != OpenMode::kCreateNew) return FaultInjectingEnv::open(path, mode);
    ++creates;
    throw DosError(dos_error::kFileAlreadyExists, path);
  }
  int creates = 0;
};

// The first listing misses the messages the mailer wrote just after it.
class FirstListingEarly : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  std::vector<std::string> entryNames(const std::string& directory) override {
    if (listings++ == 0) return {};
    return FaultInjectingEnv::entryNames(directory);
  }
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    creates += mode == OpenMode::kCreateNew ? 1 : 0;
    return FaultInjectingEnv::open(path, mode);
  }
  int listings = 0;
  int creates = 0;
};

class NetmailMessageFile : public ::testing::Test {
 protected:
  NetmailMessageFile() {
    makeHostDirs(bbs_.host(kNetmail));
    for (const char* name : {"1.MSG", "2.MSG", "3.MSG"}) bbs_.writeOnC(kNetmail + name, "mail");
  }
  SystemTestBbs bbs_;
};

TEST_F(NetmailMessageFile, ADirectoryRefusingEveryNameEndsTheSearchAtTheSecondUnlistedName) {
  RefusingEveryName refusing(realEnv());
  const ScopedEnv use(refusing);
  try {
    createNextMessageFile(kNetmail);
    ADD_FAILURE() << "no refusal";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kFileAlreadyExists);
    EXPECT_EQ(std::string(error.what()), kNetmail + "5.msg");
  }
  EXPECT_EQ(refusing.creates, 2);
}

TEST_F(NetmailMessageFile, NamesMadeSinceTheListingArePassedOverAfterOneRefusal) {
  FirstListingEarly early(realEnv());
  const ScopedEnv use(early);
  std::optional<NewMessageFile> created = createNextMessageFile(kNetmail);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->path, kNetmail + "4.msg");
  created->file->close();
  EXPECT_EQ(early.creates, 2);
  EXPECT_EQ(early.listings, 2);
}

// CONFIG.BBS's netmail directory with a length byte that covers NUL padding:
// the message is made in the directory the text names, as with no padding.
TEST_F(NetmailMessageFile, ANulPaddedNetmailDirectoryIsTheDirectoryBeforeTheNul) {
  auto request = [&](const std::string& netmailDir) {
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host(kNetmail))) std::filesystem::remove(entry);
    bbs_.bbs.configBbs.netmailDir = netmailDir;
    writeHostFile(bbs_.toolDir() + "CONFIG.BBS", bbs_.bbs.configBbs.bytes());
    bbs_.screen.clear();
    fileRequestCommand("X 3:633/100 FILES");
    return bbs_.screen.text() + readHostFile(bbs_.host(kNetmail + "1.msg"));
  };
  const std::string plain = request("C:\\NETMAIL");
  EXPECT_EQ(plain.substr(0, plain.find("1.MSG") + 5),
            SystemTestBbs::heading("Matrix File Request") + "Creating file request C:\\NETMAIL\\1.MSG");
  EXPECT_EQ(request("C:\\NETMAIL" + std::string(20, '\0')), plain);
  EXPECT_EQ(request("C:\\NETMAIL" + std::string(1, '\0') + "JUNK"), plain);
}

}  // namespace
}  // namespace kt
