/*
 * Feeds argument texts to parseHurlRequest, without disk or area table: one table of accepted
 * forms with the parts expected from each, and one list of texts that must give no request.
 */
#include "fileareas/hurl_request.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(HurlRequest, ReadsTheKeysTheItemsAndTheSortWord) {
  // The third case is trimmed, loses SORT and the blanks before it, and leaves GAMES after the
  // last blank as the destination.
  const struct {
    const char* argument;
    const char* source;
    std::vector<std::string> items;
    const char* destination;
    bool sort;
  } cases[] = {
      {"UPLOADS\\GAMES12.ZIP *.GIF GAMES SORT", "UPLOADS", {"GAMES12.ZIP", "*.GIF"}, "GAMES", true},
      {"UPLOADS\\A.ZIP GAMES", "UPLOADS", {"A.ZIP"}, "GAMES", false},
      {"  UPLOADS\\A.ZIP  GAMES   SORT  ", "UPLOADS", {"A.ZIP"}, "GAMES", true},
      {"UPLOADS\\   A.ZIP    B.ZIP GAMES", "UPLOADS", {"A.ZIP", "B.ZIP"}, "GAMES", false},
      // SORT is a word of its own, not the end of a key.
      {"UPLOADS\\A.ZIP RESORT", "UPLOADS", {"A.ZIP"}, "RESORT", false},
      {"UPLOADS\\A.ZIP DEST\\GAMES", "UPLOADS", {"A.ZIP"}, "DEST\\GAMES", false},
  };
  for (const auto& c : cases) {
    std::optional<HurlRequest> request = parseHurlRequest(c.argument);
    // Stops the test here, as the checks below read through the optional.
    ASSERT_TRUE(request) << c.argument;
    EXPECT_EQ(request->sourceKey, c.source) << c.argument;
    EXPECT_EQ(request->items, c.items) << c.argument;
    EXPECT_EQ(request->destinationKey, c.destination) << c.argument;
    EXPECT_EQ(request->sort, c.sort) << c.argument;
  }
}

TEST(HurlRequest, ArgumentsOfAnyOtherFormAreRefused) {
  // With SORT taken off, UPLOADS\A.ZIP SORT has no destination left. In FILES\UPLOADS\A.ZIP the
  // key ends at the first backslash, so the item is UPLOADS\A.ZIP, a path.
  for (const char* argument : {"", "   ", "SORT", "UPLOADS", "UPLOADS\\A.ZIP", "UPLOADS\\A.ZIP SORT", "A.ZIP GAMES",
                               "\\A.ZIP GAMES", "UPLOADS\\ GAMES", "UPLOADS\\    GAMES SORT", "UPLOADS\\..\\A.ZIP GAMES",
                               // an item with a directory or drive in it names no file of the area
                               "FILES\\UPLOADS\\A.ZIP GAMES",
                               "UPLOADS\\C:A.ZIP GAMES", "UPLOADS\\A.ZIP /ETC/X GAMES"}) {
    EXPECT_FALSE(parseHurlRequest(argument)) << argument;
  }
}

}  // namespace
}  // namespace kt
