/*
 * Checks the text form of a count record from both sides: a record full of awkward values must
 * come back equal, and texts that are damaged or of another kind must give nothing.
 */
#include "fileareas/count_record.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(CountRecordTest, ARecordReadsBackAsWrittenWhateverItsBytes) {
  // The second name holds both the escape sign and the separator and is written "50%25%09OFF.ZIP";
  // the empty last name must survive as a field of its own.
  const auto shared = std::make_shared<const SentNames>(SentNames{"A.ZIP", "50%\tOFF.ZIP", ""});
  const auto single = std::make_shared<const SentNames>(SentNames{"GAMES12.ZIP"});
  CountRecord record;
  record.log = "C:\\LOGS\\MAILER.LOG";
  // Too large for 32 bits, so a narrower length would show.
  record.logLength = 123456789012;
  record.logEnd = "\r\x1a";
  record.marker = "\r\n# 16:05:09  2 files sent\r\n\x1a";
  record.style = CounterStyle{'[', ']', 2};
  // The first list names `shared` twice around `single`, which tests both the order of passes and
  // the reuse of a sequence; -7 tests a CRC with the top bit set.
  record.lists = {{"C:\\FILES\\A\\FILES.BBS", "C:\\FILES\\A\\.FILES.BBS.1.count", 42, -7, {shared, single, shared}},
                  {"C:\\FILES\\B\\FILES.BBS", "C:\\FILES\\B\\.FILES.BBS.1.count", 0, 0x7FFFFFFF, {shared}}};
  const std::string text = countRecordText(record);
  // Each sequence of names is written once, however many passes share it.
  EXPECT_EQ(text.find("names\tA.ZIP"), text.rfind("names\tA.ZIP"));
  EXPECT_EQ(text.find('\r'), std::string::npos);

  const std::optional<CountRecord> back = parseCountRecord(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->log, record.log);
  EXPECT_EQ(back->logLength, record.logLength);
  EXPECT_EQ(back->logEnd, record.logEnd);
  EXPECT_EQ(back->marker, record.marker);
  EXPECT_EQ(back->style.open, '[');
  EXPECT_EQ(back->style.close, ']');
  EXPECT_EQ(back->style.width, 2);
  ASSERT_EQ(back->lists.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back->lists[i].path, record.lists[i].path);
    EXPECT_EQ(back->lists[i].newFile, record.lists[i].newFile);
    EXPECT_EQ(back->lists[i].readLength, record.lists[i].readLength);
    EXPECT_EQ(back->lists[i].readCrc, record.lists[i].readCrc);
    ASSERT_EQ(back->lists[i].passes.size(), record.lists[i].passes.size());
    // Passes are compared by content, since parsing builds new sequences at other addresses.
    for (std::size_t p = 0; p < record.lists[i].passes.size(); ++p)
      EXPECT_EQ(*back->lists[i].passes[p], *record.lists[i].passes[p]);
  }
}

TEST(CountRecordTest, OtherTextsAreNoRecord) {
  // In turn: no heading, another heading, no marker or style, a length that is no number, an
  // escape cut short, and a pass that names sequence 0 when there is none.
  for (const char* text : {"", "ktool rewrite\nend\n", "ktool download count\nlog\tA\t1\t\n",
                           "ktool download count\nlog\tA\tx\t\nmarker\tm\nstyle\t[\t]\t2\n",
                           "ktool download count\nlog\tA\t1\t\nmarker\t%4\nstyle\t[\t]\t2\n",
                           "ktool download count\nlog\tA\t1\t\nmarker\tm\nstyle\t[\t]\t2\nlist\tL\tN\t1\t0\npasses\t0\n"})
    EXPECT_FALSE(parseCountRecord(text)) << text;
}

}  // namespace
}  // namespace kt
