/*
 * Settles the directory first, from the argument or from FD, and then derives both file names from
 * the task number. Either missing variable is reported on the output and noted as a refusal before
 * nothing is returned.
 */
#include "system/mailer_files.h"

#include <cmath>

#include "common/command_refusal.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "platform/env.h"

namespace kt {

std::optional<MailerFiles> settleMailerFiles(const std::string& arguments) {
  MailerFiles files;
  if (arguments.empty()) {
    const std::optional<std::string> fd = env().environmentVariable("FD");
    if (!fd || fd->empty()) {
      writeLine("FD environment variable not found." + crlf(2));
      noteRefusal();
      return std::nullopt;
    }
    files.directory = withTrailingSeparator(*fd);
  } else {
    const std::optional<std::string> task = env().environmentVariable("TASK");
    if (!task) {
      writeLine("TASK environment variable not found." + crlf(2));
      noteRefusal();
      return std::nullopt;
    }
    files.directory = withTrailingSeparator(arguments);
    const double value = std::trunc(numericValue(*task));
    // The fraction is already cut, so 2.7 gives task 2. A value of a million or more in size
    // becomes task 0 and so takes the names without a number; the limit also keeps the cast within
    // int.
    files.task = std::fabs(value) < 1e6 ? static_cast<int>(value) : 0;
  }
  if (files.task == 0) {
    files.historyName = "inbound.his";
    files.lastCallName = "lastcall.fd";
  } else {
    files.historyName = "inb" + std::to_string(files.task) + ".his";
    files.lastCallName = "lastc" + std::to_string(files.task) + ".fd";
  }
  return files;
}

}  // namespace kt
