// CLEANMSG: strips every "RE:" from the message subjects, rewriting only the
// headers whose subject changed, and in them only the subject.
#include "common/help.h"
#include "bbsfiles/message_files.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "messages/clean_subject.h"
#include "messages/header_scan.h"
#include "messages/message_base_changes.h"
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

  // Every cleaned subject is decided first, its changed bytes held; then all
  // of them are written in one step through the base's write-ahead copy, so
  // that no power failure leaves a header with a new length over its old text.
  auto headers = env().open(path, OpenMode::kRead);
  InPlaceChanges changes;
  std::string cleaned;  // one buffer for every subject
  forEachHeader(*headers, [&](std::int64_t headerIndex, MessageHeaderRecord& header) {
    const std::string_view subject = header.subjectView();
    if (!mayHoldReplyMark(subject) || !removeReplyMarks(subject, cleaned)) return;
    constexpr std::size_t kField = MessageHeaderRecord::kSubjectOffset, kWidth = MessageHeaderRecord::kSubjectWidth + 1;
    char before[kWidth];
    header.bytes().copy(before, kWidth, kField);
    header.setSubject(cleaned);
    const auto offset = static_cast<std::uint64_t>(headerIndex) * MessageHeaderRecord::kSize + kField;
    changes.addDifferences(path, offset, std::string_view(before, kWidth), header.bytes().substr(kField, kWidth));
  });
  headers->close();
  changeMessageBase(changes);
}

}  // namespace kt
