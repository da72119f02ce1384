/*
 * Checks which configuration line gives a caller's message, with a table of cases, and the exact
 * bytes of the block built around a message.
 */
#include "nodmsg/node_message.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// A caller's own line wins on either side of the default, because the default is held back until
// the lines run out. Among several lines for one name the first wins, because the search returns
// at once.
TEST(NodeMessage, TheCallersOwnLineWinsElseTheFirstDefault) {
  const struct {
    std::vector<std::string> lines;
    const char* caller;
    const char* message;
  } cases[] = {
      {{"DEFAULT,Someone logged on"}, "JOHN SMITH", "Someone logged on"},
      {{"DEFAULT,Someone logged on", "John Smith,John is here, say hello"}, "JOHN SMITH", "John is here, say hello"},
      {{"JOHN SMITH,John is here", "DEFAULT,Someone logged on"}, "JOHN SMITH", "John is here"},
      {{"ann lee,Ann", "JOHN SMITH,John", "JOHN SMITH,Second"}, "JOHN SMITH", "John"},
      {{"default,First default", "DEFAULT,Second default"}, "ANN LEE", "First default"},
      {{"DEFAULT,First default", "DEFAULT,Named"}, "DEFAULT", "Named"},  // a second DEFAULT is a name
      {{"no comma here", "JOHN SMITH"}, "JOHN SMITH", ""},
      {{"JOHN SMITH,John"}, "John Smith", ""},  // the door file's names must be upper case
      {{"DEFAULT,", "ANN LEE,Ann"}, "BOB GRAY", ""},
      {{}, "JOHN SMITH", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseNodeMessage(c.lines, c.caller), c.message) << c.caller;
}

TEST(NodeMessage, TheBlockIsThreeLines) {
  EXPECT_EQ(nodeMessageBlock("John Smith", "2", "John is here"), "/MESSAGE,John Smith,2/\r\nJohn is here\r\n/END/\r\n");
  // The parts are copied untrimmed: an empty sender leaves two commas together, and the spaces
  // around 7 stay.
  EXPECT_EQ(nodeMessageBlock("", " 7 ", "Hi"), "/MESSAGE,, 7 /\r\nHi\r\n/END/\r\n");
}

}  // namespace
}  // namespace kt
