/*
 * Pins the exact blanks and letter case of the three argument builders by comparing whole strings
 * made from literal field values.
 */
#include "menu/menu_item.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// Gives each text an empty label and a width of 40; the builders read neither, just the value.
std::vector<FormField> values(std::vector<std::string> texts) {
  std::vector<FormField> fields;
  for (std::string& text : texts) fields.push_back({"", 40, std::move(text)});
  return fields;
}

TEST(MenuArguments, FieldsAreJoinedWithOneBlankEachAsTheirUseSays) {
  // The empty middle value still gets its separator, so two blanks stand between 10 and 30.
  EXPECT_EQ(joinedArguments(values({"10", "", "30"}), {}), "10  30");
  EXPECT_EQ(joinedArguments(values({"1", "c:\\my file.txt", "All Users", "Sys Op", "New files"}),
                            {kAsTyped, kAsTyped, kBlanksAsUnderscores, kBlanksAsUnderscores, kBlanksAsUnderscores}),
            "1 c:\\my file.txt All_Users Sys_Op New_files");
  // The first value has both flags combined; the second keeps its blank.
  EXPECT_EQ(joinedArguments(values({"joe user", "c:\\a b", "my desc"}),
                            {kUpperCase | kBlanksAsUnderscores, kUpperCase, kBlanksAsUnderscores}),
            "JOE_USER C:\\A B my_desc");
}

TEST(MenuArguments, FindUsersLeavesOutTheEmptyPartsButKeepsTheirBlanks) {
  EXPECT_EQ(findUsersArgumentText(values({"10", "a", "not"})), "/S10 /FA NOT");
  EXPECT_EQ(findUsersArgumentText(values({"", "3", ""})), " /F3 ");
  EXPECT_EQ(findUsersArgumentText(values({"", "", ""})), "  ");
}

TEST(MenuArguments, HurlUpperCasesAndDropsTrailingBlanks) {
  EXPECT_EQ(hurlArgumentText(values({"uploads\\a.zip  ", "games "})), "UPLOADS\\A.ZIP GAMES");
}

}  // namespace
}  // namespace kt
