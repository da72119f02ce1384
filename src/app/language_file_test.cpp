/*
 * Runs one table of cases against two temporary directories that stand for the tool and the BBS
 * directory. Each case lists the files to create and the expected choice, written as a directory
 * letter plus name or as the error text. Names are expected in upper case even where the file was
 * created in lower case.
 */
#include "app/language_file.h"

#include <gtest/gtest.h>

#include "support/host_files.h"

namespace kt {
namespace {

using fixture::writeHostFile;

class LanguageChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fixture::makeTempDir("ktool-lng-");
    tool_ = root_ + "/TOOL/";
    bbs_ = root_ + "/BBS/";
    fixture::makeHostDirs(tool_);
    fixture::makeHostDirs(bbs_);
  }
  void TearDown() override { fixture::removeHostTree(root_); }
  std::string root_, tool_, bbs_;
};

TEST_F(LanguageChoiceTest, SearchOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // (dir key "T"/"B", name) -> content
    std::string expected;                                     // "T:NAME", "B:NAME" or the error
  } cases[] = {
      {"named, in tool dir", {{"T", "language.ctl"}, {"T", "ENGLISH.LNG"}, {"B", "ENGLISH.LNG"}}, "T:ENGLISH.LNG"},
      {"named, in bbs dir", {{"B", "LANGUAGE.CTL"}, {"B", "english.lng"}}, "B:ENGLISH.LNG"},
      {"named with extension", {{"T", "language.ctl!ENGLISH.LNG"}, {"T", "ENGLISH.LNG"}}, "T:ENGLISH.LNG"},
      {"named, missing", {{"T", "language.ctl"}, {"T", "DEFAULT.LNG"}}, "Can't find ENGLISH.LNG language file."},
      // Wildcards name no file, though a search would find one.
      {"named *", {{"T", "language.ctl!*"}, {"T", "ENGLISH.LNG"}}, "Can't find *.LNG language file."},
      {"named ?", {{"B", "language.ctl!?"}, {"B", "A.LNG"}}, "Can't find ?.LNG language file."},
      {"named *.LNG", {{"T", "language.ctl!*.lng"}, {"B", "ENGLISH.LNG"}}, "Can't find *.LNG language file."},
      {"named ENGL?SH", {{"T", "language.ctl!engl?sh"}, {"T", "ENGLISH.LNG"}}, "Can't find ENGL?SH.LNG language file."},
      {"empty control file", {{"T", "language.ctl!"}, {"B", "DEFAULT.LNG"}, {"T", "ZULU.LNG"}}, "B:DEFAULT.LNG"},
      {"no control file", {{"T", "default.lng"}}, "T:DEFAULT.LNG"},
      {"first *.LNG of tool dir", {{"T", "zulu.lng"}, {"T", "Basque.lng"}, {"B", "AFRIKAANS.LNG"}}, "T:BASQUE.LNG"},
      {"first *.LNG of bbs dir", {{"B", "ZULU.LNG"}, {"B", "german.lng"}}, "B:GERMAN.LNG"},
      {"none", {{"B", "README.TXT"}}, "Can't find any language file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already called SetUp once, so its directories are removed before new ones
    // are made. Without this, files of one case would be found by the next. The framework's own
    // TearDown removes the last pair.
    TearDown();
    SetUp();
    for (const auto& [dirKey, spec] : c.files) {
      std::string name = spec.substr(0, spec.find('!'));
      // "language.ctl!*" means a file language.ctl with the content "*". Without "!" the file gets
      // a default text whose first line names english, which matters just for the control file.
      std::string content = spec.find('!') == std::string::npos ? "english\r\nrest\r\n" : spec.substr(spec.find('!') + 1);
      // "language.ctl!" keeps its empty content, so it tests a control file without lines.
      if (content.size() && content.find('\r') == std::string::npos) content += "\r\n";
      writeHostFile((dirKey == "T" ? tool_ : bbs_) + name, content);
    }
    LanguageChoice choice = chooseLanguageFile(tool_, bbs_);
    // Searching backwards from position 0 can match only at the start, so this tests whether the
    // path begins with the tool directory.
    std::string got = choice.error.empty() ? (choice.path.rfind(tool_, 0) == 0 ? "T:" + choice.path.substr(tool_.size())
                                                                                 : "B:" + choice.path.substr(bbs_.size()))
                                           : choice.error;
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace
}  // namespace kt
