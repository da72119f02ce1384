#pragma once
// For tests only (uses GoogleTest). A test BBS for the message commands: a TempBbs installed as the process-wide
// configuration, a fixed clock (21 Dec 1993 16:05:09), the screen captured,
// and short hands for the message base files.
#include <string>

#include <gtest/gtest.h>

#include "common/output_channel.h"
#include "common/text.h"
#include "platform/fault_env.h"
#include "support/host_files.h"
#include "support/message_builders.h"
#include "support/temp_bbs.h"

namespace kt::fixture {

struct MessageTestBbs {
  MessageTestBbs() {
    bbs.install();
    fake.fixedNow = DateTime{1993, 12, 21, 16, 5, 9};
  }

  // The host file of a message base file: the upper-case name the BBS uses, or
  // the lower-case one this system gives a file it creates.
  std::string file(const char* hostName) const {
    std::string upper = bbs.msgBaseDir() + hostName;
    std::string lower = bbs.msgBaseDir() + toLower(hostName);
    return !hostFileExists(upper) && hostFileExists(lower) ? lower : upper;
  }
  std::string read(const char* hostName) const { return readHostFile(file(hostName)); }
  void write(const char* hostName, std::string_view bytes) const { writeHostFile(file(hostName), bytes); }

  // The five files exactly as `base` builds them.
  void expectBase(const MessageBaseBuilder& base) const {
    EXPECT_EQ(read(kHostInfoFile), base.infoBytes()) << kHostInfoFile;
    EXPECT_EQ(read(kHostIndexFile), base.indexBytes()) << kHostIndexFile;
    EXPECT_EQ(read(kHostHeaderFile), base.headerBytes()) << kHostHeaderFile;
    EXPECT_EQ(read(kHostTextFile), base.textBytes()) << kHostTextFile;
    EXPECT_EQ(read(kHostAddresseeFile), base.addresseeBytes()) << kHostAddresseeFile;
  }
  // All five files (or their absence) in one text, to prove that nothing changed.
  std::string allFiles() const {
    std::string all;
    for (const char* name : {kHostInfoFile, kHostIndexFile, kHostHeaderFile, kHostTextFile, kHostAddresseeFile})
      all += std::string(name) + "=" + (hostFileExists(file(name)) ? read(name) : "<missing>") + "\n";
    return all;
  }

  TempBbs bbs;
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
  ScreenCapture screen;
};

}  // namespace kt::fixture
