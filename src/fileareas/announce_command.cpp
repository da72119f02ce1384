// ANNOUNCE: posts the files that arrived since the previous announcement as a
// message. The empty marker file "announce" in the program directory holds,
// in its stamp, when the current announcement period began.
//
// The post and the new stamp happen exactly once: before the post, a work
// record beside the marker (flushed with its directory) names the new
// period's start, where the post's header will stand and the post itself;
// then the post (on the disk before the stamp), the stamp, and the record
// removed. A run that finds a whole record finishes it first: it posts the
// announcement unless the base holds it, and gives the marker its stamp.
#include <cstdio>
#include <optional>
#include <unordered_set>

#include "common/command_refusal.h"
#include "common/file_helpers.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"
#include "common/work_record.h"
#include "common/words.h"
#include "fileareas/area_table.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"
#include "messages/earlier_post.h"
#include "messages/post_message.h"
#include "messages/posting_session.h"
#include "platform/env.h"

namespace kt {

namespace {

using Exclusions = std::unordered_set<std::string>;

// Every line not beginning with ";", in upper case: an area's directory
// with its separator, or a file's full path.
Exclusions readExclusions(const std::string& path) {
  Exclusions exclusions;
  for (const std::string& line : readTextLines(path))
    if (!startsWith(line, ";")) exclusions.insert(toUpper(line));
  return exclusions;
}

bool arrivedAfter(const FileInfo& file, const FileInfo& marker) {
  return file.dayNumber > marker.dayNumber ||
         (file.dayNumber == marker.dayNumber && file.secondsOfDay > marker.secondsOfDay);
}

// The description of the entry at `index`, with its " >" continuation lines
// each on a line of its own under the first.
std::string descriptionOf(const std::vector<std::string>& lines, std::size_t index) {
  const std::string& line = lines[index];
  const std::size_t blank = line.find(' ');
  std::string description = blank == std::string::npos ? "" : trimLeadingBlanks(line.substr(blank));
  for (std::size_t next = index + 1; next < lines.size() && startsWith(lines[next], " >"); ++next)
    description += "\r\n" + std::string(7, ' ') + lines[next].substr(2);
  return description;
}

struct Announcement {
  std::string text;
  int files = 0;
};

void announceArea(const FileArea& area, const Exclusions& exclusions, const FileInfo& marker,
                  Announcement& announcement) {
  const std::vector<std::string> lines = readListLines(area.listPath);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isFileEntryLine(lines[i])) continue;
    const std::string name(entryName(lines[i]));
    // A name a directory search would read as a pattern names no one file.
    if (name.find_first_of("*?") != std::string::npos) continue;
    const std::string path = areaFilePath(area.path, name);
    // The exclusions are upper case, the name stays as listed: an entry
    // listed in lower case is announced all the same.
    if (exclusions.count(path) > 0) continue;
    const FileInfo file = fileInfo(path);
    if (file.size < 0 || !arrivedAfter(file, marker)) continue;
    writeLine(area.name + ": " + name + crlf(1));
    announcement.text += " File: " + padRight(name + " (" + std::to_string(file.size) + " bytes)", 33) + "Area: " +
                         area.name.substr(0, 34) + "\r\n";
    announcement.text += " Desc: " + descriptionOf(lines, i) + "\r\n\r\n";
    ++announcement.files;
  }
}

// An empty file whose stamp is `start`.
void startPeriod(const std::string& markerPath, const DateTime& start) {
  if (!fileExists(markerPath)) writeWholeFile(markerPath, "");
  env().setFileStamp(markerPath, start);
}

// The announcement as POST is asked for it.
PostRequest announcementPost(const std::string& board, const std::string& sender) {
  PostRequest request;
  request.boardText = board;
  request.filePath = systemConfig().tempDir + "announce.txt";
  request.toName = "*everyone*";
  request.fromName = sender;
  request.subject = "New Files";
  request.isPrivate = true;
  request.deleteAfter = true;
  return request;
}

// What the work record holds: one field a line, then the announcement's text.
struct Intent {
  std::string board, sender;
  DateTime periodStart;
  std::int64_t firstHeader = 0;
  std::string text;
};

std::string recordText(const Intent& intent) {
  const DateTime& t = intent.periodStart;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d %02d %02d %02d %02d %02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return "BOARD " + intent.board + "\r\nSENDER " + intent.sender + "\r\nSTART " + stamp + "\r\nHEADER " +
         std::to_string(intent.firstHeader) + "\r\n\r\n" + intent.text;
}

