/*
 * Checks subjectWithoutReplyMarks against two tables of subjects: those that hold a mark, and
 * those that must give nullopt.
 */
#include "messages/clean_subject.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(SubjectWithoutReplyMarks, CutsEveryReWhereverItStands) {
  struct Case {
    const char* subject;
    const char* cleaned;
  };
  // In "PRE:RE: x" the first cut joins "P" to "RE: x", and the mark this forms is cut in turn,
  // leaving "Px". "Re:" gives an empty string, not nullopt.
  for (Case c : {Case{"Re: Re: Meeting", "Meeting"}, Case{"SCORE: 3", "SCO3"}, Case{"RE:RE:x", "x"},
                 Case{"re:   spaced", "spaced"}, Case{"Fwd: Re: news", "Fwd: news"}, Case{"Re:", ""},
                 Case{"rE: mixed", "mixed"}, Case{"PRE:RE: x", "Px"},
                 Case{"Time: 10:00 and 12:30 Re: x", "Time: 10:00 and 12:30 x"},
                 Case{"A long subject, then re: at the end: RE:", "A long subject, then at the end: "}}) {
    SCOPED_TRACE(c.subject);
    EXPECT_EQ(subjectWithoutReplyMarks(c.subject), std::optional<std::string>(c.cleaned));
  }
}

TEST(SubjectWithoutReplyMarks, LeavesOtherSubjectsAlone) {
  // A colon alone is no mark: in "R E: apart" the blank parts the letters.
  for (const char* subject : {"Hello", "Time: 10:00", "Re Meeting", "R E: apart", "", "A long subject with no mark at all: none"}) {
    SCOPED_TRACE(subject);
    EXPECT_EQ(subjectWithoutReplyMarks(subject), std::nullopt);
  }
}

}  // namespace
}  // namespace kt
