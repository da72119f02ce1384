// CLEANMSG: strips every "RE:" from the message subjects, rewriting only the
// headers whose subject changed.
#include "common/help.h"
#include "bbsfiles/message_files.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "messages/changed_record_spans.h"
#include "messages/clean_subject.h"
#include "messages/header_scan.h"
#include "messages/message_base_lock.h"
#include "messages/message_commands.h"

namespace kt {

void cleanMsgCommand(const std::string& arguments) {
  writeHeading("Clean Message Headers");
  if (contains(arguments, "?")) {
    showHelp("cleanmsg");
    return;
  }
  auto lock = lockMessageBase();
  std::string path = messageBaseFile(kMessageHeaderFile);
  if (!fileExists(path)) return;  // no headers: nothing to clean

  auto headers = env().open(path, OpenMode::kReadWrite);
  // A changed subject is written into the header in the buffer of the read;
  // nearby changed headers go out of it in one write (the unchanged ones
  // between them as read), so a base full of replies costs few writes.
  ChangedRecordSpans changed(*headers, MessageHeaderRecord::kSize, kMaxBridgedHeaders);
  std::string cleaned;  // one buffer for every subject
  forEachHeader(
      *headers,
      [&](std::int64_t headerIndex, MessageHeaderRecord& header) {
        const std::string_view subject = header.subjectView();
        if (!mayHoldReplyMark(subject) || !removeReplyMarks(subject, cleaned)) return;
        header.setSubject(cleaned);
        changed.changed(headerIndex);
      },
      [&](std::int64_t first, std::string_view records) { changed.writeFrom(first, records); });
  headers->close();
}

}  // namespace kt
