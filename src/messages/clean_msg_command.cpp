// CLEANMSG: strips every "RE:" from the message subjects, rewriting only the
// headers whose subject changed.
#include "app/help.h"
#include "bbsfiles/message_files.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "messages/clean_subject.h"
#include "messages/header_scan.h"
#include "messages/message_commands.h"
#include "messages/record_run_writer.h"

namespace kt {

namespace {
constexpr std::int64_t kMaxBridgedHeaders = 16;
}  // namespace

void cleanMsgCommand(const std::string& arguments) {
  writeHeading("Clean Message Headers");
  if (contains(arguments, "?")) {
    showHelp("cleanmsg");
    return;
  }
  std::string path = messageBaseFile(kMessageHeaderFile);
  if (!fileExists(path)) return;  // no headers: nothing to clean

  auto headers = env().open(path, OpenMode::kReadWrite);
  // Nearby changed headers go out in one write (unchanged ones between them
  // are written back as read), so a base full of replies costs few writes.
  RecordRunWriter changed(*headers, MessageHeaderRecord::kSize, kMaxBridgedHeaders);
  forEachHeader(
      *headers,
      [&](std::int64_t headerIndex, MessageHeaderRecord& header) {
        std::optional<std::string> cleaned = subjectWithoutReplyMarks(header.subjectView());
        if (!cleaned) {
          changed.keep(headerIndex, header.bytes());
          return;
        }
        header.setSubject(*cleaned);
        changed.write(headerIndex, header.bytes());
      },
      [&] { changed.flush(); });
  headers->close();
}

}  // namespace kt
