/*
 * Checks how PString fields are read from configuration files: each case writes a small temporary
 * file and compares the text read back with the expected text, covering length bytes that are
 * exact, too large or zero.
 */
#include "bbsfiles/config_files.h"

#include <gtest/gtest.h>

#include "support/config_builders.h"
#include "support/host_files.h"
#include "support/temp_bbs.h"

namespace kt {
namespace {

using namespace fixture;

// A PString field of 16 bytes at offset 4: the length byte, then the bytes as stored.
TEST(ConfigFields, APStringEndsAtItsLengthOrAtANulInside) {
  struct Case {
    std::string stored;  // length byte and text
    std::string read;
  };
  // The length byte is a separate literal because a hex escape would swallow the following C as a
  // digit. Length 15 counts the 14 characters and the NUL, which must be dropped.
  const std::string nulPadded = std::string("\x0F") + "C:\\BBS\\NETMAIL" + std::string(1, '\0');
  for (const Case& c : {Case{std::string("\x0E") + "C:\\BBS\\NETMAIL", "C:\\BBS\\NETMAIL"},
                        Case{nulPadded, "C:\\BBS\\NETMAIL"},
                        Case{std::string("\xFF") + "C:\\BBS\\NETMAIL" + std::string(1, '\0'), "C:\\BBS\\NETMAIL"},
                        Case{std::string("\x0A") + "C:\\" + std::string(1, '\0') + "BBS\\NET", "C:\\"},
                        Case{std::string("\x05") + std::string(5, '\0'), ""},
                        Case{std::string("\xFF") + "0123456789ABCDEF", "0123456789ABCDE"},
                        Case{std::string("\x03") + "BBSJUNK", "BBS"}}) {
    SCOPED_TRACE(c.read);
    TempBbs bbs;
    const std::string file = bbs.path("FIELDS.BBS");
    std::string bytes = "head" + c.stored;
    // Four bytes follow the field, so the F of the 16-digit case lands outside it and must not be
    // read.
    bytes.resize(4 + 16 + 4, '\0');
    writeHostFile(file, bytes);
    EXPECT_EQ(readPStringField(file, 4, 16), c.read);
  }
}

// The buffer starts zeroed, so the length byte is 0.
TEST(ConfigFields, AFieldBeyondTheEndOfTheFileReadsAsEmpty) {
  TempBbs bbs;
  const std::string file = bbs.path("SHORT.BBS");
  writeHostFile(file, "abc");
  EXPECT_EQ(readPStringField(file, 10, 16), "");
}

}  // namespace
}  // namespace kt
