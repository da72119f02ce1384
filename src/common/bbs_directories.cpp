/*
 * Settles the BBS directory first and the tool directory second, because the second falls back on
 * the first. The existence checks use the path with its separator, while the callbacks get the
 * variable's value as it was set.
 */
#include "common/bbs_directories.h"

#include "common/output_channel.h"
#include "common/path_text.h"
#include "platform/env.h"

namespace kt {

namespace {

// An unset variable and one set to nothing both come back empty, so one test covers both.
std::string variable(const char* name) { return env().environmentVariable(name).value_or(""); }

}  // namespace

BbsDirectories findBbsDirectories(const std::function<void(const std::string& message, const std::string& path)>& fail,
                                  const std::function<void(const std::string& path)>& noteMissing) {
  BbsDirectories dirs;
  const std::string kbbs = variable("KBBS");
  if (kbbs.empty()) fail("KBBS environment variable not found.", "");
  dirs.bbsDir = withTrailingSeparator(kbbs);
  if (!env().directoryExists(dirs.bbsDir)) fail(kbbs + " directory not found.", kbbs);

  dirs.toolDir = dirs.bbsDir;
  const std::string ktool = variable("KTOOL");
  if (!ktool.empty()) {
    const std::string toolDir = withTrailingSeparator(ktool);
    if (env().directoryExists(toolDir)) {
      dirs.toolDir = toolDir;
    } else {
      writeLine(ktool + " directory not found.  Using " + dirs.bbsDir + crlf(2));
      noteMissing(ktool);
    }
  }
  return dirs;
}

}  // namespace kt