std::optional<Intent> parseRecord(const std::string& record) {
  const std::size_t textStart = record.find("\r\n\r\n");
  if (textStart == std::string::npos) return std::nullopt;
  const std::vector<std::string> fields = splitTextLines(std::string_view(record).substr(0, textStart));
  if (fields.size() != 4 || !startsWith(fields[0], "BOARD ") || !startsWith(fields[1], "SENDER ") ||
      !startsWith(fields[2], "START ") || !startsWith(fields[3], "HEADER "))
    return std::nullopt;
  Intent intent;
  intent.board = fields[0].substr(6);
  intent.sender = fields[1].substr(7);
  DateTime& t = intent.periodStart;
  long long header = 0;
  if (std::sscanf(fields[2].c_str() + 6, "%d %d %d %d %d %d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second) != 6 ||
      std::sscanf(fields[3].c_str() + 7, "%lld", &header) != 1)
    return std::nullopt;
  intent.firstHeader = header;
  intent.text = record.substr(textStart + 4);
  return intent;
}

// The steps the record stands for, from the post on, under the base's lock
// that `session` holds. A rerun posts unless the base holds the post; either
// way it is on the disk before the marker gets its stamp.
void carryOut(PostingSession& session, const Intent& intent, const std::string& markerPath,
              const std::string& recordPath, const std::optional<PostRequest>& fromFile) {
  if (fromFile) {
    session.post(*fromFile);
  } else {
    PostRequest request = announcementPost(intent.board, intent.sender);
    request.text = intent.text;
    if (!baseHoldsPost(intent.firstHeader, request, intent.text)) session.post(request);
  }
  session.finish();
  startPeriod(markerPath, intent.periodStart);
  removeWorkRecord(recordPath);
}

// A whole record a stopped run left is finished; one cut short named nothing
// that was begun and is dropped.
void finishInterruptedAnnouncement(const std::string& markerPath, const std::string& recordPath) {
  if (!env().fileStatus(recordPath)) return;
  const std::optional<std::string> record = readWorkRecord(recordPath);
  const std::optional<Intent> intent = record ? parseRecord(*record) : std::nullopt;
  if (!intent) {
    env().remove(recordPath);
    return;
  }
  PostingSession session;
  session.lockBase();
  carryOut(session, *intent, markerPath, recordPath, std::nullopt);
  writeLine("An interrupted announcement was completed." + crlf(1));
}

}  // namespace

void announceCommand(const std::string& arguments) {
  const WordList words = splitWords(arguments);
  if (words[1].empty() || contains(arguments, "?")) {
    showHelp("announce");
    return;
  }
  // A board POST would refuse must not end the period: its files would
  // never be announced.
  if (!boardAccepted(words[1])) return;

  const std::string markerPath = env().programDir() + "announce";
  const std::string recordPath = env().programDir() + ".announce.work";
  finishInterruptedAnnouncement(markerPath, recordPath);
  if (!fileExists(markerPath)) startPeriod(markerPath, env().now());
  const FileInfo marker = fileInfo(markerPath);
  writeHeading("Announcing New Files Since " + marker.shortDate + " at " + marker.timeText);

  Exclusions exclusions;
  if (!words[2].empty()) {
    const std::string exclusionPath = env().programDir() + words[2];
    if (!fileExists(exclusionPath)) {
      writeLine("Can't find " + exclusionPath + crlf(2));
      noteRefusal();
      return;
    }
    exclusions = readExclusions(exclusionPath);
  }

  const std::string tempDir = systemConfig().tempDir;
  const std::string announcementPath = tempDir + "announce.txt";
  writeLine("Creating " + tempDir + "ANNOUNCE.TXT." + crlf(2));
  Announcement announcement;
  announcement.text = "New Files Since " + marker.shortDate + " at " + marker.timeText + "\r\n\r\n";
  for (const FileArea& area : loadAreaTable()) {
    if (exclusions.count(withTrailingSeparator(area.path)) > 0) continue;
    if (fileInfo(area.listPath).size < 0) continue;
    announceArea(area, exclusions, marker, announcement);
  }
  announcement.text += std::string("\r\n--- KTool ") + kVersionText + "\r\n";
  writeWholeFile(announcementPath, announcement.text);

  if (announcement.files > 0) {
    writeLine(crlf(1));
    Intent intent{words[1], systemConfig().sysopName, env().now(), 0, announcement.text};
    {
      PostingSession session;  // the base's lock, from the look at its headers to the post
      session.lockBase();
      intent.firstHeader = headerCountBeforePost();
      writeWorkRecord(recordPath, recordText(intent));
      carryOut(session, intent, markerPath, recordPath, announcementPost(intent.board, intent.sender));
    }
  } else {
    writeLine("No new files." + crlf(2));
    if (fileExists(announcementPath)) env().remove(announcementPath);
    startPeriod(markerPath, env().now());
  }
}

}  // namespace kt
