// ANNOUNCE: posts the files that arrived since the previous announcement as a
// message. The empty marker file "announce" in the program directory holds,
// in its stamp, when the current announcement period began.
#include <unordered_set>

#include "common/file_helpers.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"
#include "common/words.h"
#include "fileareas/area_table.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"
#include "messages/post_message.h"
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

// An empty file whose stamp is now.
void startPeriod(const std::string& markerPath) {
  writeWholeFile(markerPath, "");
  env().setFileStamp(markerPath, env().now());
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
  if (!fileExists(markerPath)) startPeriod(markerPath);
  const FileInfo marker = fileInfo(markerPath);
  writeHeading("Announcing New Files Since " + marker.shortDate + " at " + marker.timeText);

  Exclusions exclusions;
  if (!words[2].empty()) {
    const std::string exclusionPath = env().programDir() + words[2];
    if (!fileExists(exclusionPath)) {
      writeLine("Can't find " + exclusionPath + crlf(2));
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
    PostRequest request;
    request.boardText = words[1];
    request.filePath = announcementPath;
    request.toName = "*everyone*";
    request.fromName = systemConfig().sysopName;
    request.subject = "New Files";
    request.isPrivate = true;
    request.deleteAfter = true;
    postMessage(request);
  } else {
    writeLine("No new files." + crlf(2));
    if (fileExists(announcementPath)) env().remove(announcementPath);
  }
  startPeriod(markerPath);
}

}  // namespace kt
