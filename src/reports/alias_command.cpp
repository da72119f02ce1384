// ALIAS: the display files alias.ans and alias.asc in textPath, listing every
// active user under the alias (or the name) with the last call and the calls.
// Callers see these files: each is written whole under a hidden name and put
// in place only when complete, so a failure leaves the old one.
#include <charconv>

#include "common/file_helpers.h"
#include "common/file_rewrite.h"
#include "common/format.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"
#include "reports/user_base_walk.h"

namespace kt {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

const std::string kTop = "     \xC9" + std::string(65, '\xCD') + "\xBB\r\n" +
                         "     \xBA Name                                 Last Call            Calls \xBA\r\n" +
                         "     \xCC" + std::string(65, '\xCD') + "\xB9\r\n";
const std::string kBottom = "     \xC8" + std::string(65, '\xCD') + "\xBC\r\n";

// Appends the user's line. The calls are right-aligned in four; a wider
// number is written whole after a "%".
void appendAliasLine(std::string& line, const UserRecord& user, const ExtraUserRecord& extra) {
  line.append("     \xBA ");
  const std::string_view alias = extra.aliasChars();
  appendPadded(line, alias.empty() ? user.nameChars() : alias, 37);
  appendPadded(line, user.lastCallDateChars(), 12);
  appendPadded(line, user.lastCallTimeChars(), 10);
  char digits[8];
  const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, user.timesCalled()).ptr - digits);
  if (length > 4) line.append("%");
  appendRightAligned(line, std::string_view(digits, length), 4);
  line.append(" \xBA\r\n");
}

}  // namespace

void aliasCommand(const std::string&) {
  writeHeading("Creating Alias Only List");
  const SystemConfig& config = systemConfig();
  const std::string usersFile = config.bbsDir + kUsersFile;
  const double usersLength = fileExists(usersFile) ? static_cast<double>(env().fileLength(usersFile)) : 0;
  const auto required = static_cast<std::int64_t>(roundedValue(usersLength * 226 / 158 + 700));
  const std::int64_t available = diskSpaceOfPath(config.textPath).freeBytes;
  if (available < required) {
    writeLine("Insufficient disk space." + crlf(1) + "Space available:" + defaultNumberText(available) + crlf(1) +
              "Space required:" + defaultNumberText(required) + crlf(1));
    return;
  }
  FileRewrite ans(config.textPath + "alias.ans", RewriteStamp::kTimeOfWriting);
  FileRewrite asc(config.textPath + "alias.asc", RewriteStamp::kTimeOfWriting);
  // Both files hold the same lines, gathered in blocks and written to each.
  std::string lines = kTop;
  auto writeLines = [&] {
    ans.write(lines);
    asc.write(lines);
    lines.clear();
  };
  walkUserBase(ExtraRecords::kRead, [&](const UserRecord& user, const ExtraUserRecord& extra) {
    if (user.isDeleted()) return;
    appendAliasLine(lines, user, extra);
    if (lines.size() >= kBlockSize) writeLines();
  });
  lines += kBottom;
  writeLines();
  // Both files start on their way to the disk before either is waited for.
  ans.finishWriting();
  asc.finishWriting();
  ans.commit();
  asc.commit();
}

}  // namespace kt
