// INFO: call, transfer and user totals, the last caller, the message base
// figures and the files online, after checking that the files it reads are
// there and of their proper sizes.
#include <optional>

#include "bbsfiles/message_files.h"
#include "bbsfiles/system_table_files.h"
#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fileareas/area_table.h"
#include "reports/files_online.h"
#include "reports/report_commands.h"
#include "reports/user_base_totals.h"

namespace kt {

namespace {

// The directory is joined to the name as it stands, so it must end in a separator.
struct CheckedFile {
  std::string directory;
  const char* name;  // as opened
  const char* shownName;
};

// The first of the files that is missing, with its message.
std::optional<std::string> firstMissing(std::initializer_list<CheckedFile> files) {
  // The order of the list decides which file is named when several are missing.
  for (const CheckedFile& file : files)
    if (!fileExists(file.directory + file.name)) return file.directory + file.shownName + " not found.";
  return std::nullopt;
}

// The zero defaults are what the report shows when the record can't be read.
struct MessageFigures {
  std::uint16_t lowest = 0, highest = 0, active = 0;
};

// A short MSGINFO.BBS is reported and read as zero figures.
MessageFigures readMessageFigures(const std::string& path) {
  auto file = env().open(path, OpenMode::kRead);
  std::uint64_t length = file->length();
  MessageFigures figures;
  // Only a file shorter than one record is refused; of a longer one the first record is used.
  // Unlike the size faults of the other files, this one doesn't end the report.
  if (length < MessageInfoRecord::kSize) {
    writeLine(systemConfig().msgBasePath + "MSGINFO.BBS Incorrect Format." + crlf(1));
    writeLine("Length:" + defaultNumberText(static_cast<std::int64_t>(length)) + crlf(2));
  } else {
    std::string raw(MessageInfoRecord::kSize, '\0');
    file->readAt(0, raw.data(), raw.size());
    const MessageInfoRecord info(raw);
    figures = {info.lowestMessage(), info.highestMessage(), info.activeMessages()};
  }
  file->close();
  return figures;
}

// The stored "mm-dd-yy" as day, month, year: "12-21-93" -> "21-12-93".
std::string dayFirst(const std::string& date) {
  // The guard matters because substr throws when the start lies past the end; with it, an empty or
  // short date yields whatever parts it has.
  auto part = [&](std::size_t at, std::size_t count) { return at < date.size() ? date.substr(at, count) : ""; };
  return part(3, 3) + part(0, 3) + part(6, 2);
}

void line(std::string_view label, const std::string& value) { writeLine(std::string(label) + value + crlf(1)); }

}  // namespace

// Each check writes its message and returns, so no figures appear after a fault. Existence is
// checked for all four files before any size, since the lengths and contents are read directly
// afterwards.
void infoCommand(const std::string&) {
  writeHeading("System Information");
  const SystemConfig& config = systemConfig();
  if (auto missing = firstMissing({{config.bbsDir, kSystemInfoFile, "SYSINFO.BBS"},
                                   {config.bbsDir, kUsersFile, "USERS.BBS"},
                                   {config.bbsDir, kExtraUsersFile, "KUSERS.BBS"},
                                   {config.msgBasePath, kMessageInfoFile, "MSGINFO.BBS"}})) {
    writeLine(*missing + crlf(1));
    return;
  }
  const std::string sysinfoFile = config.bbsDir + kSystemInfoFile;
  const std::string usersFile = config.bbsDir + kUsersFile;
  const std::string extrasFile = config.bbsDir + kExtraUsersFile;
  const std::uint64_t extrasLength = env().fileLength(extrasFile);
  // This file must be exactly one record long, while the two user files may hold any whole number
  // of records, none included: 0 leaves no remainder, and the totals are then zero.
  if (env().fileLength(sysinfoFile) != SystemInfoRecord::kSize) {
    writeLine(config.bbsDir + "SYSINFO.BBS Incorrect Format." + crlf(1));
    return;
  }
  if (env().fileLength(usersFile) % UserRecord::kSize != 0) {
    writeLine(config.bbsDir + "USERS.BBS Incorrect Format." + crlf(1));
    return;
  }
  if (extrasLength % ExtraUserRecord::kSize != 0) {
    writeLine(config.bbsDir + "KUSERS.BBS Incorrect Format." + crlf(1));
    return;
  }

  const SystemInfoRecord sysinfo(readWholeFile(sysinfoFile));
  const std::string lastCaller = sysinfo.lastCaller();
  // The number of extra records is the bound for the index each user holds. Today's date is passed
  // in the "mm-dd-yy" form of the stored call dates, so that the two can be compared.
  const UserBaseTotals users =
      totalUserBase(usersFile, extrasFile, static_cast<std::int64_t>(extrasLength / ExtraUserRecord::kSize), lastCaller,
                    formatDate(env().now(), "mm-dd-yy"));
  // The totals gathered up to the bad index are dropped rather than shown.
  if (users.extraOutsideFile) {
    writeLine("Extra User Record Pointer Pointing Outside Of KUSERS.BBS" + crlf(1));
    return;
  }
  // Both this and the loading of the area table can write messages of their own, so they run
  // before the first line of figures.
  const MessageFigures messages = readMessageFigures(config.msgBasePath + kMessageInfoFile);
  const FilesOnline files = filesOnline(loadAreaTable());

  // defaultNumberText puts a blank before the number and formatNumber does not, so the labels used
  // with the latter end in one blank more to keep the values aligned.
  line("Total Calls:       ", defaultNumberText(users.calls));
  line("Calls Today:       ", defaultNumberText(users.callsToday));
  line("Total Downloads:   ", defaultNumberText(users.downloads));
  line("Downloads KB's:     ", formatNumber(users.downloadKB, "#,###,###0"));
  line("Total Uploads:     ", defaultNumberText(users.uploads));
  line("Uploads KB's:       ", formatNumber(users.uploadKB, "#,###,###0"));
  line("Active Callers:    ", defaultNumberText(users.activeCallers));
  line("Last Caller:        ", lastCaller);
  // A last caller who is not in the user base still has the name from SYSINFO.BBS shown above,
  // with date and time left empty.
  line("Date:               ", users.lastCaller ? dayFirst(users.lastCaller->lastCallDate()) : "");
  line("Time:               ", users.lastCaller ? users.lastCaller->lastCallTime() : "");
  // The 16-bit figures are widened to the 64-bit type that formatNumber is also given for the file
  // totals.
  line("Active Messages:    ", formatNumber(std::int64_t{messages.active}, "##,###0"));
  line("Lowest Message:     ", formatNumber(std::int64_t{messages.lowest}, "##,###0"));
  line("Highest Message:    ", formatNumber(std::int64_t{messages.highest}, "##,###0"));
  line("Total Files Online: ", formatNumber(files.count, "###,###,###0"));
  line("Files Size:         ", formatNumber(files.bytes, "###,###,###,###0"));
  writeLine(crlf(1));
}

}  // namespace kt
