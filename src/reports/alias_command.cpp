// ALIAS: the display files alias.ans and alias.asc in textPath, listing every
// active user under the alias (or the name) with the last call and the calls.
// Callers see these files: each is written whole under a hidden name and put
// in place only when complete, so a failure leaves the old one.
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

const std::string kTop = "     \xC9" + std::string(65, '\xCD') + "\xBB\r\n" +
                         "     \xBA Name                                 Last Call            Calls \xBA\r\n" +
                         "     \xCC" + std::string(65, '\xCD') + "\xB9\r\n";
const std::string kBottom = "     \xC8" + std::string(65, '\xCD') + "\xBC\r\n";

// The user's line, built in `line`. The calls are right-aligned in four; a
// wider number is written whole after a "%".
void buildAliasLine(std::string& line, const UserRecord& user, const ExtraUserRecord& extra) {
  line.assign("     \xBA ");
  const std::string_view alias = extra.aliasChars();
  appendPadded(line, alias.empty() ? user.nameChars() : alias, 37);
  appendPadded(line, user.lastCallDate(), 12);
  appendPadded(line, user.lastCallTime(), 10);
  const std::string calls = std::to_string(user.timesCalled());
  if (calls.size() > 4) {
    line.append("%").append(calls);
  } else {
    appendRightAligned(line, calls, 4);
  }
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
  ans.write(kTop);
  asc.write(kTop);
  std::string line;
  walkUserBase(ExtraRecords::kRead, [&](const UserRecord& user, const ExtraUserRecord& extra) {
    if (user.isDeleted()) return;
    buildAliasLine(line, user, extra);
    ans.write(line);
    asc.write(line);
  });
  ans.write(kBottom);
  asc.write(kBottom);
  // Both files start on their way to the disk before either is waited for.
  ans.finishWriting();
  asc.finishWriting();
  ans.commit();
  asc.commit();
}

}  // namespace kt
